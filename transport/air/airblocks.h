// The air model's own blocks: year control, inputs from the air workbook,
// demand, the aircraft fleet by region, type and age, efficiencies and jet
// fuel. Every member is zero at program start and lives for the whole run.
//
// Index conventions (every air array): region r 1..16; air year index n 1..61
// (year = n + 1989; 6 = 1995, 32 = 2021, 33 = 2022, 61 = 2050); market d
// 1 domestic, 2 international; aircraft type t 1 NB, 2 WB, 3 RJ; age a 1..48
// (48 holds all older aircraft); fleet service 1 passenger aircraft,
// 2 freighters; census division 1..9, 11 the national total. The order of the
// indexes differs between members; each declaration gives it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "system/farray.h"
#include "system/io.h"

namespace quor::trn::air {

// airmod: extents and labels.
inline constexpr int baseyr = 1990;
inline constexpr int endyr = 2050;
inline constexpr int mnumyr = 61;
inline constexpr int maxwreg = 16;
inline constexpr int maxatyp = 3;
inline constexpr int maxacage = 48;
inline constexpr int dom = 1;
inline constexpr int intl = 2;  // `int` of the market index
inline constexpr int nb = 1, wb = 2, rj = 3;
inline constexpr std::array<std::string_view, 16> reg_def = {"USA", "CAN", "MXC", "EUR", "JPN", "ANZ", "SKO", "RUS",
                                                             "URA", "CHI", "IND", "OAS", "MID", "AFR", "BRZ", "CSA"};
inline constexpr std::array<std::string_view, 3> reg_atyp = {"NB", "WB", "RJ"};
inline std::string_view regcode(int r) { return reg_def[static_cast<std::size_t>(r - 1)]; }
inline std::string_view typcode(int t) { return reg_atyp[static_cast<std::size_t>(t - 1)]; }

// tranairint2: the current air year.
struct TranAirInt2 {
    std::int32_t yrs = 0;  // calendar year
    std::int32_t n = 0;    // air year index, yrs - 1989
};
extern TranAirInt2 tranairint2;

// tranairint4: air model integers.
struct TranAirInt4 {
    std::int32_t iy = 0;               // 6, the air year index of 1995
    std::int32_t num_to_read = 0;      // 56 years of a year-dimensioned range
    std::int32_t first_read_year = 0;  // 1995
    std::int32_t airunit = 0;          // 70, "tranair.txt"
    std::int32_t ageunit = 0;          // 71, "airage.csv"
    std::int16_t minage_prk_f = 0;     // youngest active freighters that may be parked
    std::int16_t minage_c_pprk = 0;    // youngest parked passenger aircraft that may be converted
    std::int16_t minage_c_pact = 0;    // youngest active passenger aircraft that may be converted
    std::int16_t minage_prk_p = 0;     // youngest active passenger aircraft that may be parked
    std::int16_t maxage_unprk_p = 0;   // oldest parked passenger aircraft that may be unparked
};
extern TranAirInt4 tranairint4;

// ncntrl: run and year control of the air driver.
struct NCntrl {
    std::int32_t curcalyr = 0;  // current calendar year
    std::int32_t curiyr = 0;    // curcalyr - 1989
    std::int32_t ijumpyr = 0;   // 61 air year indexes
};
extern NCntrl ncntrl;

// convfact: heat content of jet fuel, million Btu per barrel.
extern float cfjfk;

// The two open files: "tranair.txt" (airunit) and "airage.csv" (ageunit, never written).
extern TextUnit air_file;
extern TextUnit age_file;
inline void air_line(const ListLine& l) { air_file.write_line(l); }
inline void air_text(std::string_view s) { air_file.write_line(s); }
// One fixed-format line, composed in a buffer that is reused from line to line.
inline void air_fmt(const Format& f, std::initializer_list<FmtItem> items) {
    static std::string buf;
    buf.clear();
    f.render_to(buf, items);
    air_file.write_line(buf);
}

// tranrep: air series in air-year layout.
extern Array<float, 2> wld_pop;    // (16, 61) population, millions
extern Array<float, 2> wld_gdp;    // (16, 61) GDP at purchasing-power parity, billions
extern Array<float, 2> qagtr;      // (11, 61) aviation gasoline by census division
extern Array<float, 2> traireffn;  // (4, 61) seat-miles per gallon of new aircraft: NB, WB, RJ, all types
extern Array<float, 2> traireffs;  // (4, 61) the same for the fleet

// tranmain.
extern Array<float, 3> ftm;       // (16, 61, 2) freight ton-miles, millions: r, n, d
extern Array<float, 3> asmdemd;   // (16, 3, 61) seat-miles demanded, millions: r, t, n
extern Array<float, 2> smd_tot;   // (16, 61) thousandths of seat-miles plus freight in passenger-mile equivalents
extern Array<float, 2> sedshrjf;  // (11, 61) census-division shares; nothing fills them

// tranairreal: year constants (stored with the real-valued block).
struct AirYears {
    std::int32_t first_fcst_yr = 0;     // 2022
    std::int32_t last_hist_yr = 0;      // 2021
    std::int32_t first_fcst_index = 0;  // 33
    std::int32_t last_hist_index = 0;   // 32
};
extern AirYears airyears;

// tranairreal: workbook inputs.
extern Array<float, 2> qagtr_us;         // (11, 61) national aviation gasoline, row 1 read
extern Array<float, 3> load_factor;      // (16, 61, 2) r, n, d
extern Array<float, 4> shr_rpm;          // (16, 61, 3, 2) r, n, t, d
extern Array<float, 4> shr_ftm;          // (16, 61, 3, 2) r, n, t, d
extern Array<float, 3> rpmt_hist;        // (16, 61, 2) billions, r, n, d
extern Array<float, 3> ftmac;            // (16, 61, 3) ton-miles per freighter and year: r, n, t
extern Array<float, 3> asmac;            // (16, 61, 3) seat-miles per passenger aircraft and year: r, n, t
extern Array<float, 3> stkpa;            // (16, 61, 3) active passenger aircraft: r, n, t
extern Array<float, 3> stkpp;            // (16, 61, 3) parked passenger aircraft
extern Array<float, 3> stkca;            // (16, 61, 3) active freighters
extern Array<float, 3> stkcp;            // (16, 61, 3) parked freighters
extern Array<float, 3> stkpavint;        // (16, 48, 3) 2021 fleets by age: r, a, t
extern Array<float, 3> stkppvint;        // (16, 48, 3)
extern Array<float, 3> stkcavint;        // (16, 48, 3)
extern Array<float, 3> stkcpvint;        // (16, 48, 3)
extern Array<float, 3> survac;           // (3, 48, 2) survival into age a: t, a, service
extern Array<float, 3> stk_sup_new;      // (16, 61, 3) deliveries: r, n, t
extern Array<float, 2> min_prk_shr;      // (16, 3) passenger share that stays parked
extern Array<float, 2> yield;            // (2, 61) airline yield: d, n
extern Array<float, 4> gptm;             // (16, 61, 3, 2) gallons per ton-mile: r, n, t, d
extern Array<float, 2> pct_pass_mtow;    // (3, 61) t, n
extern Array<float, 3> pct_belly_pload;  // (3, 61, 2) t, n, d
extern Array<float, 3> pct_belly_frt;    // (3, 61, 2) t, n, d
extern Array<float, 3> air_mgmt_adj;     // (16, 61, 2) r, n, d
extern Array<float, 3> stk_align_mult;   // (16, 61, 3) r, n, t; 2020..2026 only
extern Array<float, 2> intercept_rpm;    // (16, 2) r, d
extern Array<float, 2> beta1_rpm;        // (16, 2)
extern Array<float, 2> intercept_ftm;    // (16, 2)
extern Array<float, 2> beta1_ftm;        // (16, 2)
extern Array<float, 3> covidmult_ref;    // (16, 61, 2) r, n, d; 2019..2030
extern Array<float, 3> covidmult_lomac;  // (16, 61, 2)
extern Array<float, 3> covidmult_himac;  // (16, 61, 2)
extern Array<float, 3> covid_mult;       // (16, 61, 2) the multipliers in use
struct AirScalars {
    float pass_weight = 0.0f;    // pounds per passenger
    float fuel_burn_red = 0.0f;  // yearly fuel-burn reduction of new aircraft
    float alphayd = 0.0f, rhoyd = 0.0f, betafueld = 0.0f, betatimed = 0.0f;
    float alphayi = 0.0f, rhoyi = 0.0f, betafueli = 0.0f, betatimei = 0.0f;
    float max_unprk_shr = 0.0f;  // share of parked passenger aircraft that may be unparked in a year
};
extern AirScalars airscal;

// tranairreal: fleet totals, efficiency and demand.
extern Array<float, 3> stk_sup_tot;      // (16, 3, 61) r, t, n
extern Array<float, 3> stkptot;          // (16, 3, 61)
extern Array<float, 3> stkctot;          // (16, 3, 61)
extern Array<float, 5> asmpg_vint;       // (16, 3, 48, 2, 61) r, t, a, d, n
extern Array<float, 4> stk_sup;          // (16, 3, 48, 61) r, t, a, n
extern Array<float, 1> lfdomavg;         // (61)
extern Array<float, 1> lfintavg;         // (61)
extern Array<float, 2> yld;              // (2, 61) d, n (row 1 only)
extern Array<float, 3> rpmt;             // (16, 2, 61) millions: r, d, n
extern Array<float, 3> rpmt_pc;          // (16, 2, 61)
extern Array<float, 4> rpm;              // (16, 2, 3, 61) r, d, t, n
extern Array<float, 2> ftm_alignhist;    // (16, 2) r, d
extern Array<float, 4> belly_rpm_eq;     // (16, 3, 2, 61) r, t, d, n
extern Array<float, 4> passac_rpm_dmd;   // (16, 3, 2, 61)
extern Array<float, 4> rpmpg;            // (16, 3, 2, 61)
extern Array<float, 4> asmpg_avg_age;    // (16, 3, 2, 61)
extern Array<float, 4> cargoac_ftm_dmd;  // (16, 3, 2, 61)
extern Array<float, 4> asm_;             // (16, 2, 3, 61) `asm`: r, d, t, n
extern Array<float, 2> smdemd;           // (16, 61)
extern Array<float, 1> pjftr_us;         // (61) jet fuel price of the USA

// tranairreal: jet fuel and efficiency averages.
extern Array<float, 4> qjetr_di;       // (16, 2, 2, 61) r, d, service, n; trillion Btu
extern Array<float, 2> qjetr_nus;      // (16, 61)
extern Array<float, 2> asmpg_stk_typ;  // (3, 61) t, n
extern Array<float, 2> asmpg_new_typ;  // (3, 61)
extern Array<float, 2> asmpgt;         // (2, 61) 1 new aircraft, 2 fleet

// tranairreal: the fleet by age (r, t, a, n), its flows (r, t, k, n) and the average age (r, t, n).
extern Array<float, 4> stkpass_active;
extern Array<float, 4> stkpass_parked;
extern Array<float, 4> stkcargo_active;
extern Array<float, 4> stkcargo_parked;
extern Array<float, 4> stkpass;
extern Array<float, 4> stkcargo;
extern Array<float, 4> scrapped_total;  // k = service
extern Array<float, 4> parked;          // k = service
extern Array<float, 4> unparked;        // k = service
extern Array<float, 4> converted;       // k 1 from parked, 2 from active passenger aircraft
extern Array<float, 3> stk_avgage_pa;

// Working values of one call of the energy step.
struct AirWork {
    Array<float, 2> ftmac_adj{{Dim(16), Dim(3)}};
    Array<float, 2> asmac_adj{{Dim(16), Dim(3)}};
    Array<float, 2> cargoac_needed{{Dim(16), Dim(3)}};
    Array<float, 2> passac_needed{{Dim(16), Dim(3)}};
    Array<float, 2> min_park{{Dim(16), Dim(3)}};
    Array<float, 3> sum_asmpg_stk_age{{Dim(16), Dim(3), Dim(2)}};
    std::array<float, 4> sum_asmpg_stk_typ{};  // by type 1..3
    std::array<float, 4> sum_asmpg_new_typ{};
    float scrapped = 0.0f;
    float unpark = 0.0f;
    float max_unpark = 0.0f;
};
extern AirWork airwork;

// Every air member back to zero (tests run the model more than once).
void reset_air_blocks();

}  // namespace quor::trn::air
