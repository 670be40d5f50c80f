// Consumption by service and fuel and by system fuel slot with the world total,
// the travel and light-duty tables the write-back and the report read, and the
// check that stops the run before an invalid value reaches the system blocks.
#include <cmath>
#include <cstdint>

#include "system/blocks.h"
#include "system/io.h"
#include "transport/common/cfacs.h"
#include "transport/common/freightvars.h"
#include "transport/common/marinevars.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/ldvchoice.h"
#include "transport/report/report_internal.h"

namespace quor::trn {

Array<float, 1> shrrs{static_storage<shrrs, Dim(16)>};
Array<float, 1> shrsp{static_storage<shrsp, Dim(16)>};
Array<float, 1> shrop{static_storage<shrop, Dim(16)>};
Array<float, 2> xeffavg_tot{static_storage<xeffavg_tot, Dim(16), Dim(2001, 2050)>};

namespace {

constexpr float largest_float = 3.40282347e38f;

// The region label as stored in rlabablk.
std::string_view rlaba_of(int r) { return sys::rlaba.str(r); }

// One console line for a consumption value by service and fuel that is not a
// number, infinite or negative; false when the value is sound.
bool bad_consumption(float v, int s, int f, int r, std::int16_t y) {
    const char* what;
    if (v != v)
        what = " consumption is NaN in ";
    else if (v > largest_float)
        what = " consumption is infinity in ";
    else if (v < 0.0f)
        what = " consumption is negative in ";
    else
        return false;
    ListLine l;
    l << svcsstrs(s) << " " << fuelstrs(f) << what << rlaba_of(r) << " in " << y << ".";
    console(l);
    return true;
}

// The same for a value that is written back besides the consumption by service:
// only not-a-number and infinity count (some, such as a projected stock, may
// legitimately be negative). name and k say which value it is.
bool bad_value(float v, std::string_view name, std::int16_t k, int r, std::int16_t y) {
    if (std::isfinite(v)) return false;
    ListLine l;
    l << name;
    // A number is followed by a blank already.
    std::string_view what = v != v ? " is NaN in " : " is infinity in ";
    if (k > 0) {
        l << k;
        what.remove_prefix(1);
    }
    l << what << rlaba_of(r) << " in " << y << ".";
    console(l);
    return true;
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
        if (s != 0.0f) {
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
        if (bad_value(shrrs(r), "Residual fuel share qrstr", 0, r, ly)) ++error_tally;
        if (bad_value(shrsp(r), "Residual fuel share qsptr", 0, r, ly)) ++error_tally;
        if (bad_value(shrop(r), "Residual fuel share qoptr", 0, r, ly)) ++error_tally;

        for (int yi = 2010; yi <= lmyr; ++yi) {
            const auto y = static_cast<std::int16_t>(yi);
            fracx = ClassTech{};
            prcinx = ClassTech{};

            float vsum = 0.0f;
            for (int t = 1; t <= 8; ++t) vsum = vsum + vkt_ldv(r, y, 1, t);
            pmode_tonmiles(r, y, 1) = vsum * lf_pass(r, y, 1) / convkmmi;
            pmode_tonmiles(r, y, 2) = vkt(2, r, y) * lf_pass(r, y, 2) / convkmmi;
            pmode_tonmiles(r, y, 3) = pkt_byserv(3, r, y) / convkmmi;
            pmode_tonmiles(r, y, 4) = pkt_byserv(4, r, y) / convkmmi;
            pmode_tonmiles(r, y, 5) = pmode_tonmiles(r, y, 5) / 1000.0f;

            set_marine_tonmiles(r, y);

            for (int t = 1; t <= 8; ++t) {
                for (int c = 1; c <= 2; ++c) {
                    fracx(c, t) = stock_fuelshr(r, y, c, t);
                    prcinx(c, t) = xeffavg(r, y, c, t);
                    ldvsales_t(r, y, t) = sales_bytech(r, y, 1, t);
                    ldvstock_t(r, y, t) = stock_det(r, y, 1, t);
                    if (rec) {
                        ListLine l;
                        l << "reportdbg_eff" << y << static_cast<std::int32_t>(r) << static_cast<std::int16_t>(t)
                          << static_cast<std::int32_t>(c) << fracx(c, t) << prcinx(c, t) << ldvsales_t(r, y, t)
                          << ldvstock_t(r, y, t);
                        abnorm_line(l);
                    }
                }
            }
            float avg = 0.0f;
            getaverage1(r, y, fracx, prcinx, avg);
            xeffavg_tot(r, y) = avg;
            for (int t = 1; t <= 8; ++t) {
                mpgnew_t(r, y, t) = mpgfinal(r, y, 1, t);
                mpgstock_t(r, y, t) = xeffavg(r, y, 1, t);
            }

            // Harmonic mean of the fuels' efficiencies weighted by their ton-mile shares.
            for (int c = 1; c <= 3; ++c) {
                float a = 0.0f;
                for (int f = 1; f <= 10; ++f)
                    if (fr_mpg(f, r, y, c) > 0.0f) a = a + fr_tonmishr_f(f, r, y, c) / fr_mpg(f, r, y, c);
                fr_mpg_2(r, y, c) = 1.0f / a;
            }

            for (int f = 1; f <= 10; ++f) {
                for (int m = 1; m <= 5; ++m) trnqty(m, f, r, y) = passcons(r, y, f, m);
                trnqty(6, f, r, y) = freightcons(r, y, f, 3);
                trnqty(7, f, r, y) = freightcons(r, y, f, 1) + freightcons(r, y, f, 2);
                trnqty(9, f, r, y) = freightcons(r, y, f, 4);
                trnqty(10, f, r, y) = freightcons(r, y, f, 5);
                trnqty(11, f, r, y) = freightcons(r, y, f, 6);
            }
            for (int f = 1; f <= 10; ++f)
                for (int s2 = 1; s2 <= 12; ++s2)
                    if (s2 != 8 && s2 != 12 && bad_consumption(trnqty(s2, f, r, y), s2, f, r, y)) ++error_tally;
            for (int s2 = 1; s2 <= 12; ++s2) {
                float sum = 0.0f;
                for (int f = 1; f <= 10; ++f) sum = sum + trnqty(s2, f, r, y);
                trnqty(s2, 11, r, y) = sum;
            }

            for (int m = 1; m <= 6; ++m) {
                auto q = [&](int f) { return passcons(r, y, f, m) + freightcons(r, y, f, m); };
                trnqtya(1, r, y) = trnqtya(1, r, y) + q(1);
                trnqtya(2, r, y) = trnqtya(2, r, y) + q(2);
                trnqtya(3, r, y) = trnqtya(3, r, y) + q(4) * shrrs(r);
                trnqtya(4, r, y) = trnqtya(4, r, y) + q(5);
                trnqtya(5, r, y) = trnqtya(5, r, y) + q(3);
                trnqtya(6, r, y) = trnqtya(6, r, y) + q(4) * shrsp(r);
                trnqtya(7, r, y) = trnqtya(7, r, y) + q(4) * shrop(r);
                trnqtya(8, r, y) = trnqtya(8, r, y) + q(8);
                trnqtya(9, r, y) = trnqtya(9, r, y) + q(6);
                trnqtya(10, r, y) = trnqtya(10, r, y) + q(7);
                trnqtya(12, r, y) = trnqtya(12, r, y) + q(9);
                trnqtya(13, r, y) = trnqtya(13, r, y) + q(10);
            }
            trnqtya(5, r, y) = trnqtya(5, r, y) + freightcons(r, y, 3, 7);
            float tot = 0.0f;
            for (int k = 1; k <= 13; ++k) tot = tot + trnqtya(k, r, y);
            trnqtya(14, r, y) = tot;
            for (int k = 1; k <= 14; ++k) trnqtya(k, 17, y) = trnqtya(k, 17, y) + trnqtya(k, r, y);

            // The other values the write-back copies into the system blocks.
            if (bad_value(sys::qngpptr(r, y), "Pipeline    NG  consumption", 0, r, y)) ++error_tally;
            if (bad_value(freightcons(r, y, 3, 7), "Air freight JF  consumption", 0, r, y)) ++error_tally;
            for (int t = 1; t <= 8; ++t) {
                const auto t16 = static_cast<std::int16_t>(t);
                if (bad_value(ldvsales_t(r, y, t), "LDV sales of technology", t16, r, y)) ++error_tally;
                if (bad_value(ldvstock_t(r, y, t), "LDV stock of technology", t16, r, y)) ++error_tally;
                if (bad_value(mpgnew_t(r, y, t), "LDV new MPG of technology", t16, r, y)) ++error_tally;
                if (bad_value(mpgstock_t(r, y, t), "LDV stock MPG of technology", t16, r, y)) ++error_tally;
                if (bad_value(ldvstock_t(r, y, t) * milesperveh(r, y, 1, t) / 1000.0f, "LDV travel of technology", t16, r, y))
                    ++error_tally;
            }
            for (int m = 1; m <= 5; ++m)
                if (bad_value(pmode_tonmiles(r, y, m), "Passenger travel of mode", static_cast<std::int16_t>(m), r, y))
                    ++error_tally;
            for (int m = 1; m <= 7; ++m)
                if (bad_value(fmode_tonmiles(r, y, m), "Freight travel of mode", static_cast<std::int16_t>(m), r, y))
                    ++error_tally;
        }
    }
    return error_tally;
}

}  // namespace quor::trn
