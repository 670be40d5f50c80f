// The loading of the input workbook: a workbook generated from the load table,
// in which every element of every range carries its own value, is loaded, and
// each value must land where the destinations below say (an independent
// statement of the 239 ranges: worksheet, kind, shape, member, window).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rangereader/wk1_fixture.h"
#include "system/errors.h"
#include "transport/common/freightvars.h"
#include "transport/common/index_check.h"
#include "transport/common/marinevars.h"
#include "transport/common/runstate.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"

using namespace quor;
using namespace quor::trn;

namespace {

// The signatures written to the workbook are positive (reals from 100000, integers from 1), so an
// element holding -7 after the load can only be one that was not written.
constexpr float real_sentinel = -7.0f;
constexpr std::int16_t int_sentinel = -7;

// Where a range lands: a destination (the whole member, for the check that
// nothing else changed) and the address of the element that range element
// (k, l, j) lands on.
struct Dest {
    // Untyped so that one struct serves float and 16-bit destinations; `int16` tells the readers
    // which type to cast back to. It points into a global table and owns nothing. The pointer and
    // `n` are taken when the Dest is built, so a Dest built before size_work_tables resizes a
    // table would still describe the old extent.
    void* base = nullptr;
    // Counted in elements, not bytes: std::fill_n takes it as it is, while the memset calls
    // multiply it by 2 or 4.
    std::ptrdiff_t n = 0;  // elements of the whole member
    bool int16 = false;
    // Window: the element's address; empty for a destination filled whole from its first element.
    std::function<void*(int k, int l, int j)> at;
    // Elements of the range that are kept (all when empty).
    std::function<bool(int k, int l, int j)> kept;
};

// Covers the array from its first element in storage order. With `at` left empty, check_landing
// finds element (k, l, j) by offset, first index fastest, so this form fits when the range's shape
// fills the member from its start without gaps, whatever the member's lower bounds are.
template <class T, int R>
Dest whole(const Array<T, R>& a) {
    return Dest{a.data(), a.size(), std::is_same_v<T, std::int16_t>, {}, {}};
}
// A scalar counts as an array of one element: a {1, 1, 1} range gives offset 0, so the filling and
// checking loops need no special case for it.
Dest whole(float& x) { return Dest{&x, 1, false, {}, {}}; }
Dest whole(std::int16_t& x) { return Dest{&x, 1, true, {}, {}}; }

// Element (k, l, j) lands on a(s1 + k - 1, s2 + l - 1[, s3 + j - 1]).
template <class T>
Dest window(const Array<T, 2>& a, int s1, int s2) {
    // base and n still describe the whole array, not the window, which is how the elements around
    // the window are checked for being left alone.
    Dest d = whole(a);
    // The array is captured by reference, which is sound because the destinations are globals that
    // outlive the Dest; the start indexes are copied because they are parameters. The address is
    // looked up at call time through the array's own subscripts, so its lower bounds apply.
    d.at = [&a, s1, s2](int k, int l, int j) -> void* {
        // A two-dimensional destination has no place for a third index. A range with more than one
        // layer would map several elements to one address, and this expectation reports it.
        EXPECT_EQ(j, 1);
        return &a(s1 + k - 1, s2 + l - 1);
    };
    return d;
}
template <class T>
Dest window(const Array<T, 3>& a, int s1, int s2, int s3) {
    Dest d = whole(a);
    // For LF_PASS, whose window starts at (1, 2000, 1), range element (3, 11, 2) lands on
    // lf_pass(3, 2010, 2): 2000 + 11 - 1 = 2010.
    d.at = [&a, s1, s2, s3](int k, int l, int j) -> void* { return &a(s1 + k - 1, s2 + l - 1, s3 + j - 1); };
    return d;
}

// One range as the test states it by hand. The position in the vector matters: entry i is compared
// with entry i of tinput_loads(), and check_landing takes its signature from load i, so a swapped
// pair of entries fails even if both destinations are right.
struct Expect {
    std::string sheet, range;
    LoadKind kind;
    Extents3 shape;
    Dest dest;
};

// The ranges of the input workbook in their loading order, for last model year lmyr.
std::vector<Expect> expectations(int lmyr) {
    constexpr LoadKind real = LoadKind::real, int16 = LoadKind::int16;
    std::vector<Expect> e;
    std::string sh;
    // `sh` is captured by reference and copied into the entry at each call, so assigning it once
    // switches the worksheet for the add calls that follow.
    auto add = [&](const char* range, LoadKind kind, Extents3 shape, Dest d) {
        e.push_back(Expect{sh, range, kind, shape, std::move(d)});
    };
    // Rows of the yearly mpg tables, 1995 to lmyr: 2050 gives 56 rows and 2040 gives 46.
    const int nm = lmyr - 1994;

    sh = "Pass_LDV";
    add("Darg_1", real, {1, 16, 1}, whole(st_dmd_1));
    add("Darg_2", real, {1, 16, 1}, whole(st_dmd_2));
    add("Darg_3", real, {1, 16, 1}, whole(st_dmd_3));
    add("Darg_4", real, {1, 16, 1}, whole(st_dmd_4));
    add("Theta_1", real, {1, 1, 1}, whole(theta_1));
    add("Theta_2", real, {1, 1, 1}, whole(theta_2));
    add("pkt_coefs", real, {4, 6, 16}, whole(pkt_coefs));
    add("TCoef", real, {11, 1, 1}, whole(tcoef));
    add("BCoef", real, {11, 1, 1}, whole(bcoef));
    add("BF", int16, {1, 16, 1}, whole(bf));
    add("BM", int16, {1, 16, 1}, whole(bm));
    add("BL", int16, {1, 16, 1}, whole(bl));
    add("TF", int16, {1, 16, 1}, whole(tf));
    // The qualifier picks the array over the C library's struct tm, which standard headers can
    // bring into the global namespace and which would make the plain name ambiguous.
    add("TM", int16, {1, 16, 1}, whole(trn::tm));
    add("TL", int16, {1, 16, 1}, whole(tl));
    add("Coef_ComB", real, {1, 1, 1}, whole(bcoef_com));
    add("Coef_ComT", real, {1, 1, 1}, whole(tcoef_com));
    add("surv_ann25", real, {1, 16, 1}, whole(surv_ann25));
    add("intercept_imp", real, {1, 16, 1}, whole(intercept_imp));
    add("beta_imp", real, {1, 16, 1}, whole(beta_imp));
    add("qUsedImports", real, {16, 25, 1}, whole(usedimports_agedist));
    // Column l is the year 1979 + l, so the 42 columns cover 1980 to 2021. An error about
    // husedimports(4, 2000) therefore names range element (4, 21).
    add("USED_IMPORTS", real, {16, 42, 1}, window(husedimports, 1, 1980));
    add("VKTRatio", real, {400, 6, 1}, whole(qvktratio));
    add("Eff_Standard", real, {16, 11, 1}, whole(qeff_standard));
    add("PHEVsplit", real, {16, 1, 1}, whole(splitf));
    // One row of 56 years from 1995: element 46 is 2040, which is the last one checked in a run to
    // 2040, while element 47 is 2041 and is not looked at.
    add("CDF", real, {1, 56, 1}, whole(qcdf));
    add("VKTCon", real, {16, 1, 1}, whole(vktcon));
    add("VKTExp", real, {16, 1, 1}, whole(vktexp));
    add("Com_Shr", real, {16, 1, 1}, whole(com_shr));
    add("Ccoef", real, {8, 16, 1}, whole(ccoef_1));
    add("Ccoef_2", real, {8, 16, 1}, whole(ccoef_2));
    add("Pbackyrs", int16, {1, 16, 1}, whole(pbackyrs));
    add("Discrte", real, {1, 16, 1}, whole(discrte));
    add("Vehcost", real, {8, 16, 1}, whole(vehcost));
    add("Adder_EV", real, {1, 56, 1}, whole(qadder_ev));
    add("Adder_PHEV", real, {1, 56, 1}, whole(qadder_phev));
    add("Coef_veh", real, {1, 16, 1}, whole(coef_veh));
    add("Coef_ful", real, {1, 16, 1}, whole(coef_ful));
    add("Coef_mma", real, {1, 1, 1}, whole(coef_mma));
    add("Coef_FA1", real, {1, 1, 1}, whole(coef_fa1));
    add("Coef_FA2", real, {1, 1, 1}, whole(coef_fa2));
    add("MMA_at", real, {8, 16, 1}, whole(mma_at));
    add("mpgbase", real, {8, 16, 1}, whole(mpgbase_1));
    add("mpgbase_2", real, {8, 16, 1}, whole(mpgbase_2));
    add("Tol", real, {1, 1, 1}, whole(tol));
    add("Limit", int16, {1, 1, 1}, whole(limit));
    add("PctChg", real, {1, 1, 1}, whole(pctchg));
    add("Limit2", int16, {1, 1, 1}, whole(limit2));
    add("Tol_2", real, {1, 1, 1}, whole(tol_2));
    add("VehAdj", real, {1, 16, 1}, whole(vehadj));
    add("Mpgmax", real, {8, 16, 1}, whole(mpgmax));
    add("STA_RAT", real, {8, 16, 1}, whole(sta_rat));
    add("FP_Adder", real, {8, 16, 1}, whole(fp_adder));
    add("Numstats", real, {8, 16, 1}, whole(numstats));
    add("Trig1", real, {8, 16, 1}, whole(trig1));
    add("Trig2", real, {8, 16, 1}, whole(trig2));
    add("Stepamt", real, {8, 16, 1}, whole(stepamt));
    add("PriSub6", real, {8, 16, 1}, whole(prisub6));
    add("ComSub6", real, {8, 16, 1}, whole(comsub6));
    add("Switch_Rat", real, {8, 16, 1}, whole(switch_rat));
    add("Max_Rat_L", real, {8, 16, 1}, whole(max_rat_l));
    add("Max_Rat_M", real, {8, 16, 1}, whole(max_rat_m));
    add("Max_Rat_H", real, {8, 16, 1}, whole(max_rat_h));
    add("SLP_Rat_L", real, {8, 16, 1}, whole(slp_rat_l));
    add("SLP_Rat_M", real, {8, 16, 1}, whole(slp_rat_m));
    add("SLP_Rat_H", real, {8, 16, 1}, whole(slp_rat_h));
    add("LVL_Rat_L", real, {8, 16, 1}, whole(lvl_rat_l));
    add("LVL_Rat_M", real, {8, 16, 1}, whole(lvl_rat_m));
    add("LVL_Rat_H", real, {8, 16, 1}, whole(lvl_rat_h));
    add("LDV_Date", int16, {8, 16, 1}, whole(ldv_date));
    add("LDV_Constant", real, {8, 16, 1}, whole(ldv_constanttemp));
    add("ATV_COEF", real, {8, 16, 1}, whole(atv_coef));
    // The 29 columns cover 2022 to 2050 and do not depend on lmyr, so a run to 2040 still fills
    // the columns after 2040. The destination also has years before 2022; these must stay
    // untouched.
    add("ATV_COEF_BEV", real, {16, 29, 1}, window(atv_coef_bev, 1, 2022));
    add("Limit3", real, {8, 1, 1}, whole(limit3));
    add("covid_ldv", real, {16, 31, 1}, whole(covid_ldv));
    add("covid_transit", real, {16, 31, 1}, whole(covid_transit));

    sh = "Pass_2WBusRail";
    // Column l is the year 1999 + l, so the 22 columns end at 2021 and column 11 is 2010, the
    // first year whose values are checked.
    add("LF_PASS", real, {16, 22, 4}, window(lf_pass, 1, 2000, 1));
    // The columns are policy points five years apart: column 2 is 2005, column 3 is 2010 and
    // column 11 is 2050, so point p is the year 1995 + 5p. The cases for runs to 2032 below depend
    // on this spacing.
    add("qallocate", real, {16, 11, 1}, whole(qallocate));
    add("pkt_hist_rail", real, {16, 17, 1}, window(pkt_hist_rail, 1, 2005));
    add("Switch", real, {16, 37, 1}, whole(qswitch));
    add("Share_RL_P", real, {16, 11, 1}, whole(qshare_rl_p));
    // The work table's second dimension starts at 1980 but the range starts at 2019, hence a
    // window: its 32 columns reach 2050 and column 12 is 2030. The years 1980 to 2018 must keep
    // their sentinel.
    add("eff_23whl", real, {16, 32, 8}, window(qeff_23whl, 1, 2019, 1));
    add("eff_bus", real, {16, 32, 8}, window(qeff_bus, 1, 2019, 1));
    add("eff_passrailDS", real, {16, 11, 1}, whole(qeff_passrailds));
    add("eff_passrailEL", real, {16, 11, 1}, whole(qeff_passrailel));
    add("InitMaxP", real, {4, 16, 3}, whole(initmaxp));
    add("InitMaxF", real, {5, 16, 3}, whole(initmaxf));
    add("PolP", int16, {4, 16, 1}, whole(polp));
    add("PYearP", int16, {4, 16, 1}, whole(pyearp));
    add("fiftyptP", real, {4, 16, 1}, whole(fiftyptp));
    add("lamdaP", real, {4, 16, 1}, whole(lamdap));
    add("MinpP", real, {4, 16, 1}, whole(minpp));
    add("PmultP", real, {4, 16, 1}, whole(pmultp));
    add("PolF", int16, {5, 16, 1}, whole(polf));
    add("PYearF", int16, {5, 16, 1}, whole(pyearf));
    add("fiftyptF", real, {5, 16, 1}, whole(fiftyptf));
    add("lamdaF", real, {5, 16, 1}, whole(lamdaf));
    add("MinpF", real, {5, 16, 1}, whole(minpf));
    add("PmultF", real, {5, 16, 1}, whole(pmultf));
    add("Fa_coef", real, {5, 16, 1}, whole(fa_coef));

    sh = "FR_TrkRlWtr";
    // The 27 rows of the freight tables are written out here, while the load table derives them
    // from lhind_frt. They agree only as long as set_years keeps lhind_frt at 27.
    add("qT_TonMiles", real, {27, 16, 1}, whole(qt_tonmiles));
    add("qR_TonMiles", real, {27, 16, 1}, whole(qr_tonmiles));
    add("qDM_TonMiles", real, {27, 16, 1}, whole(qdm_tonmiles));
    add("MShare_T", real, {9, 16, 1}, whole(mshare_t));
    add("MShare_R", real, {9, 16, 1}, whole(mshare_r));
    add("MShare_DM", real, {9, 16, 1}, whole(mshare_dm));
    add("MSwitch_T", real, {9, 16, 1}, whole(mswitch_t));
    add("MSwitch_R", real, {9, 16, 1}, whole(mswitch_r));
    add("MSwitch_DM", real, {9, 16, 1}, whole(mswitch_dm));
    add("qShare_T_H", real, {27, 16, 1}, whole(qshare_t_h));
    add("qShare_T_M", real, {27, 16, 1}, whole(qshare_t_m));
    add("qShare_T_L", real, {27, 16, 1}, whole(qshare_t_l));
    add("Coef_A", real, {1, 16, 1}, whole(coef_a));
    add("Coef_B", real, {1, 16, 1}, whole(coef_b));
    add("Coef_R_A", real, {1, 16, 1}, whole(coef_r_a));
    add("Coef_R_B", real, {1, 16, 1}, whole(coef_r_b));
    add("Coef_DM_A", real, {1, 16, 1}, whole(coef_dm_a));
    add("Coef_DM_B", real, {1, 16, 1}, whole(coef_dm_b));
    add("Coef_TH_A", real, {1, 16, 1}, whole(coef_th_a));
    add("Coef_TH_B", real, {1, 16, 1}, whole(coef_th_b));
    add("Coef_TM_A", real, {1, 16, 1}, whole(coef_tm_a));
    add("Coef_TM_B", real, {1, 16, 1}, whole(coef_tm_b));
    add("Coef_TL_A", real, {1, 16, 1}, whole(coef_tl_a));
    add("Coef_TL_B", real, {1, 16, 1}, whole(coef_tl_b));
    add("qShare_R_F", real, {27, 48, 1}, whole(qshare_r_f));
    add("qShare_DM_F", real, {27, 48, 1}, whole(qshare_dm_f));
    add("qShare_TH_F", real, {27, 64, 1}, whole(qshare_th_f));
    add("qShare_TM_F", real, {27, 64, 1}, whole(qshare_tm_f));
    add("qShare_TL_F", real, {27, 64, 1}, whole(qshare_tl_f));
    add("LoadFactor_HT", real, {27, 16, 1}, whole(qloadfactor_ht));
    add("LoadFactor_MT", real, {27, 16, 1}, whole(qloadfactor_mt));
    add("LoadFactor_LT", real, {27, 16, 1}, whole(qloadfactor_lt));
    add("mpg_h_d", real, {nm, 16, 1}, whole(qmpg_h_d));
    add("mpg_h_mg", real, {nm, 16, 1}, whole(qmpg_h_mg));
    add("mpg_h_lpg", real, {nm, 16, 1}, whole(qmpg_h_lpg));
    add("mpg_h_cng", real, {nm, 16, 1}, whole(qmpg_h_cng));
    add("mpg_m_d", real, {nm, 16, 1}, whole(qmpg_m_d));
    add("mpg_m_mg", real, {nm, 16, 1}, whole(qmpg_m_mg));
    add("mpg_m_lpg", real, {nm, 16, 1}, whole(qmpg_m_lpg));
    add("mpg_m_cng", real, {nm, 16, 1}, whole(qmpg_m_cng));
    add("mpg_l_d", real, {nm, 16, 1}, whole(qmpg_l_d));
    add("mpg_l_mg", real, {nm, 16, 1}, whole(qmpg_l_mg));
    add("mpg_l_lpg", real, {nm, 16, 1}, whole(qmpg_l_lpg));
    add("mpg_l_cng", real, {nm, 16, 1}, whole(qmpg_l_cng));
    // The shape holds one element, so only the first element of the member may change; the second
    // pass of check_landing requires the rest of the member to hold the sentinel.
    add("FPElasA_H", real, {1, 1, 1}, whole(elash_coefa));  // element 1 of 16
    add("FPElasB_H", real, {1, 1, 1}, whole(elash_coefb));
    add("FPElasA_M", real, {1, 1, 1}, whole(elasm_coefa));
    add("FPElasB_M", real, {1, 1, 1}, whole(elasm_coefb));
    add("FPElasA_L", real, {1, 1, 1}, whole(elasl_coefa));
    add("FPElasB_L", real, {1, 1, 1}, whole(elasl_coefb));
    // Row k is the year 1994 + k: row 36 is 2030 and row 15 is 2009. The checks start at 2010, so
    // a zero in row 15 is accepted and one in row 36 is not.
    add("EFF_DM", real, {56, 16, 1}, whole(qeff_dm));
    add("EFF_R", real, {56, 16, 1}, whole(qeff_r));

    sh = "FR_Marine";
    // Here the year runs along the first dimension, not the second as in the passenger windows:
    // the 27 rows land on 1995 to 2021.
    add("HTonMiles", real, {27, 16, 6}, window(htonmiles, 1995, 1, 1));
    add("Crude_Matrix_H", real, {16, 16, 1}, whole(crude_matrix_h));
    add("Crude_Mat_Miles", real, {16, 16, 1}, whole(crude_mat_miles));
    add("CoalT_Matrix_H", real, {16, 16, 1}, whole(coalt_matrix_h));
    add("CoalM_Matrix_H", real, {16, 16, 1}, whole(coalm_matrix_h));
    add("CoalT_Mat_Miles", real, {16, 16, 1}, whole(coalt_mat_miles));
    add("CoalM_Mat_Miles", real, {16, 16, 1}, whole(coalm_mat_miles));
    add("Htm_Eff", real, {27, 6, 1}, window(eff_m, 1995, 1));
    // Row 1 is 2022 in the cases below: row 2 is read as 2023, and row 20, which is 2041, is not
    // read by a run to 2040.
    add("Ptm_Eff", real, {37, 6, 1}, whole(ptm_eff));
    add("FuelShare_RS", real, {56, 16, 1}, whole(fuelshare_rs));
    add("FuelShare_LNG", real, {56, 16, 1}, whole(fuelshare_lng));
    add("alpha_DS", real, {16, 1, 1}, whole(alpha_fuelshare_ds));
    add("beta_DS", real, {16, 1, 1}, whole(beta_fuelshare_ds));
    add("alpha_RS", real, {16, 1, 1}, whole(alpha_fuelshare_rs));
    add("beta_RS", real, {16, 1, 1}, whole(beta_fuelshare_rs));
    add("beta_time", real, {16, 1, 1}, whole(beta_time));
    {
        // 56 rows whatever the last model year; the years after it are not kept.
        Dest d = window(share_b, 1995, 1);
        // Row k holds the year 1994 + k. With lmyr = 2040, row 46 is kept and row 47 (2041) is
        // not. The lambda copies lmyr because it is called long after this function has returned.
        // check_landing asks it before asking `at`, so no address is computed for a row that is
        // not kept.
        d.kept = [lmyr](int k, int, int) { return 1994 + k <= lmyr; };
        add("Share_bunkering", real, {56, 16, 1}, d);
    }
    add("Felas", real, {1, 1, 1}, whole(felas));
    add("Exporters", int16, {6, 16, 1}, whole(exporters));
    add("Share_Marine", real, {6, 16, 1}, whole(share_marine));

    sh = "Stock";
    add("STOCK", real, {359, 42, 1}, whole(qstock));
    // A single row of 359 columns. With ix = 1 the storage offset is l - 1, so the columns go to
    // successive elements and element n holds the code for row n of the vehicle tables.
    add("RT", int16, {1, 359, 1}, whole(rt));
    add("ST", int16, {1, 359, 1}, whole(st));
    add("LT", int16, {1, 359, 1}, whole(lt));
    add("TT", int16, {1, 359, 1}, whole(tt));
    sh = "Sales";
    add("SALES", real, {359, 42, 1}, whole(qsales));
    sh = "Mileage";
    add("MILEAGE", real, {359, 42, 1}, whole(qmileage));
    sh = "FuelEconomy";
    add("FUELECON", real, {359, 42, 1}, whole(qfeff));
    sh = "FuelEconomyNew";
    add("FUELECON_NEW", real, {359, 42, 1}, whole(qfeff_new));

    sh = "FR_TruckNew";
    add("SwitchTR", int16, {1, 16, 1}, whole(switchtr));
    add("TCoefTR", real, {8, 3, 1}, whole(tcoeftr));
    add("BCoefTR", real, {8, 3, 1}, whole(bcoeftr));
    add("GCoefTR", real, {8, 3, 1}, whole(gcoeftr));
    add("BFTR", int16, {1, 16, 1}, whole(bftr));
    add("BMTR", int16, {1, 16, 1}, whole(bmtr));
    add("BLTR", int16, {1, 16, 1}, whole(bltr));
    add("TFTR", int16, {1, 16, 1}, whole(tftr));
    add("TMTR", int16, {1, 16, 1}, whole(tmtr));
    add("TLTR", int16, {1, 16, 1}, whole(tltr));
    add("GFTR", int16, {1, 16, 1}, whole(gftr));
    add("GMTR", int16, {1, 16, 1}, whole(gmtr));
    add("GLTR", int16, {1, 16, 1}, whole(gltr));
    add("VKTRatTR", real, {34, 3, 16}, whole(vktratiotr));
    // The second dimension of the destination runs from 2017 to 2050, which is exactly the range's
    // 34 columns, so no window is needed although the first year is not 1.
    add("Eff_Standard_MG", real, {3, 34, 16}, whole(effstandard_mg));
    add("Eff_Standard_DL", real, {3, 34, 16}, whole(effstandard_dl));

    sh = "FR_TruckTons";
    // The 22 columns are the years 1995 to 2016; the window puts column 1 on index 1995 of the
    // second dimension.
    add("FR_Tons_TR", real, {15, 22, 16}, window(fr_tons_tr, 1, 1995, 1));
    add("FR_Tons_RL", real, {15, 22, 16}, window(fr_tons_rl, 1, 1995, 1));
    add("FR_Tons_DW", real, {15, 22, 16}, window(fr_tons_dw, 1, 1995, 1));
    add("FR_Tons_PP", real, {15, 22, 16}, window(fr_tons_pp, 1, 1995, 1));
    add("FR_Tons_AR", real, {15, 22, 16}, window(fr_tons_ar, 1, 1995, 1));
    // The middle extent is 1, so the storage offset becomes (k - 1) + 15 * (j - 1): element (2, 1,
    // 3) is at offset 1 + 30 = 31. The 16 layers thus fill the member as a 15 by 16 block, one
    // column per layer.
    add("FR_CoefA_TPDO", real, {15, 1, 16}, whole(fr_coefa_tpdo));
    add("FR_CoefB_TPDO", real, {15, 1, 16}, whole(fr_coefb_tpdo));
    add("FR_CoefC_TPDO", real, {15, 1, 16}, whole(fr_coefc_tpdo));
    add("FR_CoefD_TPDO", real, {15, 1, 16}, whole(fr_coefd_tpdo));
    add("FR_CoefE_TPDO", real, {15, 1, 16}, whole(fr_coefe_tpdo));
    add("FR_CoefA_TR_shr", real, {15, 1, 16}, whole(fr_coefa_tr_shr));
    add("FR_CoefB_TR_shr", real, {15, 1, 16}, whole(fr_coefb_tr_shr));
    add("FR_CoefC_TR_shr", real, {15, 1, 16}, whole(fr_coefc_tr_shr));
    add("FR_Coefd_TR_Shr", real, {15, 1, 16}, whole(fr_coefd_tr_shr));
    // The range name does not resemble the member it fills, so this pairing cannot be inferred
    // from the names; it is this entry that ties the two together.
    add("TempvarE", real, {15, 1, 16}, whole(fr_coefe_tr_shr));
    add("FR_AV_DIST", real, {15, 22, 16}, window(fr_av_dist, 1, 1995, 1));
    add("FR_CoefA_TM", real, {15, 1, 16}, whole(fr_coefa_tm));
    add("FR_CoefB_TM", real, {15, 1, 16}, whole(fr_coefb_tm));
    add("FR_CoefC_TM", real, {15, 1, 16}, whole(fr_coefc_tm));
    add("FR_CoefD_TM", real, {15, 1, 16}, whole(fr_coefd_tm));
    add("FR_CoefE_TM", real, {15, 1, 16}, whole(fr_coefe_tm));

    sh = "FR_TruckEcon";
    add("DR_TR", real, {1, 16, 1}, whole(dr_tr));
    add("EL_TR", real, {1, 16, 1}, whole(el_tr));
    add("LA_TR", real, {1, 16, 1}, whole(la_tr));
    // Column l is the year 1994 + l for the ranges with 56 columns on this sheet, so ic_tr_el(3,
    // 2040, 2) is reported as element (3, 46, 2).
    add("IC_TR_MG", real, {16, 56, 3}, window(ic_tr_mg, 1, 1995, 1));
    add("IC_TR_DL", real, {16, 56, 3}, window(ic_tr_dl, 1, 1995, 1));
    add("IC_TR_EL", real, {16, 56, 3}, window(ic_tr_el, 1, 1995, 1));
    add("IC_TR_NG", real, {16, 56, 3}, window(ic_tr_ng, 1, 1995, 1));
    add("IF_TR_MG", real, {16, 56, 3}, window(if_tr_mg, 1, 1995, 1));
    add("IF_TR_DL", real, {16, 56, 3}, window(if_tr_dl, 1, 1995, 1));
    add("IF_TR_EL", real, {16, 56, 3}, window(if_tr_el, 1, 1995, 1));
    add("IF_TR_NG", real, {16, 56, 3}, window(if_tr_ng, 1, 1995, 1));
    add("AD_TR", real, {16, 56, 3}, window(ad_tr, 1, 1995, 1));
    add("MINMG_TR", real, {16, 1, 3}, whole(minmg_tr));
    add("MAXMG_TR", real, {16, 1, 3}, whole(maxmg_tr));
    add("MINDL_TR", real, {16, 1, 3}, whole(mindl_tr));
    add("MAXDL_TR", real, {16, 1, 3}, whole(maxdl_tr));
    add("MINEL_TR", real, {16, 1, 3}, whole(minel_tr));
    add("MAXEL_TR", real, {16, 1, 3}, whole(maxel_tr));
    add("MINNG_TR", real, {16, 1, 3}, whole(minng_tr));
    add("MAXNG_TR", real, {16, 1, 3}, whole(maxng_tr));
    add("LimitTRShr", real, {16, 1, 1}, whole(limittrshr));
    return e;
}

// Written out separately from tinput_sheets() so that a change in the reading order fails the
// table test. The grouping of the entries in expectations must follow the same order.
const std::vector<std::string> sheet_order = {"Pass_LDV", "Pass_2WBusRail", "FR_TrkRlWtr",    "FR_Marine",
                                              "Stock",    "Sales",          "Mileage",        "FuelEconomy",
                                              "FuelEconomyNew", "FR_TruckNew", "FR_TruckTons", "FR_TruckEcon"};

// Starts from a fresh SysVar so that nothing set by an earlier test carries over; only lmyr varies
// between tests. Call it before size_work_tables, Signatures and write_workbook, since they all
// take their extents from sysvar.
void set_years(int lmyr) {
    sysvar = SysVar{};
    sysvar.lhyr = 2018;
    sysvar.fmyr = 2019;
    sysvar.lmyr = lmyr;
    sysvar.lhyr_frt = sysvar.lhyr_intlmarine = sysvar.lhyr_pass = sysvar.lhyr_passrl = sysvar.lhyr_bus = 2021;
    sysvar.lhind_frt = sysvar.lhind_intlmarine = 27;
    sysvar.lhind_bus = 22;
}

// The value of element (k, l, j) of load i: distinct over the whole workbook.
// Reals from 100000 on (exact in single precision), integers from 1 on.
struct Signatures {
    // Signature of element (1, 1, 1) for each load, indexed like the load table.
    std::vector<int> first;  // per load
    explicit Signatures(std::span<const Load> loads) {
        // Two counters, because the real signatures start beyond what a 16-bit element can hold.
        int real_next = 100000, int_next = 1;
        for (const Load& l : loads) {
            const Extents3 x = l.extents();
            // A reference, so that the addition below advances the counter of this load's own
            // kind. Darg_1 with its 16 elements takes 100000 to 100015 and Darg_2 starts at
            // 100016; the first 16-bit range, BF, takes 1 to 16.
            int& next = l.kind == LoadKind::real ? real_next : int_next;
            first.push_back(next);
            next += x[0] * x[1] * x[2];
        }
        // The counters end one past the last value used. Integer signatures must fit in 16 bits,
        // and reals must stay below 2 to the 24th, up to which single precision holds each whole
        // number exactly. Beyond either limit two elements could share a stored value and a
        // misplaced element might go unseen.
        EXPECT_LT(int_next, 32767);
        EXPECT_LT(real_next, 1 << 24);
    }
    int of(std::size_t i, const Extents3& x, int k, int l, int j) const {
        // The first index varies fastest, then the second, then the third. With extents {15, 22,
        // 16}, element (2, 3, 2) is first + 1 + 30 + 330. check_landing uses the same formula for
        // storage offsets.
        return first[i] + (k - 1) + x[0] * (l - 1) + x[0] * x[1] * (j - 1);
    }
};

// The workbook, written from the load table: each worksheet holds its ranges one
// below the other from column 1, range element (k, l, j) in range row
// (j - 1) * ix + k and column l. Ranges named in `omit` are left out of the names.
std::string write_workbook(const Signatures& sig, const std::set<std::string>& omit = {}) {
    // Uses the extents of the current year settings, so sysvar must be the same here as when `sig`
    // was built; otherwise signatures of neighbouring ranges would overlap. The file is a
    // temporary one that the caller has to delete.
    const std::span<const Load> loads = tinput_loads();
    std::string names, sheets;
    for (const char* sheet : tinput_sheets()) {
        std::string rows;
        int row = 1;
        for (std::size_t i = 0; i < loads.size(); ++i) {
            const Load& ld = loads[i];
            // The whole load table is scanned for each worksheet, with i staying the index into
            // that table, which is what sig.of expects.
            if (std::string_view(ld.sheet) != sheet) continue;
            const Extents3 x = ld.extents();
            // The layers of a three-dimensional range are stacked downwards. pkt_coefs with
            // extents {4, 6, 16} takes 64 rows of 6 columns; six one-row ranges precede it on its
            // sheet, so its name refers to R7C1:R70C6.
            const int nrows = x[0] * x[2];
            // Only the name is dropped. The cells are still written, so the rows of the following
            // ranges do not shift and a missing range differs from a full workbook in nothing but
            // its name.
            if (!omit.count(ld.range))
                names += wk1fix::named(ld.range, "=" + std::string(sheet) + "!R" + std::to_string(row) + "C1:R" +
                                                     std::to_string(row + nrows - 1) + "C" + std::to_string(x[1]));
            // Layers outside and rows inside, which yields the stacked order that the range
            // address above assumes.
            for (int j = 1; j <= x[2]; ++j)
                for (int k = 1; k <= x[0]; ++k) {
                    std::string cells;
                    for (int l = 1; l <= x[1]; ++l) cells += wk1fix::num(std::to_string(sig.of(i, x, k, l, j)));
                    rows += wk1fix::row(cells);
                }
            row += nrows;
        }
        sheets += wk1fix::sheet(sheet, rows);
    }
    return wk1fix::write_temp(wk1fix::book(names, sheets), "tinput");
}

void fill_sentinels(const std::vector<Expect>& ex) {
    // Fills the whole members, also the parts outside a window. It has to run after
    // size_work_tables, which empties the tables, and before the load, whose values it would
    // otherwise overwrite.
    for (const Expect& e : ex) {
        if (e.dest.int16)
            std::fill_n(static_cast<std::int16_t*>(e.dest.base), e.dest.n, int_sentinel);
        else
            std::fill_n(static_cast<float*>(e.dest.base), e.dest.n, real_sentinel);
    }
}

// Every kept element of every range (but those in `missing`) holds its
// signature; every other element of its destination still holds the sentinel.
void check_landing(const std::vector<Expect>& ex, const Signatures& sig, const std::set<std::string>& missing = {}) {
    // Addresses collected over all ranges in a first pass; the second pass then treats each
    // address not in the set as one that must not have changed.
    std::set<const void*> landed;
    for (std::size_t i = 0; i < ex.size(); ++i) {
        const Expect& e = ex[i];
        // Its addresses are not recorded, so the second pass demands that the whole destination of
        // a missing range still holds the sentinel.
        if (missing.count(e.range)) continue;
        const Extents3& x = e.shape;
        int wrong = 0;
        std::string first_wrong;
        for (int j = 1; j <= x[2]; ++j)
            for (int k = 1; k <= x[0]; ++k)
                for (int l = 1; l <= x[1]; ++l) {
                    // An element that is not kept is not recorded as landed either, so the second
                    // pass fails if the loader did write it, for example a Share_bunkering row
                    // after lmyr.
                    if (e.dest.kept && !e.dest.kept(k, l, j)) continue;
                    // Windows give the address through the array's subscripts. Whole destinations
                    // get it from the storage offset, scaled to bytes because base is untyped.
                    void* p = e.dest.at ? e.dest.at(k, l, j)
                                        : static_cast<char*>(e.dest.base) +
                                              ((k - 1) + x[0] * (l - 1) + x[0] * x[1] * (j - 1)) *
                                                  (e.dest.int16 ? sizeof(std::int16_t) : sizeof(float));
                    landed.insert(p);
                    // Both element types convert to double without loss, so the comparison with
                    // the integer signature is exact.
                    const double got =
                        e.dest.int16 ? *static_cast<std::int16_t*>(p) : static_cast<double>(*static_cast<float*>(p));
                    // The post-increment runs only on a mismatch, so every wrong element is
                    // counted but only the first is described. This keeps the output to one line
                    // per range even if a whole range is shifted.
                    if (got != sig.of(i, x, k, l, j) && wrong++ == 0)
                        first_wrong = "(" + std::to_string(k) + "," + std::to_string(l) + "," + std::to_string(j) +
                                      ") holds " + std::to_string(got);
                }
        EXPECT_EQ(wrong, 0) << e.range << ": first wrong element " << first_wrong;
    }
    for (const Expect& e : ex) {
        int changed = 0;
        // Walks the complete member, not the range's shape, which catches writes before, after or
        // beside a window.
        for (std::ptrdiff_t n = 0; n < e.dest.n; ++n) {
            const void* p = static_cast<char*>(e.dest.base) +
                            n * static_cast<std::ptrdiff_t>(e.dest.int16 ? sizeof(std::int16_t) : sizeof(float));
            if (landed.count(p)) continue;
            const bool kept = e.dest.int16 ? *static_cast<const std::int16_t*>(p) == int_sentinel
                                           : *static_cast<const float*>(p) == real_sentinel;
            if (!kept) ++changed;
        }
        EXPECT_EQ(changed, 0) << e.range << ": elements outside the range's destination changed";
    }
}

// The destinations are globals shared by the whole test program. The fixture therefore owns the
// temporary workbooks and resets the tables after each test, also after a failed one.
class Loading : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& f : files_) std::filesystem::remove(f);
        // The order matters: a run to 2040 leaves mpg tables of 46 rows, so the settings and sizes
        // go back to 2050 first. Only then does expectations take the base pointers and element
        // counts that the memset uses.
        set_years(2050);
        size_work_tables();
        // Leave no signatures behind for other tests.
        for (const Expect& e : expectations(2050)) std::memset(e.dest.base, 0, e.dest.n * (e.dest.int16 ? 2 : 4));
    }
    std::string workbook(const Signatures& sig, const std::set<std::string>& omit = {}) {
        // The path is recorded before it is returned, so TearDown deletes the file even if the
        // test throws later.
        files_.push_back(write_workbook(sig, omit));
        return files_.back();
    }
    std::vector<std::string> files_;
};

