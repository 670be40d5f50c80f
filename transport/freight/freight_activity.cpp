// Freight activity: the history split of ton-miles by commodity group, the
// projection from gross output and the truck size-class shares.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "system/io.h"
#include "system/numeric.h"
#include "transport/common/gdps.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freight_stages.h"
#include "transport/freight/freightblocks.h"

namespace quor::trn::freight {

using namespace std::literals;

namespace {

// The refinery group of ANZ in the two years of the scenario case; the values
// replace the gross output.
constexpr int kCaseRegion = 6, kCaseGroup = 5;
constexpr float kCase2021 = 0.46298f, kCase2022 = 1.09104f;

constexpr std::string_view kDrawing[10] = {
    "           |                 |                 |        ",
    "          | |               | |               | |       ",
    "         |   |             |   |             |   |      ",
    "        |     |           |     |           |     |     ",
    "       |   |   |         |   |   |         |   |   |    ",
    "      |    |    |       |    |    |       |    |    |   ",
    "     |           |     |           |     |           |  ",
    "    |      O      |   |      O      |   |      O      | ",
    "   |               | |               | |               |",
    "   ----------------- ----------------- -----------------",
};

void log_line(const ListLine& l) { allout_unit.write_line(l); }

void refinery_notice(int y) {
    ListLine head;
    head << static_cast<std::int32_t>(y) << " refinery gross output in ANZ overwritten. Intended for UVO2023 ONLY."sv;
    log_line(head);
    for (std::string_view d : kDrawing) {
        ListLine l;
        l << d;
        log_line(l);
    }
}

}  // namespace

bool refinery_case() {
    const std::string_view s = scenvar.wscen.trimmed();
    return s == "hm"sv || s == "lm"sv;
}

void history_split(int r, int cm) {
    for (int y = 1995; y <= sysvar.lhyr_frt; ++y) {
        tonmiles_t_cm(cm, r, y) = truck_tonmiles(r, y) * mshare_t(cm, r);
        tonmiles_r_cm(cm, r, y) = rail_tonmiles(r, y) * mshare_r(cm, r);
        tonmiles_dm_cm(cm, r, y) = domwtr_tonmiles(r, y) * mshare_dm(cm, r);
        fmode_tonmiles(r, y, 4) += tonmiles_r_cm(cm, r, y);
        fmode_tonmiles(r, y, 5) += tonmiles_dm_cm(cm, r, y);
        ftot_tonmiles(r, y) = truck_tonmiles(r, y) + fmode_tonmiles(r, y, 4) + fmode_tonmiles(r, y, 5);
        if (cm == 1)
            for (int k = 1; k <= 3; ++k) fmode_tonmiles(r, y, k) = truck_tonmiles(r, y) * fr_tonmishr(r, y, k);
    }
}

void gross_output(int r, int cm) {
    using sys::macgo_ppp;
    const bool scen = r == kCaseRegion && refinery_case();
    for (int y = 2001; y <= sysvar.lmyr; ++y) {
        tmpmacgo_ppp(1, r, y) = macgo_ppp(r, y, 9) + macgo_ppp(r, y, 3);
        tmpmacgo_ppp(2, r, y) = macgo_ppp(r, y, 5);
        tmpmacgo_ppp(3, r, y) = macgo_ppp(r, y, 1);
        tmpmacgo_ppp(4, r, y) = macgo_ppp(r, y, 2);
        tmpmacgo_ppp(5, r, y) = macgo_ppp(r, y, 4);
        tmpmacgo_ppp(6, r, y) = macgo_ppp(r, y, 7);
        tmpmacgo_ppp(7, r, y) = macgo_ppp(r, y, 20) + macgo_ppp(r, y, 8) + macgo_ppp(r, y, 21);
        tmpmacgo_ppp(8, r, y) = macgo_ppp(r, y, 10);
        tmpmacgo_ppp(9, r, y) = macgo_ppp(r, y, 11);
        if (scen && (y == 2021 || y == 2022)) {
            tmpmacgo_ppp(kCaseGroup, kCaseRegion, y) = y == 2021 ? kCase2021 : kCase2022;
            if (cm == 9) refinery_notice(y);
        }
    }
}

void project_group(int r, int cm) {
    for (int y = sysvar.lhyr_frt + 1; y <= sysvar.lmyr; ++y) {
        // A year whose output, or that of the year before, is not a positive number
        // gives no growth: the group keeps last year's ton-miles instead of losing them
        // for this and every later year.
        const float now = tmpmacgo_ppp(cm, r, y), before = tmpmacgo_ppp(cm, r, y - 1);
        const bool grows = now > 0.0f && before > 0.0f && std::isfinite(now) && std::isfinite(before);
        const float g = grows ? now / before : 1.0f;
        tonmiles_t_cm(cm, r, y) = g * tonmiles_t_cm(cm, r, y - 1);
        tonmiles_r_cm(cm, r, y) = g * tonmiles_r_cm(cm, r, y - 1);
        tonmiles_dm_cm(cm, r, y) = g * tonmiles_dm_cm(cm, r, y - 1);
        // Trucks that have not come back with their output since 2019 are set back to 2019.
        if (y == 2022 && tmpmacgo_ppp(cm, r, 2022) > tmpmacgo_ppp(cm, r, 2019) &&
            tonmiles_t_cm(cm, r, 2019) > tonmiles_t_cm(cm, r, 2022)) {
            ListLine l;
            l << "Gross output recovered in "sv << sys::rlaba.str(r) << " in 2022 ("sv << tmpmacgo_ppp(cm, r, 2022)
              << " v. "sv << tmpmacgo_ppp(cm, r, 2019)
              << " in 2019) but freight trk ton-miles did not. Setting ton-miles equal to 2019 value."sv;
            console(l);
            tonmiles_t_cm(cm, r, 2022) = tonmiles_t_cm(cm, r, 2019);
        }
        truck_tonmiles(r, y) += tonmiles_t_cm(cm, r, y);
        fmode_tonmiles(r, y, 4) += tonmiles_r_cm(cm, r, y);
        fmode_tonmiles(r, y, 5) += tonmiles_dm_cm(cm, r, y);
        ftot_tonmiles(r, y) = truck_tonmiles(r, y) + fmode_tonmiles(r, y, 4) + fmode_tonmiles(r, y, 5);
    }
}

void size_class_shares(int r) {
    const int lhyr = sysvar.lhyr_frt;
    const float ea = coef_a(r), eb = std::exp(coef_b(r));
    auto curve = [&](int y) { return std::pow(1000.0f * gdp_p(r, y), ea) * eb; };
    const float diff = curve(lhyr) - fr_tonmishr(r, lhyr, 3);
    for (int y = lhyr + 1; y <= sysvar.lmyr; ++y) {
        // Capped at 0.9 (a curve that is not a number gives the cap); a share below zero
        // would give light and medium trucks more than all truck ton-miles.
        const float heavy = fmax_nan(0.0f, fmin_nan(0.9f, curve(y) - diff));
        fr_tonmishr(r, y, 3) = heavy;
        const float lm = fmode_tonmiles(r, y - 1, 1) + fmode_tonmiles(r, y - 1, 2);
        if (lm == 0.0f) {
            // No light or medium trucks the year before to take the proportion from.
            fr_tonmishr(r, y, 2) = 0.5f * (1.0f - heavy);
            fr_tonmishr(r, y, 1) = 0.5f * (1.0f - heavy);
        } else {
            fr_tonmishr(r, y, 2) = fmode_tonmiles(r, y - 1, 2) / lm * (1.0f - heavy);
            fr_tonmishr(r, y, 1) = fmode_tonmiles(r, y - 1, 1) / lm * (1.0f - heavy);
        }
        for (int k = 1; k <= 3; ++k) fmode_tonmiles(r, y, k) = truck_tonmiles(r, y) * fr_tonmishr(r, y, k);
        if (abnorm_on())
            abnorm_record("oldfreight_sizeclassTonMiShr"sv, static_cast<std::int32_t>(r), static_cast<std::int32_t>(y),
                   fr_tonmishr(r, y, 1), fr_tonmishr(r, y, 2), fr_tonmishr(r, y, 3), truck_tonmiles(r, y),
                   fmode_tonmiles(r, y, 1), fmode_tonmiles(r, y, 2), fmode_tonmiles(r, y, 3), fmode_tonmiles(r, y, 4),
                   fmode_tonmiles(r, y, 5), fmode_tonmiles(r, y, 6), fmode_tonmiles(r, y, 7));
    }
}

}  // namespace quor::trn::freight
