// The yearly air energy step: history jet fuel; from 2021 the aircraft fleet
// (built in 2021, then aged and balanced against the demand each year), its
// efficiency and its jet fuel.
#include <vector>

#include "system/numeric.h"
#include "transport/air/airmodel.h"
#include "transport/common/lines.h"

namespace quor::trn::air {

namespace {

// Adds in single precision from age 1 upwards. Float sums depend on their order, and the balancing
// steps compare these sums with a floor and with 0, so another order could change a decision as
// well as a last digit.
float sum_ages(const ArrayView<float, 1>& ages) {
    float s = 0.0f;
    for (int a = 1; a <= maxacage; ++a) s += ages(a);
    return s;
}

// The ages of a fleet table (r, t, a, n) in one region, type and year.
ArrayView<float, 1> ages(const Array<float, 4>& f, int r, int t, int n) { return line<2>(f, r, t, 1, n); }

float sum_ages(const Array<float, 4>& f, int r, int t, int n) { return sum_ages(ages(f, r, t, n)); }

// Seat-mile total of a type over all regions and markets.
float seat_miles(int t, int n) {
    // asm_ has the market before the type, while the demand and efficiency tables here are indexed
    // (r, t, d, n).
    float s = 0.0f;
    for (int d = 1; d <= 2; ++d)
        for (int r = 1; r <= 16; ++r) s += asm_(r, d, t, n);
    return s;
}

// The type averages from the working sums, then the all-type averages.
void type_averages(int n) {
    // Element 0 is unused so that the type numbers 1 to 3 index directly.
    float S[4] = {};
    for (int t = 1; t <= 3; ++t) {
        S[t] = seat_miles(t, n);
        // Seat-miles over gallons give seat-miles per gallon: 100 seat-miles on 5 gallons are 20.
        // The lower bound of 1 on the divisor makes a type without seat-miles come out as 0 and
        // not as 0 / 0.
        asmpg_stk_typ(t, n) = S[t] / fmax_nan(1.0f, airwork.sum_asmpg_stk_typ[t]);
        asmpg_new_typ(t, n) = S[t] / fmax_nan(1.0f, airwork.sum_asmpg_new_typ[t]);
    }
    const float A = S[1] + S[2] + S[3];
    // An average over types has to weigh by fuel, so each type's seat-miles are turned back into
    // gallons and the total is divided by their sum. Index 1 is for new aircraft, index 2 for the
    // whole stock. The brackets fix the order of the float additions and with it the last digits.
    asmpgt(1, n) = A / (S[rj] / fmax_nan(1.0f, asmpg_new_typ(rj, n)) +
                        (S[wb] / fmax_nan(1.0f, asmpg_new_typ(wb, n)) + S[nb] / fmax_nan(1.0f, asmpg_new_typ(nb, n))));
    asmpgt(2, n) = A / (S[rj] / fmax_nan(1.0f, asmpg_stk_typ(rj, n)) +
                        (S[wb] / fmax_nan(1.0f, asmpg_stk_typ(wb, n)) + S[nb] / fmax_nan(1.0f, asmpg_stk_typ(nb, n))));
}

// Has to run before each new round of additions, because history_fuel and fleet_efficiency only
// add to the type sums and in 2021 both of them run.
void clear_type_sums() {
    airwork.sum_asmpg_stk_typ = {};
    airwork.sum_asmpg_new_typ = {};
    airwork.sum_asmpg_stk_age.view().fill(0.0f);
}

// Jet fuel of one cell: passengers (with belly freight) and freighters.
void add_cell_fuel(int r, int t, int d, int n) {
    // Adds to the cell over the types, so qjetr_di must be zero for the year before the first
    // type. Passenger fuel is demand over passenger-miles per gallon, while freighter fuel is
    // ton-miles times gallons per ton-mile.
    qjetr_di(r, d, 1, n) += cfjfk * ((air_mgmt_adj(r, n, d) * passac_rpm_dmd(r, t, d, n) / rpmpg(r, t, d, n)) / 42.0f);
    qjetr_di(r, d, 2, n) += cfjfk * (gptm(r, n, t, d) * cargoac_ftm_dmd(r, t, d, n) / 42.0f);
}

// Sets the total anew from the four service and market cells, so those must be complete for the
// region when it is called.
void region_total(int r, int n) {
    float q = 0.0f;
    for (int s = 1; s <= 2; ++s)
        for (int d = 1; d <= 2; ++d) q += qjetr_di(r, d, s, n);
    qjetr_nus(r, n) = q;
}

// ---------------------------------------------------------------------------
// Fleet lines
// ---------------------------------------------------------------------------

void fleet_line(const Format& f, int a, float v, int t, int r) {
    // The items follow the order of the formats that use this helper: year, number of aircraft,
    // age, type, region. The purchase line has no age and is therefore written without it.
    air_fmt(f, {std::int64_t{tranairint2.yrs}, v, std::int64_t{a}, typcode(t), regcode(r)});
}

// Brings the yearly totals in line with the age tables. It has to follow each balancing step,
// since the freighter step also takes aircraft out of the passenger tables. stkpa and its kin are
// indexed (r, n, t), the totals (r, t, n).
void fleet_totals(int r, int t, int n) {
    stkpa(r, n, t) = sum_ages(stkpass_active, r, t, n);
    stkpp(r, n, t) = sum_ages(stkpass_parked, r, t, n);
    stkca(r, n, t) = sum_ages(stkcargo_active, r, t, n);
    stkcp(r, n, t) = sum_ages(stkcargo_parked, r, t, n);
    stkptot(r, t, n) = stkpp(r, n, t) + stkpa(r, n, t);
    stkctot(r, t, n) = stkcp(r, n, t) + stkca(r, n, t);
}

}  // namespace

// ---------------------------------------------------------------------------
// History fuel and its efficiency averages (1995..2021)
// ---------------------------------------------------------------------------

void history_fuel() {
    // The year index is the year minus 1989: 6 is 1995 and 32 is 2021.
    const int n = tranairint2.n;
    for (int r = 1; r <= 16; ++r) {
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) {
                const float a = asm_(r, d, t, n);
                // An empty cell is passed over before its efficiencies are used as divisors.
                if (a == 0.0f) continue;  // a value that is not a number counts as not zero
                add_cell_fuel(r, t, d, n);
                // Both sums collect gallons, seat-miles over seat-miles per gallon. With n = 6 for
                // 1995 the new aircraft are read as vintage 27, and with n = 32 for 2021 as
                // vintage 1.
                airwork.sum_asmpg_stk_typ[t] += a / asmpg_avg_age(r, t, d, n);
                // The new aircraft of year n are the vintage 33 - n years old in 2021.
                airwork.sum_asmpg_new_typ[t] += a / asmpg_vint(r, t, 33 - n, d, 32);
            }
        region_total(r, n);
    }
    type_averages(n);
}