// The load table names the worksheets, ranges, kinds and shapes in their order.
TEST_F(Loading, TableListsTheRangesInOrder) {
    // The second year shows that the extents follow the settings: the mpg ranges must report 46
    // rows instead of 56, while ranges of fixed size keep theirs.
    for (int lmyr : {2050, 2040}) {
        SCOPED_TRACE(lmyr);
        set_years(lmyr);
        const std::vector<Expect> ex = expectations(lmyr);
        const std::span<const Load> loads = tinput_loads();
        // ASSERT rather than EXPECT: the loop below indexes both lists with the same i and would
        // run past the end of the shorter one.
        ASSERT_EQ(loads.size(), 239u);
        ASSERT_EQ(ex.size(), 239u);
        for (std::size_t i = 0; i < loads.size(); ++i) {
            EXPECT_EQ(loads[i].sheet, ex[i].sheet) << i;
            EXPECT_EQ(loads[i].range, ex[i].range) << i;
            EXPECT_EQ(loads[i].kind, ex[i].kind) << ex[i].range;
            EXPECT_EQ(loads[i].extents(), ex[i].shape) << ex[i].range;
        }
        const std::span<const char* const> sheets = tinput_sheets();
        EXPECT_EQ(std::vector<std::string>(sheets.begin(), sheets.end()), sheet_order);
    }
}

