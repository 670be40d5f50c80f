#include "transport/common/freightvars.h"

namespace quor::trn {

Array<std::int16_t, 1> switchtr({Dim(16)});
Array<std::int16_t, 1> bftr({Dim(16)});
Array<std::int16_t, 1> bmtr({Dim(16)});
Array<std::int16_t, 1> bltr({Dim(16)});
Array<std::int16_t, 1> tftr({Dim(16)});
Array<std::int16_t, 1> tmtr({Dim(16)});
Array<std::int16_t, 1> tltr({Dim(16)});
Array<std::int16_t, 1> gltr({Dim(16)});
Array<std::int16_t, 1> gmtr({Dim(16)});
Array<std::int16_t, 1> gftr({Dim(16)});
Array<float, 2> bcoeftr({Dim(8), Dim(3)});
Array<float, 2> tcoeftr({Dim(8), Dim(3)});
Array<float, 2> gcoeftr({Dim(8), Dim(3)});
Array<float, 4> pctsalestr({Dim(1980, 2050), Dim(16), Dim(3), Dim(8)});
Array<float, 3> vktratiotr({Dim(34), Dim(3), Dim(16)});
Array<float, 1> limittrshr({Dim(16)});
Array<float, 4> pctstocktr({Dim(16), Dim(1980, 2050), Dim(3), Dim(8)});
Array<float, 4> mpgfinaltr({Dim(16), Dim(1980, 2050), Dim(3), Dim(8)});
Array<float, 4> effstandardtr({Dim(16), Dim(2017, 2050), Dim(3), Dim(8)});
Array<float, 3> fr_tons_tr({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> fr_tons_rl({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> fr_tons_dw({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> fr_tons_pp({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> fr_tons_ar({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> fr_tons_all({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> fr_tons_tr_shr({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> vmtfinal_tr({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 2> fr_ton_miles({Dim(16), Dim(1980, 2050)});
Array<float, 3> fr_av_dist({Dim(16), Dim(1980, 2050), Dim(16)});
Array<float, 3> ad_tr({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 2> maxmg_tr({Dim(16), Dim(3)});
Array<float, 2> minmg_tr({Dim(16), Dim(3)});
Array<float, 2> maxdl_tr({Dim(16), Dim(3)});
Array<float, 2> mindl_tr({Dim(16), Dim(3)});
Array<float, 2> maxel_tr({Dim(16), Dim(3)});
Array<float, 2> minel_tr({Dim(16), Dim(3)});
Array<float, 2> maxng_tr({Dim(16), Dim(3)});
Array<float, 2> minng_tr({Dim(16), Dim(3)});
Array<float, 1> dr_tr({Dim(16)});
Array<float, 1> el_tr({Dim(16)});
Array<float, 1> am_tr({Dim(16)});
Array<float, 1> la_tr({Dim(16)});
Array<float, 3> ic_tr_mg({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> ic_tr_dl({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> ic_tr_el({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> ic_tr_ng({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> if_tr_mg({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> if_tr_dl({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> if_tr_el({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> if_tr_ng({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> htrstock({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 3> htrsales({Dim(16), Dim(1980, 2050), Dim(3)});
Array<float, 2> fr_coefa_tpdo({Dim(15), Dim(16)});
Array<float, 2> fr_coefb_tpdo({Dim(15), Dim(16)});
Array<float, 2> fr_coefc_tpdo({Dim(15), Dim(16)});
Array<float, 2> fr_coefd_tpdo({Dim(15), Dim(16)});
Array<float, 2> fr_coefe_tpdo({Dim(15), Dim(16)});
Array<float, 2> fr_coefa_tr_shr({Dim(15), Dim(16)});
Array<float, 2> fr_coefb_tr_shr({Dim(15), Dim(16)});
Array<float, 2> fr_coefc_tr_shr({Dim(15), Dim(16)});
Array<float, 2> fr_coefd_tr_shr({Dim(15), Dim(16)});
Array<float, 2> fr_coefe_tr_shr({Dim(15), Dim(16)});
Array<float, 2> fr_coefa_tm({Dim(15), Dim(16)});
Array<float, 2> fr_coefb_tm({Dim(15), Dim(16)});
Array<float, 2> fr_coefc_tm({Dim(15), Dim(16)});
Array<float, 2> fr_coefd_tm({Dim(15), Dim(16)});
Array<float, 2> fr_coefe_tm({Dim(15), Dim(16)});
Array<double, 3> fr_tpdo({Dim(15), Dim(1980, 2050), Dim(16)});
Array<double, 3> tmacgo_ppp({Dim(17), Dim(1980, 2050), Dim(15)});
Array<double, 3> fr_vos({Dim(15), Dim(1980, 2050), Dim(16)});

Array<float, 4> freightcons({Dim(16), Dim(1980, 2050), Dim(11), Dim(7)});

}  // namespace quor::trn
