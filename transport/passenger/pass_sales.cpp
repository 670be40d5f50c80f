// The year's technology sales shares, sales by technology and new-vehicle fuel
// economy (from the vehicle history tables, or from the technology choice in
// projection years), and the electric share of plug-in hybrid driving.
#include <cstdint>

#include "system/numeric.h"
#include "transport/common/lines.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/fueleconomy.h"
#include "transport/passenger/ldvchoice.h"
#include "transport/passenger/pass_sales.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

// Plug-in hybrids drive more on electricity year by year in some regions from
// 2025; the share cannot pass all of the driving.
void phev_split(int r, int y) {
    split_phev(r, y) = splitf(r);
    if (y >= 2025) {
        float step = 0.0f;
        if (r == 4)
            step = 0.0068f;
        else if (r == 5 || r == 7 || r == 10 || r == 11)
            step = 0.0108f;
        if (step != 0.0f) split_phev(r, y) = fmin_nan(split_phev(r, y - 1) + step, 1.0f);
    }
}

void pass_salesinit(int r) {
    for (int m = 1; m <= 8; ++m)
        for (int c = 1; c <= 3; ++c)
            for (int y = 1980; y <= 2050; ++y) sales_bytech(r, y, c, m) = 0.0f;
}

void pass_salesshares(int r, int y) {
    const auto y16 = static_cast<std::int16_t>(y);
    const auto r32 = static_cast<std::int32_t>(r);
    if (y <= sysvar.lhyr_pass) {
        ClassTech frac{}, prcin{};
        const float h = hldvsalesp(r, y);
        const float total = hldvsales(r, y), cdfy = cdf(y);
        // The year's (class, technology) planes of the region.
        const auto shares = plane<2, 3>(sales_fuelshr, r, y, 1, 1), bytech = plane<2, 3>(sales_bytech, r, y, 1, 1);
        const auto hist = plane<3, 4>(hsales, r, y, 1, 1, 1), fe_new = plane<3, 4>(hfeff_new, r, y, 1, 1, 1);
        const auto new_stock = plane<3, 4>(xstockt, 1, r, y, 1, 1), final_mpg = plane<2, 3>(mpgfinal, r, y, 1, 1);
        for (std::int32_t vt = 1; vt <= 2; ++vt) {
            const float vsales = vsales_b(r, y, vt);
            for (int m2 = 1; m2 <= 8; ++m2) {
                // Shares of the class's own sales; not renormalised.
                if (vt == 1) {
                    if (h * total > 0.0f) shares(1, m2) = hist(1, m2) / (h * total);
                } else {
                    if ((1.0f - h) * total > 0.0f) shares(2, m2) = hist(2, m2) / ((1.0f - h) * total);
                }
                bytech(vt, m2) = vsales * shares(vt, m2);
                new_stock(vt, m2) = bytech(vt, m2);
                if (cdfy > 0.0f) fe_new(vt, m2) = fe_new(vt, m2) / cdfy;
                if (abnorm_on())
                    abnorm_record("stock_debug1", y16, r32, vt, static_cast<std::int16_t>(m2), sales_fuelshr(r, y, vt, m2),
                                hsales(r, y, 1, vt, m2), hldvsalesp(r, y), vsales_b(r, y, vt), sales_bytech(r, y, vt, m2));
                frac(vt, m2) = shares(vt, m2);
                prcin(vt, m2) = fe_new(vt, m2);
                final_mpg(vt, m2) = fe_new(vt, m2);
            }
        }
        float avgprcout = 0.0f;
        getaverage1(r32, y16, frac, prcin, avgprcout);
        mpgavg(r, y) = avgprcout;
    } else {
        fueleconomy(r32, y16);
        for (int m2 = 1; m2 <= 8; ++m2)
            for (std::int32_t vt = 1; vt <= 2; ++vt) {
                sales_bytech(r, y, vt, m2) = vsales_b(r, y, vt) * sales_fuelshr(r, y, vt, m2);
                if (abnorm_on())
                    abnorm_record("stock_debug2", y16, r32, vt, static_cast<std::int16_t>(m2), sales_fuelshr(r, y, vt, m2),
                                vsales_b(r, y, vt));
                hfeff_new(r, y, 1, vt, m2) = mpgfinal(r, y, vt, m2);
            }
    }

    phev_split(r, y);
}

}  // namespace quor::trn
