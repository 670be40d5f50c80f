// The report's series. Each table is built once, at its first use; a record
// then costs one row lookup, one value and one formatted write.
#include "transport/report/report_series.h"

#include <array>
#include <cstdint>

#include "system/blocks.h"
#include "transport/common/cfacs.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/marinevars.h"
#include "transport/common/passvars.h"
#include "transport/common/winputs.h"
#include "transport/freight/freightblocks.h"
#include "transport/report/report_internal.h"

namespace quor::trn {

namespace {

// Turns the transport model's result arrays into report rows. A row pairs a title and a number
// format with a small value function and two selectors, a and b, which say which fuel, mode, size
// class or technology to read. The table functions build lists of such rows and hand out
// references to them, and write_series walks one list for a region and year, calling each row's
// function as it writes. The tables hold no results, so one table serves any number of regions and
// years, and the arrays must be filled before writing, not before the table is built. Row order in
// a table is the order of the records.
constexpr RptFmt M = RptFmt::main;
constexpr RptFmt F83 = RptFmt::f83;
constexpr RptFmt F82 = RptFmt::f82;
constexpr RptFmt F81 = RptFmt::f81;

// Two-letter fuel codes of the fuel index.
constexpr std::array<std::string_view, 10> fuel2{"MG", "DS", "JF", "RS", "LG", "CL", "EL", "NG", "RN", "HY"};

// Returns an owning string because the pieces are often views of temporaries that end with the
// calling statement. The third piece may be left out, which appends nothing.
std::string cat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s(a);
    s += b;
    s += c;
    return s;
}

// "prefix" + fuel code + "suffix" for f = 1..10, value fn(r, y, f, b).
void add_fuels(SeriesTable& t, std::string_view prefix, std::string_view suffix, RptFmt fmt, SeriesValue fn, int b) {
    // f counts from 1, as the model arrays do, while fuel2 counts from 0, hence f - 1: f = 8 takes
    // "NG" and stores 8 as selector a. Entry 11, which the tables use for the sum over fuels, is
    // outside this loop, so callers add that row themselves.
    for (int f = 1; f <= 10; ++f) t.push_back({cat(prefix, fuel2[f - 1], suffix), fmt, fn, f, b});
}

// --- values -------------------------------------------------------------------

float v_pkt(int r, int y, int m, int) { return pkt_byserv(m, r, y); }
// The value functions share one signature, (r, y, a, b), so that a row can hold a pointer to any
// of them. An unnamed parameter is there only to fit that signature and its selector is ignored.
float v_vkt(int r, int y, int m, int) { return vkt(m, r, y); }
// Subscript order differs between arrays: the mode comes last here but first in vkt and
// pkt_byserv. The subscripts are all plain ints, so a swapped pair would still compile and read
// the wrong cell.
float v_lf(int r, int y, int m, int) { return lf_pass(r, y, m); }
float v_vstockpercap(int r, int y, int, int) { return vstockpercap(r, y, 1); }
float v_vstock(int r, int y, int, int) { return vstock(r, y, 1); }
float v_vstock_b(int r, int y, int, int) { return vstock_b(r, y, 1); }
float v_vsales_b(int r, int y, int, int) { return vsales_b(r, y, 1); }
// Adds up the 25 entries of the third subscript, since the report shows one figure per region and
// year.
float v_usedimports(int r, int y, int, int) {
    float s = 0.0f;
    for (int a = 1; a <= 25; ++a) s = s + ldv_usedimports(r, y, a, 1);
    return s;
}
// Sums vehicle travel over the eight light-duty technologies. It is the stock-based counterpart of
// v_vkt with mode 1, and the two appear as separate rows of the passenger table.
float v_vkt_ldv_sum(int r, int y, int, int) {
    float s = 0.0f;
    for (int t = 1; t <= 8; ++t) s = s + vkt_ldv(r, y, 1, t);
    return s;
}
// Entry 11 is the mode's use of all fuels together. The mode's travel has to be nonzero: the
// quotient goes to the writer unchecked, so zero travel would print as an infinity or a NaN.
float v_energy_per_pkt(int r, int y, int m, int) { return passcons(r, y, 11, m) / pkt_byserv(m, r, y); }
float v_unmet(int r, int y, int, int) { return unmet(r, y, 3); }
float v_unmetpct(int r, int y, int, int) { return unmetpct(r, y, 3); }
float v_ldv_avgage(int r, int y, int, int) { return ldv_avgage(r, y, 1); }
float v_passcons(int r, int y, int f, int m) { return passcons(r, y, f, m); }
float v_eff_standard(int r, int y, int, int) { return eff_standard(r, y); }
float v_mpgavg(int r, int y, int, int) { return mpgavg(r, y); }
// Here t is a technology number from 1 to 8, not a fuel number. The two scales agree for 1 and 2
// only: natural gas is technology 3 but fuel 8, electricity technology 6 but fuel 7.
float v_mpgfinal(int r, int y, int t, int) { return mpgfinal(r, y, 1, t); }
float v_xeffavg(int r, int y, int t, int) { return xeffavg(r, y, 1, t); }
float v_opr2(int r, int y, int k, int) { return opr2(k, r, y); }
float v_sales_fuelshr(int r, int y, int t, int) { return sales_fuelshr(r, y, 1, t); }

float v_truck_tonmiles(int r, int y, int, int) { return truck_tonmiles(r, y); }
float v_fmode(int r, int y, int m, int) { return fmode_tonmiles(r, y, m); }
float v_ftot(int r, int y, int, int) { return ftot_tonmiles(r, y); }
float v_freightcons(int r, int y, int f, int m) { return freightcons(r, y, f, m); }
float v_fr_eff(int r, int y, int f, int s) { return fr_eff(f, r, y, s); }

// k follows a third numbering, neither fuel nor technology: 4 is LG, 5 jet fuel, 8 natural gas, 9
// coal, 10 electricity, 12 renewables, 13 hydrogen and 14 the total. Numbers from add_fuels must
// not be passed here.
float v_trnqtya(int r, int y, int k, int) { return trnqtya(k, r, y); }
// Residual fuel is spread over entries 3, 6 and 7, so its row needs a function of its own. The
// brackets fix the order of the float additions; another grouping can change the last digits.
float v_residual(int r, int y, int, int) { return (trnqtya(3, r, y) + trnqtya(6, r, y)) + trnqtya(7, r, y); }
float v_pipeline(int r, int y, int, int) { return sys::qngpptr(r, y); }
// The second subscript stays at 11, so s alone picks the service.
float v_trnqty(int r, int y, int s, int) { return trnqty(s, 11, r, y); }
// The region argument is ignored and region 17 is read instead, which holds the world figures. The
// world table thus gives the same values whichever region it is written for.
float v_world(int, int y, int k, int) { return trnqtya(k, 17, y); }
float v_world_residual(int, int y, int, int) { return (trnqtya(3, 17, y) + trnqtya(6, 17, y)) + trnqtya(7, 17, y); }
// Adds motor gasoline, diesel, jet fuel, the three residual entries and LG, strictly from left to
// right. Because the grouping differs from v_world_residual, this row can differ in the last digit
// from a sum of the printed rows.
float v_world_petroleum(int, int y, int, int) {
    return trnqtya(1, 17, y) + trnqtya(2, 17, y) + trnqtya(5, 17, y) + trnqtya(3, 17, y) + trnqtya(6, 17, y) +
           trnqtya(7, 17, y) + trnqtya(4, 17, y);
}

// The utility arrays take the technology, then the year, then the region, the reverse of the (r,
// y) order used by most neighbours.
float v_utility_v(int r, int y, int t, int) { return utility_v(1, t, y, r); }
float v_utility_f(int r, int y, int t, int) { return utility_f(1, t, y, r); }
float v_utility_m(int r, int y, int t, int) { return utility_m(1, t, y, r); }
float v_utility_fa(int r, int y, int t, int) { return utility_fa(1, t, y, r); }
float v_utility_tot(int r, int y, int t, int) { return utility_tot(1, t, y, r); }
float v_ldv_constant(int r, int y, int t, int) { return ldv_constant(t, r, y); }
float v_vehcstnew(int r, int y, int t, int) { return vehcstnew(1, t, r, y); }
// The array holds the cost per mile at 100 times the unit of the report row, so 12 is reported as
// 0.12. v_payback applies the same division before it uses the cost.
float v_fcstpmile(int r, int y, int t, int) { return fcstpmile(1, t, r, y) / 100.0f; }
float v_new_aadtpv(int r, int y, int t, int) { return new_aadtpv(r, y, 1, t); }
float v_prisub(int r, int y, int t, int) { return prisub(y, t, r); }

float v_hldvstock(int r, int y, int, int) { return hldvstock(r, y); }
float v_hldvsales(int r, int y, int, int) { return hldvsales(r, y); }
float v_hldvmileage(int r, int y, int, int) { return hldvmileage(r, y); }
float v_hpop(int r, int y, int, int) { return sys::hpop(r, y); }
float v_hgdp(int r, int y, int, int) { return sys::hgdp_ppp(r, y); }
float v_hdisinc(int r, int y, int, int) { return sys::hdisinc_ppp(r, y); }
// Billions over millions gives thousands per person, and the factor 1000 brings that to single
// units: 500 billion over 50 million people is 10, reported as 10000. The other per-capita
// functions work the same way, and all need a nonzero population.
float v_hdisinc_pc(int r, int y, int, int) { return sys::hdisinc_ppp(r, y) / sys::hpop(r, y) * 1000.0f; }
float v_pop(int r, int y, int, int) { return sys::pop(r, y); }
float v_gdp(int r, int y, int, int) { return sys::gdp_ppp(r, y); }
float v_disinc(int r, int y, int, int) { return sys::disinc_ppp(r, y); }
float v_gdp_pc(int r, int y, int, int) { return sys::gdp_ppp(r, y) / sys::pop(r, y) * 1000.0f; }
float v_disinc_pc(int r, int y, int, int) { return sys::disinc_ppp(r, y) / sys::pop(r, y) * 1000.0f; }
float v_employment(int r, int y, int, int) { return sys::employment(r, y); }
// One oil price per year, shared by all regions, so the region is ignored.
float v_brent(int, int y, int, int) { return sys::wptpprc(y); }

float v_pmode(int r, int y, int m, int) { return pmode_tonmiles(r, y, m); }
float v_xeffavg_tot(int r, int y, int, int) { return xeffavg_tot(r, y); }
float v_fr_mpg_2(int r, int y, int c, int) { return fr_mpg_2(r, y, c); }
// All trucks: the size classes' stock fuel economies in a harmonic mean weighted
// by their ton-miles (the classes without a positive, finite fuel economy left
// out); 0 without truck ton-miles.
float v_truck_mpg(int r, int y, int, int) {
    // tm gathers the ton-miles and gal the ton-miles divided by fuel economy. Classes with 100 and
    // 300 ton-miles at 20 and 10 MPG give 400 and 5 + 30 = 35, so the mean is about 11.4, nearer
    // the class that carries more.
    float tm = 0.0f, gal = 0.0f;
    for (int c = 1; c <= 3; ++c) {
        const float mpg = fr_mpg_2(r, y, c);
        // The upper bound is the largest finite float, so an infinity fails the second test; a NaN
        // fails both, as comparisons with it are false. A skipped class must stay out of both
        // sums, or its ton-miles would raise the mean without adding any fuel.
        if (mpg > 0.0f && mpg <= 3.40282347e38f) {
            tm = tm + fmode_tonmiles(r, y, c);
            gal = gal + fmode_tonmiles(r, y, c) / mpg;
        }
    }
    // gal also stays 0 when no class passes the test, and this check then returns 0 in place of 0
    // / 0.
    return gal > 0.0f ? tm / gal : 0.0f;
}
// Inverts an efficiency and scales it by 1000, so 4 becomes 250. The stored efficiency must be
// nonzero. The two marine functions below do the same with their own arrays.
float v_inv_eff_r(int r, int y, int, int) { return 1.0f / eff_r(r, y) * 1000.0f; }
float v_inv_eff_dm(int r, int y, int, int) { return 1.0f / eff_dm(r, y) * 1000.0f; }
// International marine efficiency is kept by year and not by region, so each region reports the
// same value. Entry 7 lies just past the six commodity entries that marine_records loops over.
float v_inv_eff_m(int, int y, int, int) { return 1.0f / eff_m(y, 7) * 1000.0f; }
float v_ldvsales_t(int r, int y, int t, int) { return ldvsales_t(r, y, t); }
float v_ldvstock_t(int r, int y, int t, int) { return ldvstock_t(r, y, t); }
float v_mpgnew_t(int r, int y, int t, int) { return mpgnew_t(r, y, t); }
float v_mpgstock_t(int r, int y, int t, int) { return mpgstock_t(r, y, t); }
float v_milesperveh(int r, int y, int t, int) { return milesperveh(r, y, 1, t); }

// Adds the three truck size classes, modes 1 to 3. The result is the OLD total that the truck
// table sets beside the NEW one from v_fr_ton_miles.
float v_truck_sum(int r, int y, int, int) {
    return fmode_tonmiles(r, y, 1) + fmode_tonmiles(r, y, 2) + fmode_tonmiles(r, y, 3);
}
// Divided by 1000 to match the billion ton-miles of the OLD row next to it: 2500000 is reported as
// 2500.
float v_fr_ton_miles(int r, int y, int, int) { return fr_ton_miles(r, y) / 1000.0f; }
float v_fr_cons(int r, int y, int f, int s) { return fr_cons(r, y, f, s); }
// Selector a is the size class here, whereas in v_fr_cons a is the fuel and b the class. The total
// is added up from the ten fuels, while v_freightcons reads a stored total at entry 11.
float v_fr_cons_sum(int r, int y, int s, int) {
    float sum = 0.0f;
    for (int f = 1; f <= 10; ++f) sum = sum + fr_cons(r, y, f, s);
    return sum;
}
// Size class first, then technology: (1, 6) is the light electric truck.
float v_xeffavgtr(int r, int y, int s, int t) { return xeffavgtr(r, y, s, t); }

// Payback of technology t against the gasoline vehicle, in years.
float v_payback(int r, int y, int t, int) {
    const float d = vehcstnew(1, t, r, y) - vehcstnew(1, 1, r, y);
    const float c = (fcstpmile(1, t, r, y) / 100.0f) * new_aadtpv(r, y, 1, t);
    return d / c;
}

}  // namespace

