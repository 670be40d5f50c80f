// The air report records of the year 2050: 134 series for every region and
// the years 2010 to the last model year, region outer, year inner.
#include <algorithm>
#include <iterator>
#include <vector>

#include "system/blocks.h"
#include "transport/air/airmodel.h"
#include "transport/common/invalid_values.h"
#include "transport/common/report_record.h"
#include "transport/common/runstate.h"

namespace quor::trn::air {

namespace {

// Turns the air model's arrays into report records through one table that pairs a title and a
// print format with a small function fetching the value. The work is done in two passes over the
// same region, year and series order: the first fills a buffer and checks each number, the second
// prints from that buffer. The only link between the passes is the position in the buffer, so
// their loops must nest and count alike. The table is constant and holds no results; its functions
// read the model arrays when called, so those arrays must be final before the records are made.
struct Series {
    // The title is used twice: it goes out with the record, and it is the name given to the check
    // when a value is bad. Changing it changes both. The views point at string literals, which
    // live as long as the program, so nothing has to own the text.
    std::string_view title;
    // The format goes to the record writer along with each value. The two load factors and the
    // twelve belly freight shares use f83; everything else uses main, the RPM shares included, so
    // a ratio does not imply f83.
    RptFmt fmt;
    // A plain function pointer is enough because the lambdas capture nothing. The arrays do not
    // share one index order: domestic WB is rpm(r, 1, 2, i), with the domestic or international
    // index first, but belly_rpm_eq(r, 2, 1, i), with the body type first, and shr_rpm(r, i, 2,
    // 1), with the year second. Check the array's own order before copying a row. Some rows ignore
    // an argument: the belly freight shares repeat the same value for every region, and the FTM
    // Hist Align rows repeat theirs for every year.
    float (*value)(int r, int i);  // region, air year index
};

// In file order. Totals add from zero in the order written.
const Series series[] = {
    {"Air - RPM Dom Total (millions)", RptFmt::main, [](int r, int i) -> float { return rpmt(r, 1, i); }},
    {"Air - RPM Int Total (millions)", RptFmt::main, [](int r, int i) -> float { return rpmt(r, 2, i); }},
    {"Air - FTM Dom incl. belly (millions)", RptFmt::main, [](int r, int i) -> float { return ftm(r, i, 1); }},
    {"Air - FTM Int incl. belly (millions)", RptFmt::main, [](int r, int i) -> float { return ftm(r, i, 2); }},
    {"Air - FTM Hist Align Dom (millions)", RptFmt::main, [](int r, int) -> float { return ftm_alignhist(r, 1); }},
    {"Air - FTM Hist Align Int (millions)", RptFmt::main, [](int r, int) -> float { return ftm_alignhist(r, 2); }},
    {"Air - Load Factor Dom", RptFmt::f83, [](int r, int i) -> float { return load_factor(r, i, 1); }},
    {"Air - Load Factor Int", RptFmt::f83, [](int r, int i) -> float { return load_factor(r, i, 2); }},
    {"Air - RPM Dom NB (millions)", RptFmt::main, [](int r, int i) -> float { return rpm(r, 1, 1, i); }},
    {"Air - RPM Dom WB (millions)", RptFmt::main, [](int r, int i) -> float { return rpm(r, 1, 2, i); }},
    {"Air - RPM Dom RJ (millions)", RptFmt::main, [](int r, int i) -> float { return rpm(r, 1, 3, i); }},
    {"Air - RPM Int NB (millions)", RptFmt::main, [](int r, int i) -> float { return rpm(r, 2, 1, i); }},
    {"Air - RPM Int WB (millions)", RptFmt::main, [](int r, int i) -> float { return rpm(r, 2, 2, i); }},
    {"Air - RPM Int RJ (millions)", RptFmt::main, [](int r, int i) -> float { return rpm(r, 2, 3, i); }},
    {"Air - RPM per cap Dom", RptFmt::main, [](int r, int i) -> float { return rpmt_pc(r, 1, i); }},
    {"Air - RPM per cap Int", RptFmt::main, [](int r, int i) -> float { return rpmt_pc(r, 2, i); }},
    {"Air - Belly freight Dom NB (million RPMs)", RptFmt::main, [](int r, int i) -> float { return belly_rpm_eq(r, 1, 1, i); }},
    {"Air - Belly freight Dom WB (million RPMs)", RptFmt::main, [](int r, int i) -> float { return belly_rpm_eq(r, 2, 1, i); }},
    {"Air - Belly freight Dom RJ (million RPMs)", RptFmt::main, [](int r, int i) -> float { return belly_rpm_eq(r, 3, 1, i); }},
    {"Air - Belly freight Int NB (million RPMs)", RptFmt::main, [](int r, int i) -> float { return belly_rpm_eq(r, 1, 2, i); }},
    {"Air - Belly freight Int WB (million RPMs)", RptFmt::main, [](int r, int i) -> float { return belly_rpm_eq(r, 2, 2, i); }},
    {"Air - Belly freight Int RJ (million RPMs)", RptFmt::main, [](int r, int i) -> float { return belly_rpm_eq(r, 3, 2, i); }},
    {"Air - Belly freight shr of payload Dom NB", RptFmt::f83, [](int, int i) -> float { return pct_belly_pload(1, i, 1); }},
    {"Air - Belly freight shr of payload Dom WB", RptFmt::f83, [](int, int i) -> float { return pct_belly_pload(2, i, 1); }},
    {"Air - Belly freight shr of payload Dom RJ", RptFmt::f83, [](int, int i) -> float { return pct_belly_pload(3, i, 1); }},
    {"Air - Belly freight shr of payload Int NB", RptFmt::f83, [](int, int i) -> float { return pct_belly_pload(1, i, 2); }},
    {"Air - Belly freight shr of payload Int WB", RptFmt::f83, [](int, int i) -> float { return pct_belly_pload(2, i, 2); }},
    {"Air - Belly freight shr of payload Int RJ", RptFmt::f83, [](int, int i) -> float { return pct_belly_pload(3, i, 2); }},
    {"Air - Belly freight shr of all freight Dom NB", RptFmt::f83, [](int, int i) -> float { return pct_belly_frt(1, i, 1); }},
    {"Air - Belly freight shr of all freight Dom WB", RptFmt::f83, [](int, int i) -> float { return pct_belly_frt(2, i, 1); }},
    {"Air - Belly freight shr of all freight Dom RJ", RptFmt::f83, [](int, int i) -> float { return pct_belly_frt(3, i, 1); }},
    {"Air - Belly freight shr of all freight Int NB", RptFmt::f83, [](int, int i) -> float { return pct_belly_frt(1, i, 2); }},
    {"Air - Belly freight shr of all freight Int WB", RptFmt::f83, [](int, int i) -> float { return pct_belly_frt(2, i, 2); }},
    {"Air - Belly freight shr of all freight Int RJ", RptFmt::f83, [](int, int i) -> float { return pct_belly_frt(3, i, 2); }},
    {"Air - RPM incl. belly Dom NB (millions)", RptFmt::main, [](int r, int i) -> float { return passac_rpm_dmd(r, 1, 1, i); }},
    {"Air - RPM incl. belly Dom WB (millions)", RptFmt::main, [](int r, int i) -> float { return passac_rpm_dmd(r, 2, 1, i); }},
    {"Air - RPM incl. belly Dom RJ (millions)", RptFmt::main, [](int r, int i) -> float { return passac_rpm_dmd(r, 3, 1, i); }},
    {"Air - RPM incl. belly Int NB (millions)", RptFmt::main, [](int r, int i) -> float { return passac_rpm_dmd(r, 1, 2, i); }},
    {"Air - RPM incl. belly Int WB (millions)", RptFmt::main, [](int r, int i) -> float { return passac_rpm_dmd(r, 2, 2, i); }},
    {"Air - RPM incl. belly Int RJ (millions)", RptFmt::main, [](int r, int i) -> float { return passac_rpm_dmd(r, 3, 2, i); }},
    {"Air - RPM share Dom NB", RptFmt::main, [](int r, int i) -> float { return shr_rpm(r, i, 1, 1); }},
    {"Air - RPM share Dom WB", RptFmt::main, [](int r, int i) -> float { return shr_rpm(r, i, 2, 1); }},
    {"Air - RPM share Dom RJ", RptFmt::main, [](int r, int i) -> float { return shr_rpm(r, i, 3, 1); }},
    {"Air - RPM share Int NB", RptFmt::main, [](int r, int i) -> float { return shr_rpm(r, i, 1, 2); }},
    {"Air - RPM share Int WB", RptFmt::main, [](int r, int i) -> float { return shr_rpm(r, i, 2, 2); }},
    {"Air - RPM share Int RJ", RptFmt::main, [](int r, int i) -> float { return shr_rpm(r, i, 3, 2); }},
    {"Air - FTM Freighter Dom NB (millions)", RptFmt::main, [](int r, int i) -> float { return cargoac_ftm_dmd(r, 1, 1, i); }},
    {"Air - FTM Freighter Dom WB (millions)", RptFmt::main, [](int r, int i) -> float { return cargoac_ftm_dmd(r, 2, 1, i); }},
    {"Air - FTM Freighter Dom RJ (millions)", RptFmt::main, [](int r, int i) -> float { return cargoac_ftm_dmd(r, 3, 1, i); }},
    {"Air - FTM Freighter Int NB (millions)", RptFmt::main, [](int r, int i) -> float { return cargoac_ftm_dmd(r, 1, 2, i); }},
    {"Air - FTM Freighter Int WB (millions)", RptFmt::main, [](int r, int i) -> float { return cargoac_ftm_dmd(r, 2, 2, i); }},
    {"Air - FTM Freighter Int RJ (millions)", RptFmt::main, [](int r, int i) -> float { return cargoac_ftm_dmd(r, 3, 2, i); }},
    {"Air - ASM Dom NB no freight (millions)", RptFmt::main, [](int r, int i) -> float { return asm_(r, 1, 1, i); }},
    {"Air - ASM Dom WB no freight (millions)", RptFmt::main, [](int r, int i) -> float { return asm_(r, 1, 2, i); }},
    {"Air - ASM Dom RJ no freight (millions)", RptFmt::main, [](int r, int i) -> float { return asm_(r, 1, 3, i); }},
    {"Air - ASM Int NB no freight (millions)", RptFmt::main, [](int r, int i) -> float { return asm_(r, 2, 1, i); }},
    {"Air - ASM Int WB no freight (millions)", RptFmt::main, [](int r, int i) -> float { return asm_(r, 2, 2, i); }},
    {"Air - ASM Int RJ no freight (millions)", RptFmt::main, [](int r, int i) -> float { return asm_(r, 2, 3, i); }},
    {"Air - ASMPG Dom NB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return asmpg_avg_age(r, 1, 1, i); }},
    {"Air - ASMPG Dom WB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return asmpg_avg_age(r, 2, 1, i); }},
    {"Air - ASMPG Dom RJ incl. belly freight", RptFmt::main, [](int r, int i) -> float { return asmpg_avg_age(r, 3, 1, i); }},
    {"Air - ASMPG Int NB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return asmpg_avg_age(r, 1, 2, i); }},
    {"Air - ASMPG Int WB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return asmpg_avg_age(r, 2, 2, i); }},
    {"Air - ASMPG Int RJ incl. belly freight", RptFmt::main, [](int r, int i) -> float { return asmpg_avg_age(r, 3, 2, i); }},
    {"Air - Scrapped aircraft Passenger NB", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 1, 1, i); }},
    {"Air - Scrapped aircraft Passenger WB", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 2, 1, i); }},
    {"Air - Scrapped aircraft Passenger RJ", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 3, 1, i); }},
    {"Air - Scrapped aircraft Passenger Total", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 1, 1, i) + scrapped_total(r, 2, 1, i) + scrapped_total(r, 3, 1, i); }},
    {"Air - Scrapped aircraft Freighter NB", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 1, 2, i); }},
    {"Air - Scrapped aircraft Freighter WB", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 2, 2, i); }},
    {"Air - Scrapped aircraft Freighter RJ", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 3, 2, i); }},
    {"Air - Scrapped aircraft Freighter Total", RptFmt::main, [](int r, int i) -> float { return scrapped_total(r, 1, 2, i) + scrapped_total(r, 2, 2, i) + scrapped_total(r, 3, 2, i); }},
    {"Air - Unparked Freighter NB", RptFmt::main, [](int r, int i) -> float { return unparked(r, 1, 2, i); }},
    {"Air - Unparked Freighter WB", RptFmt::main, [](int r, int i) -> float { return unparked(r, 2, 2, i); }},
    {"Air - Unparked Freighter RJ", RptFmt::main, [](int r, int i) -> float { return unparked(r, 3, 2, i); }},
    {"Air - Unparked Freighter Total", RptFmt::main, [](int r, int i) -> float { return unparked(r, 1, 2, i) + unparked(r, 2, 2, i) + unparked(r, 3, 2, i); }},
    {"Air - Unparked Passenger aircraft NB", RptFmt::main, [](int r, int i) -> float { return unparked(r, 1, 1, i); }},
    {"Air - Unparked Passenger aircraft WB", RptFmt::main, [](int r, int i) -> float { return unparked(r, 2, 1, i); }},
    {"Air - Unparked Passenger aircraft RJ", RptFmt::main, [](int r, int i) -> float { return unparked(r, 3, 1, i); }},
    {"Air - Unparked Passenger aircraft Total", RptFmt::main, [](int r, int i) -> float { return unparked(r, 1, 1, i) + unparked(r, 2, 1, i) + unparked(r, 3, 1, i); }},
    {"Air - Parked Freighter NB", RptFmt::main, [](int r, int i) -> float { return parked(r, 1, 2, i); }},
    {"Air - Parked Freighter WB", RptFmt::main, [](int r, int i) -> float { return parked(r, 2, 2, i); }},
    {"Air - Parked Freighter RJ", RptFmt::main, [](int r, int i) -> float { return parked(r, 3, 2, i); }},
    {"Air - Parked Freighter Total", RptFmt::main, [](int r, int i) -> float { return parked(r, 1, 2, i) + parked(r, 2, 2, i) + parked(r, 3, 2, i); }},
    {"Air - Parked Passenger aircraft NB", RptFmt::main, [](int r, int i) -> float { return parked(r, 1, 1, i); }},
    {"Air - Parked Passenger aircraft WB", RptFmt::main, [](int r, int i) -> float { return parked(r, 2, 1, i); }},
    {"Air - Parked Passenger aircraft RJ", RptFmt::main, [](int r, int i) -> float { return parked(r, 3, 1, i); }},
    {"Air - Parked Passenger aircraft Total", RptFmt::main, [](int r, int i) -> float { return parked(r, 1, 1, i) + parked(r, 2, 1, i) + parked(r, 3, 1, i); }},
    {"Air - Freighter conversion - active NB", RptFmt::main, [](int r, int i) -> float { return converted(r, 1, 2, i); }},
    {"Air - Freighter conversion - active WB", RptFmt::main, [](int r, int i) -> float { return converted(r, 2, 2, i); }},
    {"Air - Freighter conversion - active RJ", RptFmt::main, [](int r, int i) -> float { return converted(r, 3, 2, i); }},
    {"Air - Freighter conversion - parked NB", RptFmt::main, [](int r, int i) -> float { return converted(r, 1, 1, i); }},
    {"Air - Freighter conversion - parked WB", RptFmt::main, [](int r, int i) -> float { return converted(r, 2, 1, i); }},
    {"Air - Freighter conversion - parked RJ", RptFmt::main, [](int r, int i) -> float { return converted(r, 3, 1, i); }},
    {"Air - Freighter conversion - Total", RptFmt::main, [](int r, int i) -> float { return converted(r, 1, 1, i) + converted(r, 2, 1, i) + converted(r, 3, 1, i) + converted(r, 1, 2, i) + converted(r, 2, 2, i) + converted(r, 3, 2, i); }},
    {"Air - Freighter Sales - NB", RptFmt::main, [](int r, int i) -> float { return stkcargo_active(r, 1, 1, i); }},
    {"Air - Freighter Sales - WB", RptFmt::main, [](int r, int i) -> float { return stkcargo_active(r, 2, 1, i); }},
    {"Air - Freighter Sales - RJ", RptFmt::main, [](int r, int i) -> float { return stkcargo_active(r, 3, 1, i); }},
    {"Air - Freighter Sales - Total", RptFmt::main, [](int r, int i) -> float { return stkcargo_active(r, 1, 1, i) + stkcargo_active(r, 2, 1, i) + stkcargo_active(r, 3, 1, i); }},
    {"Air - Passenger Aircraft Sales - NB", RptFmt::main, [](int r, int i) -> float { return stkpass_active(r, 1, 1, i); }},
    {"Air - Passenger Aircraft Sales - WB", RptFmt::main, [](int r, int i) -> float { return stkpass_active(r, 2, 1, i); }},
    {"Air - Passenger Aircraft Sales - RJ", RptFmt::main, [](int r, int i) -> float { return stkpass_active(r, 3, 1, i); }},
    {"Air - Passenger Aircraft Sales - Total", RptFmt::main, [](int r, int i) -> float { return stkpass_active(r, 1, 1, i) + stkpass_active(r, 2, 1, i) + stkpass_active(r, 3, 1, i); }},
    {"Air - Freighter Stock - NB", RptFmt::main, [](int r, int i) -> float { return stkctot(r, 1, i); }},
    {"Air - Freighter Stock - WB", RptFmt::main, [](int r, int i) -> float { return stkctot(r, 2, i); }},
    {"Air - Freighter Stock - RJ", RptFmt::main, [](int r, int i) -> float { return stkctot(r, 3, i); }},
    {"Air - Freighter Stock - Total", RptFmt::main, [](int r, int i) -> float { return stkctot(r, 1, i) + stkctot(r, 2, i) + stkctot(r, 3, i); }},
    {"Air - Passenger Aircraft Stock - NB", RptFmt::main, [](int r, int i) -> float { return stkptot(r, 1, i); }},
    {"Air - Passenger Aircraft Stock - WB", RptFmt::main, [](int r, int i) -> float { return stkptot(r, 2, i); }},
    {"Air - Passenger Aircraft Stock - RJ", RptFmt::main, [](int r, int i) -> float { return stkptot(r, 3, i); }},
    {"Air - Passenger Aircraft Stock - Total", RptFmt::main, [](int r, int i) -> float { return stkptot(r, 1, i) + stkptot(r, 2, i) + stkptot(r, 3, i); }},
    {"Air - Aircraft Stock - Total", RptFmt::main, [](int r, int i) -> float { return (stkctot(r, 1, i) + stkctot(r, 2, i) + stkctot(r, 3, i)) + (stkptot(r, 1, i) + stkptot(r, 2, i) + stkptot(r, 3, i)); }},
    {"Air - RPMPG Dom NB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return rpmpg(r, 1, 1, i); }},
    {"Air - RPMPG Dom WB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return rpmpg(r, 2, 1, i); }},
    {"Air - RPMPG Dom RJ incl. belly freight", RptFmt::main, [](int r, int i) -> float { return rpmpg(r, 3, 1, i); }},
    {"Air - RPMPG Int NB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return rpmpg(r, 1, 2, i); }},
    {"Air - RPMPG Int WB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return rpmpg(r, 2, 2, i); }},
    {"Air - RPMPG Int RJ incl. belly freight", RptFmt::main, [](int r, int i) -> float { return rpmpg(r, 3, 2, i); }},
    {"Air - Gal/ton-mile Dom NB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return gptm(r, i, 1, 1); }},
    {"Air - Gal/ton-mile Dom WB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return gptm(r, i, 2, 1); }},
    {"Air - Gal/ton-mile Dom RJ incl. belly freight", RptFmt::main, [](int r, int i) -> float { return gptm(r, i, 3, 1); }},
    {"Air - Gal/ton-mile Int NB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return gptm(r, i, 1, 2); }},
    {"Air - Gal/ton-mile Int WB incl. belly freight", RptFmt::main, [](int r, int i) -> float { return gptm(r, i, 2, 2); }},
    {"Air - Gal/ton-mile Int RJ incl. belly freight", RptFmt::main, [](int r, int i) -> float { return gptm(r, i, 3, 2); }},
    {"Air - Jet fuel consumption passenger Dom", RptFmt::main, [](int r, int i) -> float { return qjetr_di(r, 1, 1, i); }},
    {"Air - Jet fuel consumption passenger Int", RptFmt::main, [](int r, int i) -> float { return qjetr_di(r, 2, 1, i); }},
    {"Air - Jet fuel consumption freight Dom", RptFmt::main, [](int r, int i) -> float { return qjetr_di(r, 1, 2, i); }},
    {"Air - Jet fuel consumption freight Int", RptFmt::main, [](int r, int i) -> float { return qjetr_di(r, 2, 2, i); }},
    {"Air - Jet fuel consumption passenger Total", RptFmt::main, [](int r, int i) -> float { return qjetr_di(r, 1, 1, i) + qjetr_di(r, 2, 1, i); }},
    {"Air - Jet fuel consumption freight Total", RptFmt::main, [](int r, int i) -> float { return qjetr_di(r, 1, 2, i) + qjetr_di(r, 2, 2, i); }},
    {"gdp per capita", RptFmt::main, [](int r, int i) -> float { return wld_gdp(r, i) / wld_pop(r, i); }},
    {"Air - Average age passenger aircraft - NB", RptFmt::main, [](int r, int i) -> float { return stk_avgage_pa(r, 1, i); }},
    {"Air - Average age passenger aircraft - WB", RptFmt::main, [](int r, int i) -> float { return stk_avgage_pa(r, 2, i); }},
    {"Air - Average age passenger aircraft - RJ", RptFmt::main, [](int r, int i) -> float { return stk_avgage_pa(r, 3, i); }},
};
// Pins the number of rows at compile time, so adding or dropping a series breaks the build until
// this number is changed on purpose. It checks the count only: two rows in swapped places, or a
// row reading the wrong index, still compile.
static_assert(sizeof(series) / sizeof(series[0]) == 134);

}  // namespace

// The table has internal linkage, so other source files can learn its length only through this
// function. The count is that of series for one region and one year, not of all records, and it
// does not depend on the model year or on whether any record has been written.
int air_series_count() { return static_cast<int>(sizeof(series) / sizeof(series[0])); }

// Collects and checks all values before it opens the first record, so a bad number in the last
// region still prevents output for the first. It takes no arguments and returns nothing: the
// current year, the last model year, the region labels and the series values all come from shared
// program state.
void air_records() {
    // Calls made while the current year is anything but 2050 return here, before any value is read
    // or memory is taken. The test looks at the current year only; how many years are reported
    // depends on the last model year, so the two settings are independent.
    if (tranairint2.yrs != 2050) return;
    // Every value is taken once, region outer, year inner, series innermost,
    // as the records are written. One that is not a number or infinite would
    // reach the report with a status of 0: each is named and the run stops
    // before any air record is written (and so before the write-back).
    const int first = 21, last = sysvar.lmyr - 1989;
    // Year indexes run from 1 for 1990, hence the 1989: index 21 is 2010, and a last model year of
    // 2050 gives index 61. This count is the number of buffer slots one region takes for one year,
    // and it follows the table's length by itself.
    const std::size_t per_year = std::size(series);
    // One slot for each region, year and series. With a last model year of 2050 that is 16 * 41 *
    // 134 = 87904 floats. The max keeps the year count at zero when the last model year lies
    // before 2010; a negative count cast to size_t would become a huge size. The buffer is then
    // empty and the year loops below do not run, so no slot is touched.
    std::vector<float> values(16 * static_cast<std::size_t>(std::max(last - first + 1, 0)) * per_year);
    // Bad values are counted rather than ending the loop at the first one, so a single run reports
    // all of them.
    std::int32_t bad = 0;
    // The cursor moves one slot per value, and no index is ever computed. The slot it stands on is
    // ((r - 1) * years + (i - 21)) * 134 + the row's place in the table: with 41 years, the first
    // series of region 2 in 2011 is in slot (41 + 1) * 134 = 5628.
    float* v = values.data();
    // Regions count from 1, as the arrays are indexed. The 16 here must agree with the 16 in the
    // buffer size and in the writing loop: more regions here would run past the end of the buffer.
    for (int r = 1; r <= 16; ++r) {
        // Looked up once per region and handed to the check, so that a bad value is reported with
        // the region it belongs to.
        const std::string_view label = sys::rlaba.str(r);
        for (int i = first; i <= last; ++i)
            for (const Series& s : series) {
                *v = s.value(r, i);
                // The check gets the calendar year, not the index, so index 61 is reported as
                // 2050; the cast to 16 bits holds any such year. The per capita row is the one
                // that divides: a population of zero gives an infinity or a not-a-number, which is
                // the kind of value caught here.
                if (invalid_value(*v, false, s.title, 0, label, static_cast<std::int16_t>(i + 1989))) ++bad;
                // Advances whether or not the value passed, so every later value still lands in
                // its own slot.
                ++v;
            }
    }
    // Placed after the full pass so that the count is complete. No return follows the call, so the
    // writing pass below relies on it not coming back.
    if (bad > 0) stop_on_invalid_values();
    // Back to the first slot. Without this the second pass would start one past the last value and
    // read beyond the buffer.
    v = values.data();
    // Region, year and series must nest exactly as in the first pass, because the buffer carries
    // no labels. If the region and year loops were swapped, the numbers would still print, but
    // under the wrong region and year.
    for (int r = 1; r <= 16; ++r) {
        // The label is fetched again because the one in the first pass ended with its loop.
        const std::string_view label = sys::rlaba.str(r);
        for (int i = first; i <= last; ++i) {
            // One writer object serves one region and year and takes all 134 series. It is
            // destroyed at the end of the year's turn, before the next one is made, so two
            // stretches are never open together.
            ReportStretch out(r, label, i + 1989);
            // Prints the stored number instead of calling the series function again, so what is
            // written is what was checked. The postfix increment hands over the current slot and
            // then steps on, once per series, matching the step in the first pass.
            for (const Series& s : series) out.write(s.fmt, s.title, *v++);
        }
    }
    // Called once, after the last record has been written. Unlike a value that fails the check
    // above, one that is too wide does not keep the records from being written. The call is made
    // even when the year range is empty, but not when the function returned early because of the
    // current year.
    tell_unprintable_report_values();  // values too large for their field
}

}  // namespace quor::trn::air