// Every element of every range lands in its member or work table, windows and
// lower bounds included; nothing else changes. With a last model year of 2040
// the mpg work tables have 46 rows, "Share_bunkering" keeps 1995 to 2040 only
// and "ATV_COEF_BEV" still fills 2022 to 2050.
TEST_F(Loading, EveryElementLandsWhereItBelongs) {
    for (int lmyr : {2050, 2040}) {
        SCOPED_TRACE(lmyr);
        set_years(lmyr);
        // Must come before expectations, whose entries store each table's address and size, and
        // before fill_sentinels, because sizing empties the tables.
        size_work_tables();
        EXPECT_EQ(qmpg_l_cng.extent(0), lmyr - 1994);
        EXPECT_EQ(qshare_tl_f.extent(0), 27);
        const std::vector<Expect> ex = expectations(lmyr);
        const Signatures sig(tinput_loads());
        const std::string file = workbook(sig);
        fill_sentinels(ex);
        ::testing::internal::CaptureStdout();
        WorkbookUnit wb(file);
        load_workbook(wb);
        const std::string console = ::testing::internal::GetCapturedStdout();
        // A warning from the reader would mean a range that does not match its name or shape. The
        // text is cut to 2000 characters to keep a failure readable.
        EXPECT_EQ(console.find("WARNING"), std::string::npos) << console.substr(0, 2000);
        EXPECT_EQ(console.find("not found"), std::string::npos);
        check_landing(ex, sig);
        if (lmyr == 2040) {
            // Row 47 of the range, the first one past the last model year.
            EXPECT_EQ(share_b(2041, 1), real_sentinel);
        }
        // The element just before the window, whose first column lands on 2022.
        EXPECT_EQ(atv_coef_bev(16, 2021), real_sentinel);
    }
}