// Prints totals kept from earlier years, so it can run only after history_fuel has filled them;
// taireff calls it in the first forecast year.
void history_table() {
    static const Format line("(i4, 16F11.4)");
    static std::vector<FmtItem> items;
    // One item for the year and 16 for the regions. The buffer is static and emptied for each
    // line, so its memory is kept between lines.
    items.reserve(17);
    air_line(ListLine() << "QJETR_NUS - History DLW years");
    // Indices 21 to 30 are the years 2010 to 2019.
    for (int i = 21; i <= 30; ++i) {
        items.clear();
        items.emplace_back(std::int64_t{i + 1989});
        for (int r = 1; r <= 16; ++r) items.emplace_back(qjetr_nus(r, i));
        air_text(line.render(items));
    }
}

// ---------------------------------------------------------------------------
// The fleet in 2021
// ---------------------------------------------------------------------------

void clear_fleet_slice() {
    // Clears only the age tables and the scrapping of year n. The totals stkpa and stkctot must
    // stay, because init_fleet_2021 reads the ones the load has set for 2021.
    const int n = tranairint2.n;
    for (const auto* f : {&stkcargo, &stkpass, &stkcargo_parked, &stkcargo_active, &stkpass_parked, &stkpass_active})
        zero_slice(*f, n);
    // age_service adds to these totals age by age and relies on their starting from 0.
    for (int k = 1; k <= 2; ++k)
        for (int t = 1; t <= 3; ++t)
            for (int r = 1; r <= 16; ++r) scrapped_total(r, t, k, n) = 0.0f;
}

