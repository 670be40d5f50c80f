// Set-up shared by the driver's tests.
#pragma once

#include "system/blocks.h"

namespace quor::trn::testing {

// Restart drivers that every check of the restart inputs accepts, while the
// object lives: a deflator, GDP, income, population, employment and an oil
// price of 1 in every region and year (the prices and adders as they stand);
// all of them 0 again afterwards.
class SoundRestartDrivers {
public:
    SoundRestartDrivers() { fill(1.0f); }
    ~SoundRestartDrivers() { fill(0.0f); }
    SoundRestartDrivers(const SoundRestartDrivers&) = delete;
    SoundRestartDrivers& operator=(const SoundRestartDrivers&) = delete;

private:
    static void fill(float v) {
        for (const auto* a : {&sys::macgdpd, &sys::gdp_ppp, &sys::disinc_ppp, &sys::pop, &sys::employment,
                              &sys::hpop, &sys::hgdp_ppp, &sys::hdisinc_ppp})
            a->fill(v);
        sys::wptpprc.fill(v);
    }
};

}  // namespace quor::trn::testing
