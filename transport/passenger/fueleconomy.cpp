/*
 * Estimates the fuel economy that is cheapest for each technology, holds it near last year's value
 * and turns it into sales shares through dologit and limitshares. When the fleet average from
 * getaverage1 lies below the standard plus a tolerance, it searches for one marginal cost, common
 * to the technologies, at which getaverage2 meets the standard. The economies found there, with
 * their fees and rebates, go through dologit again. Shares travel through the shared table
 * sales_fuelshr, so frac must be copied afresh after dologit or limitshares rewrites it.
 */
#include "transport/passenger/fueleconomy.h"

#include <cmath>

#include "system/io.h"
#include "system/numeric.h"
#include "transport/common/cfacs.h"
#include "transport/common/gdps.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/ldvchoice.h"

namespace quor::trn {

namespace {

// The cost curve in use per technology for a candidate marginal cost (column r used).
Array<float, 2> mpgbase{static_storage<mpgbase, Dim(8), Dim(16)>};
Array<float, 2> ccoef{static_storage<ccoef, Dim(8), Dim(16)>};

// Fuel whose price a technology pays: the technology's own fuel, gasoline for plug-in hybrids.
constexpr int price_fuel[8] = {1, 2, 8, 5, 9, 7, 10, 1};

// For each technology the first cost curve while its second curve's marginal
// cost at its base lies above z, else the second curve.
void choose_curves(int r, const ClassTech& mc_gpm_2, float z) {
    for (int j = 1; j <= 8; ++j) {
        // The second curve's marginal cost is the same for both classes, so class 1 stands for
        // both. A second base of 30 mpg with slope 100 gives 90,000: z = 80,000 takes the first
        // curve, z = 90,000 the second.
        if (mc_gpm_2(1, j) > z) {
            mpgbase(j, r) = mpgbase_1(j, r);
            ccoef(j, r) = ccoef_1(j, r);
        } else {
            mpgbase(j, r) = mpgbase_2(j, r);
            ccoef(j, r) = ccoef_2(j, r);
        }
    }
}

}  // namespace

// Both i and n must be nonzero: i = 0 gives 0 / 0, and n = 0 divides by zero.
float capital_recovery(float i, int n) { return i / (1.0f - ipow(1.0f + i, -n)); }

void fueleconomy(std::int32_t r, std::int16_t y) {
    TechVec p{};
    float aavmt[3] = {}, lfm[3] = {};
    ClassTech mpgb4{}, frac{}, vehpradj{}, mc_gpm{}, mc_gpm_2{}, mpgaf{};
    float tmp_mc_gpm[16] = {}, asort[16] = {}, fdiff[16] = {};
    std::int32_t isort[16] = {};
    const int lhyr = sysvar.lhyr_pass;

    if (abnorm_on())
        for (std::int32_t t = 1; t <= 8; ++t)
            for (std::int32_t c = 1; c <= 2; ++c) {
                ListLine l;
                l << "fuelecon_1" << y << r << t << c << sales_fuelshr(r, y - 1, c, t);
                abnorm_line(l);
            }

    const float standard = eff_standard(r, y);
    for (int c = 1; c <= 2; ++c) aavmt[c - 1] = new_aadtpv(r, y, c, 1) / convkmmi;

    for (int t = 1; t <= 8; ++t) {
        const int s = price_fuel[t - 1];
        p(t) = (((opr2(s, r, y - 1) + opr2(s, r, y)) + opr2(s, r, y - 2)) + opr2(s, r, y - 3)) / 4.0f * convgge / 42.0f;
    }
    for (int t = 1; t <= 8; ++t)
        for (int c = 1; c <= 2; ++c)
            if (ldv_date(t, r) > y) {
                sales_fuelshr(r, y, c, t) = 0.0f;
                p(t) = 999.0f;
            }

    const float pct = pctchg;
    for (int t = 1; t <= 8; ++t) {
        for (int c = 1; c <= 2; ++c) {
            // Make/model availability: never falls, follows the shares of seven and eight years before.
            if (y <= lhyr)
                mma_at2(c, t, r, y) = mma_at(t, r);
            else if (t == 1)
                mma_at2(c, t, r, y) = 1.0f;
            else
                mma_at2(c, t, r, y) = fmax_nan(mma_at2(c, t, r, y - 1),
                                               (sales_fuelshr(r, y - 8, c, t) + sales_fuelshr(r, y - 7, c, t)) / 2.0f,
                                               1.0e-6f);

            // Gasoline and diesel buyers look further ahead at a lower rate.
            float crf = capital_recovery(discrte(r), pbackyrs(r));
            // Dividing by the recovery factor gives discounted miles over the payback time: 10,000
            // / 1.1 = 9,091 at a rate of 0.1 over one year.
            lfm[c - 1] = aavmt[c - 1] / crf;
            if (t == 1 || t == 2) {
                crf = capital_recovery(0.2f * discrte(r), 4 + pbackyrs(r));
                lfm[c - 1] = aavmt[c - 1] / crf;
            }

            // Vehicle cost rises by the slope per mpg while fuel cost falls as miles × price /
            // mpg; their sum is least at this root. With 47,134 discounted miles, price 1.25 and
            // slope 100 it is about 24.3 mpg.
            float m4 = std::pow(lfm[c - 1] * p(t) / ccoef_1(t, r), 0.5f);
            m4 = fmax_nan(m4, mpgbase_1(t, r));
            // With pct = 0.025, a last-year value of 20 confines m4 to 19.95 to 20.5, or to 19.5
            // to 20 for technology 8. A zero value sets no band.
            const float m = mpgfinal(r, y - 1, c, t);
            if (t == 8) {
                if (m > 0.0f) m4 = fmin_nan(m4, m);
                if (m > 0.0f) m4 = fmax_nan(m4, (1.0f - pct) * m);
            } else {
                if (m > 0.0f) m4 = fmin_nan(m4, m * (1.0f + pct));
                if (m > 0.0f) m4 = fmax_nan(m4, (1.0f - 0.1f * pct) * m);
            }
            // Natural gas and LPG follow this year's gain of gasoline; without a
            // last-year gasoline value there is no gain to follow.
            if ((t == 3 || t == 4) && mpgfinal(r, y - 1, c, 1) > 0.0f)
                m4 = fmax_nan((mpgb4(c, 1) / mpgfinal(r, y - 1, c, 1)) * m4, (1.0f - pct) * m);
            // The ceiling comes last so that it wins over the floors above. Gasoline's mpgb4 must
            // be final before technologies 3 and 4 read it, hence the ascending order of t.
            m4 = fmin_nan(m4, mpgmax(t, r));
            mpgb4(c, t) = m4;
        }
    }

    dologit(r, y, p, vehpradj, mpgb4, 1);
    if (y > lhyr + 1) limitshares(r, y);
    for (int t = 1; t <= 8; ++t)
        for (int c = 1; c <= 2; ++c) frac(c, t) = sales_fuelshr(r, y, c, t);

    float avgprcout = 0.0f;
    for (int cnt2 = 1; cnt2 <= limit2; ++cnt2) {
        int n = 0;
        getaverage1(r, y, frac, mpgb4, avgprcout);
        mpgavg(r, y) = avgprcout;
        // A fleet that already exceeds the standard by tol or more keeps its economies and shares.
        if (!(tol + standard > mpgavg(r, y))) continue;

        for (int t = 1; t <= 8; ++t)
            for (int c = 1; c <= 2; ++c) {
                // Cost is linear in mpg, so its slope against gallons per mile is ccoef × mpg²: 20
                // mpg at slope 100 gives 40,000. getaverage2 inverts this with a square root.
                mc_gpm(c, t) = mpgb4(c, t) * mpgb4(c, t) * ccoef_1(t, r);
                mc_gpm_2(c, t) = mpgbase_2(t, r) * mpgbase_2(t, r) * ccoef_2(t, r);
                tmp_mc_gpm[2 * (t - 1) + c - 1] = mc_gpm(c, t);
            }
        for (int j = 0; j < 16; ++j) {
            asort[j] = tmp_mc_gpm[j];
            isort[j] = j + 1;
        }
        rsort(asort, isort, 16, 16);
        auto cand = [&](int i) { return tmp_mc_gpm[isort[i - 1] - 1]; };

        int nstart = 1;
        for (int i = 1; i <= 16; ++i) {
            getaverage2(r, y, frac, cand(i), ccoef_1, mpgbase_1, avgprcout);
            fdiff[i - 1] = avgprcout - standard;
            // The bracket starts at the last candidate below the standard before the average
            // passes it. Without such a crossing the search starts from the lowest candidate.
            if (i > 1 && fdiff[i - 1] > 0.0f && fdiff[i - 2] < 0.0f) nstart = i - 1;
        }

        float mc_gpm_final = 0.0f;
        for (int i = nstart; i <= 15 && n == 0; ++i) {
            float x1 = cand(i), x2 = cand(i + 1);
            choose_curves(r, mc_gpm_2, x1);
            getaverage2(r, y, frac, x1, ccoef, mpgbase, avgprcout);
            float f1 = avgprcout - standard;
            for (int tries = 1; tries <= limit && n == 0; ++tries) {
                const float x = (x2 + x1) / 2.0f;
                choose_curves(r, mc_gpm_2, x);
                getaverage2(r, y, frac, x, ccoef, mpgbase, avgprcout);
                const float f = avgprcout - standard;
                // The same sign as at x1 means the crossing lies above x. If the interval holds no
                // crossing, x1 closes in on x2 until the tries run out, and the next interval is
                // tried.
                if (f * f1 > 0.0f) {
                    f1 = f;
                    x1 = x;
                } else {
                    x2 = x;
                }
                // The curves still match x here, so the economies stored are the ones that
                // produced this average.
                if (std::fabs(f) <= tol) {
                    for (int j = 1; j <= 8; ++j)
                        for (int c = 1; c <= 2; ++c)
                            mpgaf(c, j) = fmax_nan(std::pow(x / ccoef(j, r), 0.5f), mpgbase(j, r));
                    mc_gpm_final = x;
                    n = 1;
                }
            }
        }

        if (n == 1) {
            // Fee for a technology thirstier than the standard, rebate for a thriftier one.
            for (int t = 1; t <= 8; ++t) {
                if (t == 6 || t == 8) continue;
                for (int c = 1; c <= 2; ++c) {
                    if (standard > 0.0f && mpgaf(c, t) > 0.0f) {
                        const float gpm_p = 1.0f / mpgaf(c, t);
                        const float gpm_s = 1.0f / standard;
                        const float diff_s = gpm_p - gpm_s;
                        // At a standard of 40, marginal cost 160,000 and vehadj 1, a 20 mpg
                        // technology pays (0.05 - 0.025) × 160,000 = 4,000, and an 80 mpg one gets
                        // 2,000.
                        vehpradj(c, t) = (diff_s * mc_gpm_final) * vehadj(r);
                    } else {
                        vehpradj(c, t) = 0.0f;
                    }
                }
            }
            dologit(r, y, p, vehpradj, mpgaf, 2);
            // The closing average and the next pass must start from the economies just sold. The
            // search held the shares fixed and dologit has now moved them, so a further pass can
            // correct the average.
            mpgb4 = mpgaf;
            for (int t = 1; t <= 8; ++t)
                for (int c = 1; c <= 2; ++c) frac(c, t) = sales_fuelshr(r, y, c, t);
        }
        if (y > lhyr + 1) limitshares(r, y);
        for (int t = 1; t <= 8; ++t)
            for (int c = 1; c <= 2; ++c) frac(c, t) = sales_fuelshr(r, y, c, t);
        getaverage1(r, y, frac, mpgb4, avgprcout);
        mpgavg(r, y) = avgprcout;
    }
}

}  // namespace quor::trn
