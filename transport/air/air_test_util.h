// Test helpers of the air model: emptied blocks with the year constants set,
// the air diagnostic file captured in a temporary file, and small workbooks.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "transport/air/airmodel.h"
#include "transport/common/runstate.h"

namespace quor::trn::air::testing {

// A fresh scratch name; whatever an earlier run with the same process id left under
// it (or under it with the extensions the tests add) is removed, so a unit that
// keeps its old content until the first write cannot show stale lines.
inline std::string temp_path(const std::string& stem) {
    static int k = 0;
    const std::string p = (std::filesystem::temp_directory_path() /
                           (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(k++)))
                              .string();
    for (const char* ext : {"", ".txt", ".csv"}) std::filesystem::remove_all(p + ext);
    return p;
}

// Every air member zero, the year constants as the driver sets them, the air
// file open on a fresh temporary file, and the current year y.
inline std::string fresh_air(int y, int lmyr = 2050) {
    reset_air_blocks();
    sysvar.lmyr = lmyr;
    tranairint4.first_read_year = 1995;
    tranairint4.iy = 6;
    airyears = {2022, 2021, 33, 32};
    ncntrl.ijumpyr = 61;
    cfjfk = 5.67f;
    airscal.pass_weight = 200.0f;
    tranairint4.minage_prk_f = tranairint4.minage_c_pprk = tranairint4.minage_c_pact = 1;
    tranairint4.minage_prk_p = 1;
    tranairint4.maxage_unprk_p = 48;
    air_file.close();
    const std::string path = temp_path("tranair") + ".txt";
    air_file.open(path, TextUnit::Mode::Default);
    tranairint2.yrs = y;
    tranairint2.n = y - 1989;
    ncntrl.curcalyr = y;
    return path;
}

inline void set_year(int y) {
    tranairint2.yrs = y;
    tranairint2.n = y - 1989;
    ncntrl.curcalyr = y;
}

// The lines written to the air file so far (the file is flushed, not closed).
inline std::vector<std::string> air_lines(const std::string& path) {
    air_file.flush();
    std::vector<std::string> out;
    std::ifstream f(path);
    for (std::string l; std::getline(f, l);) out.push_back(l);
    return out;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    for (const auto& x : lines)
        if (x == l) return true;
    return false;
}

}  // namespace quor::trn::air::testing
