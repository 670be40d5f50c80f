// The air workbook: the 54 ranges of worksheet "trnair", the derived totals,
// the 2021 vintage efficiencies and the COVID check table.
#include <array>
#include <string>
#include <vector>

#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "transport/air/airmodel.h"
#include "transport/common/index_check.h"

namespace quor::trn::air {

namespace {

using V3 = ArrayView<float, 3>;

// Year indexes of 1995..2050, 1995..2021, 2019..2030 and 2020..2026.
constexpr Dim Yread(6, 61), Yhist(6, 32), Ycovid(30, 41), Yalign(31, 37);

V3 years(const Array<float, 3>& a, Dim y) { return a.window({Dim(a.lo(0), a.hi(0)), y, Dim(a.lo(2), a.hi(2))}); }
// One market of an (r, n, t, d) member, as (r, n, t).
V3 market(const Array<float, 4>& a, int d, Dim y) {
    const auto s = a.view().slice_last(d);
    return s.window({Dim(1, 16), y, Dim(1, 3)});
}
V3 whole(const Array<float, 3>& a) { return a.view(); }
V3 rows2(const Array<float, 2>& a, Dim y) { return as3(a.window({Dim(a.lo(0), a.hi(0)), y})); }

// The work tables and the one-cell work value of the reader.
Array<float, 3> gptmd_pass_vint{static_storage<gptmd_pass_vint, Dim(16), Dim(48), Dim(3)>};
Array<float, 3> gptmi_pass_vint{static_storage<gptmi_pass_vint, Dim(16), Dim(48), Dim(3)>};
Array<float, 1> work_real{static_storage<work_real, Dim(1)>};

float read_scalar(std::string_view name) {
    work_real(1) = 0.0f;
    getrngr(name, as3(work_real.view()));
    return work_real(1);
}
// Straight into its member, so that a message can name the workbook's own value.
void read_int16(std::string_view name, std::int16_t& to) {
    to = 0;
    getrngi(name, ArrayView<std::int16_t, 3>(&to, std::array<Dim, 3>{Dim(1), Dim(1), Dim(1)}));
}

// Each value stands for itself in its workbook range; it is not re-read between years.
void read_ranges() {
    getrngr("QAGTR_US", as3(qagtr_us.window({Dim(1, 1), Yread})));
    getrngr("LOAD_FACTOR", years(load_factor, Yread));
    getrngr("SHR_FTMD", market(shr_ftm, 1, Yread));
    getrngr("SHR_FTMI", market(shr_ftm, 2, Yread));
    getrngr("SHR_RPMD", market(shr_rpm, 1, Yread));
    getrngr("SHR_RPMI", market(shr_rpm, 2, Yread));
    getrngr("RPMT_HIST", years(rpmt_hist, Yhist));
    getrngr("FTM_HIST", years(ftm, Yhist));
    getrngr("FTMAC", years(ftmac, Yread));
    getrngr("ASMAC", years(asmac, Yread));
    getrngr("STKPA", years(stkpa, Yread));
    getrngr("STKPP", years(stkpp, Yread));
    getrngr("STKCA", years(stkca, Yread));
    getrngr("STKCP", years(stkcp, Yread));
    getrngr("STKPAVINT", whole(stkpavint));
    getrngr("STKCAVINT", whole(stkcavint));
    getrngr("STKPPVINT", whole(stkppvint));
    getrngr("STKCPVINT", whole(stkcpvint));
    getrngr("SURVAC", whole(survac));
    getrngr("STK_SUP_NEW", years(stk_sup_new, Yread));
    getrngr("MIN_PRK_SHR", as3(min_prk_shr.view()));
    getrngr("YIELD", rows2(yield, Yread));
    getrngr("GPTMD_PASS_VINT", whole(gptmd_pass_vint));
    getrngr("GPTMI_PASS_VINT", whole(gptmi_pass_vint));
    getrngr("GPTMD_PASS", market(gptm, 1, Yread));
    getrngr("GPTMI_PASS", market(gptm, 2, Yread));
    getrngr("PCT_PASS_MTOW", rows2(pct_pass_mtow, Yread));
    getrngr("PCT_BELLY_PLOAD", years(pct_belly_pload, Yread));
    getrngr("PCT_BELLY_FRT", years(pct_belly_frt, Yread));
    getrngr("AIR_MGMT_ADJ", years(air_mgmt_adj, Yread));
    getrngr("STK_ALIGN_MULT", years(stk_align_mult, Yalign));
    getrngr("intercept_rpm", as3(intercept_rpm.view()));
    getrngr("beta1_rpm", as3(beta1_rpm.view()));
    getrngr("COVIDMULT_REF", years(covidmult_ref, Ycovid));
    getrngr("COVIDMULT_LOMAC", years(covidmult_lomac, Ycovid));
    getrngr("COVIDMULT_HIMAC", years(covidmult_himac, Ycovid));
    getrngr("intercept_ftm", as3(intercept_ftm.view()));
    getrngr("beta1_ftm", as3(beta1_ftm.view()));
    airscal.pass_weight = read_scalar("PASS_WEIGHT");
    airscal.fuel_burn_red = read_scalar("FUEL_BURN_RED");
    airscal.alphayd = read_scalar("ALPHAYD");
    airscal.rhoyd = read_scalar("RHOYD");
    airscal.betafueld = read_scalar("BETAFUELD");
    airscal.betatimed = read_scalar("BETATIMED");
    airscal.alphayi = read_scalar("ALPHAYI");
    airscal.rhoyi = read_scalar("RHOYI");
    airscal.betafueli = read_scalar("BETAFUELI");
    airscal.betatimei = read_scalar("BETATIMEI");
    read_int16("MINAGE_PRK_F", tranairint4.minage_prk_f);
    read_int16("MINAGE_C_PPRK", tranairint4.minage_c_pprk);
    read_int16("MINAGE_C_PACT", tranairint4.minage_c_pact);
    read_int16("MINAGE_PRK_P", tranairint4.minage_prk_p);
    read_int16("MAXAGE_UNPRK_P", tranairint4.maxage_unprk_p);
    airscal.max_unprk_shr = read_scalar("MAX_UNPRK_SHR");
}

void covid_check_table() {
    static const Format dom_line("(\"dom\",i5,16F6.3)");
    static const Format int_line("(\"int\",i5,16F6.3)");
    static std::vector<FmtItem> items;
    items.reserve(17);
    air_line(ListLine() << "COVIDMULT_REF check");
    for (int d = 1; d <= 2; ++d)
        for (int n = 1; n <= 41; ++n) {
            items.clear();
            items.emplace_back(std::int64_t{n + 1989});
            for (int r = 1; r <= 16; ++r) items.emplace_back(covidmult_ref(r, n, d));
            air_text((d == 1 ? dom_line : int_line).render(items));
        }
}

}  // namespace

void check_age_limits(std::string_view file) {
    // A limit above 48 switches its step off; below 1 (or an unparking limit
    // above 48) the age loops would leave the fleet arrays.
    struct Limit {
        const char* range;
        const std::int16_t& value;
        bool ok;
        const char* why;
    };
    const auto& i4 = tranairint4;
    const Limit limits[] = {
        {"MINAGE_PRK_F", i4.minage_prk_f, i4.minage_prk_f >= 1, "below 1"},
        {"MINAGE_C_PPRK", i4.minage_c_pprk, i4.minage_c_pprk >= 1, "below 1"},
        {"MINAGE_C_PACT", i4.minage_c_pact, i4.minage_c_pact >= 1, "below 1"},
        {"MINAGE_PRK_P", i4.minage_prk_p, i4.minage_prk_p >= 1, "below 1"},
        {"MAXAGE_UNPRK_P", i4.maxage_unprk_p, i4.maxage_unprk_p <= maxacage, "above 48"},
    };
    for (const Limit& l : limits)
        if (!l.ok)
            input_error(file, std::string("range ") + l.range + " holds the age limit " + workbook_shown(l.value) +
                                  ", " + l.why + ": the fleet has the ages 1 to 48");
}

void readair(std::string_view tranair_input_file) {
    // The whole name is opened: a name cut short would open another file.
    const std::string name(tranair_input_file);
    WorkbookUnit unit(name);
    readrngxml(unit, "trnair");
    read_ranges();
    unit.close();
    check_age_limits(name);

    for (int n = tranairint4.iy; n <= ncntrl.ijumpyr; ++n)
        for (int t = 1; t <= 3; ++t)
            for (int r = 1; r <= 16; ++r) {
                stk_sup_tot(r, t, n) = stkpa(r, n, t) + stkpp(r, n, t) + stkca(r, n, t) + stkcp(r, n, t);
                stkptot(r, t, n) = stkpa(r, n, t) + stkpp(r, n, t);
                stkctot(r, t, n) = stkca(r, n, t) + stkcp(r, n, t);
            }

    const int n21 = airyears.last_hist_yr - 1989;
    const float pw = airscal.pass_weight;
    for (int a = 1; a <= maxacage; ++a)
        for (int t = 1; t <= 3; ++t)
            for (int r = 1; r <= 16; ++r) {
                asmpg_vint(r, t, a, 1, n21) = 1.0f / (pw * gptmd_pass_vint(r, a, t) / 2000.0f);
                asmpg_vint(r, t, a, 2, n21) = 1.0f / (pw * gptmi_pass_vint(r, a, t) / 2000.0f);
            }

    {
        const float* src = covidmult_ref.data();
        float* dst = covid_mult.data();
        for (std::ptrdiff_t i = 0; i < covid_mult.size(); ++i) dst[i] = src[i];
    }
    cfjfk = 5.67f;
    covid_check_table();
}

}  // namespace quor::trn::air
