/*
 * Defines the result arrays with fixed bounds: region first, then the calendar year itself as
 * subscript, from 1980 to 2050 in each.
 */
#include "transport/passenger/passvars.h"

namespace quor::trn {

Array<float, 3> xeffavg23whl({Dim(16), Dim(1980, 2050), Dim(8)});
Array<float, 3> xeffavgbus({Dim(16), Dim(1980, 2050), Dim(8)});
Array<float, 2> eff_passrailds({Dim(16), Dim(1980, 2050)});
Array<float, 2> eff_passrailel({Dim(16), Dim(1980, 2050)});
Array<float, 3> vktfuelshr_23whl({Dim(16), Dim(1980, 2050), Dim(8)});
Array<float, 4> passcons({Dim(16), Dim(1980, 2050), Dim(11), Dim(6)});

}  // namespace quor::trn
