// The restart file: the 28 arrays of the system data blocks and label arrays,
// back to back, 5,231,619 bytes, headerless, nothing converted.
#pragma once

#include <cstddef>
#include <string_view>

namespace quor {

inline constexpr std::size_t restart_bytes = 5231619;

// Fill the blocks from the file (trailing blanks of the name are not part of
// it), opened for reading and writing: a file the user may not write, or
// anything but a regular file, is an open error, and a missing one a
// missing-file error (nothing is created). A file shorter than the layout
// raises an end-of-file error naming the file and the array that could not be
// read in full (the arrays before it are already in memory). Extra bytes are
// ignored. With all_or_nothing (the Python module) a short file changes no
// storage. Before the file is read, the complete copy an interrupted in-place
// write (below) left beside it is written into it, made durable and removed,
// with one console line; of several the newest is taken. Two equally new
// copies that differ, or a copy whose writer still holds it, are an open error
// that leaves the file and the copies as they are.
void readrestart(std::string_view restartfile, bool all_or_nothing = false);
// Write the blocks to the file (opened for reading and writing: a file the user
// may not write, or anything but a regular file, is an open error). The new
// content goes to a temporary file beside the real file (symbolic links
// resolved), carrying over the old file's mode, owner and bytes after the
// layout, and is renamed over it, so a failure leaves the old file whole. A
// file with other hard links, one whose owner cannot be carried over, or one in
// a directory that takes no new file is written in place from the first byte
// (its bytes after the layout stay as they were); where the directory takes a
// new file, a complete copy of the new layout is made durable beside it first
// and removed after, so an interrupted write leaves the old bytes, the new
// bytes, or that copy (which the next read writes into the file). Temporary
// files of the write's own patterns beside the file that no process holds
// locked are leftovers of interrupted writes: the write removes them, complete
// copies once the file is durable (this write replaces their bytes; the
// console names each).
void writerestart(std::string_view restartfile);

// The points of a write where tests interrupt it; array is the index of the
// array just written, -1 where none.
enum class RestartWriteStep {
    temp_array,     // into the temporary file that is renamed over the file
    copy_array,     // into the copy an in-place write makes first
    copy_synced,    // the copy complete and durable, the file not yet touched
    target_array,   // into the file itself, in place
    target_synced,  // the file complete and durable, its copy not yet removed
};
// Called at each point when set; the program leaves it null.
extern void (*restart_write_hook)(RestartWriteStep step, int array);

// The 28 arrays in file order: name, storage, bytes.
struct RestartArray {
    const char* name;
    void* data;
    std::size_t bytes;
};
const RestartArray* restart_arrays();  // 28 entries
inline constexpr int restart_array_count = 28;

}  // namespace quor
