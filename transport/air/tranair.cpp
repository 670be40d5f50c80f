// The air model driver: the year constants, the year loop 1995..last model
// year, the two air files and the copy of population and GDP.
#include "transport/air/tranair.h"

#include "system/blocks.h"
#include "transport/air/airmodel.h"
#include "transport/common/runstate.h"

namespace quor::trn {

// Runs the air model one year at a time in ascending order, since tairt grows passenger-miles from
// the previous year's values. The shared year counters are left at the last year run. If lmyr is
// before 1995, the loop does nothing and no file is opened.
void tranair(std::string_view tranair_input_file) {
    using namespace air;
    tranairint4.first_read_year = 1995;
    tranairint4.iy = tranairint4.first_read_year - 1989;
    // The other three limits derive from this year: 2022 gives last history year 2021 and indices
    // 33 and 32.
    airyears.first_fcst_yr = 2022;
    airyears.last_hist_yr = airyears.first_fcst_yr - 1;
    airyears.first_fcst_index = airyears.first_fcst_yr - 1989;
    airyears.last_hist_index = airyears.last_hist_yr - 1989;
    ncntrl.ijumpyr = 61;

    const int last = sysvar.lmyr;
    for (int y = tranairint4.first_read_year; y <= last; ++y) {
        ncntrl.curcalyr = y;
        ncntrl.curiyr = y - 1989;
        tranairint2.n = ncntrl.curiyr;
        tranairint2.yrs = y;
        // Number of years from 1995 to index 61: 61 - 1995 + 1990 = 56. It is set before readair
        // runs.
        tranairint4.num_to_read = ncntrl.ijumpyr - tranairint4.first_read_year + 1990;
        const int n = tranairint2.n;

        if (tranairint2.yrs == tranairint4.first_read_year) {
            // A second run in the same process starts its files afresh.
            air_file.close();
            age_file.close();
            air_file.open("tranair.txt", TextUnit::Mode::Default);
            tranairint4.airunit = 70;
            age_file.open("airage.csv", TextUnit::Mode::Default);
            tranairint4.ageunit = 71;
            readair(tranair_input_file);
            air_line(ListLine() << "CHECKPOINT: Completed subroutine READAIR");
        }

        for (int r = 1; r <= 16; ++r) {
            // History series serve up to 2000, the projected ones from 2001.
            if (y <= 2000) {
                wld_pop(r, n) = sys::hpop(r, y);
                wld_gdp(r, n) = sys::hgdp_ppp(r, y);
            } else {
                wld_pop(r, n) = sys::pop(r, y);
                wld_gdp(r, n) = sys::gdp_ppp(r, y);
            }
        }
        air_line(ListLine() << std::int32_t{y} << "CHECKPOINT: Completed macro variable allocation");
        // Needs this year's population and GDP in place. tareport comes last because it reports
        // the year's results, including the passenger-miles set here.
        tairt();
        air_line(ListLine() << std::int32_t{y} << "CHECKPOINT: Completed subroutine TAIRT");
        taireff();
        air_line(ListLine() << std::int32_t{y} << "CHECKPOINT: Completed subroutine TAIREFF");
        tareport();
        air_line(ListLine() << std::int32_t{y} << "CHECKPOINT: Completed subroutine TAREPORT");
    }
}

}  // namespace quor::trn