// A missing range is reported once and keeps its destination; the rest
// loads, and then the load stops naming the workbook, the sheet and the range.
TEST_F(Loading, MissingRangeIsReportedTheRestLoadsAndTheLoadStops) {
    set_years(2050);
    size_work_tables();
    const std::vector<Expect> ex = expectations(2050);
    const Signatures sig(tinput_loads());
    // One missing range on the first worksheet and two on a later one. This covers both wordings
    // of the error and shows that loading goes on past the first gap, across worksheets.
    const std::string file = workbook(sig, {"Limit3", "FR_Tons_PP", "FR_CoefA_TM"});
    fill_sentinels(ex);
    ::testing::internal::CaptureStdout();
    WorkbookUnit wb(file);
    try {
        load_workbook(wb);
        // Reached only if nothing was thrown. It records the failure without ending the test, so
        // the capture below is still closed.
        ADD_FAILURE() << "loaded";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Input);
        // The error groups the missing ranges by worksheet in reading order and spells them as in
        // the load table, whereas the console lines checked below show them in upper case.
        EXPECT_EQ(std::string(e.what()), file + ": worksheet Pass_LDV has no range Limit3; worksheet FR_TruckTons has "
                                                "none of the ranges FR_Tons_PP and FR_CoefA_TM");
    }
    const std::string console = ::testing::internal::GetCapturedStdout();
    const std::string not_found = " ERROR: The following range name was not found";
    std::size_t reported = 0;
    // The search resumes one character after each hit, so the loop counts the messages and ends
    // when find returns npos. Exactly three are expected, one per missing range.
    for (std::size_t at = console.find(not_found); at != std::string::npos; at = console.find(not_found, at + 1)) ++reported;
    EXPECT_EQ(reported, 3u);
    for (const char* n : {"LIMIT3", "FR_TONS_PP", "FR_COEFA_TM"})
        EXPECT_NE(console.find(std::string("in the worksheet file: ") + n), std::string::npos) << n;
    check_landing(ex, sig, {"Limit3", "FR_Tons_PP", "FR_CoefA_TM"});
    // States directly, for one missing range, what check_landing derives for all three: the
    // destination is left as it was, not zeroed.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(limit3(i), real_sentinel);
}

