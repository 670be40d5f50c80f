// The freight block: the freight model's inputs from the input workbook and the
// tables the input loading derives for the truck stock model, and the freight
// fuel consumption that every freight mode fills. Zero at program start.
#pragma once

#include <cstdint>

#include "system/farray.h"

namespace quor::trn {

extern Array<std::int16_t, 1> switchtr;  // (16) truck stock model switch by region (1 runs the truck stock and technology model for the region)
extern Array<std::int16_t, 1> bftr;  // (16) truck survival parameter set used whole (shape, scale and location) 1980 to 2010, and whose shape starts the 2011-2020 line, by region
extern Array<std::int16_t, 1> bmtr;  // (16) truck survival parameter set whose shape is reached in 2020, by region
extern Array<std::int16_t, 1> bltr;  // (16) truck survival parameter set whose shape is approached after 2020, by region
extern Array<std::int16_t, 1> tftr;  // (16) truck survival parameter set whose scale starts the 2011-2020 line, by region
extern Array<std::int16_t, 1> tmtr;  // (16) truck survival parameter set whose scale is reached in 2020, by region
extern Array<std::int16_t, 1> tltr;  // (16) truck survival parameter set whose scale is approached after 2020, by region
extern Array<std::int16_t, 1> gltr;  // (16) truck survival parameter set whose location is approached after 2020, by region
extern Array<std::int16_t, 1> gmtr;  // (16) truck survival parameter set whose location is reached in 2020, by region
extern Array<std::int16_t, 1> gftr;  // (16) truck survival parameter set whose location starts the 2011-2020 line, by region
extern Array<float, 2> bcoeftr;  // (8, 3) shape of the truck survival parameter sets by set (8) and truck size class
extern Array<float, 2> tcoeftr;  // (8, 3) scale of the truck survival parameter sets by set and truck size class
extern Array<float, 2> gcoeftr;  // (8, 3) location of the truck survival parameter sets by set and truck size class
extern Array<float, 4> pctsalestr;  // (1980:2050, 16, 3, 8) new-truck sales share by year, region, truck size class and truck technology
extern Array<float, 3> vktratiotr;  // (34, 3, 16) relative vehicle-miles of a truck by truck age (34), truck size class and region
extern Array<float, 1> limittrshr;  // (16) largest yearly change of a truck technology's sales share, by region
extern Array<float, 4> pctstocktr;  // (16, 1980:2050, 3, 8) truck stock share by region, year, truck size class and truck technology
extern Array<float, 4> mpgfinaltr;  // (16, 1980:2050, 3, 8) new-truck fuel economy in miles per gallon by region, year, truck size class and truck technology
extern Array<float, 4> effstandardtr;  // (16, 2017:2050, 3, 8) truck fuel-economy standard by region, year 2017 to 2050, truck size class and truck technology
extern Array<float, 3> fr_tons_tr;  // (16, 1980:2050, 16) truck tons by freight sector (16 = all), year and region
extern Array<float, 3> fr_tons_rl;  // (16, 1980:2050, 16) rail tons, indexes as fr_tons_tr
extern Array<float, 3> fr_tons_dw;  // (16, 1980:2050, 16) domestic waterborne tons, indexes as fr_tons_tr
extern Array<float, 3> fr_tons_pp;  // (16, 1980:2050, 16) pipeline tons, indexes as fr_tons_tr
extern Array<float, 3> fr_tons_ar;  // (16, 1980:2050, 16) air freight tons, indexes as fr_tons_tr
extern Array<float, 3> fr_tons_all;  // (16, 1980:2050, 16) tons of all modes, indexes as fr_tons_tr
extern Array<float, 3> fr_tons_tr_shr;  // (16, 1980:2050, 16) truck share of all-mode tons, indexes as fr_tons_tr
extern Array<float, 3> vmtfinal_tr;  // (16, 1980:2050, 3) truck vehicle-miles by region, year and truck size class
extern Array<float, 2> fr_ton_miles;  // (16, 1980:2050) truck ton-miles of the tons-based truck model by region and year
extern Array<float, 3> fr_av_dist;  // (16, 1980:2050, 16) average truck haul distance by freight sector, year and region
extern Array<float, 3> ad_tr;  // (16, 1980:2050, 3) annual distance of a truck by region, year and truck size class
extern Array<float, 2> maxmg_tr;  // (16, 3) factor on the gasoline truck share by region and truck size class
extern Array<float, 2> minmg_tr;  // (16, 3) floor of the gasoline truck sales share by region and truck size class
extern Array<float, 2> maxdl_tr;  // (16, 3) factor on the diesel truck share
extern Array<float, 2> mindl_tr;  // (16, 3) floor of the diesel truck sales share
extern Array<float, 2> maxel_tr;  // (16, 3) factor on the electric truck share
extern Array<float, 2> minel_tr;  // (16, 3) floor of the electric truck sales share
extern Array<float, 2> maxng_tr;  // (16, 3) factor on the natural-gas truck share
extern Array<float, 2> minng_tr;  // (16, 3) floor of the natural-gas truck sales share
extern Array<float, 1> dr_tr;  // (16) truck discount rate by region
extern Array<float, 1> el_tr;  // (16) truck economic life in years by region
extern Array<float, 1> am_tr;  // (16) truck capital recovery factor by region
extern Array<float, 1> la_tr;  // (16) exponent of the truck technology weights by region
extern Array<float, 3> ic_tr_mg;  // (16, 1980:2050, 3) capital cost component IC of gasoline trucks by region, year and truck size class
extern Array<float, 3> ic_tr_dl;  // (16, 1980:2050, 3) capital cost component IC of diesel trucks
extern Array<float, 3> ic_tr_el;  // (16, 1980:2050, 3) capital cost component IC of electric trucks
extern Array<float, 3> ic_tr_ng;  // (16, 1980:2050, 3) capital cost component IC of natural-gas trucks
extern Array<float, 3> if_tr_mg;  // (16, 1980:2050, 3) capital cost component IF of gasoline trucks by region, year and truck size class
extern Array<float, 3> if_tr_dl;  // (16, 1980:2050, 3) capital cost component IF of diesel trucks
extern Array<float, 3> if_tr_el;  // (16, 1980:2050, 3) capital cost component IF of electric trucks
extern Array<float, 3> if_tr_ng;  // (16, 1980:2050, 3) capital cost component IF of natural-gas trucks
extern Array<float, 3> htrstock;  // (16, 1980:2050, 3) truck stock history by region, year and truck size class
extern Array<float, 3> htrsales;  // (16, 1980:2050, 3) truck sales by region, year and truck size class
extern Array<float, 2> fr_coefa_tpdo;  // (15, 16) coefficient a of the tons-per-output function by freight sector and region
extern Array<float, 2> fr_coefb_tpdo;  // (15, 16) coefficient b of the tons-per-output function
extern Array<float, 2> fr_coefc_tpdo;  // (15, 16) coefficient c of the tons-per-output function
extern Array<float, 2> fr_coefd_tpdo;  // (15, 16) upper bound d of the tons-per-output function
extern Array<float, 2> fr_coefe_tpdo;  // (15, 16) lower bound e of the tons-per-output function
extern Array<float, 2> fr_coefa_tr_shr;  // (15, 16) coefficient a of the truck share of tons by freight sector and region
extern Array<float, 2> fr_coefb_tr_shr;  // (15, 16) coefficient b of the truck share of tons
extern Array<float, 2> fr_coefc_tr_shr;  // (15, 16) coefficient c of the truck share of tons
extern Array<float, 2> fr_coefd_tr_shr;  // (15, 16) upper bound d of the truck share of tons
extern Array<float, 2> fr_coefe_tr_shr;  // (15, 16) lower bound e of the truck share of tons
extern Array<float, 2> fr_coefa_tm;  // (15, 16) coefficient a of the average truck haul distance by freight sector and region
extern Array<float, 2> fr_coefb_tm;  // (15, 16) coefficient b of the average haul distance
extern Array<float, 2> fr_coefc_tm;  // (15, 16) coefficient c of the average haul distance
extern Array<float, 2> fr_coefd_tm;  // (15, 16) upper bound d of the average haul distance
extern Array<float, 2> fr_coefe_tm;  // (15, 16) lower bound e of the average haul distance
extern Array<double, 3> fr_tpdo;  // (15, 1980:2050, 16) tons per unit of gross output by freight sector, year and region
extern Array<double, 3> tmacgo_ppp;  // (17, 1980:2050, 15) gross output mapped to the 15 freight sectors by region slot (17), year and sector
extern Array<double, 3> fr_vos;  // (15, 1980:2050, 16) gross output per ton by freight sector, year and region

// Results.
extern Array<float, 4> freightcons;  // (16, 1980:2050, 11, 7) freight fuel use by region, year, fuel (11 = total) and freight mode

}  // namespace quor::trn