// --- the main section -------------------------------------------------------------

const SeriesTable& passenger_series() {
    // The lambda runs once, at the first call, and C++ guarantees that this initialisation is safe
    // when threads arrive together. The table lives until the program ends, so callers may keep
    // the returned reference. The other table functions rely on the same pattern.
    static const SeriesTable t = [] {
        SeriesTable s;
        s.push_back({"Implicit Demand - LDV PKT (Passenger km)", M, v_pkt, 1});
        s.push_back({"Provisional LDV VKT - from Travel Demand (Vehicle km)", M, v_vkt, 1});
        s.push_back({"Load Factor - LDV", M, v_lf, 1});
        s.push_back({"Vehicle Stocks per capita (million per capita)", F83, v_vstockpercap});
        s.push_back({"Vehicle Stocks (million)", F81, v_vstock});
        s.push_back({"Benched Vehicle Stocks (million)", F81, v_vstock_b});
        s.push_back({"Sales (million)", F83, v_vsales_b});
        s.push_back({"Used imports (million)", F83, v_usedimports});
        s.push_back({"Provisional LDV VKT - from Stocks (Vehicle km)", M, v_vkt_ldv_sum});
        s.push_back({"Energy per passenger mile - LDV (thousand btus) ", M, v_energy_per_pkt, 1});
        s.push_back({"UnMet VKT (Vehicle km)", M, v_unmet});
        s.push_back({"UnMet VKT % (Percent)", F82, v_unmetpct});
        s.push_back({"Average age - LDV", F82, v_ldv_avgage});
        // Fuel 11 gives the mode's total, which comes first; add_fuels then lists the ten single
        // fuels for the same mode. The bus, two- and three-wheeler and air blocks repeat this pair
        // with their own mode number.
        s.push_back({"LDV Consumption (tbtus)", M, v_passcons, 11, 1});
        add_fuels(s, "LDV Consumption ", " (tbtus)", M, v_passcons, 1);
        s.push_back({"LDV Fuel Economy Standard (MPG)", F82, v_eff_standard});
        s.push_back({"LDV New MPG - Across all technologies (MPG)", F82, v_mpgavg});
        // The position in this list is the technology number: k = 8 reads "PHEV" and passes 8 to
        // the value function. Reordering the names would put correct figures under wrong titles.
        static constexpr std::array<std::string_view, 8> tech{"ICE or hybrid MG", "ICE or hybrid DS", "ICE NG", "ICE LG",
                                                              "Other", "El", "HY Fuel Cell", "PHEV"};
        for (int k = 1; k <= 8; ++k) s.push_back({cat("LDV New MPG ", tech[k - 1], " (MPG)"), F82, v_mpgfinal, k});
        for (int k = 1; k <= 8; ++k) s.push_back({cat("LDV Average MPG ", tech[k - 1], " (MPG)"), F82, v_xeffavg, k});
        static constexpr std::array<std::string_view, 8> price{"MG", "DS", "RS", "NG", "LG", "Other", "El", "HY"};
        // The prices are listed in an order of their own, so slot gives the fuel index for each
        // name: "NG" at position 3 reads price 8. Both arrays must be changed together.
        static constexpr std::array<int, 8> slot{1, 2, 4, 8, 5, 9, 7, 10};
        for (int k = 0; k < 8; ++k) s.push_back({cat("Fuel Price ", price[k], " ($/mmbtu)"), F81, v_opr2, slot[k]});
        // Same technology order as tech, but with "EL" in capitals, so sharing one array would
        // change a title.
        static constexpr std::array<std::string_view, 8> share{"ICE or hybrid MG", "ICE or hybrid DS", "ICE NG", "ICE LG",
                                                               "Other", "EL", "HY Fuel Cell", "PHEV"};
        for (int k = 1; k <= 8; ++k)
            s.push_back({cat("LDV Share New Vehicle Sales ", share[k - 1], " (Percent)"), F83, v_sales_fuelshr, k});

        s.push_back({"Implicit Demand - 2/3 Wheeler PKT (Passenger Kilometers)", M, v_pkt, 2});
        s.push_back({"Provisional 2/3 Wheeler VKT - from Travel Demand (Vehicle Kilometers)", M, v_vkt, 2});
        s.push_back({"Load Factor - 2/3 Wheeler", M, v_lf, 2});
        s.push_back({"Energy per passenger mile - 2/3 Wheeler (thousand btus) ", M, v_energy_per_pkt, 2});
        s.push_back({"2/3 Wheeler Consumption (tbtus)", M, v_passcons, 11, 2});
        add_fuels(s, "2/3 Wheeler Consumption ", " (tbtus)", M, v_passcons, 2);

        s.push_back({"Implicit Demand - Bus PKT (Passenger Kilometers)", M, v_pkt, 3});
        s.push_back({"Provisional Bus VKT - from Travel Demand (Vehicle Kilometers)", M, v_vkt, 3});
        s.push_back({"Load Factor - Bus", M, v_lf, 3});
        s.push_back({"Energy per passenger mile - Bus (thousand btus) ", M, v_energy_per_pkt, 3});
        s.push_back({"Bus Consumption (tbtus)", M, v_passcons, 11, 3});
        add_fuels(s, "Bus Consumption ", " (tbtus)", M, v_passcons, 3);

        // Rail gets no vehicle-travel or load-factor rows, and its fuels are limited to diesel, 2,
        // and electricity, 7.
        s.push_back({"Implicit Demand - Rail PKT (Passenger Kilometers)", M, v_pkt, 4});
        s.push_back({"Energy per passenger mile - Rail (thousand btus) ", M, v_energy_per_pkt, 4});
        s.push_back({"Passenger Rail Consumption  (tbtus)", M, v_passcons, 11, 4});
        s.push_back({"Passenger Rail Consumption DS (tbtus)", M, v_passcons, 2, 4});
        s.push_back({"Passenger Rail Consumption EL (tbtus)", M, v_passcons, 7, 4});

        s.push_back({"Air Consumption (tbtus)", M, v_passcons, 11, 5});
        add_fuels(s, "Air Consumption ", " (tbtus)", M, v_passcons, 5);
        return s;
    }();
    return t;
}

