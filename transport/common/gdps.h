// GDP per person and end-use transport fuel prices, prepared by the model run
// driver for all models. Only regions 1 to 16 and the years 2005 to the last
// model year are filled; region 17 and 2001 to 2004 stay zero.
#pragma once

#include "system/farray.h"

namespace quor::trn {

extern Array<float, 2> gdp_p;  // (17, 2001:2050) GDP per person by region and year
extern Array<float, 3> opr2;   // (10, 17, 2001:2050) end-use price of fuel k (fuel index) by region and year
extern Array<float, 2> opr;    // (17, 2001:2050) motor gasoline price plus its adder, without deflator

}  // namespace quor::trn
