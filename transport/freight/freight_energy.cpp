// Freight energy: truck energy intensity and the fuel consumption of trucks,
// rail and domestic marine.
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "system/io.h"
#include "transport/common/cfacs.h"
#include "transport/common/freightvars.h"
#include "transport/common/lines.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freight_stages.h"

namespace quor::trn::freight {

using namespace std::literals;

namespace {

std::int32_t i32(int v) { return static_cast<std::int32_t>(v); }

// The truck fuels in the order they are computed: diesel, gasoline, LPG, natural gas.
constexpr int kTruckFuels[4] = {2, 1, 5, 8};

// Btu per ton-mile of a truck from its load factor and fuel economy.
float base_intensity(int r, int y, int vt, int f) {
    // The reciprocal falls as either factor rises: a load factor of 10 and a fuel economy of 5
    // give 1 / 50 = 0.02 before the constants scale it. A zero in either leaves no finite result.
    return 1.0f / (fr_lf(r, y, vt) * fr_mpg(f, r, y, vt)) * convgge * 1000000.0f / 42.0f;
}

// Prints the three factors whose product gave the negative value, so the listing shows which one
// carries the sign.
void negative_warning(int r, int y, int f, int vt, float v) {
    ListLine a;
    a << "Negative fuel (f="sv << i32(f) << ") freight truck (vt="sv << i32(vt) << ") consumption in "sv
      << sys::rlaba.str(r) << " in "sv << i32(y) << ". Original value: "sv << v << ". Replaced with zero."sv;
    console(a);
    ListLine b;
    b << "Fuels = {1:MG,2:DS,3:JF,4:RS,5:LG,6:CL,7:EL,8:NG,9:RN,10:HY}"sv;
    console(b);
    ListLine c;
    c << "Ton-miles: "sv << fmode_tonmiles(r, y, vt) << ". TonMiShr: "sv << fr_tonmishr_f(f, r, y, vt)
      << ". Efficiency: "sv << fr_eff(f, r, y, vt) << "."sv;
    console(c);
}

}  // namespace

// Fills the intensities that consumption() multiplies, so it has to run first for the same region.
// Fuels outside kTruckFuels are not written here.
void energy_intensity(int r) {
    const int h = sysvar.lhyr_frt;
    for (int y = 1995; y <= h; ++y)
        for (int vt = 1; vt <= 3; ++vt)
            for (int f : kTruckFuels) fr_eff(f, r, y, vt) = base_intensity(r, y, vt, f);

    for (int y = h + 1; y <= sysvar.lmyr; ++y) {
        float coef_th = 0.0f, coef_tm = 0.0f, coef_tl = 0.0f;
        // Projected years before 2021 match neither branch: their coefficients stay zero and the
        // base intensity passes through unchanged.
        if (y >= 2021 && y <= 2023) {
            coef_th = elash_coefa(1);
            coef_tm = elasm_coefa(1);
            coef_tl = elasl_coefa(1);
        } else if (y >= 2024) {
            coef_th = elash_coefb(1);
            coef_tm = elasm_coefb(1);
            coef_tl = elasl_coefb(1);
        }
        for (int vt = 3; vt >= 1; --vt) {
            const float c = vt == 3 ? coef_th : vt == 2 ? coef_tm : coef_tl;
            // The coefficient scales the response to the fuel's own yearly value: c = 0.2 and
            // avg_d = 0.5 give a factor of 0.9. A product above 1 turns the intensity negative,
            // which consumption() then catches.
            fr_eff(2, r, y, vt) = base_intensity(r, y, vt, 2) * (1.0f - c * avg_d(y));
            fr_eff(1, r, y, vt) = base_intensity(r, y, vt, 1) * (1.0f - c * avg_mg(y));
            fr_eff(5, r, y, vt) = base_intensity(r, y, vt, 5) * (1.0f - c * avg_lpg(y));
            fr_eff(8, r, y, vt) = base_intensity(r, y, vt, 8) * (1.0f - c * avg_cng(y));
        }
    }
}

// Truck cells are assigned, but row 11 and modes 4 and 5 are added to. They must be zero on entry,
// and a second call for the same region would count them twice.
void consumption(int r) {
    const bool rec = abnorm_on();
    for (int y = 2010; y <= sysvar.lmyr; ++y) {
        // The year's (fuel, mode) tables of the region.
        const auto shares = plane<0, 3>(fr_tonmishr_f, 1, r, y, 1), eff = plane<0, 3>(fr_eff, 1, r, y, 1);
        const auto cons = plane<2, 3>(freightcons, r, y, 1, 1);
        const auto tonmiles = line<2>(fmode_tonmiles, r, y, 1);
        const auto rail = line<0>(share_r_fuel, 1, r, y), dom = line<0>(share_dm_fuel, 1, r, y);
        const float er = eff_r(r, y), edm = eff_dm(r, y);
        for (int f = 1; f <= 10; ++f) {
            for (int vt = 1; vt <= 3; ++vt) {
                const float share = shares(f, vt);
                // A fuel without share uses nothing, even where its intensity cannot be
                // formed (a load factor or fuel economy of zero).
                float& v = cons(f, vt);
                // A share of 0.5, 100 ton-miles and an intensity of 2000 give 0.5 * 100 * 2000 /
                // 1000 = 100.
                v = share == 0.0f ? 0.0f : share * tonmiles(vt) * eff(f, vt) / 1000.0f;
                if (v < 0.0f) {
                    // Warn before the reset, while v still holds the original value.
                    negative_warning(r, y, f, vt, v);
                    v = 0.0f;
                }
                // Row 11 is the total over fuels; adding after the reset keeps negative values out
                // of it.
                cons(11, vt) += v;
                if (rec) abnorm_record("frttrk_fuelshr"sv, i32(y), i32(r), i32(f), i32(vt), share, tonmiles(vt));
            }
            // Rail, like domestic marine below, has one intensity per region and year, shared by
            // the ten fuels.
            const float vr = rail(f) * tonmiles(4) * er / 1000.0f;
            cons(f, 4) += vr;
            cons(11, 4) += vr;
            const float vd = dom(f) * tonmiles(5) * edm / 1000.0f;
            cons(f, 5) += vd;
            cons(11, 5) += vd;
        }
    }
}

}  // namespace quor::trn::freight
