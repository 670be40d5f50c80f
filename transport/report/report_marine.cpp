// What the report takes from the international marine model's own results.
#include "system/blocks.h"
#include "transport/common/marinevars.h"
#include "transport/common/report_record.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/report/report_internal.h"

namespace quor::trn {

void set_marine_tonmiles(int r, int y) {
    float s = 0.0f;
    for (int cm = 1; cm <= 6; ++cm) s = s + tonmiles(cm, r, y);
    fmode_tonmiles(r, y, 6) = s;
}

void marine_records(int r, int y) {
    const std::string_view label = sys::rlaba.str(r);
    ReportStretch out;
    out.write(RptFmt::main, "Freight Travel Demand-Intl. Marine (billion Ton-Miles)", r, label, y, tonmiles(7, r, y));

    // By marine commodity entry: its ton-miles, then its fuel use of the three bunker fuels.
    for (int cm = 1; cm <= 6; ++cm) {
        out.write_cm("Freight Travel Demand-Intl. Marine (billion Ton-Miles) CM=", cm, r, label, y, tonmiles(cm, r, y));
        auto cons = [&](std::string_view title, int f) {
            out.write_cm(title, cm, r, label, y, (share_m(f, r, y) * (eff_m(y, cm) * tonmiles(cm, r, y))) / 1000.0f);
        };
        for (int f = 1; f <= 10; ++f) {
            if (f == 2) cons("Intl. Marine Consumption DS (tbtus) CM=", f);
            if (f == 4) cons("Intl. Marine Consumption RS (tbtus) CM=", f);
            if (f == 8) cons("Intl. Marine Consumption NG (tbtus) CM=", f);
        }
    }

    // The crude balance exists from the marine model's last history year on.
    if (y >= sysvar.lhyr_intlmarine) {
        out.write(RptFmt::main, "Crude Production (million tons)", r, label, y, crude_prod(r, y) / 1000000.0f);
        out.write(RptFmt::main, "Liquids Consumption (million tons)", r, label, y, qppas_tons(r, y) / 1000000.0f);
        out.write(RptFmt::main, "Crude Imports (million tons)", r, label, y, crude_imp(r, y) / 1000000.0f);
        out.write(RptFmt::main, "Crude Exports (million tons)", r, label, y, crude_exp(r, y) / 1000000.0f);
    }
}

}  // namespace quor::trn
