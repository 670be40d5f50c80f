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
#include "transport/common/value_domain.h"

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

// One range of the worksheet: where it goes, what its three indexes are and
// the domain of its values (by element i, j, k of `to`, counting from 1). A
// one-cell range goes straight into its member (a 16-bit one through `i16`,
// so that a message can name the workbook's own value) and starts from 0.
struct Range {
    const char* name;
    V3 to;
    std::array<Key, 3> keys;
    Values values;
    std::int16_t* i16 = nullptr;
};

V3 cell(float& v) { return V3(&v, std::array<Dim, 3>{Dim(1), Dim(1), Dim(1)}); }

constexpr Key R = Key::region, N = Key::year, T = Key::type, D = Key::market, S = Key::service, A = Key::age,
              O = Key::one;
constexpr std::array<Key, 3> rnt{R, N, T}, rnd{R, N, D}, tnd{T, N, D}, rat{R, A, T}, rdo{R, D, O}, ooo{O, O, O};

// ---------------------------------------------------------------------------
// The domains of the air workbook's values. Capacities, the 2021 fleet and the
// fuel use per ton-mile must be positive where a fleet step divides by them:
// a type is taken to have demand in a year where its share of a market is
// above 0, and a fleet where the 2021 workbook gives it active aircraft by
// age; a zero where neither holds is not divided by and stays allowed.
// ---------------------------------------------------------------------------

constexpr Domain finite = Domain::finite, not_negative = Domain::not_negative, positive = Domain::positive,
                 fraction = Domain::fraction;
constexpr int y1995 = 1995, y2021 = 2021, hist = 32;  // hist: the index of 2021

int last_index() { return std::min(sysvar.lmyr, endyr) - 1989; }

bool any_share(const Array<float, 4>& shr, int r, int n, int t) { return shr(r, n, t, 1) > 0.0f || shr(r, n, t, 2) > 0.0f; }

float sum_vintages(const Array<float, 3>& v, int r, int t) {
    float s = 0.0f;
    for (int a = 1; a <= maxacage; ++a) s += v(r, a, t);
    return s;
}

// What the rules below ask of the loaded fleet and shares by region and type,
// found once at the start of a check (each rule is asked for every element):
// active aircraft in 2021, and the first year index from 2022 to the last
// one run with a share of a market (none: past every year).
struct Fleets {
    bool passenger[16][3], freighter[16][3];
    int first_rpm[16][3], first_ftm[16][3];
};
Fleets fleets;

void find_fleets() {
    const int last = last_index();
    auto first_share = [last](const Array<float, 4>& shr, int r, int t) {
        for (int m = hist + 1; m <= last; ++m)
            if (any_share(shr, r, m, t)) return m;
        return last + 1;
    };
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            fleets.passenger[r - 1][t - 1] = sum_vintages(stkpavint, r, t) > 0.0f;
            fleets.freighter[r - 1][t - 1] = sum_vintages(stkcavint, r, t) > 0.0f;
            fleets.first_rpm[r - 1][t - 1] = first_share(shr_rpm, r, t);
            fleets.first_ftm[r - 1][t - 1] = first_share(shr_ftm, r, t);
        }
}

// A passenger (freight) share in some year from 2022 to n (index).
bool passengers_until(int r, int t, int n) { return fleets.first_rpm[r - 1][t - 1] <= n; }
bool freight_until(int r, int t, int n) { return fleets.first_ftm[r - 1][t - 1] <= n; }
// Passenger aircraft of a type in a region: active in 2021, or a passenger share in a year run.
bool passenger_type(int r, int t) {
    return fleets.passenger[r - 1][t - 1] || any_share(shr_rpm, r, hist, t) || passengers_until(r, t, last_index());
}

// Index n of the year dimension of an (r, n, t) or (r, n, d) range read from 1995.
constexpr int year_index(int j) { return j + 5; }

Rule load_factors(int, int j, int) {
    return read_if(year_index(j) <= last_index(),
                   Rule{Domain::positive_fraction, "the seat-miles of every year and market divide by it"});
}

