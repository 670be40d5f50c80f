// Consumption by service and fuel and by system fuel slot with the world total,
// the travel and light-duty tables the write-back and the report read, and the
// check that stops the run before an invalid value reaches the system blocks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/io.h"
#include "transport/air/airblocks.h"
#include "transport/common/cfacs.h"
#include "transport/common/freightvars.h"
#include "transport/common/lines.h"
#include "transport/common/marinevars.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/truck_switch.h"
#include "transport/common/winputs.h"
#include "transport/passenger/ldvchoice.h"
#include "transport/report/pass_fr_report.h"
#include "transport/report/report_internal.h"
#include "transport/report/report_series.h"

namespace quor::trn {

Array<float, 1> shrrs{static_storage<shrrs, Dim(16)>};
Array<float, 1> shrsp{static_storage<shrsp, Dim(16)>};
Array<float, 1> shrop{static_storage<shrop, Dim(16)>};
Array<float, 2> xeffavg_tot{static_storage<xeffavg_tot, Dim(16), Dim(2001, 2050)>};

namespace {

// The region label as stored in rlabablk.
std::string_view rlaba_of(int r) { return sys::rlaba.str(r); }

// One console line for a consumption value by service (or mode) and fuel that
// is not a number, infinite or negative; false when the value is sound.
bool bad_consumption(float v, std::string_view service, int f, int r, std::int16_t y) {
    if (sound_value(v, true)) return false;
    const char* what = fault_of(v, true);
    if (!what) return false;
    ListLine l;
    l << service << " " << fuelstrs(f) << " consumption is " << what << " in " << rlaba_of(r) << " in " << y << ".";
    console(l);
    return true;
}

// The values the write-back copies besides consumption: only not-a-number and
// infinity count (some, such as a projected stock, may legitimately be negative).
bool bad_value(float v, std::string_view name, std::int16_t k, int r, std::int16_t y) {
    return invalid_value(v, false, name, k, rlaba_of(r), y);
}

// Consumption as the report writes it: every series of the main and summary
// sections whose title says consumption or trillion Btu. Rows of a value by
// fuel and mode, tested already, and rows of a value another row shows are
// left out.
bool is_consumption(const Series& s) {
    return s.title.find("Consumption") != std::string::npos || s.title.find("(tbtus") != std::string::npos;
}
std::vector<const Series*> consumption_rows(std::initializer_list<const SeriesTable*> tables) {
    std::vector<const Series*> rows;
    for (const SeriesTable* t : tables)
        for (const Series& s : *t) {
            if (!is_consumption(s) || shows_mode_consumption(s)) continue;
            bool shown = false;
            for (const Series* o : rows) shown = shown || (o->value == s.value && o->a == s.a && o->b == s.b);
            if (!shown) rows.push_back(&s);
        }
    return rows;
}

// The fuel slots of trnqtya by the fconblk member they are written to; slot 8
// goes into qngtr together with the pipeline gas and is checked as that sum.
constexpr struct {
    int slot;
    const char* name;
} written_slots[] = {{1, "qmgtr consumption"},  {2, "qdstr consumption"},  {3, "qrstr consumption"},
                     {4, "qlgtr consumption"},  {5, "qjftr consumption"},  {6, "qsptr consumption"},
                     {7, "qoptr consumption"},  {9, "qcltr consumption"},  {10, "qeltr consumption"},
                     {11, "qettr consumption"}, {12, "qobtr consumption"}, {13, "qhytr consumption"}};

// Jet fuel by air market and service, as the air report writes it (2010 on).
constexpr struct {
    int d, k;
    const char* name;
} air_markets[] = {{1, 1, "Air - Jet fuel consumption passenger Dom"},
                   {2, 1, "Air - Jet fuel consumption passenger Int"},
                   {1, 2, "Air - Jet fuel consumption freight Dom"},
                   {2, 2, "Air - Jet fuel consumption freight Int"}};

// Everything of region r and year y that is written back or reported as
// consumption beyond the values by service, fuel and mode checked first: the
// fconblk members as written, the report's consumption series and records
// (the crude balance's liquids consumption among them), and jet fuel by air
// market. Apart from the liquids, only sums and shares of sound values are
// left to go wrong here, so a region and year already found bad is not gone over.
std::int32_t check_written(int r, std::int16_t y) {
    std::int32_t n = 0;
    const std::string_view label = rlaba_of(r);
    for (const auto& w : written_slots)
        if (invalid_value(trnqtya(w.slot, r, y), true, w.name, 0, label, y)) ++n;
    if (invalid_value(sys::qngpptr(r, y) + trnqtya(8, r, y), true, "qngtr consumption", 0, label, y)) ++n;

    static const std::vector<const Series*> regional =
        consumption_rows({&passenger_series(), &freight_series(), &totals_series(), &summary_series()});
    static const std::vector<const Series*> trucks = consumption_rows({&truck_series()});
    for (const Series* s : regional)
        if (invalid_value(s->value(r, y, s->a, s->b), true, s->title, 0, label, y)) ++n;
    if (truck_model_on())
        for (const Series* s : trucks)
            if (invalid_value(s->value(r, y, s->a, s->b), true, s->title, 0, label, y)) ++n;

    for (int cm = 1; cm <= 9; ++cm)
        for (const CmConsumption& c : commodity_consumption)
            if (invalid_value(c.value(c.fuel, cm, r, y), true, c.title, static_cast<std::int16_t>(cm), label, y)) ++n;
    for (int cm = 1; cm <= 6; ++cm)
        for (const CmConsumption& c : intl_marine_consumption)
            if (invalid_value(c.value(c.fuel, cm, r, y), true, c.title, static_cast<std::int16_t>(cm), label, y)) ++n;
    // Liquids consumption comes from the restart file, not from a fuel use checked above.
    if (y >= sysvar.lhyr_intlmarine && invalid_value(liquids_consumption(r, y), true, liquids_title, 0, label, y)) ++n;

    for (const auto& m : air_markets)
        if (invalid_value(air::qjetr_di(r, m.d, m.k, y - 1989), true, m.name, 0, label, y)) ++n;
    return n;
}

// The world's consumption records (region 17 of the fuel slots).
std::int32_t check_world(std::int16_t y) {
    static const std::vector<const Series*> world = consumption_rows({&world_series()});
    std::int32_t n = 0;
    for (const Series* s : world)
        if (invalid_value(s->value(16, y, s->a, s->b), true, s->title, 0, "World", y)) ++n;
    return n;
}

// What the air model writes into trairtechblk and trairregionblk, from 2001 on.
std::int32_t check_air_blocks(int lmyr) {
    std::int32_t n = 0;
    for (int yi = 2001; yi <= lmyr; ++yi) {
        const auto y = static_cast<std::int16_t>(yi);
        for (int k = 1; k <= 4; ++k) {
            const auto k16 = static_cast<std::int16_t>(k);
            if (invalid_value(sys::airefficiencynew(k, y), false, "airefficiencynew of type", k16, {}, y)) ++n;
            if (invalid_value(sys::airefficiencystock(k, y), false, "airefficiencystock of type", k16, {}, y)) ++n;
        }
        for (int r = 1; r <= 16; ++r) {
            const std::string_view label = rlaba_of(r);
            if (invalid_value(sys::airpassengerrevenuemilesdomestic(r, y), false, "airpassengerrevenuemilesdomestic", 0,
                              label, y))
                ++n;
            if (invalid_value(sys::airpassengerrevenuemilesinternational(r, y), false,
                              "airpassengerrevenuemilesinternational", 0, label, y))
                ++n;
            if (invalid_value(sys::airpassengerseatmilesdemanded(r, y), false, "airpassengerseatmilesdemanded", 0, label,
                              y))
                ++n;
            if (invalid_value(sys::airfreightrevenuemiles(r, y), false, "airfreightrevenuemiles", 0, label, y)) ++n;
            if (invalid_value(sys::airqjftrcommercial(r, y), true, "airqjftrcommercial consumption", 0, label, y)) ++n;
        }
    }
    return n;
}

}  // namespace

std::int32_t report_totals() {
    const int lmyr = sysvar.lmyr;
    const int lhyr = sysvar.lhyr;
    const bool rec = abnorm_on();
    std::int32_t error_tally = 0;

    trnqtya.zero();
    ldvsales_t.zero();
    ldvstock_t.zero();
    mpgnew_t.zero();
    mpgstock_t.zero();
    fr_mpg_2.zero();
    for (int m = 1; m <= 4; ++m)
        for (int y = 1980; y <= 2050; ++y)
            for (int r = 1; r <= 16; ++r) pmode_tonmiles(r, y, m) = 0.0f;

    ClassTech fracx, prcinx;
    for (int r = 1; r <= 16; ++r) {
        // Residual fuel of the last history year splits the projection's residual fuel.
        shrrs(r) = 0.0f;
        shrsp(r) = 0.0f;
        shrop(r) = 0.0f;
        const float s = (sys::qrstr(r, lhyr) + sys::qsptr(r, lhyr)) + sys::qoptr(r, lhyr);
        // A sum that is not positive splits nothing; one that is not a number
        // gives shares that are not numbers, which the check below tells.
        if (!(s <= 0.0f)) {
            shrrs(r) = sys::qrstr(r, lhyr) / s;
            shrsp(r) = sys::qsptr(r, lhyr) / s;
            shrop(r) = sys::qoptr(r, lhyr) / s;
        } else {
            // Without a split the residual fuel would be lost: it all goes to qrstr.
            shrrs(r) = 1.0f;
            ListLine l;
            l << "Residual fuel of " << rlaba_of(r) << " has no split in" << static_cast<std::int16_t>(lhyr)
              << "; it all goes to qrstr.";
            console(l);
        }
        const auto ly = static_cast<std::int16_t>(lhyr);
        const std::int32_t region_start = error_tally;
        if (bad_value(shrrs(r), "Residual fuel share qrstr", 0, r, ly)) ++error_tally;
        if (bad_value(shrsp(r), "Residual fuel share qsptr", 0, r, ly)) ++error_tally;
        if (bad_value(shrop(r), "Residual fuel share qoptr", 0, r, ly)) ++error_tally;
        const bool shares_sound = error_tally == region_start;

        for (int yi = 2010; yi <= lmyr; ++yi) {
            const auto y = static_cast<std::int16_t>(yi);
            const std::int32_t year_start = error_tally;
            fracx = ClassTech{};
            prcinx = ClassTech{};
            // The region's and year's lines and planes of the tables gone over
            // below, their bounds and strides taken once.
            const auto pc = plane<2, 3>(passcons, r, y, 1, 1);     // fuel, mode
            const auto fc = plane<2, 3>(freightcons, r, y, 1, 1);  // fuel, mode
            const auto tq = plane<0, 1>(trnqty, 1, 1, r, y);       // service, fuel
            const auto ta = line<0>(trnqtya, 1, r, y);            // slot
            const auto sales_t = line<2>(ldvsales_t, r, y, 1), stock_t = line<2>(ldvstock_t, r, y, 1);
            const auto new_t = line<2>(mpgnew_t, r, y, 1), stock_mpg_t = line<2>(mpgstock_t, r, y, 1);

            float vsum = 0.0f;
            for (int t = 1; t <= 8; ++t) vsum = vsum + vkt_ldv(r, y, 1, t);
            pmode_tonmiles(r, y, 1) = vsum * lf_pass(r, y, 1) / convkmmi;
            pmode_tonmiles(r, y, 2) = vkt(2, r, y) * lf_pass(r, y, 2) / convkmmi;
            pmode_tonmiles(r, y, 3) = pkt_byserv(3, r, y) / convkmmi;
            pmode_tonmiles(r, y, 4) = pkt_byserv(4, r, y) / convkmmi;
            pmode_tonmiles(r, y, 5) = pmode_tonmiles(r, y, 5) / 1000.0f;

            set_marine_tonmiles(r, y);

            {
                const auto sf = plane<2, 3>(stock_fuelshr, r, y, 1, 1), xe = plane<2, 3>(xeffavg, r, y, 1, 1);
                const auto sb = line<3>(sales_bytech, r, y, 1, 1), sd = line<3>(stock_det, r, y, 1, 1);
                for (int t = 1; t <= 8; ++t) {
                    for (int c = 1; c <= 2; ++c) {
                        fracx(c, t) = sf(c, t);
                        prcinx(c, t) = xe(c, t);
                        sales_t(t) = sb(t);
                        stock_t(t) = sd(t);
                        if (rec) {
                            ListLine l;
                            l << "reportdbg_eff" << y << static_cast<std::int32_t>(r) << static_cast<std::int16_t>(t)
                              << static_cast<std::int32_t>(c) << fracx(c, t) << prcinx(c, t) << sales_t(t) << stock_t(t);
                            abnorm_line(l);
                        }
                    }
                }
            }
            float avg = 0.0f;
            getaverage1(r, y, fracx, prcinx, avg);
            xeffavg_tot(r, y) = avg;
            {
                const auto mf = line<3>(mpgfinal, r, y, 1, 1), xe = line<3>(xeffavg, r, y, 1, 1);
                for (int t = 1; t <= 8; ++t) {
                    new_t(t) = mf(t);
                    stock_mpg_t(t) = xe(t);
                }
            }

            // Harmonic mean of the fuels' efficiencies weighted by their ton-mile shares.
            {
                const auto mpg = plane<0, 3>(fr_mpg, 1, r, y, 1), shr = plane<0, 3>(fr_tonmishr_f, 1, r, y, 1);  // fuel, class
                for (int c = 1; c <= 3; ++c) {
                    float a = 0.0f;
                    for (int f = 1; f <= 10; ++f)
                        if (mpg(f, c) > 0.0f) a = a + shr(f, c) / mpg(f, c);
                    fr_mpg_2(r, y, c) = 1.0f / a;
                }
            }

            for (int f = 1; f <= 10; ++f) {
                for (int m = 1; m <= 5; ++m) tq(m, f) = pc(f, m);
                tq(6, f) = fc(f, 3);
                tq(7, f) = fc(f, 1) + fc(f, 2);
                tq(9, f) = fc(f, 4);
                tq(10, f) = fc(f, 5);
                tq(11, f) = fc(f, 6);
            }
            for (int f = 1; f <= 10; ++f)
                for (int s2 = 1; s2 <= 12; ++s2) {
                    if (s2 == 8 || s2 == 12) continue;
                    if (bad_consumption(tq(s2, f), svcsstrs(s2), f, r, y)) {
                        ++error_tally;
                    } else if (s2 == 7) {
                        // A sound sum of light and medium trucks may still hide a bad one.
                        if (bad_consumption(fc(f, 1), "Light truck", f, r, y)) ++error_tally;
                        if (bad_consumption(fc(f, 2), "Medium truck", f, r, y)) ++error_tally;
                    }
                }
            for (int s2 = 1; s2 <= 12; ++s2) {
                float sum = 0.0f;
                for (int f = 1; f <= 10; ++f) sum = sum + tq(s2, f);
                tq(s2, 11) = sum;
            }

            const float s_rs = shrrs(r), s_sp = shrsp(r), s_op = shrop(r);
            for (int m = 1; m <= 6; ++m) {
                auto q = [&](int f) { return pc(f, m) + fc(f, m); };
                ta(1) = ta(1) + q(1);
                ta(2) = ta(2) + q(2);
                ta(3) = ta(3) + q(4) * s_rs;
                ta(4) = ta(4) + q(5);
                ta(5) = ta(5) + q(3);
                ta(6) = ta(6) + q(4) * s_sp;
                ta(7) = ta(7) + q(4) * s_op;
                ta(8) = ta(8) + q(8);
                ta(9) = ta(9) + q(6);
                ta(10) = ta(10) + q(7);
                ta(12) = ta(12) + q(9);
                ta(13) = ta(13) + q(10);
            }
            ta(5) = ta(5) + fc(3, 7);
            float tot = 0.0f;
            for (int k = 1; k <= 13; ++k) tot = tot + ta(k);
            ta(14) = tot;
            const auto world = line<0>(trnqtya, 1, 17, y);
            for (int k = 1; k <= 14; ++k) world(k) = world(k) + ta(k);

            // The other values the write-back copies into the system blocks.
            if (bad_consumption(sys::qngpptr(r, y), "Pipeline   ", 8, r, y)) ++error_tally;
            if (bad_consumption(fc(3, 7), "Air freight", 3, r, y)) ++error_tally;
            const auto miles = line<3>(milesperveh, r, y, 1, 1);
            for (int t = 1; t <= 8; ++t) {
                const auto t16 = static_cast<std::int16_t>(t);
                if (bad_value(sales_t(t), "LDV sales of technology", t16, r, y)) ++error_tally;
                if (bad_value(stock_t(t), "LDV stock of technology", t16, r, y)) ++error_tally;
                if (bad_value(new_t(t), "LDV new MPG of technology", t16, r, y)) ++error_tally;
                if (bad_value(stock_mpg_t(t), "LDV stock MPG of technology", t16, r, y)) ++error_tally;
                if (bad_value(stock_t(t) * miles(t) / 1000.0f, "LDV travel of technology", t16, r, y)) ++error_tally;
            }
            for (int m = 1; m <= 5; ++m)
                if (bad_value(pmode_tonmiles(r, y, m), "Passenger travel of mode", static_cast<std::int16_t>(m), r, y))
                    ++error_tally;
            for (int m = 1; m <= 7; ++m)
                if (bad_value(fmode_tonmiles(r, y, m), "Freight travel of mode", static_cast<std::int16_t>(m), r, y))
                    ++error_tally;

            if (shares_sound && error_tally == year_start) error_tally += check_written(r, y);
        }
    }
    if (error_tally == 0)
        for (int y = 2010; y <= lmyr; ++y) error_tally += check_world(static_cast<std::int16_t>(y));
    error_tally += check_air_blocks(lmyr);
    return error_tally;
}

}  // namespace quor::trn