// Builds the 2021 fleet by age from the workbook's vintages, then scales the capacity per aircraft
// from 2021 on so that this fleet just carries the 2021 demand. The years after 2021 keep the
// workbook's growth, only at another level.
void init_fleet_2021() {
    static const Format ftmac_msg("(\"  Adjusting projected \",a,\" FTMAC for region \",a,\" from \",F11.0,\" to \",F11.0)");
    static const Format asmac_msg("(\"  Adjusting projected \",a,\" ASMAC for region \",a,\" from \",F13.0,\" to \",F13.0)");
    static const Format ftmac_line("(\"FTMAC\",\", \",I5,\", \",I3,\", \",3(F12.1,\", \"))");
    static const Format asmac_line("(\"ASMAC\",\", \",I5,\", \",I3,\", \",3(F12.1,\", \"))");
    const int n = tranairint2.n;
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            for (int a = 1; a <= maxacage; ++a) {
                // The vintage tables are indexed (region, age, type), the fleet tables (region,
                // type, age, year), so the indices change places here.
                stkpass(r, t, a, n) = stkppvint(r, a, t) + stkpavint(r, a, t);
                stkcargo(r, t, a, n) = stkcpvint(r, a, t) + stkcavint(r, a, t);
                stkpass_parked(r, t, a, n) = stkppvint(r, a, t);
                stkcargo_parked(r, t, a, n) = stkcpvint(r, a, t);
                stkpass_active(r, t, a, n) = stkpavint(r, a, t);
                stkcargo_active(r, t, a, n) = stkcavint(r, a, t);
            }
            // Capacity per aircraft: the 2021 fleet carries the 2021 demand.
            airwork.ftmac_adj(r, t) = 0.0f;
            airwork.asmac_adj(r, t) = 0.0f;
            const float D = cargoac_ftm_dmd(r, t, 1, 32) + cargoac_ftm_dmd(r, t, 2, 32);
            // Freighter capacity is spread over active and parked aircraft together; the passenger
            // side below counts active ones only.
            const float F = stkctot(r, t, 32);
            if (F != 0.0f && D != 0.0f) {
                // Demand is in millions. A demand of 100 on 4 freighters needs 100 * 1000000 / 4 =
                // 25 million each; against a workbook capacity of 20 million the factor is 1.25.
                const float nw = D * 1000000.0f / F;
                air_fmt(ftmac_msg, {typcode(t), regcode(r), ftmac(r, 32, t), nw});
                // The factor has to be taken before the loop, which rescales the 2021 capacity it
                // is measured against. The message is written earlier for the same reason, as it
                // shows the old value.
                airwork.ftmac_adj(r, t) = nw / ftmac(r, 32, t);
                for (int y = 32; y <= 61; ++y) ftmac(r, y, t) = ftmac(r, y, t) * airwork.ftmac_adj(r, t);
            }
            // A type without seat-mile demand in 2021 keeps its workbook capacity:
            // one scaled to zero would leave every later need of its fleet
            // undefined. The load has checked the capacities that are scaled here.
            const float P = stkpa(r, 32, t);
            const float SM = asmdemd(r, t, 32);
            // Written as a negation so that a demand that is not a number also passes and shows up
            // in the capacity; P > 0 with SM = 0 leaves the capacity alone.
            if (P != 0.0f && !(SM <= 0.0f)) {
                const float nw = 1000000.0f * SM / P;
                air_fmt(asmac_msg, {typcode(t), regcode(r), asmac(r, 32, t), nw});
                airwork.asmac_adj(r, t) = nw / asmac(r, 32, t);
                for (int y = 32; y <= 61; ++y) asmac(r, y, t) = asmac(r, y, t) * airwork.asmac_adj(r, t);
            }
        }
    // Logs the capacities of all years from 1995 to 2050 after scaling; those before 2021 are
    // unchanged.
    for (int i = 6; i <= 61; ++i)
        for (int r = 1; r <= 16; ++r) {
            air_fmt(ftmac_line, {std::int64_t{i + 1989}, std::int64_t{r}, ftmac(r, i, 1), ftmac(r, i, 2), ftmac(r, i, 3)});
            air_fmt(asmac_line, {std::int64_t{i + 1989}, std::int64_t{r}, asmac(r, i, 1), asmac(r, i, 2), asmac(r, i, 3)});
        }
}

// ---------------------------------------------------------------------------
// Ageing, the parked floor and the freighters needed (2022 on)
// ---------------------------------------------------------------------------

