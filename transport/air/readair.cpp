// The air workbook: the 54 ranges of worksheet "trnair", the derived totals,
// the 2021 vintage efficiencies and the COVID check table.
#include <algorithm>
#include <array>
#include <cmath>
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

// The work tables of the reader.
Array<float, 3> gptmd_pass_vint{static_storage<gptmd_pass_vint, Dim(16), Dim(48), Dim(3)>};
Array<float, 3> gptmi_pass_vint{static_storage<gptmi_pass_vint, Dim(16), Dim(48), Dim(3)>};

// What an index of a loaded range stands for, so that a message can name it.
enum class Key : unsigned char { one, region, year, type, market, service, age };

// One range of the worksheet: where it goes and what its three indexes are.
// A one-cell range goes straight into its member (a 16-bit one through `i16`,
// so that a message can name the workbook's own value) and starts from 0.
struct Range {
    const char* name;
    V3 to;
    std::array<Key, 3> keys;
    std::int16_t* i16 = nullptr;
};

V3 cell(float& v) { return V3(&v, std::array<Dim, 3>{Dim(1), Dim(1), Dim(1)}); }

constexpr Key R = Key::region, N = Key::year, T = Key::type, D = Key::market, S = Key::service, A = Key::age,
              O = Key::one;
constexpr std::array<Key, 3> rnt{R, N, T}, rnd{R, N, D}, tnd{T, N, D}, rat{R, A, T}, rdo{R, D, O}, ooo{O, O, O};

constexpr int range_count = 54;

// In workbook order; each value stands for itself in its workbook range and is
// not re-read between years.
std::array<Range, range_count> ranges() {
    auto& s = airscal;
    auto& i4 = tranairint4;
    return {{
        {"QAGTR_US", as3(qagtr_us.window({Dim(1, 1), Yread})), {O, N, O}},
        {"LOAD_FACTOR", years(load_factor, Yread), rnd},
        {"SHR_FTMD", market(shr_ftm, 1, Yread), rnt},
        {"SHR_FTMI", market(shr_ftm, 2, Yread), rnt},
        {"SHR_RPMD", market(shr_rpm, 1, Yread), rnt},
        {"SHR_RPMI", market(shr_rpm, 2, Yread), rnt},
        {"RPMT_HIST", years(rpmt_hist, Yhist), rnd},
        {"FTM_HIST", years(ftm, Yhist), rnd},
        {"FTMAC", years(ftmac, Yread), rnt},
        {"ASMAC", years(asmac, Yread), rnt},
        {"STKPA", years(stkpa, Yread), rnt},
        {"STKPP", years(stkpp, Yread), rnt},
        {"STKCA", years(stkca, Yread), rnt},
        {"STKCP", years(stkcp, Yread), rnt},
        {"STKPAVINT", whole(stkpavint), rat},
        {"STKCAVINT", whole(stkcavint), rat},
        {"STKPPVINT", whole(stkppvint), rat},
        {"STKCPVINT", whole(stkcpvint), rat},
        {"SURVAC", whole(survac), {T, A, S}},
        {"STK_SUP_NEW", years(stk_sup_new, Yread), rnt},
        {"MIN_PRK_SHR", as3(min_prk_shr.view()), {R, T, O}},
        {"YIELD", rows2(yield, Yread), {D, N, O}},
        {"GPTMD_PASS_VINT", whole(gptmd_pass_vint), rat},
        {"GPTMI_PASS_VINT", whole(gptmi_pass_vint), rat},
        {"GPTMD_PASS", market(gptm, 1, Yread), rnt},
        {"GPTMI_PASS", market(gptm, 2, Yread), rnt},
        {"PCT_PASS_MTOW", rows2(pct_pass_mtow, Yread), {T, N, O}},
        {"PCT_BELLY_PLOAD", years(pct_belly_pload, Yread), tnd},
        {"PCT_BELLY_FRT", years(pct_belly_frt, Yread), tnd},
        {"AIR_MGMT_ADJ", years(air_mgmt_adj, Yread), rnd},
        {"STK_ALIGN_MULT", years(stk_align_mult, Yalign), rnt},
        {"intercept_rpm", as3(intercept_rpm.view()), rdo},
        {"beta1_rpm", as3(beta1_rpm.view()), rdo},
        {"COVIDMULT_REF", years(covidmult_ref, Ycovid), rnd},
        {"COVIDMULT_LOMAC", years(covidmult_lomac, Ycovid), rnd},
        {"COVIDMULT_HIMAC", years(covidmult_himac, Ycovid), rnd},
        {"intercept_ftm", as3(intercept_ftm.view()), rdo},
        {"beta1_ftm", as3(beta1_ftm.view()), rdo},
        {"PASS_WEIGHT", cell(s.pass_weight), ooo},
        {"FUEL_BURN_RED", cell(s.fuel_burn_red), ooo},
        {"ALPHAYD", cell(s.alphayd), ooo},
        {"RHOYD", cell(s.rhoyd), ooo},
        {"BETAFUELD", cell(s.betafueld), ooo},
        {"BETATIMED", cell(s.betatimed), ooo},
        {"ALPHAYI", cell(s.alphayi), ooo},
        {"RHOYI", cell(s.rhoyi), ooo},
        {"BETAFUELI", cell(s.betafueli), ooo},
        {"BETATIMEI", cell(s.betatimei), ooo},
        {"MINAGE_PRK_F", {}, ooo, &i4.minage_prk_f},
        {"MINAGE_C_PPRK", {}, ooo, &i4.minage_c_pprk},
        {"MINAGE_C_PACT", {}, ooo, &i4.minage_c_pact},
        {"MINAGE_PRK_P", {}, ooo, &i4.minage_prk_p},
        {"MAXAGE_UNPRK_P", {}, ooo, &i4.maxage_unprk_p},
        {"MAX_UNPRK_SHR", cell(s.max_unprk_shr), ooo},
    }};
}

