// Freight derivations of the input loading: tonnage history and the truck
// capital recovery factor, the truck history of the truck stock model, and the
// freight history tables by mode.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "system/io.h"
#include "transport/common/cfacs.h"
#include "transport/inputs/derivations.h"
#include "transport/inputs/derive_internal.h"
#include "transport/common/freightvars.h"
#include "transport/common/lines.h"
#include "transport/common/runstate.h"
#include "transport/inputs/tinput.h"
#include "transport/common/truck_switch.h"
#include "transport/common/winputs.h"

namespace quor::trn {

using derive::l100km_to_mpg;
using namespace std::literals;

namespace {

// Freight sector of each macro industry 1 to 21; 0: the industry does not enter.
constexpr int freight_sector_of[22] = {0, 5, 12, 7, 6, 10, 11, 9, 15, 8, 1, 0, 0, 0, 0, 0, 0, 3, 2, 4, 13, 14};

const Format& tons_format() {
    static const Format f("(A30,1x,3(I4,1x),9(F14.6,1x))");
    return f;
}

}  // namespace

void derive_freight_tonnage() {
    const int lo_year = 1995, hi_year = 2016;

    for (int r = 1; r <= 16; ++r) {
        const float dr = dr_tr(r);
        // A zero rate has no annuity to discount: the factor's limit is straight-line recovery.
        if (dr == 0.0f)
            am_tr(r) = 1.0f / el_tr(r);
        else
            am_tr(r) = dr / (1.0f - std::pow(1.0f + dr, -el_tr(r)));
    }

    fr_tons_all.zero();
    fr_tons_tr_shr.zero();
    fr_tpdo.zero();
    fr_vos.zero();

    for (int r = 1; r <= 16; ++r)
        for (int y = 2001; y <= 2050; ++y)
            for (int s = 1; s <= 21; ++s) {
                const int k = freight_sector_of[s];
                if (k > 0) tmacgo_ppp(r, y, k) = static_cast<double>(sys::macgo_ppp(r, y, s));
            }

    const Array<float, 3>* const modes[5] = {&fr_tons_tr, &fr_tons_rl, &fr_tons_dw, &fr_tons_pp, &fr_tons_ar};
    const Format& fmt = tons_format();
    const bool diag = abnorm_on();
    auto i64 = [](int v) { return static_cast<std::int64_t>(v); };

    for (int r = 1; r <= 16; ++r)
        for (int y = lo_year; y <= hi_year; ++y) {
            for (const Array<float, 3>* m : modes) {
                float sum = 0.0f;
                for (int s = 1; s <= 15; ++s) sum += (*m)(s, y, r);
                (*m)(16, y, r) = sum;
            }
            for (int s = 1; s <= 16; ++s)
                fr_tons_all(s, y, r) = ((((fr_tons_tr(s, y, r) + fr_tons_all(s, y, r)) + fr_tons_rl(s, y, r)) +
                                         fr_tons_dw(s, y, r)) + fr_tons_pp(s, y, r)) + fr_tons_ar(s, y, r);

            // The guards keep out zero and negative divisors only: a total that is
            // not a number goes on, so that the result check names it.
            for (int s = 1; s <= 15; ++s) {
                if (diag)
                    abnorm_text(fmt.render({"FR_Tons_ "sv, i64(r), i64(y), i64(s), fr_tons_all(s, y, r),
                                            fr_tons_tr(s, y, r), fr_tons_rl(s, y, r), fr_tons_dw(s, y, r),
                                            fr_tons_pp(s, y, r), fr_tons_ar(s, y, r)}));
                if (!(fr_tons_all(s, y, r) <= 0.0f))
                    fr_tons_tr_shr(s, y, r) = fr_tons_tr(s, y, r) / fr_tons_all(s, y, r);
                if (diag)
                    abnorm_text(fmt.render({"Hist_FR_Tons_TR_Shr "sv, i64(r), i64(y), i64(s), fr_tons_tr_shr(s, y, r),
                                            fr_tons_tr(s, y, r), fr_tons_all(s, y, r)}));
                const double go = tmacgo_ppp(r, y, s);
                if (!(go <= 0.0)) fr_tpdo(s, y, r) = static_cast<double>(fr_tons_all(s, y, r)) / go / 1000.0;
                // The all-mode tons are rounded through the ratio on purpose: the truck model
                // later rebuilds them the same way from gross output.
                if (!(go <= 0.0)) fr_tons_all(s, y, r) = static_cast<float>(go * fr_tpdo(s, y, r) * 1000.0);
                if (!(fr_tons_all(s, y, r) <= 0.0f))
                    fr_vos(s, y, r) = go / static_cast<double>(fr_tons_all(s, y, r)) * 1000.0;
                if (diag)
                    abnorm_text(fmt.render({"hist_tonspgross_Output "sv, i64(r), i64(y), i64(s), fr_tpdo(s, y, r),
                                            fr_tons_all(s, y, r), go, fr_tons_all(s, y, r), fr_vos(s, y, r)}));
            }
        }

    for (int c = 1; c <= 3; ++c)
        for (int p = 1; p <= 8; ++p) abnorm_record("t_b_g "sv, c, p, tcoeftr(p, c), bcoeftr(p, c), gcoeftr(p, c));
    for (int r = 1; r <= 16; ++r) {
        if (abnorm_on()) abnorm_record("SwitchTR "sv, r, switchtr(r));
        if (abnorm_on()) abnorm_record("BFTR "sv, r, bftr(r));
    }
    for (int p = 1; p <= 8; ++p)
        for (int c = 1; c <= 3; ++c) abnorm_record("TCoefTR "sv, p, c, tcoeftr(p, c));
}

void derive_truck_history() {
    // Kept only for a run of the truck stock model, under that model's own condition.
    if (!truck_model_on()) return;
    htrstock.zero();
    htrsales.zero();

    const int lhyr_frt = sysvar.lhyr_frt;
    const float kmmi = convkmmi;
    const bool rec = abnorm_on();
    // Segments carried forward, in order: heavy, medium, then the two light-truck services.
    constexpr int seg_service[4] = {6, 7, 1, 2};
    constexpr int seg_type[4] = {3, 3, 2, 2};
    const Array<float, 5>* const carried[4] = {&hfeff, &hfeff_new, &hmileage, &hstock};

    // A segment's technologies in one region and year, in each history table.
    struct Segment {
        ArrayView<float, 1> stock, sales, mileage, feff, feff_new;
    };
    auto segment = [](int r, int y, int k, int v) {
        return Segment{line<4>(hstock, r, y, k, v, 1), line<4>(hsales, r, y, k, v, 1), line<4>(hmileage, r, y, k, v, 1),
                       line<4>(hfeff, r, y, k, v, 1), line<4>(hfeff_new, r, y, k, v, 1)};
    };
    for (int y = 1980; y <= lhyr_frt; ++y) {
        for (int r = 1; r <= 16; ++r) {
            const Segment l1 = segment(r, y, 1, 2), l2 = segment(r, y, 2, 2), hv = segment(r, y, 6, 3),
                          md = segment(r, y, 7, 3);
            for (int m = 1; m <= 8; ++m) {
                if (y >= 2010)
                    for (int g = 0; g < 4; ++g)
                        for (const Array<float, 5>* a : carried) {
                            const auto now = line<4>(*a, r, y, seg_service[g], seg_type[g], 1);
                            float& e = now(m);
                            if (e == 0.0f) e = (*a)(r, y - 1, seg_service[g], seg_type[g], m);
                        }

                htrstock(r, y, 1) += l1.stock(m) + l2.stock(m);
                htrstock(r, y, 2) += md.stock(m);
                htrstock(r, y, 3) += hv.stock(m);
                htrsales(r, y, 1) += l1.sales(m) + l2.sales(m);
                htrsales(r, y, 2) += md.sales(m);
                htrsales(r, y, 3) += hv.sales(m);

                mpgfinaltr(r, y, 3, m) = hv.feff_new(m);
                mpgfinaltr(r, y, 2, m) = md.feff_new(m);
                const float d1 = l1.mileage(m), n1 = l1.sales(m), f1 = l1.feff_new(m);
                const float d2 = l2.mileage(m), n2 = l2.sales(m), f2 = l2.feff_new(m);
                if (!(f1 <= 0.0f) && !(f2 <= 0.0f)) {
                    const float den = d2 * n2 / f2 + d1 * n1 / f1;
                    // Without distance and sales in either service there is nothing to weight by.
                    mpgfinaltr(r, y, 1, m) = den != 0.0f ? (d2 * n2 + n1 * d1) / den : f1;
                } else if (!(f1 <= 0.0f)) {
                    mpgfinaltr(r, y, 1, m) = f1;
                }

                vmtfinal_tr(r, y, 1) += ((l2.stock(m) * l2.mileage(m)) + (l1.mileage(m) * l1.stock(m))) / kmmi;
                if (rec) abnorm_record("VMTFinal_TR_trhist "sv, r, y, 1, m, vmtfinal_tr(r, y, 1));
                vmtfinal_tr(r, y, 2) += md.stock(m) * md.mileage(m) / kmmi;
                if (rec) abnorm_record("VMTFinal_TR_trhist "sv, r, y, 2, m, vmtfinal_tr(r, y, 2));
                vmtfinal_tr(r, y, 3) += hv.stock(m) * hv.mileage(m) / kmmi;
                if (rec) abnorm_record("VMTFinal_TR_trhist "sv, r, y, 3, m, vmtfinal_tr(r, y, 3));

                if (rec) {
                    abnorm_record("Hist_heavy_truck "sv, r, y, m, hv.sales(m), hv.stock(m), hv.mileage(m), hv.feff(m),
                                  hv.feff_new(m), htrstock(r, y, 3), htrsales(r, y, 3));
                    abnorm_record("Hist_med_truck   "sv, r, y, m, md.sales(m), md.stock(m), md.mileage(m), md.feff(m),
                                  md.feff_new(m), htrstock(r, y, 2), htrsales(r, y, 2));
                    abnorm_record("Hist_light_truck "sv, r, y, m, l1.sales(m) + l2.sales(m), l1.stock(m) + l2.stock(m),
                                  l1.mileage(m) + l2.mileage(m), l1.feff(m), l1.feff_new(m), htrstock(r, y, 1),
                                  htrsales(r, y, 1));
                }
            }
        }

        // Shares of zero or negative totals stay 0; a total that is not a number
        // gives shares that are not numbers, which the result check reports.
        for (int m = 1; m <= 8; ++m)
            for (int r = 1; r <= 16; ++r) {
                const float light_sales = hsales(r, y, 1, 2, m) + hsales(r, y, 2, 2, m);
                if (!(htrsales(r, y, 1) <= 0.0f)) pctsalestr(y, r, 1, m) = light_sales / htrsales(r, y, 1);
                if (!(htrsales(r, y, 2) <= 0.0f)) pctsalestr(y, r, 2, m) = hsales(r, y, 7, 3, m) / htrsales(r, y, 2);
                if (!(htrsales(r, y, 3) <= 0.0f)) pctsalestr(y, r, 3, m) = hsales(r, y, 6, 3, m) / htrsales(r, y, 3);
                if (!(htrstock(r, y, 1) <= 0.0f))
                    pctstocktr(r, y, 1, m) = (hstock(r, y, 1, 2, m) + hstock(r, y, 2, 2, m)) / htrstock(r, y, 1);
                if (!(htrstock(r, y, 2) <= 0.0f)) pctstocktr(r, y, 2, m) = hstock(r, y, 7, 3, m) / htrstock(r, y, 2);
                if (!(htrstock(r, y, 3) <= 0.0f)) pctstocktr(r, y, 3, m) = hstock(r, y, 6, 3, m) / htrstock(r, y, 3);
                if (rec) abnorm_record("Light_Pcts "sv, r, y, m, pctsalestr(y, r, 1, m), light_sales, htrsales(r, y, 1));
                if (rec) abnorm_record("Med_Pcts   "sv, r, y, m, pctsalestr(y, r, 2, m), hsales(r, y, 7, 3, m), htrsales(r, y, 2));
                if (rec) abnorm_record("Heavy_Pcts "sv, r, y, m, pctsalestr(y, r, 3, m), hsales(r, y, 6, 3, m), htrsales(r, y, 3));
            }
    }

    for (int y = 2017; y <= sysvar.lmyr; ++y)
        for (int r = 1; r <= 16; ++r)
            for (int c = 1; c <= 3; ++c)
                for (int m = 1; m <= 8; ++m) {
                    float& e = effstandardtr(r, y, c, m);
                    e = 0.0f;
                    if ((m == 1 || m == 3) && effstandard_mg(c, y, r) > 0.0f) e = l100km_to_mpg(effstandard_mg(c, y, r));
                    if (m == 2 && effstandard_dl(c, y, r) > 0.0f) e = l100km_to_mpg(effstandard_dl(c, y, r));
                    if (rec) abnorm_record("effstandard "sv, r, y, c, m, e);
                }
}

void derive_freight_history() {
    const int lhind = sysvar.lhind_frt;
    const int lhyr_frt = sysvar.lhyr_frt;
    const int nyears = sysvar.lmyr - 1994;

    for (int r = 1; r <= 16; ++r) {
        for (int y = 1; y <= lhind; ++y) {
            const int year = 1994 + y;
            truck_tonmiles(r, year) = qt_tonmiles(y, r);
            fr_ton_miles(r, year) = 1000.0f * qt_tonmiles(y, r);
            rail_tonmiles(r, year) = qr_tonmiles(y, r);
            domwtr_tonmiles(r, year) = qdm_tonmiles(y, r);
            fr_tonmishr(r, year, 1) = qshare_t_l(y, r);
            fr_tonmishr(r, year, 2) = qshare_t_m(y, r);
            fr_tonmishr(r, year, 3) = qshare_t_h(y, r);
        }
        for (int y = 1; y <= nyears; ++y) {
            const int year = 1994 + y;
            if (year <= lhyr_frt) {
                fr_lf(r, year, 1) = qloadfactor_lt(y, r);
                fr_lf(r, year, 2) = qloadfactor_mt(y, r);
                fr_lf(r, year, 3) = qloadfactor_ht(y, r);
                for (int c = 1; c <= 3; ++c)
                    vmtfinal_tr(r, year, c) = fr_tonmishr(r, year, c) * fr_ton_miles(r, year) / fr_lf(r, year, c);
                if (abnorm_on())
                    abnorm_record("Vktfinal_trhist_2 "sv, r, year, vmtfinal_tr(r, year, 1), vmtfinal_tr(r, year, 2),
                           vmtfinal_tr(r, year, 3), fr_tonmishr(r, year, 1), fr_tonmishr(r, year, 2),
                           fr_tonmishr(r, year, 3));
            } else {
                fr_lf(r, year, 1) = qloadfactor_lt(lhind, r);
                fr_lf(r, year, 2) = qloadfactor_mt(lhind, r);
                fr_lf(r, year, 3) = qloadfactor_ht(lhind, r);
            }
            fr_mpg(2, r, year, 1) = qmpg_l_d(y, r);
            fr_mpg(1, r, year, 1) = qmpg_l_mg(y, r);
            fr_mpg(5, r, year, 1) = qmpg_l_lpg(y, r);
            fr_mpg(8, r, year, 1) = qmpg_l_cng(y, r);
            fr_mpg(2, r, year, 2) = qmpg_m_d(y, r);
            fr_mpg(1, r, year, 2) = qmpg_m_mg(y, r);
            fr_mpg(5, r, year, 2) = qmpg_m_lpg(y, r);
            fr_mpg(8, r, year, 2) = qmpg_m_cng(y, r);
            fr_mpg(2, r, year, 3) = qmpg_h_d(y, r);
            fr_mpg(1, r, year, 3) = qmpg_h_mg(y, r);
            fr_mpg(5, r, year, 3) = qmpg_h_lpg(y, r);
            fr_mpg(8, r, year, 3) = qmpg_h_cng(y, r);
            eff_dm(r, year) = qeff_dm(y, r);
            eff_r(r, year) = qeff_r(y, r);
            if (abnorm_on())
                abnorm_record("LF_LT_MT_HT "sv, r, year, fr_lf(r, year, 1), fr_lf(r, year, 2), fr_lf(r, year, 3));
            if (abnorm_on()) abnorm_record("MPG_LT_MGDS"sv, r, year, fr_mpg(1, r, year, 1), fr_mpg(2, r, year, 1));
            if (abnorm_on()) abnorm_record("MPG_MT_MGDS"sv, r, year, fr_mpg(1, r, year, 2), fr_mpg(2, r, year, 2));
            if (abnorm_on()) abnorm_record("MPG_HT_MGDS"sv, r, year, fr_mpg(1, r, year, 3), fr_mpg(2, r, year, 3));
        }
    }

    share_r_fuel.zero();
    share_dm_fuel.zero();
    constexpr int rail_fuel[3] = {2, 7, 8};
    constexpr int dm_fuel[3] = {2, 4, 8};
    constexpr int truck_fuel[4] = {2, 1, 5, 8};
    for (int y = 1; y <= lhind; ++y) {
        const int year = 1994 + y;
        for (int i = 1; i <= 48; ++i) share_r_fuel(rail_fuel[(i - 1) % 3], 1 + (i - 1) / 3, year) = qshare_r_f(y, i);
        for (int i = 1; i <= 48; ++i) share_dm_fuel(dm_fuel[(i - 1) % 3], 1 + (i - 1) / 3, year) = qshare_dm_f(y, i);
        for (int i = 1; i <= 64; ++i) {
            const int fuel = truck_fuel[(i - 1) % 4], region = 1 + (i - 1) / 4;
            fr_tonmishr_f(fuel, region, year, 1) = qshare_tl_f(y, i);
            fr_tonmishr_f(fuel, region, year, 2) = qshare_tm_f(y, i);
            fr_tonmishr_f(fuel, region, year, 3) = qshare_th_f(y, i);
        }
    }
}

}  // namespace quor::trn