const SeriesTable& freight_series() {
    static const SeriesTable t = [] {
        SeriesTable s;
        s.push_back({"Freight Travel Demand-Truck (billion Ton-Miles)", M, v_truck_tonmiles});
        s.push_back({"Freight Travel Demand-Rail (billion Ton-Miles)", M, v_fmode, 4});
        s.push_back({"Freight Travel Demand-Dom. Water (billion Ton-Miles)", M, v_fmode, 5});
        s.push_back({"Freight Travel Demand-Total (billion Ton-Miles)", M, v_ftot});
        // Size class c is also the freight mode number, so 1 to 3 select the same trucks in the
        // ton-miles, consumption and efficiency rows.
        static constexpr std::array<std::string_view, 3> size{"Light", "Medium", "Heavy"};
        for (int c = 1; c <= 3; ++c) {
            s.push_back({cat("Implicit Demand - ", size[c - 1], " Truck (billion Ton-Miles)"), M, v_fmode, c});
            s.push_back({cat(size[c - 1], " Truck Consumption (tbtus)"), M, v_freightcons, 11, c});
            // The joined prefix is a temporary that lasts until the call returns. That is long
            // enough, as add_fuels copies it into each title before then.
            add_fuels(s, cat(size[c - 1], " Truck Consumption "), " (tbtus)", M, v_freightcons, c);
        }
        // The efficiencies form a block of 30 rows of their own after the consumption of all three
        // classes. Each title ends in a blank, which is part of the record's text.
        for (int c = 1; c <= 3; ++c)
            for (int f = 1; f <= 10; ++f)
                s.push_back({cat(size[c - 1], " Truck Efficiency (btu/Ton-Mile) ", cat(fuel2[f - 1], " ")), M, v_fr_eff, f, c});
        // Freight modes continue after the trucks with 4 for rail, 5 for domestic marine and 6 for
        // international marine.
        s.push_back({"Implicit Demand - Freight Rail (billion Ton-Miles)", M, v_fmode, 4});
        s.push_back({"Freight Rail Consumption (tbtus)", M, v_freightcons, 11, 4});
        s.push_back({"Freight Rail Consumption DS (tbtus)", M, v_freightcons, 2, 4});
        s.push_back({"Freight Rail Consumption EL (tbtus)", M, v_freightcons, 7, 4});
        s.push_back({"Freight Rail Consumption NG (tbtus)", M, v_freightcons, 8, 4});
        s.push_back({"Dom. Marine Consumption (tbtus)", M, v_freightcons, 11, 5});
        add_fuels(s, "Dom. Marine Consumption ", " (tbtus)", M, v_freightcons, 5);
        s.push_back({"Intl. Marine Consumption (tbtus)", M, v_freightcons, 11, 6});
        add_fuels(s, "Intl. Marine Consumption ", " (tbtus)", M, v_freightcons, 6);
        return s;
    }();
    return t;
}

