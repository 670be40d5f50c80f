/*
 * Gives the passenger model's tables and work arrays their storage. Each array is bound at
 * namespace scope to static storage of fixed extents, so no call sizes them and the whole program
 * shares one copy.
 */
#include "transport/passenger/passtables.h"

namespace quor::trn {

namespace {
constexpr Dim R16(16), Y(1980, 2050), A25(25);
}  // namespace

Array<float, 4> survann{static_storage<survann, R16, A25, Y, Dim(3)>};
Array<float, 4> survcumul{static_storage<survcumul, R16, A25, Y, Dim(3)>};
Array<float, 4> ldv_usedimports_surv{static_storage<ldv_usedimports_surv, R16, Y, A25, Dim(3)>};
// Age comes before region here but after it in survann, so a subscript list cannot be copied from
// one table to the other.
Array<float, 5> xstockt{static_storage<xstockt, A25, R16, Y, Dim(3), Dim(9)>};
Array<float, 4> xfeff{static_storage<xfeff, A25, Y, Dim(3), Dim(8)>};
Array<float, 3> trigamt1{static_storage<trigamt1, R16, Y, Dim(8)>};
Array<float, 3> trigamt2{static_storage<trigamt2, R16, Y, Dim(8)>};
Array<float, 4> altsta{static_storage<altsta, R16, Y, Dim(3), Dim(8)>};

Array<float, 3> scurve{static_storage<scurve, Dim(11), A25, Dim(3)>};
Array<float, 3> sycurve{static_storage<sycurve, Dim(11), A25, Dim(3)>};

Array<float, 2> split_phev{static_storage<split_phev, R16, Y>};
Array<float, 3> pass::stock{static_storage<pass::stock, A25, Y, Dim(3)>};
Array<float, 3> pass::survstock{static_storage<pass::survstock, R16, Y, Dim(3)>};

}  // namespace quor::trn
