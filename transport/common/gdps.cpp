/*
 * Sets aside static storage for three tables whose last index is the year, 2001 to 2050.
 */
#include "transport/common/gdps.h"

namespace quor::trn {

Array<float, 2> gdp_p{static_storage<gdp_p, Dim(17), Dim(2001, 2050)>};
Array<float, 3> opr2{static_storage<opr2, Dim(10), Dim(17), Dim(2001, 2050)>};
Array<float, 2> opr{static_storage<opr, Dim(17), Dim(2001, 2050)>};

}  // namespace quor::trn
