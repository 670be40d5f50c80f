/*
 * Provides the technology choice and the helpers that the fuel economy calculation runs around it.
 * dologit turns costs, fuel prices and availability into utilities and writes logit shares to
 * sales_fuelshr; limitshares then edits those shares in place, so it must run after dologit.
 * getaverage1 averages given economies, while getaverage2 first derives them from one marginal
 * cost. rsort orders the candidate marginal costs and carries their positions along.
 */
#include "transport/passenger/ldvchoice.h"

#include <cmath>
#include <limits>

#include "system/io.h"
#include "system/numeric.h"
#include "transport/common/lines.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"

namespace quor::trn {

namespace {

// Factor F of the "hp" scenario's fuel-availability term for technology t in
// region r and year y; negative where the ordinary term holds.
float hp_factor(int t, int r, int y) {
    // A negative result is the signal for the ordinary term, so a real factor must stay at or
    // above zero.
    if (t == 6) {
        switch (r) {
            case 1: case 2: case 5: case 6: case 11: return 1.0f;
            case 3: case 8: case 9: case 12: case 13: case 14: case 15: case 16: return 0.75f;
            default: return -1.0f;  // regions 4, 7, 10 keep the ordinary term
        }
    }
    if (t == 3 && y > sysvar.lhyr_pass + 1) {
        if (r == 10 || r == 15 || r == 16) return 0.9f;
        if (r == 9) return 0.85f;
    }
    return -1.0f;
}

}  // namespace

// Needs mma_at2 of the year and favail of the year before. Each call overwrites mpgfinal and the
// cost and utility tables, so after two calls they describe the second.
void dologit(std::int32_t r, std::int16_t y, const TechVec& p, const ClassTech& adj, const ClassTech& mpgval,
             std::int32_t /*numcall*/) {
    // The region's and year's (class, technology) planes of the tables.
    const auto cost_new = plane<0, 1>(vehcstnew, 1, 1, r, y), fuel_cost = plane<0, 1>(fcstpmile, 1, 1, r, y);
    // The utility tables take the year before the region, the cost tables the region before the
    // year; swapping them would address another cell.
    const auto u_v = plane<0, 1>(utility_v, 1, 1, y, r), u_f = plane<0, 1>(utility_f, 1, 1, y, r),
               u_m = plane<0, 1>(utility_m, 1, 1, y, r), u_tot = plane<0, 1>(utility_tot, 1, 1, y, r),
               u_fa = plane<0, 1>(utility_fa, 1, 1, y, r), u_exp = plane<0, 1>(utility_exp, 1, 1, y, r);
    const auto mpg_final = plane<2, 3>(mpgfinal, r, y, 1, 1), shares = plane<2, 3>(sales_fuelshr, r, y, 1, 1);
    const auto avail_prev = plane<2, 3>(favail, r, y - 1, 1, 1), mma = plane<0, 1>(mma_at2, 1, 1, r, y);
    const auto mpg_base = line<0>(mpgbase_1, 1, r), slope = line<0>(ccoef_1, 1, r), base_cost = line<0>(vehcost, 1, r);
    const auto sub_p = line<1>(prisub, y, 1, r), sub_c = line<1>(comsub, y, 1, r);
    const auto constant = line<0>(ldv_constant, 1, r, y);
    // Class 3 is cleared too, though the loops below fill classes 1 and 2 only.
    for (int t = 1; t <= 8; ++t)
        for (int c = 1; c <= 3; ++c) {
            cost_new(c, t) = 0.0f;
            fuel_cost(c, t) = 0.0f;
            u_v(c, t) = 0.0f;
            u_f(c, t) = 0.0f;
            u_m(c, t) = 0.0f;
            u_tot(c, t) = 0.0f;
            u_fa(c, t) = 0.0f;
        }
    // Column 9 collects the class total, so it must start from zero on each call.
    for (int t = 1; t <= 9; ++t)
        for (int c = 1; c <= 3; ++c) u_exp(c, t) = 0.0f;

    const bool hp = scenvar.wscen.trimmed() == "hp";
    const float cv = coef_veh(r), cf = coef_ful(r);
    for (int t = 1; t <= 8; ++t) {
        for (int c = 1; c <= 2; ++c) {
            mpg_final(c, t) = mpgval(c, t);
            const float mpgdif = mpgval(c, t) - mpg_base(t);
            // Cost counts from the first curve's base: at slope 100, 25 mpg over a base of 5 adds
            // 2,000. An economy below the base lowers the cost.
            const float vehcstdif = slope(t) * mpgdif;
            float cost = (vehcstdif + base_cost(t)) - (c == 1 ? sub_p(t) : sub_c(t));
            if (t == 6) cost = cost + adder_ev(y);
            if (t == 8) cost = cost + adder_phev(y);
            cost = cost + adj(c, t);
            cost_new(c, t) = cost;
            // This is the fuel cost of 100 miles: a price of 1.25 at 25 mpg gives 5. An economy of
            // zero leaves the cost at zero instead of dividing by it.
            if (mpgval(c, t) > 0.0f) fuel_cost(c, t) = (100.0f * p(t)) / mpgval(c, t);

            const float uv = cost_new(c, t) * cv;
            const float uf = fuel_cost(c, t) * cf;
            // Full availability of 1 adds nothing, since its logarithm is 0. At 1.0e-6 the
            // logarithm is about -13.8, and at zero it is minus infinity.
            const float um = std::log(mma(c, t)) * coef_mma;
            const float fa = avail_prev(c, t);
            float ufa = std::exp(fa * coef_fa2) * coef_fa1;
            if (hp) {
                const float f = hp_factor(t, r, y);
                if (f >= 0.0f) {
                    // Share gained since the last historical year uses up the factor: with f =
                    // 0.75 and a gain of 0.25, the exponent is halved.
                    const float grown = sales_fuelshr(r, y - 1, c, t) - sales_fuelshr(r, sysvar.lhyr_pass, c, t);
                    ufa = std::exp((fa * coef_fa2) * (f - grown)) * coef_fa1;
                }
            }
            u_v(c, t) = uv;
            u_f(c, t) = uf;
            u_m(c, t) = um;
            u_fa(c, t) = ufa;
            const float tot = (((uf + uv) + um) + ufa) + constant(t);
            u_tot(c, t) = tot;
            const float e = std::exp(tot);
            u_exp(c, t) = e;
            // These raw exponentials are recorded in the table but do not enter the shares, which
            // are computed from u_tot below.
            u_exp(c, 9) = e + u_exp(c, 9);
        }
    }

    // The shares with the class's largest utility taken out before the
    // exponentials: they then lie in (0, 1], one of them 1, so their sum
    // neither overflows nor loses digits below the normal range, whatever the
    // utilities' level. A class where no technology has a utility (every one
    // minus infinity) keeps its shares; a utility that is not a number, or plus
    // infinity, gives shares that are not a number, for the result check to name.
    for (int c = 1; c <= 2; ++c) {
        bool has_utility = false;
        float umax = u_tot(c, 1);
        for (int t = 1; t <= 8; ++t) {
            has_utility = has_utility || u_tot(c, t) != -std::numeric_limits<float>::infinity();
            umax = fmax_nan(umax, u_tot(c, t));
        }
        if (!has_utility) continue;
        float e[9], s = 0.0f;
        for (int t = 1; t <= 8; ++t) {
            // Utilities of 100 and 98 become 1 and 0.135, giving shares of 0.881 and 0.119,
            // although exp(100) itself does not fit a float.
            e[t] = std::exp(u_tot(c, t) - umax);
            s = s + e[t];
        }
        for (int t = 1; t <= 8; ++t) shares(c, t) = e[t] / s;
    }
}

void limitshares(std::int32_t r, std::int16_t y) {
    ClassTech tmpshr{};
    float sumtmpshr[3] = {}, diff[3] = {}, sumtmpshr2[3] = {};
    bool adjustable[3][9] = {};
    const bool early = y <= sysvar.lhyr_pass + 2;
    for (int c = 1; c <= 2; ++c) {
        for (int t = 1; t <= 8; ++t) {
            const float cur = sales_fuelshr(r, y, c, t);
            const float prev = sales_fuelshr(r, y - 1, c, t);
            float v = cur;
            if (!early) {
                // A share of zero is exempt from the limit and may drop out at once.
                if (cur > 0.0f && prev - cur > limit3(t))
                    v = prev - limit3(t);
                else if (cur > 0.0f && prev - cur < -limit3(t))
                    v = limit3(t) + prev;
            }
            tmpshr(c, t) = v;
            sumtmpshr[c - 1] = sumtmpshr[c - 1] + v;
        }
        diff[c - 1] = 1.0f - sumtmpshr[c - 1];
        for (int t = 1; t <= 8; ++t) {
            const float cur = sales_fuelshr(r, y, c, t);
            // A technology whose fall was limited must not be cut further, nor one whose rise was
            // limited be raised. One that kept its chosen share may move either way.
            const bool adj = cur > 0.0f && (diff[c - 1] < 0.0f ? tmpshr(c, t) <= cur : cur <= tmpshr(c, t));
            adjustable[c - 1][t] = adj;
            if (adj) sumtmpshr2[c - 1] = sumtmpshr2[c - 1] + tmpshr(c, t);
        }
        // No adjustable technology holds a share (the choice moved wholly to a
        // technology the limit holds back): the gap goes to every technology
        // with a limited share, and where none has one the class keeps the
        // choice's shares, so the class still sells all its vehicles.
        if (sumtmpshr2[c - 1] == 0.0f && diff[c - 1] != 0.0f) {
            for (int t = 1; t <= 8; ++t) {
                adjustable[c - 1][t] = tmpshr(c, t) > 0.0f;
                if (adjustable[c - 1][t]) sumtmpshr2[c - 1] = sumtmpshr2[c - 1] + tmpshr(c, t);
            }
            if (sumtmpshr2[c - 1] == 0.0f)
                for (int t = 1; t <= 8; ++t) tmpshr(c, t) = sales_fuelshr(r, y, c, t);
        }
    }
    for (int c = 1; c <= 2; ++c)
        for (int t = 1; t <= 8; ++t) {
            float v = tmpshr(c, t);
            if (adjustable[c - 1][t] && sumtmpshr2[c - 1] != 0.0f) {
                // The gap is shared in proportion to the limited shares, so a technology with
                // twice the share takes twice the correction.
                v = (diff[c - 1] * tmpshr(c, t)) / sumtmpshr2[c - 1] + tmpshr(c, t);
                if (v < 0.0f) v = 0.0f;
            }
            sales_fuelshr(r, y, c, t) = v;
        }
}

// Within a class the mean is harmonic, because fuel use adds up per mile: equal shares at 20 and
// 60 mpg average 30, not 40. The two classes are then mixed linearly, with hldvsalesp as the
// weight of class 1.
void getaverage1(std::int32_t r, std::int16_t y, const ClassTech& frac, const ClassTech& prcin, float& avgprcout) {
    float denomout[3] = {};
    const bool rec = abnorm_on();
    for (int vt = 1; vt <= 2; ++vt) {
        for (int m2 = 1; m2 <= 8; ++m2) {
            // A technology without an economy is left out of the sum; a class with no positive sum
            // averages zero.
            if (prcin(vt, m2) > 0.0f) denomout[vt - 1] = denomout[vt - 1] + frac(vt, m2) / prcin(vt, m2);
            if (rec) {
                ListLine l;
                // While class 2 is being summed, denomout[0] already holds the finished class 1
                // average and no longer its sum.
                l << "getavg1_dbg" << y << r << denomout[0] << denomout[1] << frac(vt, m2) << prcin(vt, m2);
                abnorm_line(l);
            }
        }
        if (denomout[vt - 1] > 0.0f) denomout[vt - 1] = 1.0f / denomout[vt - 1];
    }
    const float h = hldvsalesp(r, y);
    avgprcout = ((1.0f - h) * denomout[1]) + (denomout[0] * h);
}

void getaverage2(std::int32_t r, std::int16_t y, const ClassTech& frac, float prcin, const ArrayView<float, 2>& ccoef,
                 const ArrayView<float, 2>& mpgbase, float& avgprcout) {
    float denomout[3] = {};
    for (int k = 1; k <= 2; ++k) {
        for (int i = 1; i <= 8; ++i) {
            // A technology cannot go below its curve's base. At marginal cost 160,000 and slope
            // 100 it reaches 40 mpg. For nonnegative shares and fixed curves the average never
            // falls as prcin rises, which lets the caller bracket the standard.
            const float mpg = fmax_nan(std::pow(prcin / ccoef(i, r), 0.5f), mpgbase(i, r));
            denomout[k - 1] = denomout[k - 1] + frac(k, i) / mpg;
        }
        if (denomout[k - 1] > 0.0f) denomout[k - 1] = 1.0f / denomout[k - 1];
    }
    const float h = hldvsalesp(r, y);
    avgprcout = ((1.0f - h) * denomout[1]) + (denomout[0] * h);
}

// Sorts a in ascending order and applies the same swaps to idx, which the caller fills with 1 to q
// to find the original positions afterwards. Equal values may change their order.
void rsort(float* a, std::int32_t* idx, std::int32_t q, std::int32_t /*qmax*/) {
    // Quicksort with an explicit stack; the larger part waits, so few ranges pend.
    std::int32_t stack[16][2];
    int s = 0;
    stack[s][0] = 1;
    stack[s][1] = q;
    ++s;
    auto A = [a](std::int32_t i) -> float& { return a[i - 1]; };
    auto I = [idx](std::int32_t i) -> std::int32_t& { return idx[i - 1]; };
    while (s > 0) {
        --s;
        std::int32_t l = stack[s][0], rr = stack[s][1];
        while (l < rr) {
            std::int32_t i = l, j = rr;
            // The pivot is copied because the swaps below may move the element it came from.
            const float x = A((l + rr) / 2);
            do {
                while (A(i) < x) ++i;
                while (x < A(j)) --j;
                // Equal indices also pass, so both move on and the partition ends with j below i.
                if (i <= j) {
                    const float ta = A(i);
                    A(i) = A(j);
                    A(j) = ta;
                    const std::int32_t ti = I(i);
                    I(i) = I(j);
                    I(j) = ti;
                    ++i;
                    --j;
                }
            } while (i <= j);
            // Going on with the smaller part at least halves the working range for each range put
            // aside, so pending ranges grow only with the logarithm of q and 16 entries suffice
            // for the caller's 16 values.
            if (j - l < rr - i) {
                if (i < rr) {
                    stack[s][0] = i;
                    stack[s][1] = rr;
                    ++s;
                }
                rr = j;
            } else {
                if (l < j) {
                    stack[s][0] = l;
                    stack[s][1] = j;
                    ++s;
                }
                l = i;
            }
        }
    }
}

}  // namespace quor::trn
