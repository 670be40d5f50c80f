// The restart file: the 28 arrays of the system data blocks and label arrays,
// back to back, 5,231,619 bytes, headerless, nothing converted.
#pragma once

#include <cstddef>
#include <string_view>

namespace quor {

inline constexpr std::size_t restart_bytes = 5231619;

// Fill the blocks from the file (trailing blanks of the name are not part of
// it). A missing file is created empty; a file shorter than the layout raises
// an end-of-file error naming the file and the array that could not be read in
// full (the arrays before it are already in memory). Extra bytes are ignored.
// With all_or_nothing (the Python module) a short file changes no storage.
void readrestart(std::string_view restartfile, bool all_or_nothing = false);
// Write the blocks to the file. The new content goes to a temporary file in the
// same directory, carrying over any bytes the old file held after the layout,
// and is renamed over the target, so a failure never leaves a mixture.
void writerestart(std::string_view restartfile);

// The 28 arrays in file order: name, storage, bytes.
struct RestartArray {
    const char* name;
    void* data;
    std::size_t bytes;
};
const RestartArray* restart_arrays();  // 28 entries
inline constexpr int restart_array_count = 28;

}  // namespace quor