// A load check of the workbook "inputs.xml" passes (message nullptr) or stops
// with an input error naming the file and saying message.
static void expect_load_check(void (*check)(), const char* message) {
    // A null message means that the state must be accepted. Otherwise the whole text is compared,
    // so the range, the element, the value and the wording of the rule are all pinned.
    if (!message) {
        EXPECT_NO_THROW(check());
        return;
    }
    try {
        check();
        ADD_FAILURE() << "accepted";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Input);
        EXPECT_EQ(e.file(), "inputs.xml");
        EXPECT_STREQ(e.what(), message);
    }
}

// The index check of the models' own uses names both indexes of a two-dimensional range.
TEST(WorkbookIndexes, TwoElementFormNamesBothIndexes) {
    // The global that the checks take the workbook's name from. It is put back to empty at the end
    // so that later tests do not see it.
    inname = "inputs.xml";
    try {
        workbook_index("PolP", 3, 12, 4, 1, 3);
        ADD_FAILURE() << "accepted";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "inputs.xml: PolP element (3, 12): the value 4 is outside 1 to 3");
    }
    // The form for one index returns the value when it passes, and the upper bound is inclusive.
    EXPECT_EQ(workbook_index("RT", 1, 16, 1, 16), 16);
    inname = "";
}

// Every destination of the loading filled with values that lie in any domain
// (0.5, and 1 for the 16-bit ones: curve number 1, region 1, every vehicle row
// service 1, type 1, technology 1, every truck switch on), for a last model
// year; cases then change one element.
void sound_inputs(int lmyr) {
    set_years(lmyr);
    size_work_tables();
    // Built after the sizing so that the counts fit the tables for this lmyr. 0.5 is a valid
    // share, a positive divisor and above -1; 1 is a valid curve, region and flag. Each check
    // therefore passes until a case changes something.
    for (const Expect& e : expectations(lmyr)) {
        if (e.dest.int16)
            std::fill_n(static_cast<std::int16_t*>(e.dest.base), e.dest.n, std::int16_t{1});
        else
            std::fill_n(static_cast<float*>(e.dest.base), e.dest.n, 0.5f);
    }
}

