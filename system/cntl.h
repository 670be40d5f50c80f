// The control file and key lookup: key = value lines read into one global table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "system/text.h"

namespace quor {

struct KeyVals {
    static constexpr int max_entries = 250;
    std::int32_t tkey = 0;                        // entries in use
    FixedText<25> kname[max_entries];             // keys, lower-cased
    FixedText<150> kval[max_entries];             // values, left-trimmed
};
extern KeyVals keyvals;

// Read the control file (trailing blanks of the name are not part of it) into
// keyvals; true when it was read. A file that does not exist is never created:
// with missing_ok the table is emptied (every lookup gives its default) and the
// result is false, otherwise it is a missing-file error and the table stays as
// it was. More than 250 entry lines stop the run with an input error naming
// the file.
bool readcntl(std::string_view file_control, bool missing_ok = false);
// Value of the key (150 characters), blank when absent; the last occurrence wins.
FixedText<150> keylist(std::string_view zword);
// Value of the key, or xword cut or padded to 150 characters when absent.
FixedText<150> keylist2(std::string_view zword, std::string_view xword);
// Replace the value of every entry with that key (no entry is added).
void sublist(std::string_view zword, std::string_view xword);

}  // namespace quor
