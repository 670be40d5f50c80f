/*
 * Defines the freight arrays that steps of the transport model share, and gives each its memory.
 * Each line passes the array itself to static_storage, followed by its index ranges, which ties
 * the storage to that name. A Dim with one number counts from 1, while a Dim with two numbers
 * gives the first and last index, as in 1980 to 2050 for calendar years. Nothing is calculated
 * here: a step such as the air report writes its cells directly, and a value stays until some code
 * overwrites it.
 */
#include "transport/common/freightvars.h"

namespace quor::trn {

// The ten arrays from here to gftr hold 16-bit integers, so a value above 32767 does not fit. When
// adding one by copying a line, change the name in both places: the same name and ranges inside
// static_storage would make two arrays share one block.
Array<std::int16_t, 1> switchtr{static_storage<switchtr, Dim(16)>};
Array<std::int16_t, 1> bftr{static_storage<bftr, Dim(16)>};
Array<std::int16_t, 1> bmtr{static_storage<bmtr, Dim(16)>};
Array<std::int16_t, 1> bltr{static_storage<bltr, Dim(16)>};
Array<std::int16_t, 1> tftr{static_storage<tftr, Dim(16)>};
Array<std::int16_t, 1> tmtr{static_storage<tmtr, Dim(16)>};
Array<std::int16_t, 1> tltr{static_storage<tltr, Dim(16)>};
Array<std::int16_t, 1> gltr{static_storage<gltr, Dim(16)>};
Array<std::int16_t, 1> gmtr{static_storage<gmtr, Dim(16)>};
Array<std::int16_t, 1> gftr{static_storage<gftr, Dim(16)>};
// The dimension of 8 comes before that of 3 here, the reverse of pctstocktr and mpgfinaltr, so an
// index pair cannot be carried over unchanged.
Array<float, 2> bcoeftr{static_storage<bcoeftr, Dim(8), Dim(3)>};
Array<float, 2> tcoeftr{static_storage<tcoeftr, Dim(8), Dim(3)>};
Array<float, 2> gcoeftr{static_storage<gcoeftr, Dim(8), Dim(3)>};
// The year comes first and the dimension of 16 second, whereas pctstocktr has them the other way
// round.
Array<float, 4> pctsalestr{static_storage<pctsalestr, Dim(1980, 2050), Dim(16), Dim(3), Dim(8)>};
// The first index is a position from 1 to 34, not a calendar year as in the arrays around it.
Array<float, 3> vktratiotr{static_storage<vktratiotr, Dim(34), Dim(3), Dim(16)>};
Array<float, 1> limittrshr{static_storage<limittrshr, Dim(16)>};
Array<float, 4> pctstocktr{static_storage<pctstocktr, Dim(16), Dim(1980, 2050), Dim(3), Dim(8)>};
Array<float, 4> mpgfinaltr{static_storage<mpgfinaltr, Dim(16), Dim(1980, 2050), Dim(3), Dim(8)>};
// Starts in 2017, although mpgfinaltr has the same other dimensions and reaches back to 1980. A
// loop over both must not read this one before 2017.
Array<float, 4> effstandardtr{static_storage<effstandardtr, Dim(16), Dim(2017, 2050), Dim(3), Dim(8)>};
// The first and last dimensions both have 16 entries, so swapping those two indices stays in range
// and no bounds check can catch it.
Array<float, 3> fr_tons_tr{static_storage<fr_tons_tr, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> fr_tons_rl{static_storage<fr_tons_rl, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> fr_tons_dw{static_storage<fr_tons_dw, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> fr_tons_pp{static_storage<fr_tons_pp, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> fr_tons_ar{static_storage<fr_tons_ar, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> fr_tons_all{static_storage<fr_tons_all, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> fr_tons_tr_shr{static_storage<fr_tons_tr_shr, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> vmtfinal_tr{static_storage<vmtfinal_tr, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 2> fr_ton_miles{static_storage<fr_ton_miles, Dim(16), Dim(1980, 2050)>};
Array<float, 3> fr_av_dist{static_storage<fr_av_dist, Dim(16), Dim(1980, 2050), Dim(16)>};
Array<float, 3> ad_tr{static_storage<ad_tr, Dim(16), Dim(1980, 2050), Dim(3)>};
// Limits in max and min pairs with no year dimension, so one value per cell serves whichever year
// is being run.
Array<float, 2> maxmg_tr{static_storage<maxmg_tr, Dim(16), Dim(3)>};
Array<float, 2> minmg_tr{static_storage<minmg_tr, Dim(16), Dim(3)>};
Array<float, 2> maxdl_tr{static_storage<maxdl_tr, Dim(16), Dim(3)>};
Array<float, 2> mindl_tr{static_storage<mindl_tr, Dim(16), Dim(3)>};
Array<float, 2> maxel_tr{static_storage<maxel_tr, Dim(16), Dim(3)>};
Array<float, 2> minel_tr{static_storage<minel_tr, Dim(16), Dim(3)>};
Array<float, 2> maxng_tr{static_storage<maxng_tr, Dim(16), Dim(3)>};
Array<float, 2> minng_tr{static_storage<minng_tr, Dim(16), Dim(3)>};
Array<float, 1> dr_tr{static_storage<dr_tr, Dim(16)>};
Array<float, 1> el_tr{static_storage<el_tr, Dim(16)>};
Array<float, 1> am_tr{static_storage<am_tr, Dim(16)>};
Array<float, 1> la_tr{static_storage<la_tr, Dim(16)>};
Array<float, 3> ic_tr_mg{static_storage<ic_tr_mg, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> ic_tr_dl{static_storage<ic_tr_dl, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> ic_tr_el{static_storage<ic_tr_el, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> ic_tr_ng{static_storage<ic_tr_ng, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> if_tr_mg{static_storage<if_tr_mg, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> if_tr_dl{static_storage<if_tr_dl, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> if_tr_el{static_storage<if_tr_el, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> if_tr_ng{static_storage<if_tr_ng, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> htrstock{static_storage<htrstock, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> htrsales{static_storage<htrsales, Dim(16), Dim(1980, 2050), Dim(3)>};
// Coefficients a to e come as five parallel arrays for each of the sets tpdo, tr_shr and tm. Their
// 15 by 16 shape matches the first and last dimensions of fr_tpdo, without the year.
Array<float, 2> fr_coefa_tpdo{static_storage<fr_coefa_tpdo, Dim(15), Dim(16)>};
Array<float, 2> fr_coefb_tpdo{static_storage<fr_coefb_tpdo, Dim(15), Dim(16)>};
Array<float, 2> fr_coefc_tpdo{static_storage<fr_coefc_tpdo, Dim(15), Dim(16)>};
Array<float, 2> fr_coefd_tpdo{static_storage<fr_coefd_tpdo, Dim(15), Dim(16)>};
Array<float, 2> fr_coefe_tpdo{static_storage<fr_coefe_tpdo, Dim(15), Dim(16)>};
Array<float, 2> fr_coefa_tr_shr{static_storage<fr_coefa_tr_shr, Dim(15), Dim(16)>};
Array<float, 2> fr_coefb_tr_shr{static_storage<fr_coefb_tr_shr, Dim(15), Dim(16)>};
Array<float, 2> fr_coefc_tr_shr{static_storage<fr_coefc_tr_shr, Dim(15), Dim(16)>};
Array<float, 2> fr_coefd_tr_shr{static_storage<fr_coefd_tr_shr, Dim(15), Dim(16)>};
Array<float, 2> fr_coefe_tr_shr{static_storage<fr_coefe_tr_shr, Dim(15), Dim(16)>};
Array<float, 2> fr_coefa_tm{static_storage<fr_coefa_tm, Dim(15), Dim(16)>};
Array<float, 2> fr_coefb_tm{static_storage<fr_coefb_tm, Dim(15), Dim(16)>};
Array<float, 2> fr_coefc_tm{static_storage<fr_coefc_tm, Dim(15), Dim(16)>};
Array<float, 2> fr_coefd_tm{static_storage<fr_coefd_tm, Dim(15), Dim(16)>};
Array<float, 2> fr_coefe_tm{static_storage<fr_coefe_tm, Dim(15), Dim(16)>};
// These three are double, unlike the float arrays above; storing a result in a float keeps only
// about seven significant digits.
Array<double, 3> fr_tpdo{static_storage<fr_tpdo, Dim(15), Dim(1980, 2050), Dim(16)>};
// Here the dimension of 15 is last and the first has 17 entries, while fr_tpdo and fr_vos begin
// with the 15.
Array<double, 3> tmacgo_ppp{static_storage<tmacgo_ppp, Dim(17), Dim(1980, 2050), Dim(15)>};
Array<double, 3> fr_vos{static_storage<fr_vos, Dim(15), Dim(1980, 2050), Dim(16)>};

// Region, calendar year, fuel and mode. Fuel 11 is the total of the mode, so summing all 11 fuels
// would count consumption twice. The air report writes mode 7, with jet fuel in slot 3 repeated in
// slot 11.
Array<float, 4> freightcons{static_storage<freightcons, Dim(16), Dim(1980, 2050), Dim(11), Dim(7)>};

}  // namespace quor::trn
