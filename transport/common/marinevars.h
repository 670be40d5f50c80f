// The international marine block: the marine model's inputs from the input
// workbook and its results, which the report reads. Zero at program start.
#pragma once

#include <cstdint>

#include "system/farray.h"

namespace quor::trn {

extern Array<float, 2> eff_m;  // (1995:2050, 7) fuel use per thousand ton-miles by year and marine commodity entry
extern Array<float, 2> share_b;  // (1995:2050, 16) bunkering share by year and region
extern Array<float, 3> htonmiles;  // (1995:2050, 16, 6) historical ton-miles by year, region and marine commodity entry (6)
extern Array<float, 2> crude_matrix_h;  // (16, 16) crude trade matrix of the last history year, importer by exporter
extern Array<float, 2> crude_mat_miles;  // (16, 16) crude shipping distances, importer by exporter
extern Array<float, 2> coalt_matrix_h;  // (16, 16) coal trade matrix of coal subtype T, importer by exporter
extern Array<float, 2> coalm_matrix_h;  // (16, 16) coal trade matrix of coal subtype M, importer by exporter
extern Array<float, 2> coalt_mat_miles;  // (16, 16) shipping distances of coal subtype T
extern Array<float, 2> coalm_mat_miles;  // (16, 16) shipping distances of coal subtype M
extern Array<float, 2> ptm_eff;  // (37, 6) projected efficiency by projection year index (37) and marine commodity entry (6)
extern Array<float, 2> fuelshare_rs;  // (56, 16) residual fuel share for the 56 years 1995 to 2050 by region
extern float felas;  // elasticity of marine efficiency to the oil price
extern Array<float, 2> share_marine;  // (6, 16) a share-driven region's share of the yearly change of the growth-driven total, by entry and region
extern Array<std::int16_t, 2> exporters;  // (6, 16) 0 growth-driven, 1 share-driven ton-miles of a commodity entry, by entry and region
extern Array<float, 2> fuelshare_lng;  // (56, 16) LNG share for the 56 years 1995 to 2050 by region
extern Array<float, 1> alpha_fuelshare_ds;  // (16) coefficient alpha of the diesel term of the marine fuel-share logit by region
extern Array<float, 1> beta_fuelshare_ds;  // (16) coefficient beta of the diesel term by region
extern Array<float, 1> alpha_fuelshare_rs;  // (16) coefficient alpha of the residual-fuel term by region
extern Array<float, 1> beta_fuelshare_rs;  // (16) coefficient beta of the residual-fuel term by region
extern Array<float, 1> beta_time;  // (16) time-trend coefficient of both terms by region

// Results of the international marine model (the years 1995 to 2000 of the drivers stay zero).
extern Array<float, 3> tonmiles;  // (7, 16, 1995:2050) shipping ton-miles, billion, by marine commodity entry (7 = total), region and year
extern Array<float, 3> mcons;  // (7, 16, 1995:2050) shipping fuel use by marine commodity entry (7 = total), region and year
extern Array<float, 3> share_m;  // (11, 16, 1995:2050) bunker fuel shares by fuel, region and year (only 2, 4 and 8 are used)
extern Array<float, 2> mconst;  // (16, 1995:2050) fuel bunkered in a region by region and year
extern Array<float, 2> qppas;  // (16, 1995:2050) petroleum products consumption of all sectors / 1000
extern Array<float, 2> qlgas;  // (16, 1995:2050) LPG consumption of all sectors / 1000
extern Array<float, 2> qclas;  // (16, 1995:2050) coal consumption of all sectors / 1000
extern Array<float, 2> qngas;  // (16, 1995:2050) natural gas consumption of all sectors / 1000
extern Array<float, 2> qppas_tons;  // (16, 2001:2050) liquids consumption, tons a year
extern Array<float, 2> crude_prod;  // (16, 2021:2050) crude production, tons a year
extern Array<float, 2> crude_exp;  // (16, 2021:2050) crude exports, tons a year
extern Array<float, 2> crude_imp;  // (16, 2021:2050) crude imports, tons a year

}  // namespace quor::trn