// The COVID multipliers may be absent: without the reference ones the
// projection runs without a COVID adjustment, and nothing reads the low and
// high cases. Every other range is needed.
bool may_be_absent(std::string_view name) {
    return name == "COVIDMULT_REF" || name == "COVIDMULT_LOMAC" || name == "COVIDMULT_HIMAC";
}

void read_ranges(const std::array<Range, range_count>& all, WorkbookNeeds& needs) {
    for (const Range& g : all) {
        if (g.i16) {
            *g.i16 = 0;
            getrngi(g.name, ArrayView<std::int16_t, 3>(g.i16, std::array<Dim, 3>{Dim(1), Dim(1), Dim(1)}));
        } else {
            if (g.keys == ooo) g.to(1, 1, 1) = 0.0f;
            getrngr(g.name, g.to);
        }
        needs.range(g.name, may_be_absent(g.name));
    }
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

[[noreturn]] void load_fault(std::string_view file, const char* range, const std::string& what, float v, int r,
                             std::string_view key, std::string_view code, int n, const std::string& why) {
    input_error(file, std::string("range ") + range + " holds " + what + shown_value(v) + " for region " +
                          std::string(regcode(r)) + ", " + std::string(key) + " " + std::string(code) + ", year " +
                          std::to_string(n + 1989) + ": " + why);
}

// Every loaded cell that is not a number or infinite, with the indexes the
// range has: the run would carry it into fleets, fuel and the report.
void check_air_values(std::string_view file, const std::array<Range, range_count>& all) {
    static constexpr std::string_view market_code[2] = {"dom", "int"};
    static constexpr std::string_view service_code[2] = {"passenger", "freighter"};
    for (const Range& g : all) {
        if (g.i16) {
            float w;
            if (workbook_value_of(g.i16, w) && !std::isfinite(w))
                input_error(file, std::string("range ") + g.name + " holds " + shown_value(w) +
                                      (w != w ? ": it is not a number" : ": it is infinite"));
            continue;
        }
        const V3& v = g.to;
        for (int k = v.lo(2); k <= v.hi(2); ++k)
            for (int j = v.lo(1); j <= v.hi(1); ++j)
                for (int i = v.lo(0); i <= v.hi(0); ++i) {
                    const float x = v(i, j, k);
                    if (std::isfinite(x)) continue;
                    // Region first, then type, market, service, age and year,
                    // as the other messages of the air workbook name them.
                    const int at[3] = {i, j, k};
                    std::string where;
                    for (const Key key : {Key::region, Key::type, Key::market, Key::service, Key::age, Key::year})
                        for (int d = 0; d < 3; ++d) {
                            if (g.keys[static_cast<std::size_t>(d)] != key) continue;
                            where += where.empty() ? " for " : ", ";
                            const int e = at[d];
                            switch (key) {
                                case Key::region: where += "region " + std::string(regcode(e)); break;
                                case Key::type: where += "type " + std::string(typcode(e)); break;
                                case Key::market: where += "market " + std::string(market_code[e - 1]); break;
                                case Key::service: where += "service " + std::string(service_code[e - 1]); break;
                                case Key::age: where += "age " + std::to_string(e); break;
                                case Key::year: where += "year " + std::to_string(e + 1989); break;
                                case Key::one: break;
                            }
                        }
                    input_error(file, std::string("range ") + g.name + " holds " + shown_value(x) + where +
                                          (x != x ? ": it is not a number" : ": it is infinite"));
                }
    }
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
                                   v != v ? "it is not a number" : "a share of a market cannot be negative");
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
    WorkbookNeeds needs(name);
    needs.sheet("trnair", readrngxml(unit, "trnair"));
    const auto all = ranges();
    read_ranges(all, needs);
    unit.close();
    needs.stop();
    check_air_values(name, all);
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
