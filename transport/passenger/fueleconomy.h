// New light-duty vehicle fuel economy and technology shares of one region and
// projection year, under the region's fuel-economy standard.
#pragma once

#include <cstdint>

namespace quor::trn {

// Sets mma_at2, sales_fuelshr, mpgfinal (classes 1-2) and mpgavg of (r, y), and
// the cost and utility tables of the choice logit.
void fueleconomy(std::int32_t r, std::int16_t y);

// Capital recovery factor of a discount rate over n years: i / (1 - (1 + i)^-n).
float capital_recovery(float i, int n);

}  // namespace quor::trn
