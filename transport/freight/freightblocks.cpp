/*
 * Gives the freight model's shared tables their memory: each handle is bound to a static block
 * shaped by its index ranges, and the freight and truck stock routines reach it by name. The table
 * itself is the first template argument, which keeps blocks of equal shape apart: fkt_rd and
 * fkt_rl have the same ranges but separate memory.
 */
#include "transport/freight/freightblocks.h"

namespace quor::trn {

Array<float, 2> fr_tonmile_gro{static_storage<fr_tonmile_gro, Dim(16), Dim(1980, 2050)>};
Array<float, 4> xeffavgtr{static_storage<xeffavgtr, Dim(16), Dim(1980, 2050), Dim(3), Dim(8)>};
Array<float, 3> vstocktr_b{static_storage<vstocktr_b, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 2> fkt_rd{static_storage<fkt_rd, Dim(16), Dim(1980, 2050)>};
Array<float, 2> fkt_rl{static_storage<fkt_rl, Dim(16), Dim(1980, 2050)>};
Array<float, 2> fkt_tot{static_storage<fkt_tot, Dim(16), Dim(1980, 2050)>};
Array<float, 2> fkt_b{static_storage<fkt_b, Dim(16), Dim(1980, 2050)>};
Array<float, 3> pkt_fr_byserv{static_storage<pkt_fr_byserv, Dim(4), Dim(16), Dim(1980, 2050)>};
Array<float, 3> vkt_ft{static_storage<vkt_ft, Dim(4), Dim(16), Dim(1980, 2050)>};
Array<float, 4> fr_cons{static_storage<fr_cons, Dim(16), Dim(1980, 2050), Dim(11), Dim(3)>};
Array<double, 3> fr_trshr{static_storage<fr_trshr, Dim(15), Dim(1980, 2050), Dim(16)>};

Array<float, 3> tmpmacgo_ppp{static_storage<tmpmacgo_ppp, Dim(11), Dim(16), Dim(2001, 2050)>};
Array<float, 4> survcurvetr{static_storage<survcurvetr, Dim(16), Dim(34), Dim(1980, 2050), Dim(3)>};
Array<float, 4> sales_bytechtr{static_storage<sales_bytechtr, Dim(16), Dim(1980, 2050), Dim(3), Dim(8)>};
// The truck age axis (34) changes place between tables: first here and in xfefftr, second in
// survcurvetr, last in survstocktr, scrappedtr and vmtagetr. A loop that carries values between
// them has to reorder the subscripts.
Array<float, 5> xstocktr{static_storage<xstocktr, Dim(34), Dim(16), Dim(1980, 2050), Dim(3), Dim(8)>};
Array<float, 4> xfefftr{static_storage<xfefftr, Dim(34), Dim(1980, 2050), Dim(3), Dim(8)>};
Array<float, 4> survstocktr{static_storage<survstocktr, Dim(16), Dim(1980, 2050), Dim(3), Dim(34)>};
Array<float, 4> scrappedtr{static_storage<scrappedtr, Dim(16), Dim(1980, 2050), Dim(3), Dim(34)>};
Array<float, 4> vmtagetr{static_storage<vmtagetr, Dim(16), Dim(1980, 2050), Dim(3), Dim(34)>};

}  // namespace quor::trn