namespace {

// One service ages by a year: active aircraft retire by the survival rate,
// parked aircraft move up an age, the open age 48 takes both 47 and 48.
void age_service(const Array<float, 4>& act, const Array<float, 4>& prk, const Array<float, 4>& all, int r, int t,
                 int s, int n) {
    // The views refer to the tables themselves: writing act_n(a) changes the fleet of year n. Last
    // year's slice is only read, so the ages can move up without overwriting one another.
    const auto sv_a = line<1>(survac, t, 1, s);
    const auto act_n = ages(act, r, t, n), act_p = ages(act, r, t, n - 1);
    const auto prk_n = ages(prk, r, t, n), prk_p = ages(prk, r, t, n - 1);
    const auto all_n = ages(all, r, t, n);
    // Runs over all ages, so the caller must have zeroed it for the year.
    float& total = scrapped_total(r, t, s, n);
    // Age 1 is not touched and stays 0 from clear_fleet_slice; only purchases in the balancing
    // steps fill it.
    for (int a = maxacage; a >= 2; --a) {
        const float sv = sv_a(a);
        float scrapped;
        if (a < maxacage) {
            // The survival rate is that of the age being reached, applied to the aircraft one year
            // younger. With a rate of 0.9 at age 20, 10 aircraft of age 19 become 9, and 1 is
            // scrapped. Parked aircraft are not scrapped.
            scrapped = (1.0f - sv) * act_p(a - 1);
            act_n(a) = act_p(a - 1) - scrapped;
            prk_n(a) = prk_p(a - 1);
        } else {
            // With a survival rate of 0.9, 10 aircraft at age 47 and 5 at age 48 lose 1 + 0.5, and
            // 13.5 stay at age 48.
            scrapped = (1.0f - sv) * act_p(47) + (1.0f - sv) * act_p(48);
            act_n(48) = act_p(48) + act_p(47) - scrapped;
            prk_n(48) = prk_p(48) + prk_p(47);
        }
        all_n(a) = prk_n(a) + act_n(a);
        total = total + scrapped;
    }
    airwork.scrapped = 0.0f;
}

}  // namespace

// Moves the fleet from year n - 1 to n and works out the freighters needed. It must run before
// both balancing steps, which depend on the aged tables, on the zeroed counters and on the parked
// floor set here.
void age_fleet() {
    static const Format need_line("(i4,a,i2,F8.1,F10.1)");
    static const Format no_fleet("(\"No \",a,\" freighters in \",a)");
    const int n = tranairint2.n;
    // The rest of the year's slice.
    zero_slice(stk_sup_tot, n);
    zero_slice(stk_sup, n);
    for (int t = 1; t <= 3; ++t)
        for (int r = 1; r <= 16; ++r) {
            stkpa(r, n, t) = stkpp(r, n, t) = 0.0f;
            stkptot(r, t, n) = 0.0f;
            stkca(r, n, t) = stkcp(r, n, t) = 0.0f;
            stkctot(r, t, n) = 0.0f;
            airwork.cargoac_needed(r, t) = 0.0f;
            airwork.passac_needed(r, t) = 0.0f;
        }
    airwork.scrapped = 0.0f;
    for (int k = 1; k <= 2; ++k)
        for (int t = 1; t <= 3; ++t)
            for (int r = 1; r <= 16; ++r) unparked(r, t, k, n) = converted(r, t, k, n) = parked(r, t, k, n) = 0.0f;

    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            age_service(stkcargo_active, stkcargo_parked, stkcargo, r, t, 2, n);
            age_service(stkpass_active, stkpass_parked, stkpass, r, t, 1, n);
            const auto sup = ages(stk_sup, r, t, n), pass = ages(stkpass, r, t, n), cargo = ages(stkcargo, r, t, n);
            // Parking, unparking and conversion move aircraft between tables but not between ages,
            // so these sums stay valid after the balancing. Age 1 follows in balance_passengers,
            // once purchases are known.
            for (int a = 2; a <= maxacage; ++a) sup(a) = pass(a) + cargo(a);
            const float fleet = sum_ages(stkpass_active, r, t, n) + sum_ages(stkpass_parked, r, t, n);
            // The floor is a share of the whole passenger fleet after ageing and before any
            // balancing: a share of 0.1 of 90 active and 10 parked aircraft keeps 10 parked. Both
            // balancing steps use this same value.
            airwork.min_park(r, t) = fmax_nan(0.0f, min_prk_shr(r, t) * fleet);
        }

    air_line(ListLine() << " ");
    air_line(ListLine() << "Aircraft supply v demand - year region iatyp CARGOAC_NEEDED STKPASS_CARGO");
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            const float D = cargoac_ftm_dmd(r, t, 1, n) + cargoac_ftm_dmd(r, t, 2, n);
            float& need = airwork.cargoac_needed(r, t);
            // The test looks at last year's active fleet, not this year's. With such a fleet the
            // division takes place even without demand, so the capacity must not be 0 then.
            if (sum_ages(stkcargo_active, r, t, n - 1) != 0.0f) {
                const float act = sum_ages(stkcargo_active, r, t, n);
                // Positive means freighters are short, negative that there are too many. A demand
                // of 100 million ton-miles at 20 million each needs 5 aircraft; with 4 active the
                // need is 1.
                need = D * 1000000.0f / ftmac(r, n, t) - act;
                air_fmt(need_line, {std::int64_t{tranairint2.yrs}, regcode(r), std::int64_t{t}, need, act});
            } else {
                air_fmt(no_fleet, {typcode(t), regcode(r)});
                // Without demand the need keeps the 0 set above, and a capacity of 0 is never
                // divided by.
                if (!(D <= 0.0f)) need = D * 1000000.0f / ftmac(r, n, t);
            }
        }
}

