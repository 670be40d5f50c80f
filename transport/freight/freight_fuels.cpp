// Freight fuel choice: the price signals, the fuel shares of rail, domestic
// marine and trucks, and the natural-gas truck diffusion with the
// renormalisation of the truck shares.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "system/numeric.h"
#include "transport/common/gdps.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freight_stages.h"

namespace quor::trn::freight {

using namespace std::literals;

namespace {

std::int32_t i32(int v) { return static_cast<std::int32_t>(v); }

// Fuel index slots used here.
constexpr int MG = 1, DS = 2, RS = 4, LG = 5, EL = 7, NG = 8;

// Rail or domestic marine shares of year y whose diesel remainder came out
// negative: the moving fuel is held to what the other fuel leaves, so diesel is
// 0, the other fuel keeps its share and the shares add up to one.
void floor_diesel(const Array<float, 3>& share, int r, int y, int moving, int other) {
    if (!(share(DS, r, y) < 0.0f)) return;
    share(moving, r, y) = 1.0f - share(other, r, y);
    share(DS, r, y) = 0.0f;
}

}  // namespace

void price_signals(int r) {
    auto D = [r](int y) { return opr2(2, r, y); };
    auto N = [r](int y) { return opr2(8, r, y); };
    growem.zero();
    for (int y = 2010; y <= sysvar.lmyr; ++y) {
        const float sd = D(y - 2) + D(y - 1) + D(y);
        const float sn = N(y - 2) + N(y - 1) + N(y);
        avg_d_ng(y) = (sd - sn) / sd;
        if (gdp_p(r, y - 1) != 0.0f) gwgdp_p(r, y) = gdp_p(r, y) / gdp_p(r, y - 1) - 1.0f;
        growem(1, r, y) = gwgdp_p(r, y) * avg_d_ng(y);
        if (N(y) != 0.0f) diff_pd_pcng(r, y) = sn / sd;
        if (abnorm_on())
            abnorm_record("ngmodel_fuelprc"sv, i32(y), i32(r), D(y), N(y), avg_d_ng(y), gwgdp_p(r, y), diff_pd_pcng(r, y));
    }
    for (int y = sysvar.lhyr_frt; y <= sysvar.lmyr; ++y) {
        // A previous price of zero or below gives no growth; one that is not a number
        // gives growth that is not a number, for the result check to name.
        if (!(D(y - 1) <= 0.0f)) growem(2, r, y) = (D(y) - D(y - 1)) / D(y - 1);
        if (!(N(y - 1) <= 0.0f)) growem(4, r, y) = (N(y) - N(y - 1)) / N(y - 1);
        // The first two years average over the zero growth of the years before.
        avg_d(y) = (growem(2, r, y) + growem(2, r, y - 1) + growem(2, r, y - 2)) / 3.0f;
        avg_cng(y) = (growem(4, r, y) + growem(4, r, y - 1) + growem(4, r, y - 2)) / 3.0f;
        avg_mg(y) = avg_d(y);
        avg_lpg(y) = avg_cng(y);
    }
}

void fuel_shares(int r, int y) {
    const int h = sysvar.lhyr_frt;
    const bool a_set = y <= 2029;
    const float coef_r = a_set ? coef_r_a(r) : coef_r_b(r);
    const float coef_dm = a_set ? coef_dm_a(r) : coef_dm_b(r);
    const float coef_th = a_set ? coef_th_a(r) : coef_th_b(r);
    const float coef_tm = a_set ? coef_tm_a(r) : coef_tm_b(r);
    const float coef_tl = a_set ? coef_tl_a(r) : coef_tl_b(r);
    // A driver that is not finite (a three-year diesel price sum of zero) moves no
    // fuel: each moving share takes its lower bound.
    const float g0 = growem(1, r, y);
    const float g = std::isfinite(g0) ? g0 : std::numeric_limits<float>::quiet_NaN();

    const Array<float, 3>& rl = share_r_fuel;
    if (r == 10 || r == 11) {
        rl(NG, r, y) = rl(NG, r, y - 1);
        rl(EL, r, y) = fmax_nan(rl(EL, r, y - 1) + coef_r * g * rl(DS, r, y - 1), 0.0f);
        if (rl(EL, r, y) > 1.0f) rl(EL, r, y) = 1.0f;
    } else {
        rl(NG, r, y) = fmax_nan(rl(NG, r, y - 1) + coef_r * g * rl(DS, r, y - 1), 0.0f);
        rl(EL, r, y) = rl(EL, r, y - 1);
    }
    rl(DS, r, y) = 1.0f - rl(EL, r, y) - rl(NG, r, y);
    if (r == 10 || r == 11)
        floor_diesel(rl, r, y, EL, NG);
    else
        floor_diesel(rl, r, y, NG, EL);

    const Array<float, 3>& dm = share_dm_fuel;
    dm(NG, r, y) = fmax_nan(dm(NG, r, y - 1) + coef_dm * g * (dm(DS, r, y - 1) + dm(RS, r, y - 1)), dm(NG, r, h));
    dm(RS, r, y) = fmax_nan(dm(RS, r, h) - dm(NG, r, y), 0.0f);
    dm(DS, r, y) = 1.0f - dm(RS, r, y) - dm(NG, r, y);
    floor_diesel(dm, r, y, NG, RS);

    const Array<float, 4>& t = fr_tonmishr_f;
    for (int vt = 3; vt >= 1; --vt) {
        const float c = vt == 3 ? coef_th : vt == 2 ? coef_tm : coef_tl;
        t(NG, r, y, vt) =
            fmax_nan(t(NG, r, y - 1, vt) + c * g * (t(MG, r, y - 1, vt) + t(DS, r, y - 1, vt)), t(NG, r, h, vt));
        t(MG, r, y, vt) = fmax_nan(t(MG, r, h, vt) - t(NG, r, y, vt), 0.0f);
        t(LG, r, y, vt) = t(LG, r, y - 1, vt);
        t(DS, r, y, vt) = 1.0f - t(MG, r, y, vt) - t(LG, r, y, vt) - t(NG, r, y, vt);
        if (vt == 2 && abnorm_on())
            abnorm_record("ngmodel_mht"sv, i32(y), i32(r), t(NG, r, y, 2), t(NG, r, y - 1, 2), t(DS, r, y - 1, 2),
                   t(MG, r, y - 1, 2), g0, coef_tm, t(NG, r, h, 2));
    }
}

void ng_diffusion(int r, int y) {
    const int h = sysvar.lhyr_frt;
    for (int m = 1; m <= 5; ++m) {
        if (m <= 3 && y == h + 1) share_ng(m, r, h) = fr_tonmishr_f(NG, r, h, m);
        int level = 3;
        float c = 0.09f;
        if (y < pyearf(m, r)) {
            const int p = polf(m, r);
            // initmaxf has three levels; a level outside them takes the nearest one.
            level = p < 1 ? 1 : p > 3 ? 3 : p;
            c = static_cast<float>(p * p) / 100.0f;
        }
        qval(m, r, y) = gwgdp_p(r, y) / 2.0f + c;
        const float lam = lamdaf(m, r);
        const float dl = std::pow(diff_pd_pcng(r, y), lam);
        const float price = dl / (dl + std::pow(fiftyptf(m, r), lam));
        mval(m, r, y) = initmaxf(m, r, level) * price;
        if (m <= 2) mval(m, r, y) = mval(m, r, y) * (1.0f - std::exp(fa_coef(m, r) * favail(r, y, 1, 3)));
        pval(m, r, y) = fmax_nan(minpf(m, r), pmultf(m, r) * share_ng(m, r, h));
        const float s = share_ng(m, r, y - 1);
        gw_share_ng(m, r, y) = (pval(m, r, y) + qval(m, r, y) / mval(m, r, y) * s) * (mval(m, r, y) - s);
        share_ng(m, r, y) = fmax_nan(0.9f * s, s + gw_share_ng(m, r, y));
        if (abnorm_on())
            abnorm_record("share_ng_check"sv, i32(y), i32(r), i32(m), share_ng(m, r, h), share_ng(m, r, y), pval(m, r, y),
                   gw_share_ng(m, r, y));
    }
    const Array<float, 4>& t = fr_tonmishr_f;
    for (int vt = 1; vt <= 3; ++vt) {
        float abnormaltrkshr_tot = 0.0f;
        for (int f = 1; f <= 10; ++f) abnormaltrkshr_tot += t(f, r, y, vt);
        for (int f = 1; f <= 8; ++f) t(f, r, y, vt) = t(f, r, y, vt) / abnormaltrkshr_tot;
        if (abnorm_on()) {
            float after = 0.0f;
            for (int f = 1; f <= 10; ++f) after += t(f, r, y, vt);
            abnorm_record("share_ng_check2"sv, i32(y), i32(r), after, t(NG, r, y - 1, vt), t(NG, r, y, vt), t(MG, r, y, vt),
                   t(DS, r, y, vt));
        }
    }
}

}  // namespace quor::trn::freight