const SeriesTable& totals_series() {
    // Selectors here follow trnqtya and trnqty, not the fuel index or the freight modes: freight
    // rail is service 9 here but mode 4 in the freight table. The fuel total and the service total
    // both read entry 14, so those two rows print the same number.
    static const SeriesTable t = {
        {"Total Motor Gas (MG) (tbtus)", M, v_trnqtya, 1},
        {"Total Diesel (DS) (tbtus)", M, v_trnqtya, 2},
        {"Total Jet Fuel (JF) (tbtus)", M, v_trnqtya, 5},
        {"Total Residual Fuel (RS) (tbtus)", M, v_residual},
        {"Total Liquid Petroleum Gas (LG) (tbtus)", M, v_trnqtya, 4},
        {"Total Coal (CL) (tbtus)", M, v_trnqtya, 9},
        {"Total Electricity (EL) (tbtus)", M, v_trnqtya, 10},
        {"Total Natural Gas (NG) (tbtus)", M, v_trnqtya, 8},
        {"Total Renwables (RN) (tbtus)", M, v_trnqtya, 12},
        {"Total Hydrogen (HY) (tbtus)", M, v_trnqtya, 13},
        {"Total Fuel Consumption by Fuel (tbtus)", M, v_trnqtya, 14},
        {"Pipeline Natural Gas (tbtus)", M, v_pipeline},
        {"Total Passenger LDV (tbtus)", M, v_trnqty, 1},
        {"Total Passenger 2/3 Wheelers (tbtus)", M, v_trnqty, 2},
        {"Total Passenger Bus (tbtus)", M, v_trnqty, 3},
        {"Total Passenger Rai (tbtus)", M, v_trnqty, 4},
        {"Total Passenger Air (tbtus)", M, v_trnqty, 5},
        {"Total Freight Heavy Truck (tbtus)", M, v_trnqty, 6},
        {"Total Freight Other Truck (tbtus)", M, v_trnqty, 7},
        {"Total Freight Rail (tbtus)", M, v_trnqty, 9},
        {"Total Freight Domestic Maritime (tbtus)", M, v_trnqty, 10},
        {"Total Freight International Maritime (tbtus)", M, v_trnqty, 11},
        {"Total Fuel Consumption by Service (tbtus)", M, v_trnqtya, 14},
    };
    return t;
}

