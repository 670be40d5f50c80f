// The passenger results block: the members that the input loading fills before
// the passenger model runs. The passenger model's own results join them here.
#pragma once

#include "system/farray.h"

namespace quor::trn {

extern Array<float, 3> xeffavg23whl;      // (16, 1980:2050, 8) two/three-wheeler stock fuel economy by technology
extern Array<float, 3> xeffavgbus;        // (16, 1980:2050, 8) bus stock fuel economy by technology
extern Array<float, 2> eff_passrailds;    // (16, 1980:2050) passenger rail efficiency, diesel
extern Array<float, 2> eff_passrailel;    // (16, 1980:2050) passenger rail efficiency, electric
extern Array<float, 3> vktfuelshr_23whl;  // (16, 1980:2050, 8) two/three-wheeler travel shares by technology
extern Array<float, 4> passcons;          // (16, 1980:2050, 11, 6) fuel use by fuel (11 = total) and passenger mode

}  // namespace quor::trn
