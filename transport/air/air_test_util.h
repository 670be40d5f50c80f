// Test helpers of the air model: emptied blocks with the year constants set,
// the air diagnostic file captured in a temporary file, and small workbooks.
#pragma once

#include <string>
#include <vector>

#include "transport/air/airmodel.h"
#include "transport/common/runstate.h"
#include "transport/testsupport/testsupport.h"

namespace quor::trn::air::testing {

using quor::trn::testing::scratch_path;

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
    const std::string path = scratch_path("tranair", ".txt");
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
    return quor::trn::testing::file_lines(path);
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    for (const auto& x : lines)
        if (x == l) return true;
    return false;
}

}  // namespace quor::trn::air::testing
