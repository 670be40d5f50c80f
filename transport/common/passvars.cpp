#include "transport/common/passvars.h"

namespace quor::trn {

namespace {
constexpr Dim R16(16), Y(1980, 2050), FY(2001, 2050);
}  // namespace

Array<float, 3> vstock_b({R16, Y, Dim(3)});
Array<float, 4> new_aadtpv({R16, Y, Dim(3), Dim(8)});
Array<float, 4> xeffavg({R16, Y, Dim(3), Dim(8)});
Array<float, 3> xeffavg23whl({R16, Y, Dim(8)});
Array<float, 3> xeffavgbus({R16, Y, Dim(8)});
Array<float, 2> eff_passrailds({R16, Y});
Array<float, 2> eff_passrailel({R16, Y});
Array<float, 4> sales_fuelshr({R16, Y, Dim(3), Dim(8)});
Array<float, 4> stock_fuelshr({R16, Y, Dim(3), Dim(8)});
Array<float, 3> vktfuelshr_23whl({R16, Y, Dim(8)});
Array<float, 3> pkt_byserv({Dim(4), R16, Y});
Array<float, 4> vkt_ldv({R16, Y, Dim(3), Dim(8)});
Array<float, 3> vkt({Dim(4), R16, Y});
Array<float, 3> vsales_b({R16, Y, Dim(3)});
Array<float, 3> ldvsales_t({R16, Y, Dim(8)});
Array<float, 3> ldvstock_t({R16, Y, Dim(8)});
Array<float, 3> mpgnew_t({R16, Y, Dim(8)});
Array<float, 3> mpgstock_t({R16, Y, Dim(8)});
Array<float, 3> unmet({R16, Y, Dim(3)});
Array<float, 3> unmetpct({R16, Y, Dim(3)});
Array<float, 4> passcons({R16, Y, Dim(11), Dim(6)});
Array<float, 3> vktfinal({R16, Y, Dim(3)});
Array<float, 3> trnqtya({Dim(14), Dim(17), FY});
Array<float, 3> ttrnqty({Dim(10), R16, FY});
Array<float, 4> trnqty({Dim(12), Dim(11), R16, FY});
Array<float, 4> mpgfinal({R16, Y, Dim(3), Dim(8)});
Array<float, 2> mpgavg({R16, Y});
Array<float, 3> pkmpercapa({Dim(5), R16, Y});
Array<float, 3> pkmpercapb({Dim(5), R16, Y});
Array<float, 3> pkmpercap({Dim(5), R16, Y});
Array<float, 4> sales_bytech({R16, Y, Dim(3), Dim(8)});
Array<float, 4> stock_det({R16, Y, Dim(3), Dim(10)});

}  // namespace quor::trn