const SeriesTable& world_series() {
    // Uses the same entry numbers as the fuel rows of totals_series, but through functions tied to
    // region 17, so r has no effect on the values.
    static const SeriesTable t = {
        {"Motor Gas (MG) (tbtus)", M, v_world, 1},
        {"Diesel (DS) (tbtus)", M, v_world, 2},
        {"Jet Fuel (JF) (tbtus)", M, v_world, 5},
        {"Residual Fuel (RS) (tbtus)", M, v_world_residual},
        {"Liquid Petroleum Gas (LG) (tbtus)", M, v_world, 4},
        {"Coal (CL) (tbtus)", M, v_world, 9},
        {"Electricity (EL) (tbtus)", M, v_world, 10},
        {"Natural Gas (NG) (tbtus)", M, v_world, 8},
        {"Renwables (RN (tbtus))", M, v_world, 12},
        {"Hydrogen (HY) (tbtus)", M, v_world, 13},
        {"Total Fuel Consumption by Fuel (tbtus)", M, v_world, 14},
        {" Total Petroleum (tbtus)", M, v_world_petroleum},
    };
    return t;
}

// --- the light-duty choice sections ----------------------------------------------

const SeriesTable& utility_series() {
    static const SeriesTable t = [] {
        SeriesTable s;
        static constexpr std::array<std::string_view, 6> code{"MG", "DS", "LG", "NG", "PHEV", "EL"};
        // Pairs each code with its technology number, so "LG" reads 4 and "NG" reads 3.
        // Technologies 5 and 7, the other and fuel cell groups, get no rows. With six rows per
        // code the table has 36.
        static constexpr std::array<int, 6> tech{1, 2, 4, 3, 8, 6};
        for (int k = 0; k < 6; ++k) {
            s.push_back({cat("Utils - Vehicle Cost - ", code[k]), M, v_utility_v, tech[k]});
            s.push_back({cat("Utils - Fuel Cost - ", code[k]), M, v_utility_f, tech[k]});
            s.push_back({cat("Utils - Make/Model Availability - ", code[k]), M, v_utility_m, tech[k]});
            s.push_back({cat("Utils - Fuel Availability - ", code[k]), M, v_utility_fa, tech[k]});
            s.push_back({cat("Utils - Total by Fuel - ", code[k]), M, v_utility_tot, tech[k]});
            s.push_back({cat("Utils - Constant - ", code[k]), M, v_ldv_constant, tech[k]});
        }
        return s;
    }();
    return t;
}

