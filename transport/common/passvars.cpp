/*
 * Defines the arrays of the passenger results block and the storage behind them; there is no logic
 * here. The header declares only element type and rank, so the index ranges given here are what
 * fixes each array's shape. Each definition passes its own name to static_storage along with those
 * ranges, so a copied line must have the name changed in both places.
 */
#include "transport/common/passvars.h"

namespace quor::trn {

namespace {
// Both ends of a range count: Y spans 71 years and FY 50. The year 2000 is therefore a valid index
// in a Y array but lies before the start of an FY array.
constexpr Dim R16(16), Y(1980, 2050), FY(2001, 2050);
}  // namespace

Array<float, 3> vstock_b{static_storage<vstock_b, R16, Y, Dim(3)>};
Array<float, 4> new_aadtpv{static_storage<new_aadtpv, R16, Y, Dim(3), Dim(8)>};
Array<float, 4> xeffavg{static_storage<xeffavg, R16, Y, Dim(3), Dim(8)>};
Array<float, 3> xeffavg23whl{static_storage<xeffavg23whl, R16, Y, Dim(8)>};
Array<float, 3> xeffavgbus{static_storage<xeffavgbus, R16, Y, Dim(8)>};
Array<float, 2> eff_passrailds{static_storage<eff_passrailds, R16, Y>};
Array<float, 2> eff_passrailel{static_storage<eff_passrailel, R16, Y>};
Array<float, 4> sales_fuelshr{static_storage<sales_fuelshr, R16, Y, Dim(3), Dim(8)>};
Array<float, 4> stock_fuelshr{static_storage<stock_fuelshr, R16, Y, Dim(3), Dim(8)>};
Array<float, 3> vktfuelshr_23whl{static_storage<vktfuelshr_23whl, R16, Y, Dim(8)>};
// Here the passenger mode comes first, then region and year, whereas vstock_b and its like start
// with the region. Subscripts can't be carried over unchanged between the two kinds.
Array<float, 3> pkt_byserv{static_storage<pkt_byserv, Dim(4), R16, Y>};
Array<float, 4> vkt_ldv{static_storage<vkt_ldv, R16, Y, Dim(3), Dim(8)>};
Array<float, 3> vkt{static_storage<vkt, Dim(4), R16, Y>};
Array<float, 3> vsales_b{static_storage<vsales_b, R16, Y, Dim(3)>};
Array<float, 3> ldvsales_t{static_storage<ldvsales_t, R16, Y, Dim(8)>};
Array<float, 3> ldvstock_t{static_storage<ldvstock_t, R16, Y, Dim(8)>};
Array<float, 3> mpgnew_t{static_storage<mpgnew_t, R16, Y, Dim(8)>};
Array<float, 3> mpgstock_t{static_storage<mpgstock_t, R16, Y, Dim(8)>};
Array<float, 3> unmet{static_storage<unmet, R16, Y, Dim(3)>};
Array<float, 3> unmetpct{static_storage<unmetpct, R16, Y, Dim(3)>};
Array<float, 4> passcons{static_storage<passcons, R16, Y, Dim(11), Dim(6)>};
Array<float, 3> vktfinal{static_storage<vktfinal, R16, Y, Dim(3)>};
// The second dimension has 17 entries, not R16's 16.
Array<float, 3> trnqtya{static_storage<trnqtya, Dim(14), Dim(17), FY>};
Array<float, 3> ttrnqty{static_storage<ttrnqty, Dim(10), R16, FY>};
Array<float, 4> trnqty{static_storage<trnqty, Dim(12), Dim(11), R16, FY>};
Array<float, 4> mpgfinal{static_storage<mpgfinal, R16, Y, Dim(3), Dim(8)>};
Array<float, 2> mpgavg{static_storage<mpgavg, R16, Y>};
Array<float, 3> pkmpercapa{static_storage<pkmpercapa, Dim(5), R16, Y>};
Array<float, 3> pkmpercapb{static_storage<pkmpercapb, Dim(5), R16, Y>};
Array<float, 3> pkmpercap{static_storage<pkmpercap, Dim(5), R16, Y>};
Array<float, 4> sales_bytech{static_storage<sales_bytech, R16, Y, Dim(3), Dim(8)>};
Array<float, 4> stock_det{static_storage<stock_det, R16, Y, Dim(3), Dim(10)>};

}  // namespace quor::trn
