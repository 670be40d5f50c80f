#include "transport/freight/freightblocks.h"

namespace quor::trn {

Array<float, 2> fr_tonmile_gro({Dim(16), Dim(1980, 2050)});
Array<float, 4> xeffavgtr({Dim(16), Dim(1980, 2050), Dim(3), Dim(8)});
Array<float, 3> vstocktr_b({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 2> fkt_rd({Dim(16), Dim(1980, 2050)});
Array<float, 2> fkt_rl({Dim(16), Dim(1980, 2050)});
Array<float, 2> fkt_tot({Dim(16), Dim(1980, 2050)});
Array<float, 2> fkt_b({Dim(16), Dim(1980, 2050)});
Array<float, 3> pkt_fr_byserv({Dim(4), Dim(16), Dim(1980, 2050)});
Array<float, 3> vkt_ft({Dim(4), Dim(16), Dim(1980, 2050)});
Array<float, 4> fr_cons({Dim(16), Dim(1980, 2050), Dim(11), Dim(3)});
Array<double, 3> fr_trshr({Dim(15), Dim(1980, 2050), Dim(16)});

Array<float, 3> tmpmacgo_ppp({Dim(11), Dim(16), Dim(2001, 2050)});
Array<float, 4> survcurvetr({Dim(16), Dim(34), Dim(1980, 2050), Dim(3)});
Array<float, 4> sales_bytechtr({Dim(16), Dim(1980, 2050), Dim(3), Dim(8)});
Array<float, 5> xstocktr({Dim(34), Dim(16), Dim(1980, 2050), Dim(3), Dim(8)});
Array<float, 4> xfefftr({Dim(34), Dim(1980, 2050), Dim(3), Dim(8)});
Array<float, 4> survstocktr({Dim(16), Dim(1980, 2050), Dim(3), Dim(34)});
Array<float, 4> scrappedtr({Dim(16), Dim(1980, 2050), Dim(3), Dim(34)});
Array<float, 4> vmtagetr({Dim(16), Dim(1980, 2050), Dim(3), Dim(34)});

}  // namespace quor::trn
