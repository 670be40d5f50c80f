// Purchase subsidies that wind down as a technology's sales grow, refuelling
// stations that follow its stock, and the fuel availability the technology
// choice of later years sees.
#include <cmath>
#include <cstdint>

#include "system/numeric.h"
#include "transport/common/lines.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

namespace {

// Vehicles per station on a logistic curve of the stock share s (max m, slope k, midpoint l in percent).
float station_ratio(float m, float k, float l, float s) {
    const float z = -((100.0f * s - l) * k);
    // At the midpoint the exponent is zero and the ratio is half of m: m = 41, l = 2 and s = 0.02
    // give 20.5, rounded to 21.
    return anint(m / (1.0f + std::exp(z)));
}

}  // namespace

// Technology 1 has to run first for a class and year, because the others divide by its stations
// and are capped at its availability. The year's stock and stock share must already be set.
void pass_stations(int r, int y, int vt, int m2) {
    const int lhyr = sysvar.lhyr_pass;
    if (y >= lhyr) {
        // Subsidy steps against the previous year's sales.
        const auto last = plane<2, 3>(sales_bytech, r, y - 1, 1, 1);
        float total = 0.0f;
        for (int t = 1; t <= 8; ++t)
            for (int c = 1; c <= 3; ++c) total = total + last(c, t);
        // With 10 sold in all and triggers of 0.05 and 0.2, the thresholds are 0.5 and 2, so sales
        // of 1 fall between them.
        trigamt1(r, y, m2) = total * trig1(m2, r);
        trigamt2(r, y, m2) = total * trig2(m2, r);
        float s = 0.0f;
        for (int c = 1; c <= 3; ++c) s = s + last(c, m2);
        if (s > 0.0f && prisub(y, m2, r) > 0.0f) {
            Array<float, 3>& sub = vt == 1 ? prisub : comsub;
            if (s >= trigamt1(r, y, m2) && s < trigamt2(r, y, m2)) {
                // Taken before the loop, which overwrites year y first. Another year between the
                // thresholds cuts again: 4000, 3000, 2250.
                const float cut = 0.75f * sub(y, m2, r);
                for (int y2 = y; y2 <= sysvar.lmyr; ++y2) sub(y2, m2, r) = cut;
            } else if (s >= trigamt2(r, y, m2)) {
                for (int y2 = y; y2 <= sysvar.lmyr; ++y2) sub(y2, m2, r) = 0.0f;
            }
        }

        // The base that later years add to.
        altsta(r, lhyr, vt, m2) = numstats(m2, r);

        // Any other switch value leaves the ratio as it was.
        const float sw = switch_rat(m2, r);
        const float shr = stock_fuelshr(r, y, vt, m2);
        if (sw == 1.0f)
            sta_rat(m2, r) = station_ratio(max_rat_l(m2, r), slp_rat_l(m2, r), lvl_rat_l(m2, r), shr);
        else if (sw == 2.0f)
            sta_rat(m2, r) = station_ratio(max_rat_m(m2, r), slp_rat_m(m2, r), lvl_rat_m(m2, r), shr);
        else if (sw == 3.0f)
            sta_rat(m2, r) = station_ratio(max_rat_h(m2, r), slp_rat_h(m2, r), lvl_rat_h(m2, r), shr);

        if (y > lhyr) {
            // Without this, a technology with no stock in the last history year would count its
            // whole first stock as growth.
            if (stock_det(r, lhyr, vt, m2) == 0.0f) stock_det(r, lhyr, vt, m2) = stock_det(r, lhyr + 1, vt, m2);
            if (sta_rat(m2, r) > 0.0f) {
                // A shrinking stock adds no stations but closes none. Growth of 0.1 million
                // vehicles at 21 per station adds about 4762.
                const float grow = fmax_nan(0.0f, stock_det(r, y, vt, m2) - stock_det(r, y - 1, vt, m2));
                altsta(r, y, vt, m2) = (grow * 1000000.0f) / sta_rat(m2, r) + altsta(r, y - 1, vt, m2);
            }
        }

        const float a1 = altsta(r, y, vt, 1);
        if (a1 > 0.0f) favail(r, y, vt, m2) = altsta(r, y, vt, m2) / a1;
        if (favail(r, y - 1, vt, m2) > favail(r, y, vt, m2)) favail(r, y, vt, m2) = favail(r, y - 1, vt, m2);
        // Applied last, so the cap wins over the carried-forward value above.
        if (favail(r, y, vt, m2) > favail(r, y, vt, 1)) favail(r, y, vt, m2) = favail(r, y, vt, 1);
    }
    if (abnorm_on())
        abnorm_record("station_ratios", static_cast<std::int16_t>(y), std::int32_t(r), static_cast<std::int16_t>(m2),
                    std::int32_t(vt), sta_rat(m2, r), favail(r, y, 1, m2));
}

// Replaces class 2's own result, so it belongs after class 1's stations are done.
void pass_favailcopy(int r, int y) {
    for (int m2 = 1; m2 <= 8; ++m2) favail(r, y, 2, m2) = favail(r, y, 1, m2);
}

}  // namespace quor::trn
