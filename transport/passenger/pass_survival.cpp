// Vehicle survival: Weibull-type curves S(i) = exp(-((i + b) / t)^b), and per
// region a curve fixed to 2010, blended towards a second one over 2011-2020 and
// towards a third over the thirty years after 2020.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/numeric.h"
#include "transport/common/index_check.h"
#include "transport/common/lines.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;

namespace {

float survival(int age, float b, float t) { return std::exp(-std::pow((static_cast<float>(age) + b) / t, b)); }

std::int16_t year16(int y) { return static_cast<std::int16_t>(y); }

// The curve number of a region, checked against the eleven curves.
int curve(std::string_view range, const Array<std::int16_t, 1>& c, int r) {
    return workbook_index(range, r, c(r), 1, 11);
}

// Cumulative and one-year survival of a blended curve for one year.
void blended_year(int r, int y, float btmp, float ttmp) {
    const auto cumul = line<1>(survcumul, r, 1, y, 1), ann = line<1>(survann, r, 1, y, 1);
    const bool rec = abnorm_on();
    for (int i = 1; i <= 25; ++i) {
        cumul(i) = survival(i, btmp, ttmp);
        if (i == 1)
            ann(1) = cumul(1);
        else
            ann(i) = cumul(i) / cumul(i - 1);
        if (rec) abnorm_record("survcurve_check_changing"sv, r, year16(y), i, ann(i), cumul(i));
    }
}

}  // namespace

void pass_curveshapes() {
    for (int k = 1; k <= 11; ++k)
        for (int i = 1; i <= 25; ++i) {
            scurve(k, i, 1) = survival(i, bcoef(k), tcoef(k));
            scurve(k, i, 2) = survival(i, bcoef_com, tcoef_com);
            for (int c = 1; c <= 2; ++c) sycurve(k, i, c) = i == 1 ? scurve(k, 1, c) : scurve(k, i, c) / scurve(k, i - 1, c);
        }
}

void pass_survival(int r) {
    const int lmyr = sysvar.lmyr;
    const int cbf = curve("BF", bf, r), cbm = curve("BM", bm, r), cbl = curve("BL", bl, r);
    const int ctf = curve("TF", tf, r), ctm = curve("TM", tm, r), ctl = curve("TL", tl, r);
    const int lo = std::min({cbf, cbm, cbl, ctf, ctm, ctl});
    const int hi = std::max({cbf, cbm, cbl, ctf, ctm, ctl});

    const bool rec = abnorm_on();
    // Years on curve bf: its cumulative and one-year survival by age.
    auto fixed_years = [&](int y1, std::string_view label) {
        const auto cum_f = line<1>(scurve, cbf, 1, 1), ann_f = line<1>(sycurve, cbf, 1, 1);
        for (int y = 1980; y <= y1; ++y) {
            const auto cumul = line<1>(survcumul, r, 1, y, 1), ann = line<1>(survann, r, 1, y, 1);
            for (int i = 1; i <= 25; ++i) {
                cumul(i) = cum_f(i);
                ann(i) = ann_f(i);
                if (rec) abnorm_record(label, r, year16(y), i, cumul(i), ann(i));
            }
        }
    };
    if (lo == hi) {
        fixed_years(lmyr, "survcurve_check_const"sv);
    } else {
        // Both parameters of curve bf up to 2010 (its t as well, not that of tf).
        fixed_years(2010, "survcurve_check_changing"sv);
        for (int y = 2011; y <= 2020; ++y) {
            const float n = static_cast<float>(y - 2010);
            const float btmp = n * (bcoef(cbm) - bcoef(cbf)) / 10.0f + bcoef(cbf);
            const float ttmp = n * (tcoef(ctm) - tcoef(ctf)) / 10.0f + tcoef(ctf);
            blended_year(r, y, btmp, ttmp);
        }
        for (int y = 2021; y <= lmyr; ++y) {
            const float n = static_cast<float>(y - 2020);
            const float btmp = n * (bcoef(cbl) - bcoef(cbm)) / 30.0f + bcoef(cbm);
            const float ttmp = n * (tcoef(ctl) - tcoef(ctm)) / 30.0f + tcoef(ctm);
            blended_year(r, y, btmp, ttmp);
        }
    }

    // Commercial vehicles: one curve, read from slot 8 (every slot of the slice is the same).
    const auto cum_8 = line<1>(scurve, 8, 1, 2), ann_8 = line<1>(sycurve, 8, 1, 2);
    for (int y = 1980; y <= lmyr; ++y) {
        const auto cumul = line<1>(survcumul, r, 1, y, 2), ann = line<1>(survann, r, 1, y, 2);
        for (int i = 1; i <= 25; ++i) {
            ann(i) = ann_8(i);
            cumul(i) = cum_8(i);
            if (rec)
                abnorm_record("check_comml_surv"sv, ", "sv, year16(y), ", "sv, r, ", "sv, i, ", "sv, sycurve(8, i, 2), ", "sv,
                              scurve(8, i, 2), ", "sv, bcoef_com, ", "sv, tcoef_com);
        }
    }
}

}  // namespace quor::trn