// ---------------------------------------------------------------------------
// Freighter balancing (2022 on)
// ---------------------------------------------------------------------------

void balance_freighters() {
    // Handles freighters before passengers on purpose of order: steps 2 and 3 take passenger
    // aircraft, and balance_passengers then works out its need from what is left. Each move keeps
    // an aircraft's age.
    static const Format park_line("(i4,\": Parked \",F5.1,i3,\"-year-old \",a,\" freighters in \",a)");
    static const Format unpark_line("(i4,\": Unparked \",F5.1,i3,\"-year-old \",a,\" freighters in \",a)");
    static const Format conv_parked("(i4,\": Converted \",F5.1,i3,\"-year-old \",a,\" parked passenger aircraft in \",a)");
    static const Format conv_active("(i4,\": Converted \",F5.1,i3,\"-year-old \",a,\" active passenger aircraft in \",a)");
    static const Format purchase("(i4,\": Purchased \",F5.1,\" \",a,\" freighters in \",a)");
    const int n = tranairint2.n;
    const auto& i4 = tranairint4;
    air_line(ListLine() << " ");
    air_line(ListLine() << "Fill cargo capacity need [CARGOAC_NEEDED]");
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            const auto ca = ages(stkcargo_active, r, t, n), cp = ages(stkcargo_parked, r, t, n);
            const auto pa = ages(stkpass_active, r, t, n), pp = ages(stkpass_parked, r, t, n);
            // A reference: the steps below count the stored need down as they meet it.
            float& N = airwork.cargoac_needed(r, t);
            // A need that is not a number takes the shortage steps, where it
            // reaches the freighters bought, rather than parking the fleet.
            if (N <= 0.0f) {
                // Surplus: park active freighters, oldest first.
                float S = N < 0.0f ? -N : N;
                // The load keeps the minimum age at 1 or more, so a stays a valid age; above 48
                // the loop does not run. With a surplus of 5, 3 aircraft at age 30 and 4 at age
                // 25, it parks the 3 and then 2 of the 4. A surplus in younger aircraft stays
                // active.
                for (int a = maxacage; a >= i4.minage_prk_f; --a) {
                    const float v = ca(a);
                    if (v == 0.0f) continue;
                    if (v >= S) {
                        cp(a) += S;
                        ca(a) -= S;
                        parked(r, t, 2, n) += S;
                        fleet_line(park_line, a, S, t, r);
                        N = 0.0f;
                        break;
                    }
                    cp(a) += v;
                    parked(r, t, 2, n) += v;
                    fleet_line(park_line, a, v, t, r);
                    ca(a) = 0.0f;
                    S -= v;
                    N += v;
                }
            } else {
                // The lambda lets a met need leave all remaining steps at once, the purchase
                // included, while the totals after it are still updated.
                [&] {
                    // 1. Unpark freighters, youngest first.
                    for (int a = 1; a <= maxacage; ++a) {
                        const float v = cp(a);
                        if (v == 0.0f) continue;
                        // When this age has enough, only the part needed moves: with 4 parked and
                        // a need of 3, one stays parked.
                        if (v >= N) {
                            ca(a) += N;
                            cp(a) -= N;
                            unparked(r, t, 2, n) += N;
                            fleet_line(unpark_line, a, N, t, r);
                            N = 0.0f;
                            return;
                        }
                        ca(a) += v;
                        N -= v;
                        unparked(r, t, 2, n) += v;
                        fleet_line(unpark_line, a, v, t, r);
                        cp(a) = 0.0f;
                    }
                    // 2. Convert parked passenger aircraft, oldest first, never below the parked floor.
                    const float floor = airwork.min_park(r, t);
                    if (sum_ages(pp) - floor > 0.0f) {
                        // With 10 parked, a floor of 6, a need of 5 and 8 aircraft at the oldest
                        // age, only 10 - 6 = 4 are converted. The parked stock is then at its
                        // floor, the loop ends and the last one comes from step 3.
                        for (int a = maxacage; a >= i4.minage_c_pprk; --a) {
                            const float v = pp(a);
                            if (v == 0.0f) continue;
                            const float A = fmax_nan(0.0f, sum_ages(pp) - floor);
                            const bool big = v >= N;
                            float& unpark = airwork.unpark;
                            unpark = big ? fmin_nan(A, N) : fmin_nan(v, A);
                            pp(a) -= unpark;
                            ca(a) += unpark;
                            // The third index of converted tells where the aircraft came from, 1
                            // parked and 2 active; in parked and unparked it is the service, 1
                            // passenger and 2 freighter.
                            converted(r, t, 1, n) += unpark;
                            N -= unpark;
                            fleet_line(conv_parked, a, unpark, t, r);
                            // Only an age with enough aircraft can bring the need to 0. The floor
                            // may have cut the number taken, so N itself is tested as well.
                            if (big && N == 0.0f) return;
                            if (sum_ages(pp) <= floor) break;
                        }
                    }
                    // 3. Convert active passenger aircraft, oldest first; no floor.
                    for (int a = maxacage; a >= i4.minage_c_pact; --a) {
                        const float v = pa(a);
                        if (v == 0.0f) continue;
                        if (v >= N) {
                            ca(a) += N;
                            pa(a) -= N;
                            converted(r, t, 2, n) += N;
                            fleet_line(conv_active, a, N, t, r);
                            N = 0.0f;
                            return;
                        }
                        ca(a) += v;
                        N -= v;
                        converted(r, t, 2, n) += v;
                        fleet_line(conv_active, a, v, t, r);
                        pa(a) = 0.0f;
                    }
                    // 4. Buy the rest new.
                    ca(1) += N;
                    air_fmt(purchase, {std::int64_t{tranairint2.yrs}, N, typcode(t), regcode(r)});
                }();
            }
            fleet_totals(r, t, n);
            stk_sup_tot(r, t, n) = stkctot(r, t, n) + stkptot(r, t, n);
        }
}

