// The stages of one region's pass of the freight model and the work tables of
// one call of freightmdl. The stages are steps of freightmdl; they are declared
// here so that each can be run and checked on its own.
#pragma once

#include <string_view>

#include "system/farray.h"
#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn::freight {

// Work tables of one call (zeroed at its start).
extern Array<float, 3> tonmiles_t_cm;  // (9, 16, 1995:2050) truck ton-miles by freight commodity group, region and year, billion
extern Array<float, 3> share_ng;       // (5, 16, 2001:2050) diffusion share of natural gas by diffusion entry, region and year
extern Array<float, 3> gw_share_ng;    // (5, 16, 2001:2050) yearly growth of the diffusion share
extern Array<float, 3> mval;           // (5, 16, 2001:2050) ceiling share of the diffusion
extern Array<float, 3> pval;           // (5, 16, 2001:2050) innovation coefficient of the diffusion
extern Array<float, 3> qval;           // (5, 16, 2001:2050) imitation coefficient of the diffusion
extern Array<float, 3> growem;         // (7, 16, 2001:2050) 1: fuel-switch driver; 2: diesel, 4: natural-gas price growth
extern Array<float, 2> gwgdp_p;        // (16, 2010:2050) growth of GDP per person over the year before
extern Array<float, 2> diff_pd_pcng;   // (16, 2001:2050) natural-gas over diesel price, three-year sums
extern Array<float, 1> avg_d_ng;       // (1995:2050) relative gap of the diesel over the natural-gas price, region in hand
extern Array<float, 1> avg_d;          // (1995:2050) three-year mean of the diesel price growth, region in hand
extern Array<float, 1> avg_cng;        // (1995:2050) three-year mean of the natural-gas price growth, region in hand
extern Array<float, 1> avg_mg;         // (1995:2050) gasoline price-growth signal (the diesel one)
extern Array<float, 1> avg_lpg;        // (1995:2050) LPG price-growth signal (the natural-gas one)

// Clears the work tables, as the start of a call does.
void clear_work_tables();

// Stages of the pass of region r, in the order of the run.
void history_split(int r, int cm);     // history ton-miles of group cm by mode; mode totals
void gross_output(int r, int cm);      // gross output of the nine groups, with the scenario case
void project_group(int r, int cm);     // projected ton-miles of group cm, with the 2022 recovery rule
void size_class_shares(int r);         // truck size-class shares and ton-miles
void price_signals(int r);             // fuel-switch driver and price-growth signals
void fuel_shares(int r, int y);        // fuel shares of rail, domestic marine and trucks in year y
void ng_diffusion(int r, int y);       // natural-gas truck diffusion and truck share renormalisation in year y
void energy_intensity(int r);          // truck energy intensity
void consumption(int r);               // freight fuel consumption of modes 1-5

// The scenario name selects the region 6 refinery case.
bool refinery_case();


}  // namespace quor::trn::freight