const SeriesTable& choice_series() {
    static const SeriesTable t = [] {
        SeriesTable s;
        static constexpr std::array<std::string_view, 6> code{"MG", "DS", "NG", "LG", "EL", "PHEV"};
        // Lists the same six technologies as the utility table, but with NG before LG, so the two
        // sections do not line up row by row and the arrays cannot be swapped.
        static constexpr std::array<int, 6> tech{1, 2, 3, 4, 6, 8};
        for (int k = 0; k < 6; ++k) {
            s.push_back({cat("Choice - Vehicle Cost (2012$) - ", code[k]), M, v_vehcstnew, tech[k]});
            s.push_back({cat("Choice - Fuel Cost per mile (2012$) - ", code[k]), M, v_fcstpmile, tech[k]});
            s.push_back({cat("Choice - Fuel economy - ", code[k]), M, v_mpgfinal, tech[k]});
            s.push_back({cat("Choice - Miles per year - ", code[k]), M, v_new_aadtpv, tech[k]});
            // Subsidy and payback rows are added only for EL, 6, and PHEV, 8. The table therefore
            // has 28 rows: four for each of the six technologies, plus two more for each of these
            // two.
            if (tech[k] == 6 || tech[k] == 8) {
                s.push_back({cat("Choice - Subsidy per vehicle (2012$) - ", code[k]), M, v_prisub, tech[k]});
                s.push_back({cat("Choice - Payback v. MG (years) - ", code[k]), M, v_payback, tech[k]});
            }
        }
        return s;
    }();
    return t;
}

// --- history and macro sections ----------------------------------------------------

const SeriesTable& ldv_history_series() {
    // A plain list is enough here because no title is joined from parts and no row uses a
    // selector.
    static const SeriesTable t = {
        {"Historical Vehicle Stocks (million)", F82, v_hldvstock},
        {"Historical Sales (million)", F82, v_hldvsales},
        {"Historical LDV Kilometers per Vehicle (Kilometers per vehicle)", M, v_hldvmileage},
    };
    return t;
}

const SeriesTable& macro_history_series() {
    static const SeriesTable t = {
        {"Population (million)", M, v_hpop},
        {"GDP (billion)", M, v_hgdp},
        {"Disposable income (billion)", M, v_hdisinc},
        {"Disposable income per capita", M, v_hdisinc_pc},
    };
    return t;
}

const SeriesTable& macro_projection_series() {
    // Parallel to macro_history_series but read from the projection arrays, with GDP per capita,
    // employment and the oil price added. The trailing blanks and tabs in two titles are part of
    // the text that is written.
    static const SeriesTable t = {
        {"Population (million)", M, v_pop},
        {"GDP (billion)", M, v_gdp},
        {"Disposable income (billion)", M, v_disinc},
        {"GDP per capita", M, v_gdp_pc},
        {"Disposable income per capita", M, v_disinc_pc},
        {"Employment (million)     ", M, v_employment},
        {"Oil price (Brent)\t\t", M, v_brent},
    };
    return t;
}

// --- the summary section ---------------------------------------------------------------

