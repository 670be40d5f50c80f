// The freight model's own blocks: the results of the freight and truck stock
// models that only they and the report touch, and the tables the freight
// routines keep for the run. The freight inputs, and what another model or the
// input loading also reads or writes, live in transport/common (winputs,
// freightvars). Every table is zero at program start.
#pragma once

#include "system/farray.h"

namespace quor::trn {

// Results of the freight block.
extern Array<float, 2> fr_tonmile_gro;    // (16, 1980:2050) no routine reads or writes it
extern Array<float, 4> xeffavgtr;         // (16, 1980:2050, 3, 8) average truck stock fuel economy, mpg, by region, year, truck size class and truck technology
extern Array<float, 3> vstocktr_b;        // (16, 1980:2050, 3) not used by the freight model, by region, year and truck size class
extern Array<float, 2> fkt_rd;            // (16, 1980:2050) no routine reads or writes it
extern Array<float, 2> fkt_rl;            // (16, 1980:2050) no routine reads or writes it
extern Array<float, 2> fkt_tot;           // (16, 1980:2050) no routine reads or writes it
extern Array<float, 2> fkt_b;             // (16, 1980:2050) no routine reads or writes it
extern Array<float, 3> pkt_fr_byserv;     // (4, 16, 1980:2050) no routine reads or writes it
extern Array<float, 3> vkt_ft;            // (4, 16, 1980:2050) no routine reads or writes it
extern Array<float, 4> fr_cons;           // (16, 1980:2050, 11, 3) truck stock model fuel use, trillion Btu, by region, year, fuel (11 = total) and truck size class
extern Array<double, 3> fr_trshr;         // (15, 1980:2050, 16) truck share of the tons by freight sector, year and region

// Tables the freight routines keep for the run.
extern Array<float, 3> tmpmacgo_ppp;      // (11, 16, 2001:2050) gross output by freight commodity group (slots 1-9; 10 and 11 stay zero), region and year
extern Array<float, 4> survcurvetr;       // (16, 34, 1980:2050, 3) truck survival factor by region, truck age, year and truck size class
extern Array<float, 4> sales_bytechtr;    // (16, 1980:2050, 3, 8) new-truck sales by region, year, truck size class and truck technology
extern Array<float, 5> xstocktr;          // (34, 16, 1980:2050, 3, 8) truck stock by truck age, region, year, truck size class and truck technology
extern Array<float, 4> xfefftr;           // (34, 1980:2050, 3, 8) fuel economy of the trucks of each age by truck age, year, truck size class and truck technology
extern Array<float, 4> survstocktr;       // (16, 1980:2050, 3, 34) truck stock by region, year, truck size class and truck age
extern Array<float, 4> scrappedtr;        // (16, 1980:2050, 3, 34) trucks leaving the stock by region, year, truck size class and truck age
extern Array<float, 4> vmtagetr;          // (16, 1980:2050, 3, 34) truck vehicle-miles by region, year, truck size class and truck age

}  // namespace quor::trn
