/*
 * Checks the transport results, writes them back to the shared blocks and prints the report, in
 * that order. report_totals builds the fuel totals and counts invalid values; only a count of zero
 * lets the write-back and the report follow. The report is six sweeps over regions and years, one
 * after the other, so the order of the loops fixes the order of the records.
 */
#include "transport/report/pass_fr_report.h"

#include "system/blocks.h"
#include "system/errors.h"
#include "system/io.h"
#include "transport/common/freightvars.h"
#include "transport/common/report_record.h"
#include "transport/common/runstate.h"
#include "transport/common/truck_switch.h"
#include "transport/common/winputs.h"
#include "transport/report/report_internal.h"
#include "transport/report/report_series.h"

namespace quor::trn {

namespace {

// The product is divided by 1000 to reach the record's unit: a share of 0.5, 200 ton-miles and an
// efficiency of 300 give 30.
float rail_cm(int f, int cm, int r, int y) {
    return ((share_r_fuel(f, r, y) * tonmiles_r_cm(cm, r, y)) * eff_r(r, y)) / 1000.0f;
}
float dom_marine_cm(int f, int cm, int r, int y) {
    return ((share_dm_fuel(f, r, y) * tonmiles_dm_cm(cm, r, y)) * eff_dm(r, y)) / 1000.0f;
}

// Freight rail and domestic marine by freight commodity group: per group its
// two demands, then by fuel rail before domestic marine.
void commodity_records(int r, int y) {
    const std::string_view label = sys::rlaba.str(r);
    ReportStretch out(r, label, y);
    for (int cm = 1; cm <= 9; ++cm) {
        out.write_cm("Implicit Demand - Freight Rail (billion Ton-Miles) CM=", cm, tonmiles_r_cm(cm, r, y));
        out.write_cm("Freight Travel Demand-Dom. Water (billion Ton-Miles) CM=", cm, tonmiles_dm_cm(cm, r, y));
        for (const CmConsumption& c : commodity_consumption) out.write_cm(c.title, cm, c.value(c.fuel, cm, r, y));
    }
}

void world_records(int y) {
    ReportStretch out(17, "World", y);
    // The values are asked for with region 16, while the records carry number 17 and the label
    // World.
    for (const Series& s : world_series()) out.write(s.fmt, s.title, s.value(16, y, s.a, s.b));
}

}  // namespace

// The fuel number must agree with the letters in the title, such as 2 with DS and 7 with EL.
const CmConsumption commodity_consumption[8] = {
    {"Dom. Marine Consumption MG (tbtus) CM=", 1, dom_marine_cm}, {"Freight Rail Consumption DS (tbtus) CM=", 2, rail_cm},
    {"Dom. Marine Consumption DS (tbtus) CM=", 2, dom_marine_cm}, {"Dom. Marine Consumption RS (tbtus) CM=", 4, dom_marine_cm},
    {"Freight Rail Consumption EL (tbtus) CM=", 7, rail_cm},      {"Dom. Marine Consumption EL (tbtus) CM=", 7, dom_marine_cm},
    {"Freight Rail Consumption NG (tbtus) CM=", 8, rail_cm},      {"Dom. Marine Consumption NG (tbtus) CM=", 8, dom_marine_cm},
};

void report_sections() {
    const int lmyr = sysvar.lmyr;

    for (int r = 1; r <= 16; ++r) {
        for (int y = 2010; y <= lmyr; ++y) {
            write_series(passenger_series(), r, y);
            write_series(freight_series(), r, y);
            write_series(totals_series(), r, y);
            commodity_records(r, y);
            marine_records(r, y);
            // Inside region 16's year loop, so the world's 2010 records stand before region 16's
            // 2011 records.
            if (r == 16) world_records(y);
        }
    }

    // This sweep starts the year after lhyr_pass, where the light-duty history below ends, so no
    // year falls in both.
    for (int r = 1; r <= 16; ++r)
        for (int y = sysvar.lhyr_pass + 1; y <= sysvar.lmyr; ++y) write_series(utility_series(), r, y);
    for (int r = 1; r <= 16; ++r)
        for (int y = sysvar.lhyr_pass + 1; y <= sysvar.lmyr; ++y) write_series(choice_series(), r, y);

    for (int r = 1; r <= 16; ++r)
        for (int y = 1980; y <= sysvar.lhyr_pass; ++y) write_series(ldv_history_series(), r, y);

    for (int r = 1; r <= 16; ++r) {
        for (int y = 1980; y <= 2009; ++y) write_series(macro_history_series(), r, y);
        for (int y = 2010; y <= lmyr; ++y) write_series(macro_projection_series(), r, y);
    }

    for (int r = 1; r <= 16; ++r) {
        for (int y = 2010; y <= lmyr; ++y) {
            write_series(summary_series(), r, y);
            if (truck_model_on()) write_series(truck_series(), r, y);
        }
    }
    // Every record is written whatever it holds; what the file shows as NaN,
    // Infinity or asterisks is named so that it is not lost in the file.
    tell_unprintable_report_values();
}

void pass_fr_report() {
    // With a count above zero the run ends here, before the shared blocks are touched.
    if (report_totals() > 0) stop_on_invalid_values();
    report_writeback();
    report_sections();
}

}  // namespace quor::trn