const SeriesTable& summary_series() {
    static const SeriesTable t = [] {
        // Freight mode 6 in this list reads the slot that set_marine_tonmiles fills with the sum
        // of the six commodity entries, so that sum has to be stored before the section is
        // written.
        SeriesTable s = {
            {"Passenger Travel LDV (billion miles)", M, v_pmode, 1},
            {"Passenger Travel 2/3Wh (billion miles)", M, v_pmode, 2},
            {"Passenger Travel Bus (billion miles)", M, v_pmode, 3},
            {"Passenger Travel Rail (billion pass-mi)", M, v_pmode, 4},
            {"Passenger Travel Air (billion miles)", M, v_pmode, 5},
            {"Freight Travel Lt Trk", M, v_fmode, 1},
            {"Freight Travel Md Trk", M, v_fmode, 2},
            {"Freight Travel Hv Trk", M, v_fmode, 3},
            {"Freight Travel Rail", M, v_fmode, 4},
            {"Freight Travel Dom.Mar.", M, v_fmode, 5},
            {"Freight Travel Int.Mar.", M, v_fmode, 6},
            {"Light Duty Vehicle - Standard MPG", M, v_eff_standard},
            {"Light Duty Vehicle - New MPG", M, v_mpgavg},
            {"Light Duty Vehicle - Stock MPG", M, v_xeffavg_tot},
            {"Light Truck - Stock MPG [gge]", M, v_fr_mpg_2, 1},
            {"Medium Truck - Stock MPG [gge]", M, v_fr_mpg_2, 2},
            {"Heavy Truck - Stock MPG [gge]", M, v_fr_mpg_2, 3},
            {"Truck - Stock MPG [gge]", M, v_truck_mpg},
        };
        // The place of this call sets where the air rows appear: after the truck fuel economies
        // and before rail.
        add_air_summary_series(s);
        s.insert(s.end(), {
            {"Rail", M, v_inv_eff_r},
            {"Domestic Marine", M, v_inv_eff_dm},
        });
        s.push_back({"International Marine", M, v_inv_eff_m});
        // Consumption rows use fuel 11, the total, with the mode as selector b. The price rows
        // after them use the fuel index, in which 3 is jet fuel, 5 LPG and 6 coal, and are not
        // listed in index order.
        s.insert(s.end(), {
            {"Passenger Consumption LDV", M, v_passcons, 11, 1},
            {"Passenger Consumption 2/3Wh", M, v_passcons, 11, 2},
            {"Passenger Consumption Bus", M, v_passcons, 11, 3},
            {"Passenger Consumption Rail", M, v_passcons, 11, 4},
            {"Passenger Consumption Air", M, v_passcons, 11, 5},
            {"Freight Consumption Lt Truck", M, v_freightcons, 11, 1},
            {"Freight Consumption Md Trk", M, v_freightcons, 11, 2},
            {"Freight Consumption Hv Trk", M, v_freightcons, 11, 3},
            {"Freight Consumption Rail", M, v_freightcons, 11, 4},
            {"Freight Consumption Dom.Mar.", M, v_freightcons, 11, 5},
            {"Freight Consumption Int.Mar.", M, v_freightcons, 11, 6},
            {"Motor Gasoline Fuel Price", M, v_opr2, 1},
            {"Diesel Fuel Price", M, v_opr2, 2},
            {"LPG Fuel Price", M, v_opr2, 5},
            {"Natural Gas Fuel Price", M, v_opr2, 8},
            {"Electric Fuel Price", M, v_opr2, 7},
            {"Jet Fuel Fuel Price", M, v_opr2, 3},
            {"Residual Fuel Price", M, v_opr2, 4},
            {"Coal Fuel Price", M, v_opr2, 6},
        });
        // Grid titles: the fuel number in 2 columns, a blank and the mode digit.
        auto grid = [](std::string_view prefix, int f, int m) {
            std::string g(prefix);
            // The tens place is a blank or a 1, so f must stay between 1 and 19 and m must be a
            // single digit. Fuel 7 with mode 2 gives "Passenger Consumption 7 2", and fuel 10
            // gives "Passenger Consumption10 2", with no blank before the number.
            g += f < 10 ? ' ' : '1';
            g += static_cast<char>('0' + f % 10);
            g += ' ';
            g += static_cast<char>('0' + m);
            return g;
        };
        // The mode is the outer loop, so the ten fuels of one mode stay together. This gives 50
        // passenger rows, and the loop below gives 60 freight rows for its six modes.
        for (int m = 1; m <= 5; ++m)
            for (int f = 1; f <= 10; ++f) s.push_back({grid("Passenger Consumption", f, m), M, v_passcons, f, m});
        for (int m = 1; m <= 6; ++m)
            for (int f = 1; f <= 10; ++f) s.push_back({grid("Freight Consumption", f, m), M, v_freightcons, f, m});
        // Technology order once more, with spellings specific to this section, such as "LPG" and
        // "Oth".
        static constexpr std::array<std::string_view, 8> code{"MG", "DS", "NG", "LPG", "Oth", "EL", "HY", "PHEV"};
        // Pairs a title prefix with its value function, so that one double loop can produce the
        // five families of eight rows each, family by family.
        const struct {
            std::string_view prefix;
            SeriesValue value;
        } family[] = {{"LDV Sales ", v_ldvsales_t},
                      {"LDV Stock ", v_ldvstock_t},
                      {"LDV MPG New Sales ", v_mpgnew_t},
                      {"LDV MPG Stock ", v_mpgstock_t},
                      {"LDV Miles Travelled ", v_milesperveh}};
        for (const auto& fam : family)
            for (int k = 1; k <= 8; ++k) s.push_back({cat(fam.prefix, code[k - 1]), M, fam.value, k});
        // Called last, so the air grid rows close the section.
        add_air_grid_series(s);
        return s;
    }();
    return t;
}