// A loaded element outside the domain of its range stops the load naming the
// workbook, the range, the element and the value; an element the run does not
// read (a year after the last model year, a region without the truck stock
// model, a vehicle row without codes, a range nothing reads) loads whatever it holds.
TEST(LoadedValues, EachReadElementLiesInTheDomainOfItsRange) {
    // Static, so the lambdas in the table can use them without a capture.
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void()> set;
        // The full expected text. It names the element by its position in the range, not by the
        // member's index: lf_pass(3, 2010, 2) appears as (3, 11, 2).
        const char* message;  // nullptr: accepted
        // Last so that most cases can leave it out. Shorter runs show that the years after lmyr
        // are not examined.
        int lmyr = 2050;
    };
    // Cases come in pairs, with the same fault once in an element the run reads and once in one it
    // does not. For qallocate in a run to 2032, the final years lie between point 7 (2030) and
    // point 8 (2035), so point 8 is checked although its year is past the run, and point 9 (2040)
    // is not.
    const Case cases[] = {
        {"all sound", [] {}, nullptr},
        // Fractions.
        {"a share limit above 1", [] { limit3(3) = 1.5f; }, "inputs.xml: Limit3 element (3): the value 1.5 is outside 0 to 1"},
        {"a negative mode share", [] { mshare_t(7, 11) = -1.0f; },
         "inputs.xml: MShare_T element (7, 11): the value -1 is outside 0 to 1"},
        {"a share of 1 and of 0", [] { limit3(1) = 1.0f; mshare_r(2, 2) = 0.0f; mshare_dm(3, 3) = -0.0f; }, nullptr},
        {"an adjustment weight", [] { theta_2 = 2.0f; }, "inputs.xml: Theta_2: the value 2 is outside 0 to 1"},
        // Counts and stocks.
        {"a negative vehicle stock", [] { qstock(20, 37) = -1.74f; },
         "inputs.xml: STOCK element (20, 37): the value -1.74 is negative"},
        {"a negative stock in a row without codes", [] { st(20) = 0; qstock(20, 37) = -1.74f; }, nullptr},
        {"negative used imports", [] { husedimports(4, 2000) = -2.0f; },
         "inputs.xml: USED_IMPORTS element (4, 21): the value -2 is negative"},
        // Divisors.
        {"a rail energy rate of 0 in 2030", [] { qeff_r(36, 5) = 0.0f; },
         "inputs.xml: EFF_R element (36, 5): the value 0 is not positive: the model divides by it"},
        {"a rail energy rate of 0 before 2010", [] { qeff_r(15, 5) = 0.0f; }, nullptr},
        {"a marine energy rate of 0 in 2023", [] { ptm_eff(2, 2) = 0.0f; },
         "inputs.xml: Ptm_Eff element (2, 2): the value 0 is not positive: the marine fuel use is its ton-miles times it"},
        {"a marine energy rate after a run to 2040", [] { ptm_eff(20, 3) = -0.25f; }, nullptr, 2040},
        {"a yearly factor of 0 in the last year of a run to 2040", [] { qcdf(46) = 0.0f; },
         "inputs.xml: CDF element (46): the value 0 is not positive: the model divides by it", 2040},
        {"a yearly factor of 0 after it", [] { qcdf(47) = 0.0f; }, nullptr, 2040},
        // The history tables are read from 2010, the first year the results are written.
        {"a passenger load factor of 2009", [] { lf_pass(3, 2009, 2) = 0.0f; }, nullptr},
        {"a passenger load factor of 2010", [] { lf_pass(3, 2010, 2) = 0.0f; },
         "inputs.xml: LF_PASS element (3, 11, 2): the value 0 is not positive: the model divides by it"},
        {"a truck load factor of 2009", [] { qloadfactor_mt(15, 6) = 0.0f; }, nullptr},
        {"a policy point of 2005", [] { qallocate(7, 2) = -1.0f; }, nullptr},
        {"a policy point of 2010", [] { qallocate(7, 3) = -1.0f; },
         "inputs.xml: qallocate element (7, 3): the value -1 is outside 0 to 1"},
        {"a rate of change of -1", [] { qeff_bus(7, 2030, 8) = -1.0f; },
         "inputs.xml: eff_bus element (7, 12, 8): the value -1 is not above -1: the model divides by 1 plus the value"},
        {"a rate of change of -1 in a history year", [] { qeff_bus(7, 2020, 8) = -1.0f; }, nullptr},
        // Not finite.
        {"a coefficient not a number", [] { pkt_coefs(2, 3, 4) = nan; },
         "inputs.xml: pkt_coefs element (2, 3, 4): the value NaN is not a number"},
        {"an infinite coefficient", [] { st_dmd_3(9) = inf; }, "inputs.xml: Darg_3 element (9): the value inf is infinite"},
        {"a large finite coefficient", [] { st_dmd_3(9) = 1e30f; }, nullptr},
        {"ranges nothing reads", [] { st_dmd_1(1) = nan; mma_at(1, 1) = -inf; com_shr(2) = nan; }, nullptr},
        // Curves and codes.
        {"curve 12", [] { bf(16) = 12; }, "inputs.xml: BF element (16): the value 12 is outside 1 to 11"},
        {"a curve scale of 0 that a region names", [] { tcoef(1) = 0.0f; },
         "inputs.xml: TCoef element (1): the value 0 is not positive: the survival curve divides the age by its scale"},
        {"a curve scale of 0 that no region names", [] { tcoef(5) = 0.0f; bcoef(6) = -1.0f; }, nullptr},
        {"a region code of a vehicle row", [] { rt(200) = 17; },
         "inputs.xml: RT element (200): the value 17 is outside 1 to 16"},
        {"a region code of a row without codes", [] { tt(200) = 9; rt(200) = 17; }, nullptr},
        {"an exporter flag", [] { exporters(2, 7) = 2; }, "inputs.xml: Exporters element (2, 7): the value 2 is outside 0 to 1"},
        // The truck stock model's inputs, read for the regions whose switch is 1.
        {"a share limit of a truck region", [] { limittrshr(4) = -0.02f; },
         "inputs.xml: LimitTRShr element (4): the value -0.02 is outside 0 to 1"},
        {"a share limit of a region without the truck model", [] { switchtr(4) = 0; limittrshr(4) = -0.02f; }, nullptr},
        {"a share limit of a region whose switch is 2", [] { switchtr(4) = 2; limittrshr(4) = -0.02f; }, nullptr},
        {"a policy point of 2050", [] { qallocate(7, 11) = -1.0f; },
         "inputs.xml: qallocate element (7, 11): the value -1 is outside 0 to 1"},
        {"the point that bounds the last years", [] { qallocate(7, 8) = -1.0f; },
         "inputs.xml: qallocate element (7, 8): the value -1 is outside 0 to 1", 2032},
        {"a point past the last model year", [] { qallocate(7, 9) = -1.0f; }, nullptr, 2032},
        {"a truck curve set", [] { gltr(5) = 9; }, "inputs.xml: GLTR element (5): the value 9 is outside 1 to 8"},
        {"a truck cost of a year after the run", [] { ic_tr_el(3, 2045, 2) = -1.0f; }, nullptr, 2040},
        {"a truck cost of 2040", [] { ic_tr_el(3, 2040, 2) = -1.0f; },
         "inputs.xml: IC_TR_EL element (3, 46, 2): the value -1 is negative", 2040},
        // Station curves are read for the switch value they belong to.
        {"a station curve of another switch", [] { max_rat_m(2, 3) = -5.0f; }, nullptr},
        {"a station curve of its switch", [] { switch_rat(2, 3) = 2.0f; max_rat_m(2, 3) = -5.0f; },
         "inputs.xml: Max_Rat_M element (2, 3): the value -5 is negative"},
    };
    inname = "inputs.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refills every destination, which undoes the previous case and sizes the tables for this
        // case's lmyr. The change must come afterwards or it would be overwritten.
        sound_inputs(c.lmyr);
        c.set();
        expect_load_check(check_loaded_values, c.message);
    }
    // The last case may have left other sizes and values, so the tables are brought back to the
    // 2050 sizes before they are zeroed.
    sound_inputs(2050);
    for (const Expect& e : expectations(2050)) std::memset(e.dest.base, 0, e.dest.n * (e.dest.int16 ? 2 : 4));
    inname = "";
}

