// What the report takes from the international marine model's own results.
#include "system/blocks.h"
#include "transport/common/marinevars.h"
#include "transport/common/report_record.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/report/report_internal.h"

namespace quor::trn {

namespace {
float intl_marine_cm(int f, int cm, int r, int y) {
    return (share_m(f, r, y) * (eff_m(y, cm) * tonmiles(cm, r, y))) / 1000.0f;
}
}  // namespace

float liquids_consumption(int r, int y) { return qppas_tons(r, y) / 1000000.0f; }

const CmConsumption intl_marine_consumption[3] = {
    {"Intl. Marine Consumption DS (tbtus) CM=", 2, intl_marine_cm},
    {"Intl. Marine Consumption RS (tbtus) CM=", 4, intl_marine_cm},
    {"Intl. Marine Consumption NG (tbtus) CM=", 8, intl_marine_cm},
};

void set_marine_tonmiles(int r, int y) {
    float s = 0.0f;
    for (int cm = 1; cm <= 6; ++cm) s = s + tonmiles(cm, r, y);
    fmode_tonmiles(r, y, 6) = s;
}

void marine_records(int r, int y) {
    const std::string_view label = sys::rlaba.str(r);
    ReportStretch out(r, label, y);
    out.write(RptFmt::main, "Freight Travel Demand-Intl. Marine (billion Ton-Miles)", tonmiles(7, r, y));

    // By marine commodity entry: its ton-miles, then its fuel use of the three bunker fuels.
    for (int cm = 1; cm <= 6; ++cm) {
        out.write_cm("Freight Travel Demand-Intl. Marine (billion Ton-Miles) CM=", cm, tonmiles(cm, r, y));
        for (const CmConsumption& c : intl_marine_consumption) out.write_cm(c.title, cm, c.value(c.fuel, cm, r, y));
    }

    // The crude balance exists from the marine model's last history year on.
    if (y >= sysvar.lhyr_intlmarine) {
        out.write(RptFmt::main, "Crude Production (million tons)", crude_prod(r, y) / 1000000.0f);
        out.write(RptFmt::main, liquids_title, liquids_consumption(r, y));
        out.write(RptFmt::main, "Crude Imports (million tons)", crude_imp(r, y) / 1000000.0f);
        out.write(RptFmt::main, "Crude Exports (million tons)", crude_exp(r, y) / 1000000.0f);
    }
}

}  // namespace quor::trn