Rule passenger_stock(int r, int j, int t) {
    const int n = year_index(j);
    if (n > last_index()) return unread;
    if (n == hist && fleets.passenger[r - 1][t - 1])
        return Rule{positive, "STKPAVINT gives the type active aircraft in 2021, and the fleet efficiency of 2021 "
                              "divides by their total"};
    return Rule{not_negative};
}

Rule seat_mile_capacity(int r, int j, int t) {
    const int n = year_index(j), last = last_index();
    if (n > last) return unread;
    if (n == hist && stkpa(r, hist, t) != 0.0f && any_share(shr_rpm, r, hist, t))
        return Rule{positive, "STKPA gives the type active aircraft and SHR_RPMD or SHR_RPMI a passenger share in "
                              "2021, and the capacity calibration divides by it"};
    // From 2022 the aircraft needed divide by the year's capacity where the
    // type had active aircraft the year before or has demand now; aircraft
    // bought for a demand stay in the fleet.
    if (n > hist && (fleets.passenger[r - 1][t - 1] || passengers_until(r, t, n)))
        return Rule{positive, "the type has active aircraft in 2021 (STKPAVINT) or a passenger share (SHR_RPMD or "
                              "SHR_RPMI) in this or an earlier year from 2022, and the aircraft needed are the "
                              "seat-miles demanded over it"};
    return Rule{not_negative};
}

Rule freight_capacity(int r, int j, int t) {
    const int n = year_index(j), last = last_index();
    if (n > last) return unread;
    if (n == hist && stkca(r, hist, t) + stkcp(r, hist, t) != 0.0f && any_share(shr_ftm, r, hist, t))
        return Rule{positive, "STKCA and STKCP give the type freighters and SHR_FTMD or SHR_FTMI a freight share in "
                              "2021, and the capacity calibration divides by it"};
    if (n > hist && (fleets.freighter[r - 1][t - 1] || freight_until(r, t, n)))
        return Rule{positive, "the type has active freighters in 2021 (STKCAVINT) or a freight share (SHR_FTMD or "
                              "SHR_FTMI) in this or an earlier year from 2022, and the freighters needed are the "
                              "ton-miles demanded over it"};
    return Rule{not_negative};
}

// Fuel per seat-mile of the 2021 vintages: the seat-miles per gallon of every
// age of a type that flies passengers are 1 over it.
Rule vintage_fuel(int r, int, int t) {
    return passenger_type(r, t) ? Rule{positive, "the seat-miles per gallon of the 2021 vintages are 1 over it"}
                                : Rule{not_negative};
}
// Fuel per seat-mile of the history years, where the type has a passenger share.
Rule history_fuel_rate(int r, int j, int t) {
    const int n = year_index(j);
    if (n > hist || n > last_index()) return unread;  // later years are computed
    return any_share(shr_rpm, r, n, t) ? Rule{positive, "the passenger-miles per gallon of the year divide by it"}
                                       : Rule{not_negative};
}
// The 2021 to 2026 alignment of the fuel use, index 1 being 2020 (not read).
Rule alignment(int r, int j, int t) {
    const int y = 2019 + j;
    if (y < y2021 || y > sysvar.lmyr) return unread;
    return passenger_type(r, t) ? Rule{positive, "the passenger-miles per gallon of the year divide by it"}
                                : Rule{not_negative};
}
// The COVID reduction of the travel of 2022 on, index 1 being 2019; every year
// is written to the diagnostic file's check table.
Rule covid_reduction(int, int j, int) {
    const int y = 2018 + j;
    return y >= 2022 && y <= sysvar.lmyr ? Rule{fraction} : Rule{finite};
}

using trn::years;

constexpr const char* age_limit = "the fleet has the ages 1 to 48";

constexpr int range_count = 54;