// A 16-bit element is named by the workbook's own value, however many differ
// from their stored ones: 1e-30 is stored as 0, 1e30 as 0 too.
TEST(LoadedValues, SixteenBitValuesAreNamedAsTheWorkbookHoldsThem) {
    using namespace wk1fix;
    std::string rows;
    // The odd rows hold the value that does not fit. Row 300 is even and would hold 3, so it is
    // singled out to give a bad element in the far part of the range.
    for (int i = 1; i <= 359; ++i) rows += row(num(i == 300 || i % 2 ? "1e30" : "3"), i);
    // Only the first of the 16 curve numbers is bad; the others are 4, which lies within 1 to 11.
    std::string curves = num("1e-30");
    for (int r = 2; r <= 16; ++r) curves += num("4");
    // Placed in row 360, directly below the 359 rows of RT, which is where the name BF points.
    rows += row(curves, 360);
    const std::string path =
        write_temp(book(named("RT", "=S!R1C1:R359C1") + named("BF", "=S!R360C1:R360C16"), sheet("S", rows)),
                   "tinput_int16");
    // Fills every destination with accepted values before the two ranges are read, so RT and BF
    // are the only ones that can fail. It also sets the other codes of each vehicle row to 1;
    // without them the region codes would not be looked at.
    sound_inputs(2050);
    WorkbookUnit wb(path);
    ::testing::internal::CaptureStdout();
    // The worksheet has to be read first; the two getter calls then copy the named ranges out of
    // it. as3 presents the one-dimensional arrays as the three-dimensional views the getter takes.
    readrngxml(wb, "S");
    getrngi("RT", as3(rt.view()));
    getrngi("BF", as3(bf.view()));
    ::testing::internal::GetCapturedStdout();
    inname = "inputs.xml";
    // RT is faulty too at this point, but the check stops at BF. The message shows the workbook's
    // 1e-30 together with the stored 0, since a bare 0 could not be found in the workbook.
    expect_load_check(check_loaded_values,
                      "inputs.xml: BF element (1): the value 1e-30 in the workbook (stored as 0) is outside 1 to 11");
    // With the one bad curve number replaced by a valid one, the check gets past BF and stops at
    // RT.
    bf(1) = 3;
    expect_load_check(check_loaded_values,
                      "inputs.xml: RT element (1): the value 1e+30 in the workbook (stored as 0) is outside 1 to 16");
    // Element 300, the 150th of its kind, is named as the first is.
    for (int i = 1; i < 300; ++i) rt(i) = 2;
    expect_load_check(check_loaded_values,
                      "inputs.xml: RT element (300): the value 1e+30 in the workbook (stored as 0) is outside 1 to 16");
    // Restores the sizes and fills before the zeroing below. This test does not use the Loading
    // fixture, so it has to clear the tables, delete its file and reset inname itself.
    sound_inputs(2050);
    for (const Expect& e : expectations(2050)) std::memset(e.dest.base, 0, e.dest.n * (e.dest.int16 ? 2 : 4));
    std::remove(path.c_str());
    inname = "";
}

}  // namespace