const SeriesTable& truck_series() {
    static const SeriesTable t = [] {
        // Selector meaning changes within this list. Consumption and efficiency rows give fuel,
        // then class, so electricity is 7 and natural gas 8. The stock MPG rows give class, then
        // technology, so the same two are 6 and 3. The numbers at the start of the titles are only
        // text and do not steer the order.
        SeriesTable s = {
            {" 1 OLD Implicit Demand - Light Truck (billion Ton-Miles)", M, v_fmode, 1},
            {" 2 OLD Implicit Demand - Medium Truck (billion Ton-Miles)", M, v_fmode, 2},
            {" 3 OLD Implicit Demand - Heavy Truck (billion Ton-Miles)", M, v_fmode, 3},
            {" 3.5 OLD Implicit Demand - Truck (billion Ton-Miles)", M, v_truck_sum},
            {" 4 NEW Implicit Demand - Truck (billion Ton-Miles)", M, v_fr_ton_miles},
            {" 7 OLD Light Truck Consumption (tbtus)", M, v_freightcons, 11, 1},
            {" 8 NEW Light Truck Consumption (tbtus)", M, v_fr_cons_sum, 1},
            {" 9 OLD Light Truck Consumption MG (tbtus)", M, v_freightcons, 1, 1},
            {"10 NEW Light Truck Consumption MG (tbtus)", M, v_fr_cons, 1, 1},
            {"11 OLD Light Truck Consumption DS (tbtus)", M, v_freightcons, 2, 1},
            {"12 NEW Light Truck Consumption DS (tbtus)", M, v_fr_cons, 2, 1},
            {"13 OLD Light Truck Consumption EL (tbtus)", M, v_freightcons, 7, 1},
            {"14 NEW Light Truck Consumption EL (tbtus)", M, v_fr_cons, 7, 1},
            {"15 OLD Light Truck Consumption NG (tbtus)", M, v_freightcons, 8, 1},
            {"16 NEW Light Truck Consumption NG (tbtus)", M, v_fr_cons, 8, 1},
            {"17 OLD Medium Truck Consumption (tbtus)", M, v_freightcons, 11, 2},
            {"18 NEW Medium Truck Consumption (tbtus)", M, v_fr_cons_sum, 2},
            {"19 OLD Medium Truck Consumption MG (tbtus)", M, v_freightcons, 1, 2},
            {"20 NEW Medium Truck Consumption MG (tbtus)", M, v_fr_cons, 1, 2},
            {"21 OLD Medium Truck Consumption DS (tbtus)", M, v_freightcons, 2, 2},
            {"22 NEW Medium Truck Consumption DS (tbtus)", M, v_fr_cons, 2, 2},
            {"23 OLD Medium Truck Consumption EL (tbtus)", M, v_freightcons, 7, 2},
            {"24 NEW Medium Truck Consumption EL (tbtus)", M, v_fr_cons, 7, 2},
            {"25 OLD Medium Truck Consumption NG (tbtus)", M, v_freightcons, 8, 2},
            {"26 NEW Medium Truck Consumption NG (tbtus)", M, v_fr_cons, 8, 2},
            {"27 OLD Heavy Truck Consumption (tbtus)", M, v_freightcons, 11, 3},
            {"28 NEW Heavy Truck Consumption (tbtus)", M, v_fr_cons_sum, 3},
            {"29 OLD Heavy Truck Consumption MG (tbtus)", M, v_freightcons, 1, 3},
            {"30 NEW Heavy Truck Consumption MG (tbtus)", M, v_fr_cons, 1, 3},
            {"31 OLD Heavy Truck Consumption DS (tbtus)", M, v_freightcons, 2, 3},
            {"32 NEW Heavy Truck Consumption DS (tbtus)", M, v_fr_cons, 2, 3},
            {"33 OLD Heavy Truck Consumption EL (tbtus)", M, v_freightcons, 7, 3},
            {"34 NEW Heavy Truck Consumption EL (tbtus)", M, v_fr_cons, 7, 3},
            {"35 OLD Heavy Truck Consumption NG (tbtus)", M, v_freightcons, 8, 3},
            {"36 NEW Heavy Truck Consumption NG (tbtus)", M, v_fr_cons, 8, 3},
            {"38 NEW Light Truck Stock MPG MG", F81, v_xeffavgtr, 1, 1},
            {"40 NEW Light Truck Stock MPG DS", F81, v_xeffavgtr, 1, 2},
            {"42 NEW Light Truck Stock MPG EL", F81, v_xeffavgtr, 1, 6},
            {"44 NEW Light Truck Stock MPG NG", F81, v_xeffavgtr, 1, 3},
            {"46 NEW Medium Truck Stock MPG MG", F81, v_xeffavgtr, 2, 1},
            {"48 NEW Medium Truck Stock MPG DS", F81, v_xeffavgtr, 2, 2},
            {"50 NEW Medium Truck Stock MPG EL", F81, v_xeffavgtr, 2, 6},
            {"52 NEW Medium Truck Stock MPG NG", F81, v_xeffavgtr, 2, 3},
            {"54 NEW Heavy Truck Stock MPG MG", F81, v_xeffavgtr, 3, 1},
            {"56 NEW Heavy Truck Stock MPG DS", F81, v_xeffavgtr, 3, 2},
            {"58 NEW Heavy Truck Stock MPG EL", F81, v_xeffavgtr, 3, 6},
            {"60 NEW Heavy Truck Stock MPG NG", F81, v_xeffavgtr, 3, 3},
            {"137 OLD Light Truck Efficiency (btu/Ton-Mile) MG  ", F81, v_fr_eff, 1, 1},
            {"139 OLD Light Truck Efficiency (btu/Ton-Mile) DS  ", F81, v_fr_eff, 2, 1},
            {"141 OLD Light Truck Efficiency (btu/Ton-Mile) EL  ", F81, v_fr_eff, 7, 1},
            {"143 OLD Light Truck Efficiency (btu/Ton-Mile) NG  ", F81, v_fr_eff, 8, 1},
            {"145 OLD Medium Truck Efficiency (btu/Ton-Mile) MG ", F81, v_fr_eff, 1, 2},
            {"147 OLD Medium Truck Efficiency (btu/Ton-Mile) DS ", F81, v_fr_eff, 2, 2},
            {"149 OLD Medium Truck Efficiency (btu/Ton-Mile) EL ", F81, v_fr_eff, 7, 2},
            {"149 OLD Medium Truck Efficiency (btu/Ton-Mile) NG ", F81, v_fr_eff, 8, 2},
            {"153 OLD Heavy Truck Efficiency (btu/Ton-Mile) MG  ", F81, v_fr_eff, 1, 3},
            {"155 OLD Heavy Truck Efficiency (btu/Ton-Mile) DS  ", F81, v_fr_eff, 2, 3},
            {"157 OLD Heavy Truck Efficiency (btu/Ton-Mile) EL  ", F81, v_fr_eff, 7, 3},
            {"159 OLD Heavy Truck Efficiency (btu/Ton-Mile) NG  ", F81, v_fr_eff, 8, 3},
        };
        return s;
    }();
    return t;
}

// Values are computed at the moment of writing, so the records show the arrays as they stand
// during this call. An empty table writes no series rows.
void write_series(const SeriesTable& t, int r, int y) {
    const std::string_view label = sys::rlaba.str(r);
    ReportStretch out(r, label, y);
    for (const Series& s : t) out.write(s.fmt, s.title, s.value(r, y, s.a, s.b));
}

// Recognises a row by its value function and selectors, not by its title, so rewording a title
// does not affect the result. The value functions are private to this file, which is why the test
// has to be here.
bool shows_mode_consumption(const Series& s) {
    // Selector a is the fuel for both functions compared below. The range leaves out the totals at
    // 11: rail electricity, (7, 4) with v_passcons, passes, while total rail consumption, (11, 4),
    // does not.
    if (s.a < 1 || s.a > 10) return false;
    // The function must be checked along with the selectors, since a fuel price row can also have
    // a between 1 and 10. The limits on b differ because there are five passenger modes and six
    // freight modes.
    return (s.value == v_passcons && s.b >= 1 && s.b <= 5) || (s.value == v_freightcons && s.b >= 1 && s.b <= 6);
}

}  // namespace quor::trn