// ---------------------------------------------------------------------------
// Passenger fleet balancing (2022 on)
// ---------------------------------------------------------------------------

void balance_passengers() {
    // Works out the need of all regions and types from the active fleet left by
    // balance_freighters, logs it, and then balances each fleet by parking, or by unparking under
    // a yearly cap and buying the rest.
    static const Format need_line("(i4,i3,i2,F8.1,F10.1)");
    static const Format no_fleet("(\"No \",a,\" passenger AC in \",a)");
    static const Format no_fleet_values("(3F10.2)");
    static const Format sales("(i4, \": Sales of \",a,\" in \",a,\":\",3F10.2)");
    const int n = tranairint2.n;
    const int yrs = tranairint2.yrs;
    const auto& i4 = tranairint4;

    air_line(ListLine() << " ");
    air_line(ListLine() << "Aircraft supply v demand - year region iatyp PASSAC_NEEDED STKPASS_ACTIVE");
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            const float A = sum_ages(stkpass_active, r, t, n);
            const float D = asmdemd(r, t, n);
            float& need = airwork.passac_needed(r, t);
            // As for the freighters, last year's active fleet decides whether the capacity is
            // divided by regardless of demand.
            if (sum_ages(stkpass_active, r, t, n - 1) != 0.0f) {
                need = 1000000.0f * D / asmac(r, n, t) - A;
                air_fmt(need_line, {std::int64_t{yrs}, std::int64_t{r}, std::int64_t{t}, need, A});
            } else {
                air_fmt(no_fleet, {typcode(t), regcode(r)});
                air_fmt(no_fleet_values, {A, D, asmac(r, n, t)});
                if (!(D <= 0.0f)) need = 1000000.0f * D / asmac(r, n, t);
            }
        }

    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            const auto ca = ages(stkcargo_active, r, t, n);
            const auto pa = ages(stkpass_active, r, t, n), pp = ages(stkpass_parked, r, t, n);
            float& N = airwork.passac_needed(r, t);
            // As for the freighters: a need that is not a number is bought.
            if (N <= 0.0f) {
                // Surplus: park active passenger aircraft, oldest first.
                float S = N < 0.0f ? -N : N;
                // Parks like the freighter step but with its own minimum age and without a log
                // line for each move. What is left after the youngest allowed age stays active.
                for (int a = maxacage; a >= i4.minage_prk_p; --a) {
                    const float v = pa(a);
                    if (v == 0.0f) continue;
                    if (v >= S) {
                        pp(a) += S;
                        pa(a) -= S;
                        parked(r, t, 1, n) += S;
                        N = 0.0f;
                        break;
                    }
                    pp(a) += v;
                    parked(r, t, 1, n) += v;
                    pa(a) = 0.0f;
                    S -= v;
                    N += v;
                }
            } else {
                const float floor = airwork.min_park(r, t);
                const float P = sum_ages(pp);
                float& max_unpark = airwork.max_unpark;
                // The share of the parked stock is the general cap; 2022 to 2024 replace it with a
                // part of the stock above the floor. With 100 parked and a floor of 20, the cap is
                // 0.9 * 80 = 72 in 2023 and 0.6 * 80 = 48 in 2024.
                max_unpark = P * airscal.max_unprk_shr;
                if (yrs == 2022 || yrs == 2023) max_unpark = 0.9f * (P - floor);
                if (yrs == 2024) max_unpark = 0.6f * (P - floor);
                bool met = false;
                if (P - floor > 0.0f) {
                    for (int a = 1; a <= i4.maxage_unprk_p; ++a) {
                        const float v = pp(a);
                        if (v == 0.0f) continue;
                        const float F = fmax_nan(0.0f, sum_ages(pp) - floor);
                        float& unpark = airwork.unpark;
                        // Takes the least of what this age has, what is needed, what the cap
                        // leaves and what lies above the floor. With 10 parked at this age, a need
                        // of 6, a cap of 4 and ample room above the floor, 4 are unparked and the
                        // other 2 are bought.
                        unpark = fmin_nan(v, N, max_unpark, F);
                        pa(a) += unpark;
                        pp(a) -= unpark;
                        unparked(r, t, 1, n) += unpark;
                        N -= unpark;
                        max_unpark -= unpark;
                        if (N == 0.0f) {
                            met = true;
                            break;
                        }
                        if (max_unpark == 0.0f) break;
                    }
                }
                // Covers each way the need can stay open: no stock above the floor, the cap used
                // up, or no parked aircraft young enough.
                if (!met) pa(1) += N;
            }

            // Repeats the totals of balance_freighters because the passenger tables have changed
            // since.
            fleet_totals(r, t, n);
            // The purchases of both services, ca(1) having been set by balance_freighters. This
            // supplies the one age that age_fleet left out of stk_sup.
            stk_sup(r, t, 1, n) = ca(1) + pa(1);
            air_fmt(sales, {std::int64_t{yrs}, regcode(r), typcode(t), pa(1), ca(1), stk_sup(r, t, 1, n)});
            stk_sup_tot(r, t, n) = stkctot(r, t, n) + stkptot(r, t, n);

            float& avgage = stk_avgage_pa(r, t, n);
            // Average weighted by aircraft: 10 at age 3 and 10 at age 5 give (30 + 50) / 20 = 4.
            // Without active aircraft it stays 0.
            avgage = 0.0f;
            const float act = sum_ages(pa);
            if (!(act <= 0.0f)) {
                for (int a = 1; a <= maxacage; ++a) avgage += static_cast<float>(a) * pa(a);
                avgage = avgage / act;
            }
        }
}

