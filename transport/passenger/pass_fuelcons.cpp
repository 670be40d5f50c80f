// Passenger fuel consumption by fuel and mode (private light-duty vehicles,
// two/three-wheelers, buses, rail) and the miles per private vehicle.
#include <cstdint>

#include "system/blocks.h"
#include "system/io.h"
#include "transport/common/cfacs.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

namespace {

// Miles per unit of consumption at fuel economy e (mpg).
float miles_divisor(float e) { return (42.0f * e) / (1000.0f * convgge); }

// The table entry is cast to int so that it can index the fuel dimension of passcons.
int fuel_of(int m2) { return static_cast<int>(maptechf(m2)); }

}  // namespace

// Adds to passcons for region r and year y without clearing it first. The cells built with +=
// start from what the caller left there, so a second call for the same r and y would count them
// twice.
void pass_fuelcons(int r, int y) {
    const auto y16 = static_cast<std::int16_t>(y);
    const auto r32 = static_cast<std::int32_t>(r);
    for (int m2 = 1; m2 <= 8; ++m2) {
        milesperveh(r, y, 1, m2) = 0.0f;
        // Without stock the miles per vehicle stay at the zero just set, which avoids a division
        // by zero.
        if (stock_det(r, y, 1, m2) > 0.0f)
            milesperveh(r, y, 1, m2) = ((1000.0f * vkt_ldv(r, y, 1, m2)) / stock_det(r, y, 1, m2)) / convkmmi;
    }

    for (int m2 = 1; m2 <= 8; ++m2) {
        const auto m16 = static_cast<std::int16_t>(m2);
        const float e = xeffavg(r, y, 1, m2);
        // The test keeps a zero economy out of the divisor; such a technology adds nothing to the
        // light-duty cells.
        if (e > 0.0f) {
            const float miles = vkt_ldv(r, y, 1, m2) / convkmmi;
            if (m2 == 8) {
                // The electric miles at the battery-electric stock economy; without
                // one, at the plug-in hybrid's own.
                const float eel = xeffavg(r, y, 1, 6) > 0.0f ? xeffavg(r, y, 1, 6) : e;
                // The distance is split, not the fuel: with 100 miles and a split of 0.4, 40 miles
                // are divided at eel and 60 at e. Both parts are added with +=, and technology 8
                // comes last in the loop, so no later plain assignment can overwrite them.
                const float cel = (miles * split_phev(r, y)) / miles_divisor(eel);
                passcons(r, y, 7, 1) += cel;
                passcons(r, y, 11, 1) += cel;
                const float cmg = (miles * (1.0f - split_phev(r, y))) / miles_divisor(e);
                passcons(r, y, 1, 1) += cmg;
                passcons(r, y, 11, 1) += cmg;
            } else {
                const int f = fuel_of(m2);
                passcons(r, y, f, 1) = miles / miles_divisor(e);
                // The clamp comes before the addition to row 11, so a negative value never lowers
                // the total. The messages are written first because they print the original value.
                if (passcons(r, y, f, 1) < 0.0f) {
                    console(ListLine() << "Negative fuel (f=" << std::int32_t(f) << ") LDV consumption in "
                                       << sys::rlaba.str(r) << " in " << y16 << ". Original value: "
                                       << passcons(r, y, f, 1) << ". Replaced with zero.");
                    console(ListLine() << "Fuels = {1:MG,2:DS,3:JF,4:RS,5:LG,6:CL,7:EL,8:NG,9:RN,10:HY}");
                    console(ListLine() << "VKT: " << vkt_ldv(r, y, 1, m2) << ". Efficiency: " << e << ". Stock: "
                                       << stock_det(r, y, 1, m2) << ".");
                    passcons(r, y, f, 1) = 0.0f;
                }
                passcons(r, y, 11, 1) += passcons(r, y, f, 1);
            }
            if (abnorm_on())
                abnorm_record("PassLDVCons_check", y16, r32, m16, vktfinal(r, y, 1) / convkmmi, stock_fuelshr(r, y, 1, m2), e);
        }

        // Here technology 8 is not split: its whole consumption goes to the one fuel of the table.
        const int f = fuel_of(m2);
        const float e2 = xeffavg23whl(r, y, m2);
        if (e2 > 0.0f) {
            const float c = ((vkt(2, r, y) / convkmmi) * vktfuelshr_23whl(r, y, m2)) / miles_divisor(e2);
            // Added rather than assigned, so technologies that share a fuel accumulate.
            passcons(r, y, f, 2) += c;
            passcons(r, y, 11, 2) += c;
            if (abnorm_on())
                abnorm_record("23_whl_cons", y16, r32, m16, vkt(2, r, y) / convkmmi, vktfuelshr_23whl(r, y, m2), e2);
        }
        const float eb = xeffavgbus(r, y, m2);
        if (eb > 0.0f) {
            const float c = ((vkt(3, r, y) / convkmmi) * vktfuelshr_bus(r, y, m2)) / miles_divisor(eb);
            passcons(r, y, f, 3) += c;
            passcons(r, y, 11, 3) += c;
            if (abnorm_on())
                abnorm_record("bus_cons", y16, r32, m16, vkt(3, r, y) / convkmmi, vktfuelshr_bus(r, y, m2), eb);
        }
    }

    // Rail efficiencies multiply the activity instead of dividing it. With a share of 0.3 and an
    // activity of 100, 30 goes to fuel 2 and 70 to fuel 7.
    passcons(r, y, 2, 4) += (share_rl_p(r, y) * pkt_byserv(4, r, y)) * eff_passrailds(r, y);
    passcons(r, y, 7, 4) += ((1.0f - share_rl_p(r, y)) * pkt_byserv(4, r, y)) * eff_passrailel(r, y);
    // Assigned from the two finished fuel cells, so it must follow both additions.
    passcons(r, y, 11, 4) = passcons(r, y, 7, 4) + passcons(r, y, 2, 4);
    if (abnorm_on())
        abnorm_record("rail_passcons_check", r32, y16, pkt_byserv(4, r, y), share_rl_p(r, y), eff_passrailds(r, y),
                    eff_passrailel(r, y));
}

}  // namespace quor::trn
