// Test helpers of the report: everything the report reads emptied, one small
// fixture of two regions in one year with a distinct round value in every
// member the report reads, and the report file read back as records.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "system/blocks.h"
#include "system/layout.h"
#include "transport/air/airblocks.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/marinevars.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freightblocks.h"
#include "transport/report/report_internal.h"
#include "transport/testsupport/testsupport.h"

namespace quor::trn::testing {

// The fixture's regions and its year: CAN carries nearly everything, JPN a few
// values of its own so that world sums and a wrong region show.
inline constexpr int R = 2;
inline constexpr int Q = 5;
inline constexpr int Y = 2022;

// Every member the result step, the write-back and the report read or write at
// zero; the region labels, the year settings (last model year lmyr, last
// history year 2009, the passenger and marine history to 2021) and the scenario.
inline void clear_report(int lmyr = Y) {
    set_region_labels();
    sysvar = SysVar{};
    sysvar.lhyr = 2009;
    sysvar.lmyr = lmyr;
    sysvar.lhyr_pass = 2021;
    sysvar.lhyr_intlmarine = 2021;
    scenvar.wscen = "base";
    scenvar.dcode = "d1";
    for (layout::BlockId b : {layout::BlockId::fconblk, layout::BlockId::fmsablk, layout::BlockId::fmsbblk,
                              layout::BlockId::fmacblk, layout::BlockId::hmacblk, layout::BlockId::trmodeconblk,
                              layout::BlockId::trtechblk, layout::BlockId::trmileconblk})
        zero_block(b);
    zero(passcons, freightcons, trnqty, trnqtya, pmode_tonmiles, fmode_tonmiles, fr_mpg, fr_tonmishr_f, switchtr,
         sales_bytech, stock_det, milesperveh, stock_fuelshr, xeffavg, mpgfinal, hldvsalesp);
    zero(pkt_byserv, vkt, lf_pass, vstockpercap, vstock, vstock_b, vsales_b, ldv_usedimports, vkt_ldv, unmet,
         unmetpct, ldv_avgage, eff_standard, mpgavg, opr2, sales_fuelshr);
    zero(truck_tonmiles, ftot_tonmiles, fr_eff, tonmiles_r_cm, tonmiles_dm_cm, share_r_fuel, share_dm_fuel, eff_r,
         eff_dm, tonmiles, eff_m, share_m, crude_prod, crude_imp, crude_exp, qppas_tons);
    zero(utility_v, utility_f, utility_m, utility_fa, utility_tot, ldv_constant, vehcstnew, fcstpmile, new_aadtpv,
         prisub, hldvstock, hldvsales, hldvmileage, air::traireffn, fr_ton_miles, fr_cons, xeffavgtr);
}

// Residual fuel of the last history year in every region, all of it qrstr, so that none lacks a split.
inline void residual_history() {
    for (int r = 1; r <= 16; ++r) {
        sys::qrstr(r, sysvar.lhyr) = 1.0f;
        sys::qsptr(r, sysvar.lhyr) = 0.0f;
        sys::qoptr(r, sysvar.lhyr) = 0.0f;
    }
}

// The fixture: region R in year Y, a few values of region Q, the residual split
// of R 5 : 2 : 1 (0.625, 0.25, 0.125) and a truck switch on in Q alone. Every
// value differs from the others that a record could take by a swapped index;
// fuel 11 holds the total over fuels as the models leave it.
inline void report_fixture() {
    residual_history();
    sys::qrstr(R, 2009) = 5.0f;
    sys::qsptr(R, 2009) = 2.0f;
    sys::qoptr(R, 2009) = 1.0f;

    // Passenger travel and the light-duty fleet; classes 2 and 3 differ from class 1.
    const float pkt[4] = {5000.0f, 400.0f, 1200.0f, 250.0f}, vk[4] = {5200.0f, 300.0f, 60.0f, 77.0f},
                lf[4] = {1.5f, 1.25f, 20.0f, 99.0f};
    for (int m = 1; m <= 4; ++m) {
        pkt_byserv(m, R, Y) = pkt[m - 1];
        vkt(m, R, Y) = vk[m - 1];
        lf_pass(R, Y, m) = lf[m - 1];
    }
    const float percap[3] = {0.625f, 0.375f, 0.875f}, stock[3] = {1234.5f, 77.0f, 88.0f},
                benched[3] = {1302.0f, 5.0f, 6.0f}, sales[3] = {95.125f, 3.0f, 4.0f}, unm[3] = {1.0f, 2.0f, 42.5f},
                unmp[3] = {0.9f, 0.8f, 0.4f}, age[3] = {9.75f, 3.0f, 4.0f};
    for (int c = 1; c <= 3; ++c) {
        vstockpercap(R, Y, c) = percap[c - 1];
        vstock(R, Y, c) = stock[c - 1];
        vstock_b(R, Y, c) = benched[c - 1];
        vsales_b(R, Y, c) = sales[c - 1];
        unmet(R, Y, c) = unm[c - 1];
        unmetpct(R, Y, c) = unmp[c - 1];
        ldv_avgage(R, Y, c) = age[c - 1];
    }
    ldv_usedimports(R, Y, 1, 1) = 0.5f;
    ldv_usedimports(R, Y, 2, 1) = 0.25f;
    ldv_usedimports(R, Y, 25, 1) = 1.0f;
    ldv_usedimports(R, Y, 1, 2) = 8.0f;
    ldv_usedimports(R, Y, 3, 3) = 16.0f;
    vkt_ldv(R, Y, 1, 1) = 3000.0f;
    vkt_ldv(R, Y, 1, 2) = 1000.0f;
    vkt_ldv(R, Y, 1, 6) = 500.0f;
    vkt_ldv(R, Y, 1, 8) = 250.0f;
    vkt_ldv(R, Y, 2, 1) = 700.0f;
    eff_standard(R, Y) = 38.5f;
    mpgavg(R, Y) = 31.25f;
    hldvsalesp(R, Y) = 0.75f;
    const float share1[8] = {0.5f, 0.25f, 0.0625f, 0.03125f, 0.0f, 0.125f, 0.015625f, 0.015625f};
    for (int t = 1; t <= 8; ++t) {
        const float ft = static_cast<float>(t);
        mpgfinal(R, Y, 1, t) = 20.0f + 2.0f * ft;
        mpgfinal(R, Y, 2, t) = 50.0f + ft;
        mpgfinal(R, Y, 3, t) = 70.0f + ft;
        xeffavg(R, Y, 1, t) = 10.0f + ft;
        xeffavg(R, Y, 2, t) = 40.0f + ft;
        xeffavg(R, Y, 3, t) = 60.0f + ft;
        sales_fuelshr(R, Y, 1, t) = share1[t - 1];
        sales_bytech(R, Y, 1, t) = 0.125f * ft;
        sales_bytech(R, Y, 2, t) = 5.0f + ft;
        stock_det(R, Y, 1, t) = 2.0f * ft;
        stock_det(R, Y, 2, t) = 30.0f + ft;
        milesperveh(R, Y, 1, t) = 9000.0f + 100.0f * ft;
        milesperveh(R, Y, 2, t) = 5000.0f + ft;
    }
    sales_fuelshr(R, Y, 2, 6) = 0.75f;
    stock_fuelshr(R, Y, 1, 2) = 0.5f;
    stock_fuelshr(R, Y, 1, 6) = 0.5f;
    stock_fuelshr(R, Y, 2, 2) = 1.0f;
    for (int k = 1; k <= 10; ++k) opr2(k, R, Y) = 11.0f * static_cast<float>(k);

    // Energy use: passenger mode m, fuel f = 1000 m + 10 f; freight mode m, fuel f = 100 m + f.
    for (int m = 1; m <= 5; ++m) {
        for (int f = 1; f <= 10; ++f) passcons(R, Y, f, m) = 1000.0f * static_cast<float>(m) + 10.0f * static_cast<float>(f);
        passcons(R, Y, 11, m) = 10000.0f * static_cast<float>(m) + 550.0f;
    }
    for (int m = 1; m <= 6; ++m) {
        for (int f = 1; f <= 10; ++f) freightcons(R, Y, f, m) = 100.0f * static_cast<float>(m) + static_cast<float>(f);
        freightcons(R, Y, 11, m) = 1000.0f * static_cast<float>(m) + 55.0f;
    }
    freightcons(R, Y, 3, 7) = 7.5f;  // air freight
    sys::qngpptr(R, Y) = 12.25f;
    pmode_tonmiles(R, Y, 5) = 750000.0f;  // the air model's millions of passenger-miles

    // Freight travel, truck efficiency and the truck stock model.
    truck_tonmiles(R, Y) = 900.0f;
    const float fm[7] = {100.0f, 200.0f, 600.0f, 350.0f, 45.0f, 0.0f, 2500.0f};
    for (int m = 1; m <= 7; ++m) fmode_tonmiles(R, Y, m) = fm[m - 1];
    ftot_tonmiles(R, Y) = 1295.0f;
    for (int s = 1; s <= 3; ++s) {
        for (int f = 1; f <= 10; ++f) {
            fr_eff(f, R, Y, s) = 1000.0f * static_cast<float>(s) + 10.0f * static_cast<float>(f);
            fr_cons(R, Y, f, s) = 100.0f * static_cast<float>(s) + static_cast<float>(f) + 0.5f;
        }
        fr_cons(R, Y, 11, s) = 5.0f;  // not the sum: the comparison adds the fuels itself
        for (int t = 1; t <= 8; ++t) xeffavgtr(R, Y, s, t) = 10.0f * static_cast<float>(s) + static_cast<float>(t);
    }
    fr_ton_miles(R, Y) = 876500.0f;  // million ton-miles
    switchtr(Q) = 1;
    // Light: MG 10 and DS 20 mpg half each, LG with a share but no efficiency; medium:
    // DS 8 mpg; heavy: DS 5 mpg three quarters, NG 4 mpg a quarter.
    fr_mpg(1, R, Y, 1) = 10.0f;
    fr_tonmishr_f(1, R, Y, 1) = 0.5f;
    fr_mpg(2, R, Y, 1) = 20.0f;
    fr_tonmishr_f(2, R, Y, 1) = 0.5f;
    fr_tonmishr_f(5, R, Y, 1) = 0.25f;
    fr_mpg(2, R, Y, 2) = 8.0f;
    fr_tonmishr_f(2, R, Y, 2) = 1.0f;
    fr_mpg(2, R, Y, 3) = 5.0f;
    fr_tonmishr_f(2, R, Y, 3) = 0.75f;
    fr_mpg(8, R, Y, 3) = 4.0f;
    fr_tonmishr_f(8, R, Y, 3) = 0.25f;

    // Freight rail and domestic marine by commodity group.
    for (int cm = 1; cm <= 9; ++cm) {
        tonmiles_r_cm(cm, R, Y) = 100.0f * static_cast<float>(cm);
        tonmiles_dm_cm(cm, R, Y) = 40.0f * static_cast<float>(cm) + 20.0f;
    }
    share_r_fuel(1, R, Y) = 0.0625f;
    share_r_fuel(2, R, Y) = 0.5f;
    share_r_fuel(7, R, Y) = 0.25f;
    share_r_fuel(8, R, Y) = 0.125f;
    share_dm_fuel(1, R, Y) = 0.125f;
    share_dm_fuel(2, R, Y) = 0.5f;
    share_dm_fuel(4, R, Y) = 0.25f;
    share_dm_fuel(7, R, Y) = 0.0625f;
    share_dm_fuel(8, R, Y) = 0.0625f;
    eff_r(R, Y) = 400.0f;
    eff_dm(R, Y) = 250.0f;

    // International marine: entries 110 cm, a stored total that is not their sum.
    for (int cm = 1; cm <= 6; ++cm) {
        tonmiles(cm, R, Y) = 110.0f * static_cast<float>(cm);
        eff_m(Y, cm) = 100.0f * static_cast<float>(cm);
    }
    tonmiles(7, R, Y) = 2310.5f;
    eff_m(Y, 7) = 125.0f;
    share_m(2, R, Y) = 0.5f;
    share_m(4, R, Y) = 0.375f;
    share_m(8, R, Y) = 0.125f;
    crude_prod(R, Y) = 45.5e6f;
    qppas_tons(R, Y) = 12.25e6f;
    crude_imp(R, Y) = 3.0e6f;
    crude_exp(R, Y) = 7.75e6f;

    // The light-duty choice: term k of class c and technology t = -(100 k + 10 c + t).
    for (int c = 1; c <= 3; ++c) {
        for (int t = 1; t <= 8; ++t) {
            const float fc = static_cast<float>(c), ft = static_cast<float>(t);
            utility_v(c, t, Y, R) = -(100.0f + 10.0f * fc + ft);
            utility_f(c, t, Y, R) = -(200.0f + 10.0f * fc + ft);
            utility_m(c, t, Y, R) = -(300.0f + 10.0f * fc + ft);
            utility_fa(c, t, Y, R) = -(400.0f + 10.0f * fc + ft);
            utility_tot(c, t, Y, R) = -(500.0f + 10.0f * fc + ft);
            vehcstnew(c, t, R, Y) = 20000.0f + 1000.0f * ft + 100.0f * (fc - 1.0f);
            fcstpmile(c, t, R, Y) = 2.0f * ft + 50.0f * (fc - 1.0f);
            new_aadtpv(R, Y, c, t) = 10000.0f + 400.0f * ft + 3000.0f * (fc - 1.0f);
        }
    }
    for (int t = 1; t <= 8; ++t) {
        ldv_constant(t, R, Y) = 0.5f * static_cast<float>(t);
        prisub(Y, t, R) = 250.0f * static_cast<float>(t);
    }

    // History and macro drivers.
    hldvstock(R, 2021) = 12.5f;
    hldvsales(R, 2021) = 1.75f;
    hldvmileage(R, 2021) = 14250.0f;
    sys::hpop(R, 2009) = 40.0f;
    sys::hgdp_ppp(R, 2009) = 1000.0f;
    sys::hdisinc_ppp(R, 2009) = 700.0f;
    sys::hpop(R, 2010) = 999.0f;  // history beyond 2009 is not reported
    sys::pop(R, Y) = 50.0f;
    sys::gdp_ppp(R, Y) = 2000.0f;
    sys::disinc_ppp(R, Y) = 1500.0f;
    sys::employment(R, Y) = 20.5f;
    sys::wptpprc(Y) = 85.25f;
    const float seat_mpg[4] = {61.0f, 72.0f, 53.0f, 64.5f};
    for (int k = 1; k <= 4; ++k) {
        air::traireffn(k, Y - 1989) = seat_mpg[k - 1];
        air::traireffn(k, Y - 1990) = 1.0f;  // the year before
    }

    // Region Q: gasoline and residual fuel of its light-duty vehicles, diesel of its
    // heavy trucks; no split of its own, so its residual fuel all goes to qrstr.
    passcons(Q, Y, 1, 1) = 40.0f;
    passcons(Q, Y, 4, 1) = 16.0f;
    passcons(Q, Y, 11, 1) = 56.0f;
    freightcons(Q, Y, 2, 3) = 24.0f;
    freightcons(Q, Y, 11, 3) = 24.0f;
}

// A test that leaves every member it used at zero again, as the other tests of
// the program expect them.
class ReportCase : public ::testing::Test {
protected:
    void TearDown() override { clear_report(); }
};

// One report record split into its fields (the commodity number stays with the title).
struct Rec {
    std::string title;
    int r = 0;
    std::string label;
    int y = 0;
    std::string value;
};

// The report's six sections written to a scratch file, read back as records.
inline std::vector<Rec> report_records() {
    ScratchUnit file(norm_unit, "report");
    report_sections();
    std::vector<Rec> out;
    for (const std::string& line : file.lines()) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string item; std::getline(ss, item, ',');) f.push_back(item);
        EXPECT_EQ(f.size(), 7u) << line;
        if (f.size() != 7 || f[0] != "base" || f[1] != "d1") {
            ADD_FAILURE() << "not a report record: " << line;
            continue;
        }
        out.push_back({f[2], std::stoi(f[3]), f[4], std::stoi(f[5]), f[6]});
    }
    return out;
}

}  // namespace quor::trn::testing
