// The air workbook: the 54 ranges of worksheet "trnair", the derived totals,
// the 2021 vintage efficiencies and the COVID check table.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "transport/air/airmodel.h"
#include "transport/common/index_check.h"
#include "transport/common/runstate.h"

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

// ---------------------------------------------------------------------------
// Values that later steps divide by, and the market shares
//
// A zero capacity, stock or load factor where a step divides by it would give
// an infinite or undefined fleet or fuel many steps later, far from its cause.
// The load stops on it instead, naming the range, region, type (or market) and
// year. A type is taken to have demand in a year where its share of a market
// is above 0, and a fleet where the 2021 workbook gives it active aircraft by
// age; a zero where neither holds is not divided by and stays allowed.
// ---------------------------------------------------------------------------

namespace {

std::string shown_value(float v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

[[noreturn]] void load_fault(std::string_view file, const char* range, const std::string& what, float v, int r,
                             std::string_view key, std::string_view code, int n, const std::string& why) {
    input_error(file, std::string("range ") + range + " holds " + what + shown_value(v) + " for region " +
                          std::string(regcode(r)) + ", " + std::string(key) + " " + std::string(code) + ", year " +
                          std::to_string(n + 1989) + ": " + why);
}

bool any_share(const Array<float, 4>& shr, int r, int n, int t) { return shr(r, n, t, 1) > 0.0f || shr(r, n, t, 2) > 0.0f; }

float sum_vintages(const Array<float, 3>& v, int r, int t) {
    float s = 0.0f;
    for (int a = 1; a <= maxacage; ++a) s += v(r, a, t);
    return s;
}

void check_shares(std::string_view file, int last) {
    const struct {
        const char* range;
        const Array<float, 4>& shr;
        int d;
    } shares[] = {{"SHR_FTMD", shr_ftm, 1}, {"SHR_FTMI", shr_ftm, 2}, {"SHR_RPMD", shr_rpm, 1}, {"SHR_RPMI", shr_rpm, 2}};
    for (const auto& s : shares)
        for (int n = 6; n <= last; ++n)
            for (int t = 1; t <= 3; ++t)
                for (int r = 1; r <= 16; ++r) {
                    const float v = s.shr(r, n, t, s.d);
                    if (!(v >= 0.0f))
                        load_fault(file, s.range, "the share ", v, r, "type", typcode(t), n,
                                   "a share of a market cannot be negative");
                }
}

void check_load_factors(std::string_view file, int last) {
    static constexpr std::string_view market_code[2] = {"dom", "int"};
    for (int d = 1; d <= 2; ++d)
        for (int n = 6; n <= last; ++n)
            for (int r = 1; r <= 16; ++r) {
                const float v = load_factor(r, n, d);
                if (!(v > 0.0f))
                    load_fault(file, "LOAD_FACTOR", "the load factor ", v, r, "market", market_code[d - 1], n,
                               "the seat-miles of every year and market divide by it");
            }
}

// The fleet of 2021 and the capacities of 2021 to the last year.
void check_fleet_divisors(std::string_view file, int last) {
    const int h = 32;  // 2021
    for (int t = 1; t <= 3; ++t)
        for (int r = 1; r <= 16; ++r) {
            const bool pass_fleet = sum_vintages(stkpavint, r, t) > 0.0f;
            const bool cargo_fleet = sum_vintages(stkcavint, r, t) > 0.0f;
            if (pass_fleet && !(stkpa(r, h, t) > 0.0f))
                load_fault(file, "STKPA", "", stkpa(r, h, t), r, "type", typcode(t), h,
                           "STKPAVINT gives the type active aircraft in 2021, and the fleet efficiency of 2021 divides "
                           "by their total");
            if (stkpa(r, h, t) != 0.0f && any_share(shr_rpm, r, h, t) && !(asmac(r, h, t) > 0.0f))
                load_fault(file, "ASMAC", "the capacity ", asmac(r, h, t), r, "type", typcode(t), h,
                           "STKPA gives the type active aircraft and SHR_RPMD or SHR_RPMI a passenger share in 2021, "
                           "and the capacity calibration divides by it");
            const float freighters = stkca(r, h, t) + stkcp(r, h, t);
            if (freighters != 0.0f && any_share(shr_ftm, r, h, t) && !(ftmac(r, h, t) > 0.0f))
                load_fault(file, "FTMAC", "the capacity ", ftmac(r, h, t), r, "type", typcode(t), h,
                           "STKCA and STKCP give the type freighters and SHR_FTMD or SHR_FTMI a freight share in 2021, "
                           "and the capacity calibration divides by it");
            // From 2022 the aircraft needed divide by the year's capacity where
            // the type had active aircraft the year before or has demand now;
            // aircraft bought for a demand stay in the fleet.
            bool pass_dmd = false, cargo_dmd = false;
            for (int n = h + 1; n <= last; ++n) {
                pass_dmd = pass_dmd || any_share(shr_rpm, r, n, t);
                cargo_dmd = cargo_dmd || any_share(shr_ftm, r, n, t);
                if ((pass_fleet || pass_dmd) && !(asmac(r, n, t) > 0.0f))
                    load_fault(file, "ASMAC", "the capacity ", asmac(r, n, t), r, "type", typcode(t), n,
                               "the type has active aircraft in 2021 (STKPAVINT) or a passenger share (SHR_RPMD or "
                               "SHR_RPMI) in this or an earlier year from 2022, and the aircraft needed are the seat-miles demanded over it");
                if ((cargo_fleet || cargo_dmd) && !(ftmac(r, n, t) > 0.0f))
                    load_fault(file, "FTMAC", "the capacity ", ftmac(r, n, t), r, "type", typcode(t), n,
                               "the type has active freighters in 2021 (STKCAVINT) or a freight share (SHR_FTMD or "
                               "SHR_FTMI) in this or an earlier year from 2022, and the freighters needed are the ton-miles demanded over it");
            }
        }
}

}  // namespace

// Checks the shares, load factors, 2021 stocks and capacities of the years the
// run uses (1995 to the last model year).
void check_air_divisors(std::string_view file) {
    const int last = std::min(sysvar.lmyr, endyr) - 1989;
    check_shares(file, last);
    check_load_factors(file, last);
    if (last >= 32) check_fleet_divisors(file, last);
}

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
    check_air_divisors(name);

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
