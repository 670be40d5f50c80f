// The passenger model's own tables, kept for the run (one copy, zero at program
// start; passmdl sets them at the start of its call), and the work arrays that
// pass from one section of a region to the next.
#pragma once

#include <string_view>

#include "system/farray.h"
#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn {

// Tables kept for the run.
extern Array<float, 4> survann;               // (16, 25, 1980:2050, 3) one-year survival from age i-1 to age i by region, age, year, class
extern Array<float, 4> survcumul;             // (16, 25, 1980:2050, 3) cumulative survival to age i
extern Array<float, 4> ldv_usedimports_surv;  // (16, 1980:2050, 25, 3) surviving used imports by region, year, age, class
extern Array<float, 5> xstockt;               // (25, 16, 1980:2050, 3, 9) LDV stock by age, region, year, class and technology (slots 1 to 8)
extern Array<float, 4> xfeff;                 // (25, 1980:2050, 3, 8) fuel economy by age, year, class and technology; one table for all regions
extern Array<float, 3> trigamt1;              // (16, 1980:2050, 8) first subsidy trigger amount by technology
extern Array<float, 3> trigamt2;              // (16, 1980:2050, 8) second subsidy trigger amount by technology
extern Array<float, 4> altsta;                // (16, 1980:2050, 3, 8) refuelling stations by class and technology

// Survival curve shapes: curve k (1 to 11) by age and slice (1 private, 2 commercial; 3 unused).
extern Array<float, 3> scurve;   // (11, 25, 3) cumulative survival to age i
extern Array<float, 3> sycurve;  // (11, 25, 3) one-year survival from age i-1 to age i

// Work arrays passed between the sections of a region.
extern Array<float, 2> split_phev;  // (16, 1980:2050) electric share of plug-in hybrid driving

// Scratch of the stock-by-age section, zeroed for every region; in a namespace of
// their own, since their names are as plain as their content.
namespace pass {
extern Array<float, 3> stock;      // (25, 1980:2050, 3) LDV stock by age, year and class of the current region
extern Array<float, 3> survstock;  // (16, 1980:2050, 3) stock of ages 2 to 25 by region, year and class
}  // namespace pass


}  // namespace quor::trn