// ---------------------------------------------------------------------------
// Fleet efficiency and fuel (2021 on)
// ---------------------------------------------------------------------------

void fleet_efficiency() {
    // Turns the active fleet and its vintages into seat-miles per gallon, then into gallons per
    // ton-mile and passenger-miles per gallon for fleet_fuel. It needs the year's final fleet, and
    // year n - 1 must have been done before, as the vintages carry over from it.
    const int n = tranairint2.n;
    const bool projection = tranairint2.yrs >= airyears.first_fcst_yr;
    const bool align = tranairint2.yrs > 2019 && tranairint2.yrs <= 2026;
    const float pw = airscal.pass_weight;
    // In 2021 history_fuel has already added to the sums in the same year.
    clear_type_sums();
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) {
                if (projection)
                    asmpg_vint(r, t, 1, d, n) = 1.0f / ((1.0f / asmpg_vint(r, t, 1, d, n - 1)) * (1.0f - airscal.fuel_burn_red));
                const auto pa = ages(stkpass_active, r, t, n);
                const auto vint = line<2>(asmpg_vint, r, t, 1, d, n);
                float& sum = airwork.sum_asmpg_stk_age(r, t, d);
                sum = pa(1) / vint(1);
                float active = pa(1);
                if (projection) {
                    const auto vint_p = line<2>(asmpg_vint, r, t, 1, d, n - 1);
                    for (int a = 2; a <= maxacage; ++a) {
                        // A vintage keeps its efficiency as it ages, apart from a gain of 1
                        // percent on reaching 10, 20, 30 and 40: 20 at age 9 becomes 20.2 at age
                        // 10. In 2021 the loaded vintages are used as they are.
                        vint(a) = vint_p(a - 1);
                        if (a == 10 || a == 20 || a == 30 || a == 40) vint(a) *= 1.01f;
                    }
                }
                // Fuel per seat-mile is what averages over aircraft, hence the sum of reciprocals:
                // 10 aircraft at 20 and 10 at 40 give 20 / (0.5 + 0.25), about 26.7, and not 30.
                for (int a = 2; a <= maxacage; ++a) {
                    sum += pa(a) / vint(a);
                    active += pa(a);
                }
                // Without active aircraft there is no fleet average: the cell
                // flies at the efficiency of the year's new aircraft.
                asmpg_avg_age(r, t, d, n) = active == 0.0f ? asmpg_vint(r, t, 1, d, n) : stkpa(r, n, t) / sum;
                // With 200 pounds and 20 seat-miles per gallon this is 1 / (200 * 20 / 2000) = 0.5
                // gallons per ton-mile.
                gptm(r, n, t, d) = 1.0f / (pw * asmpg_avg_age(r, t, d, n) / 2000.0f);
                // The alignment acts on gptm and through it on rpmpg, while asmpg_avg_age and the
                // type averages remain without it. As this function first runs for 2021, it
                // applies from 2021 to 2026.
                if (align) gptm(r, n, t, d) = gptm(r, n, t, d) * stk_align_mult(r, n, t);
                // Back to gallons per seat-mile, now with the alignment: 200 * 0.5 / 2000 = 0.05.
                const float g = pw * gptm(r, n, t, d) / 2000.0f;
                const float m = pct_pass_mtow(t, n);
                const float L = load_factor(r, n, d);
                const float dmd = passac_rpm_dmd(r, t, d, n);
                // Demand divides the belly freight, so a cell without demand uses the form without
                // freight; both agree when belly_rpm_eq is 0. For g = 0.05, m = 0.5 and L = 0.8
                // the fuel is 0.05 * 0.9 / 0.8 = 0.05625 gallons per passenger-mile, about 17.8
                // miles per gallon.
                if (!(dmd <= 0.0f))
                    rpmpg(r, t, d, n) =
                        1.0f / ((g * (1.0f - m * (1.0f - L))) / (1.0f - (1.0f - belly_rpm_eq(r, t, d, n) / dmd) * (1.0f - L)));
                else
                    rpmpg(r, t, d, n) = 1.0f / ((g * (1.0f - m * (1.0f - L))) / L);
            }
    // Type averages of the fleet year, then over all types.
    for (int t = 1; t <= 3; ++t)
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r) {
                // Needs the averages of all cells from the loop above. Vintage 1 of year n stands
                // for the new aircraft here, while history_fuel looks them up in the 2021
                // vintages.
                airwork.sum_asmpg_stk_typ[t] += asm_(r, d, t, n) / asmpg_avg_age(r, t, d, n);
                airwork.sum_asmpg_new_typ[t] += asm_(r, d, t, n) / asmpg_vint(r, t, 1, d, n);
            }
    type_averages(n);
}