// In workbook order; each value stands for itself in its workbook range and is
// not re-read between years.
std::array<Range, range_count> ranges() {
    auto& s = airscal;
    auto& i4 = tranairint4;
    return {{
        {"QAGTR_US", as3(qagtr_us.window({Dim(1, 1), Yread})), {O, N, O}, &years<1, y1995, y1995, not_negative, y2021>},
        {"LOAD_FACTOR", years(load_factor, Yread), rnd, &load_factors},
        {"SHR_FTMD", market(shr_ftm, 1, Yread), rnt, &years<1, y1995, y1995, fraction>},
        {"SHR_FTMI", market(shr_ftm, 2, Yread), rnt, &years<1, y1995, y1995, fraction>},
        {"SHR_RPMD", market(shr_rpm, 1, Yread), rnt, &years<1, y1995, y1995, fraction>},
        {"SHR_RPMI", market(shr_rpm, 2, Yread), rnt, &years<1, y1995, y1995, fraction>},
        {"RPMT_HIST", years(rpmt_hist, Yhist), rnd, &years<1, y1995, y1995, not_negative>},
        {"FTM_HIST", years(ftm, Yhist), rnd, &years<1, y1995, y1995, not_negative>},
        {"FTMAC", years(ftmac, Yread), rnt, &freight_capacity},
        {"ASMAC", years(asmac, Yread), rnt, &seat_mile_capacity},
        {"STKPA", years(stkpa, Yread), rnt, &passenger_stock},
        {"STKPP", years(stkpp, Yread), rnt, &years<1, y1995, y1995, not_negative>},
        {"STKCA", years(stkca, Yread), rnt, &years<1, y1995, y1995, not_negative>},
        {"STKCP", years(stkcp, Yread), rnt, &years<1, y1995, y1995, not_negative>},
        {"STKPAVINT", whole(stkpavint), rat, not_negative},
        {"STKCAVINT", whole(stkcavint), rat, not_negative},
        {"STKPPVINT", whole(stkppvint), rat, not_negative},
        {"STKCPVINT", whole(stkcpvint), rat, not_negative},
        {"SURVAC", whole(survac), {T, A, S}, fraction},
        {"STK_SUP_NEW", years(stk_sup_new, Yread), rnt, &years<1, y1995, y1995, not_negative, y2021>},
        {"MIN_PRK_SHR", as3(min_prk_shr.view()), {R, T, O}, fraction},
        {"YIELD", rows2(yield, Yread), {D, N, O}, &years<1, y1995, y1995, finite>},
        {"GPTMD_PASS_VINT", whole(gptmd_pass_vint), rat, &vintage_fuel},
        {"GPTMI_PASS_VINT", whole(gptmi_pass_vint), rat, &vintage_fuel},
        {"GPTMD_PASS", market(gptm, 1, Yread), rnt, &history_fuel_rate},
        {"GPTMI_PASS", market(gptm, 2, Yread), rnt, &history_fuel_rate},
        {"PCT_PASS_MTOW", rows2(pct_pass_mtow, Yread), {T, N, O}, &years<1, y1995, y1995, fraction>},
        {"PCT_BELLY_PLOAD", years(pct_belly_pload, Yread), tnd, &years<1, y1995, y1995, fraction>},
        {"PCT_BELLY_FRT", years(pct_belly_frt, Yread), tnd, &years<1, y1995, y1995, fraction>},
        {"AIR_MGMT_ADJ", years(air_mgmt_adj, Yread), rnd, &years<1, y1995, y1995, not_negative>},
        {"STK_ALIGN_MULT", years(stk_align_mult, Yalign), rnt, &alignment},
        {"intercept_rpm", as3(intercept_rpm.view()), rdo, finite},
        {"beta1_rpm", as3(beta1_rpm.view()), rdo, finite},
        {"COVIDMULT_REF", years(covidmult_ref, Ycovid), rnd, &covid_reduction},
        {"COVIDMULT_LOMAC", years(covidmult_lomac, Ycovid), rnd, Domain::unread},
        {"COVIDMULT_HIMAC", years(covidmult_himac, Ycovid), rnd, Domain::unread},
        {"intercept_ftm", as3(intercept_ftm.view()), rdo, finite},
        {"beta1_ftm", as3(beta1_ftm.view()), rdo, finite},
        {"PASS_WEIGHT", cell(s.pass_weight), ooo,
         Rule{positive, "the seat-miles per gallon and the belly freight divide by it"}},
        {"FUEL_BURN_RED", cell(s.fuel_burn_red), ooo, Domain::below_one},
        {"ALPHAYD", cell(s.alphayd), ooo, finite},
        {"RHOYD", cell(s.rhoyd), ooo, finite},
        {"BETAFUELD", cell(s.betafueld), ooo, finite},
        {"BETATIMED", cell(s.betatimed), ooo, finite},
        {"ALPHAYI", cell(s.alphayi), ooo, finite},
        {"RHOYI", cell(s.rhoyi), ooo, finite},
        {"BETAFUELI", cell(s.betafueli), ooo, finite},
        {"BETATIMEI", cell(s.betatimei), ooo, finite},
        // A limit above 48 switches its step off; below 1 (or an unparking
        // limit above 48) the age loops would leave the fleet arrays.
        {"MINAGE_PRK_F", {}, ooo, integer(1, 32767, age_limit), &i4.minage_prk_f},
        {"MINAGE_C_PPRK", {}, ooo, integer(1, 32767, age_limit), &i4.minage_c_pprk},
        {"MINAGE_C_PACT", {}, ooo, integer(1, 32767, age_limit), &i4.minage_c_pact},
        {"MINAGE_PRK_P", {}, ooo, integer(1, 32767, age_limit), &i4.minage_prk_p},
        {"MAXAGE_UNPRK_P", {}, ooo, integer(-32768, maxacage, age_limit), &i4.maxage_unprk_p},
        {"MAX_UNPRK_SHR", cell(s.max_unprk_shr), ooo, fraction},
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

// Every value a run reads against the domain of its range, named by the
// range and the region, type, market, service, age and year of its element.
void check_air_values(std::string_view file, const std::array<Range, range_count>& all) {
    static constexpr std::string_view market_code[2] = {"dom", "int"};
    static constexpr std::string_view service_code[2] = {"passenger", "freighter"};
    find_fleets();
    for (const Range& g : all) {
        auto rule = [&g](int i, int j, int k) { return g.values.of(i, j, k); };
        if (g.i16) {
            check_domains(file, ArrayView<std::int16_t, 3>(g.i16, std::array<Dim, 3>{Dim(1), Dim(1), Dim(1)}), rule,
                          [&g](int, int, int) { return std::string("range ") + g.name; });
            continue;
        }
        const V3& v = g.to;
        auto where = [&g, &v](int i, int j, int k) {
            // Region first, then type, market, service, age and year, as the
            // other messages of the air workbook name them.
            const int at[3] = {v.lo(0) + i - 1, v.lo(1) + j - 1, v.lo(2) + k - 1};
            std::string w = std::string("range ") + g.name;
            bool first = true;
            for (const Key key : {Key::region, Key::type, Key::market, Key::service, Key::age, Key::year})
                for (int d = 0; d < 3; ++d) {
                    if (g.keys[static_cast<std::size_t>(d)] != key) continue;
                    w += first ? " for " : ", ";
                    first = false;
                    const int e = at[d];
                    switch (key) {
                        case Key::region: w += "region " + std::string(regcode(e)); break;
                        case Key::type: w += "type " + std::string(typcode(e)); break;
                        case Key::market: w += "market " + std::string(market_code[e - 1]); break;
                        case Key::service: w += "service " + std::string(service_code[e - 1]); break;
                        case Key::age: w += "age " + std::to_string(e); break;
                        case Key::year: w += "year " + std::to_string(e + 1989); break;
                        case Key::one: break;
                    }
                }
            return w;
        };
        check_domains(file, v, rule, where);
    }
}

}  // namespace

void check_air_values(std::string_view file) { check_air_values(file, ranges()); }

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
