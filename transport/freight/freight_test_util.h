// Test helpers of the freight model: emptied inputs and results, and a plain
// region that runs every stage without anything unusual.
#pragma once

#include "system/blocks.h"
#include "system/io.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freight_stages.h"
#include "transport/freight/freightblocks.h"
#include "transport/inputs/derive_test_util.h"

namespace quor::trn::testing {

// Every input and result of the freight model at zero, the default years and scenario.
inline void reset_freight(int lmyr = 2050) {
    set_years(lmyr);
    zero(truck_tonmiles, rail_tonmiles, domwtr_tonmiles, mshare_t, mshare_r, mshare_dm, fr_tonmishr, fmode_tonmiles,
         ftot_tonmiles, tonmiles_r_cm, tonmiles_dm_cm, coef_a, coef_b, share_r_fuel, share_dm_fuel, fr_tonmishr_f);
    zero(coef_r_a, coef_r_b, coef_dm_a, coef_dm_b, coef_th_a, coef_th_b, coef_tm_a, coef_tm_b, coef_tl_a, coef_tl_b);
    zero(fr_lf, fr_mpg, fr_eff, elash_coefa, elash_coefb, elasm_coefa, elasm_coefb, elasl_coefa, elasl_coefb, eff_r,
         eff_dm);
    zero(polf, pyearf, initmaxf, fiftyptf, lamdaf, fa_coef, minpf, pmultf, favail, freightcons, gdp_p, opr2,
         tmpmacgo_ppp);
    sys::macgo_ppp.fill(0.0f);
    freight::clear_work_tables();
}

// Gross output of every macro industry of region r: `level` times growth^(y - 2001).
inline void set_gross_output(int r, float level, float growth = 1.0f) {
    float v = level;
    for (int y = 2001; y <= 2050; ++y) {
        for (int s = 1; s <= 39; ++s) sys::macgo_ppp(r, y, s) = v;
        v *= growth;
    }
}

// A region with history ton-miles, shares, truck data and prices that run every
// stage quietly: diesel dearer than natural gas, income growing 2% a year.
inline void plain_region(int r) {
    for (int y = 1995; y <= 2021; ++y) {
        truck_tonmiles(r, y) = 100.0f;
        rail_tonmiles(r, y) = 50.0f;
        domwtr_tonmiles(r, y) = 20.0f;
        // Size-class and fuel shares that move a little in the history years and
        // reach round values in the last one, 2021.
        const float d = 0.001f * static_cast<float>(2021 - y);
        fr_tonmishr(r, y, 1) = 0.2f + d;
        fr_tonmishr(r, y, 2) = 0.1f;
        fr_tonmishr(r, y, 3) = 0.7f - d;
        share_r_fuel(2, r, y) = 0.9f - d;
        share_r_fuel(7, r, y) = 0.05f + d;
        share_r_fuel(8, r, y) = 0.05f;
        share_dm_fuel(2, r, y) = 0.6f - d;
        share_dm_fuel(4, r, y) = 0.35f + d;
        share_dm_fuel(8, r, y) = 0.05f;
        for (int vt = 1; vt <= 3; ++vt) {
            fr_tonmishr_f(2, r, y, vt) = 0.8f - d;
            fr_tonmishr_f(1, r, y, vt) = 0.15f + d;
            fr_tonmishr_f(5, r, y, vt) = 0.02f;
            fr_tonmishr_f(8, r, y, vt) = 0.03f;
        }
    }
    for (int cm = 1; cm <= 9; ++cm) {
        mshare_t(cm, r) = 1.0f / 9.0f;
        mshare_r(cm, r) = 1.0f / 9.0f;
        mshare_dm(cm, r) = 1.0f / 9.0f;
    }
    for (int y = 1995; y <= 2050; ++y) {
        eff_r(r, y) = 300.0f;
        eff_dm(r, y) = 400.0f;
        for (int vt = 1; vt <= 3; ++vt) {
            fr_lf(r, y, vt) = 10.0f;
            for (int f : {1, 2, 5, 8}) fr_mpg(f, r, y, vt) = 5.0f;
        }
    }
    float gdp = 20.0f;
    for (int y = 2001; y <= 2050; ++y) {
        gdp_p(r, y) = gdp;
        gdp *= 1.02f;
        opr2(2, r, y) = 20.0f;
        opr2(8, r, y) = 12.0f;
    }
    coef_a(r) = 0.05f;
    coef_b(r) = -0.5f;
    for (auto* c : {&coef_r_a, &coef_r_b, &coef_dm_a, &coef_dm_b, &coef_th_a, &coef_th_b, &coef_tm_a, &coef_tm_b,
                    &coef_tl_a, &coef_tl_b})
        (*c)(r) = 0.3f;
    for (int m = 1; m <= 5; ++m) {
        polf(m, r) = 1;
        pyearf(m, r) = 2035;
        for (int l = 1; l <= 3; ++l) initmaxf(m, r, l) = 0.1f * static_cast<float>(l);
        fiftyptf(m, r) = 0.9f;
        lamdaf(m, r) = -3.0f;
        fa_coef(m, r) = -3.0f;
        minpf(m, r) = 0.001f;
        pmultf(m, r) = 0.02f;
    }
    for (int y = 1980; y <= 2050; ++y) favail(r, y, 1, 3) = 0.5f;
    set_gross_output(r, 10.0f, 1.03f);
}

}  // namespace quor::trn::testing