void fleet_fuel() {
    const int n = tranairint2.n;
    // add_cell_fuel only adds, and in 2021 history_fuel has already filled these cells, so without
    // this the year would count twice.
    for (int s = 1; s <= 2; ++s)
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r) qjetr_di(r, d, s, n) = 0.0f;
    for (int r = 1; r <= 16; ++r) {
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) add_cell_fuel(r, t, d, n);
        // For 2021 the cells are rebuilt from the fleet, while the regional total remains the one
        // history_fuel has set.
        if (tranairint2.yrs >= airyears.first_fcst_yr) region_total(r, n);
    }
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void taireff() {
    // Yearly entry point. The steps take the year from tranairint2 and carry state from one year
    // to the next in the tables, so the years must be run in ascending order.
    const int n = tranairint2.n;
    const int yrs = tranairint2.yrs;
    for (int r = 1; r <= 16; ++r) qjetr_nus(r, n) = 0.0f;
    for (int s = 1; s <= 2; ++s)
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r) qjetr_di(r, d, s, n) = 0.0f;
    clear_type_sums();

    // The last history year passes through both parts: its fuel from history first, then the
    // building of the fleet, which later years age.
    if (yrs <= airyears.last_hist_yr) history_fuel();
    if (yrs == airyears.first_fcst_yr) history_table();
    // Before the last history year there is no fleet by age, and the history fuel is the whole
    // result.
    if (yrs < airyears.last_hist_yr) return;

    clear_fleet_slice();
    if (yrs == airyears.last_hist_yr) {
        init_fleet_2021();
    } else {
        // The order is fixed: ageing sets the freighter need and the parked floor, the freighters
        // then draw on passenger aircraft, and the passenger step makes up for what they took.
        age_fleet();
        balance_freighters();
        balance_passengers();
    }
    // Fuel comes last because it divides by the rpmpg and multiplies by the gptm that the
    // efficiency step sets.
    fleet_efficiency();
    fleet_fuel();
}

}  // namespace quor::trn::air
