// The transport input block: passenger and freight parameters read from the
// input workbook, the history tables derived from them, and the tables the
// models compute and share with each other and with the report. Every member
// is zero at program start. Extents follow each declaration: n is 1:n,
// a:b an inclusive year range.
#pragma once

#include <cstdint>

#include "system/farray.h"

namespace quor::trn {

extern Array<float, 1> st_dmd_1;  // (16) first coefficient of the LDV ownership curve by region; not read by the models
extern Array<float, 1> st_dmd_2;  // (16) saturation coefficient of the LDV ownership (Gompertz) curve by region
extern Array<float, 1> st_dmd_3;  // (16) ownership curve coefficient inside the first exponential, by region
extern Array<float, 1> st_dmd_4;  // (16) ownership curve coefficient of income per person, by region
extern float theta_1;  // partial-adjustment weight of the ownership curve when income per person rose
extern float theta_2;  // partial-adjustment weight of the ownership curve otherwise
extern Array<float, 3> totalpassvkt;  // (16, 12, 1980:2050) total vehicle-km by region, vehicle-table service and year
extern Array<float, 2> pkt_hist_rail;  // (16, 1980:2050) historical passenger-km of rail by region and year
extern Array<float, 1> tcoef;  // (11) scale parameter of the 11 LDV survival curves
extern Array<float, 1> bcoef;  // (11) shape parameter of the 11 LDV survival curves
extern float bcoef_com;  // shape parameter of the commercial-class survival curve
extern float tcoef_com;  // scale parameter of the commercial-class survival curve
extern Array<float, 1> vktcon;  // (16) additive term of the travel-per-vehicle projection by region
extern Array<float, 1> vktexp;  // (16) elasticity of travel per vehicle with vehicles per person, by region
extern Array<float, 1> com_shr;  // (16) commercial share by region; not read by the models
extern Array<float, 1> splitf;  // (16) electric share of plug-in hybrid driving in its base year, by region
extern Array<float, 3> vktratio;  // (16, 25, 6) vehicle-km weight by region, LDV age (25) and column (6)
extern Array<float, 3> ldv_constant;  // (8, 16, 2019:2050) technology constants of the LDV choice logit by technology, region and year 2019 to 2050
extern Array<float, 2> mpgmax;  // (8, 16) upper bound of new-LDV fuel economy by technology and region
extern Array<float, 2> sta_rat;  // (8, 16) vehicles per refuelling station by technology and region
extern Array<float, 2> fp_adder;  // (8, 16) fuel-price adder by light-duty technology and region (added to the fuel prices by the model run driver)
extern Array<float, 2> prisub6;  // (8, 16) purchase subsidy for private vehicles by technology and region (input)
extern Array<float, 3> prisub;  // (1980:2050, 8, 16) purchase subsidy per private vehicle by year, technology and region
extern Array<float, 2> comsub6;  // (8, 16) purchase subsidy for commercial vehicles by technology and region (input)
extern Array<float, 3> comsub;  // (1980:2050, 8, 16) purchase subsidy per commercial vehicle by year, technology and region
extern Array<float, 3> lf_pass;  // (16, 1980:2050, 4) passenger load factor by region, year and passenger mode 1 to 4
extern Array<float, 3> hldvstock_vt;  // (16, 1980:2050, 3) historical LDV stock by region, year and LDV class
extern Array<float, 3> vstock;  // (16, 1980:2050, 3) LDV stock by region, year and LDV class
extern Array<float, 3> hldvsales_vt;  // (16, 1980:2050, 3) historical LDV sales by region, year and LDV class
extern Array<float, 2> eff_standard;  // (16, 1980:2050) LDV fuel-economy standard by region and year
extern Array<float, 5> hfeff;  // (16, 1970:2050, 12, 3, 8) stock fuel economy by region, year, vehicle-table service, vehicle type and technology
extern Array<float, 5> hfeff_new;  // (16, 1970:2050, 12, 3, 8) new-vehicle fuel economy, indexes as hfeff
extern Array<float, 5> hsales;  // (16, 1980:2022, 12, 3, 8) historical sales by region, year, vehicle-table service, vehicle type and technology
extern Array<float, 5> hstock;  // (16, 1980:2022, 12, 3, 8) historical stock, indexes as hsales
extern Array<float, 5> hmileage;  // (16, 1980:2022, 12, 3, 8) historical distance per vehicle, indexes as hsales
extern Array<float, 2> numstats;  // (8, 16) starting number of refuelling stations by technology and region
extern Array<float, 1> cdf;  // (1970:2050) yearly fuel-economy factor by year 1970 to 2050
extern Array<float, 3> vktfuelshr_bus;  // (16, 1980:2050, 8) bus travel share by region, year and technology
extern Array<float, 3> vstockpercap;  // (16, 1980:2050, 3) LDV stock per person by region, year and LDV class
extern Array<float, 3> ldv_avgage;  // (16, 1980:2050, 3) average LDV age by region, year and LDV class
extern Array<float, 2> mpgbase_1;  // (8, 16) base fuel economy of the first cost-curve tier by technology and region
extern Array<float, 2> mpgbase_2;  // (8, 16) base fuel economy of the second cost-curve tier by technology and region
extern float tol_2;  // second tolerance; not read by the models
extern Array<float, 1> vehadj;  // (16) scale of the fee or rebate that steers new-LDV fuel economy toward the standard, by region
extern Array<float, 2> allocate_unmet;  // (16, 1980:2050) cap on the share of bus travel that may absorb unmet LDV travel, by region and year
extern Array<float, 2> qallocate;  // (16, 11) allocate_unmet at 11 five-year points by region (input)
extern Array<float, 2> share_rl_p;  // (16, 1980:2050) diesel share of passenger rail travel by region and year
extern float tol;  // tolerance of average new-LDV fuel economy against the standard
extern float pctchg;  // largest yearly relative change of new-LDV fuel economy
extern Array<float, 1> adder_ev;  // (1970:2050) extra vehicle cost of battery-electric LDVs by year 1970 to 2050
extern Array<float, 1> qadder_ev;  // (56) adder_ev for the 56 years 1995 to 2050 (input)
extern Array<float, 1> adder_phev;  // (1970:2050) extra vehicle cost of plug-in hybrids by year 1970 to 2050
extern Array<float, 1> qadder_phev;  // (56) adder_phev for the 56 years 1995 to 2050 (input)
extern Array<float, 2> vehcost;  // (8, 16) base vehicle cost by technology and region
extern Array<float, 1> coef_veh;  // (16) logit weight of vehicle cost by region
extern Array<float, 1> coef_ful;  // (16) logit weight of fuel cost per mile by region
extern float coef_mma;  // logit weight of make-and-model availability
extern float coef_fa1;  // factor of the fuel-availability utility
extern float coef_fa2;  // exponent factor of the fuel-availability utility
extern Array<float, 2> mma_at;  // (8, 16) starting make-and-model availability by technology and region
extern Array<float, 4> mma_at2;  // (3, 8, 16, 1980:2050) make-and-model availability by LDV class, technology, region and year
extern Array<float, 2> hldvsales;  // (16, 1980:2022) historical LDV sales by region and year 1980 to 2022
extern Array<float, 2> hldvstock;  // (16, 1980:2022) historical LDV stock by region and year 1980 to 2022
extern Array<float, 2> hldvmileage;  // (16, 1980:2022) historical distance per LDV by region and year 1980 to 2022
extern Array<float, 3> hldvmileage_vt;  // (16, 1980:2022, 3) historical distance per LDV by region, year and LDV class
extern Array<float, 2> hldvsalesp;  // (16, 1980:2050) private-class share of LDV sales by region and year
extern Array<float, 2> hldvstockp;  // (16, 1980:2050) private-class share of LDV stock by region and year
extern Array<float, 2> ccoef_1;  // (8, 16) slope of the first-tier vehicle-cost curve by technology and region
extern Array<float, 2> ccoef_2;  // (8, 16) slope of the second-tier vehicle-cost curve by technology and region
extern Array<float, 1> discrte;  // (16) discount rate of the fuel-saving payback by region
extern Array<std::int16_t, 1> pbackyrs;  // (16) payback period in years by region
extern std::int16_t limit;  // largest number of search steps toward the standard
extern std::int16_t limit2;  // number of passes of the standard-compliance loop
extern Array<std::int16_t, 2> ldv_date;  // (8, 16) first year a technology may be sold, by technology and region
extern Array<float, 2> ftot_tonmiles;  // (16, 1980:2050) total freight ton-miles by region and year
extern Array<float, 2> truck_tonmiles;  // (16, 1980:2050) truck ton-miles by region and year
extern Array<float, 2> rail_tonmiles;  // (16, 1980:2050) rail ton-miles by region and year
extern Array<float, 2> domwtr_tonmiles;  // (16, 1980:2050) domestic waterborne ton-miles by region and year
extern Array<float, 1> limit3;  // (8) largest yearly change of a technology's LDV sales share, by technology
extern Array<float, 4> favail;  // (16, 1980:2050, 3, 8) fuel availability by region, year, LDV class and technology
extern Array<float, 2> trig1;  // (8, 16) first subsidy trigger by technology and region
extern Array<float, 2> trig2;  // (8, 16) second subsidy trigger by technology and region
extern Array<float, 2> stepamt;  // (8, 16) subsidy step amount by technology and region; not read by the models
extern Array<float, 3> share_r_fuel;  // (10, 16, 1980:2050) freight rail fuel shares by fuel, region and year
extern Array<float, 3> fr_tonmishr;  // (16, 1980:2050, 3) share of truck ton-miles by region, year and truck size class
extern Array<float, 4> fr_tonmishr_f;  // (10, 16, 1980:2050, 3) truck fuel shares by fuel, region, year and truck size class
extern Array<float, 3> fmode_tonmiles;  // (16, 1980:2050, 7) freight ton-miles by region, year and freight mode
extern Array<float, 3> pmode_tonmiles;  // (16, 1980:2050, 5) passenger-miles by region, year and passenger mode
extern Array<float, 3> share_dm_fuel;  // (10, 16, 1980:2050) domestic marine fuel shares by fuel, region and year
extern Array<float, 2> mshare_t;  // (9, 16) share of truck ton-miles by freight commodity group and region
extern Array<float, 2> mshare_r;  // (9, 16) share of rail ton-miles by freight commodity group and region
extern Array<float, 2> mshare_dm;  // (9, 16) share of domestic marine ton-miles by freight commodity group and region
extern Array<float, 2> mswitch_t;  // (9, 16) mode-switch input of trucks by freight commodity group and region
extern Array<float, 2> mswitch_r;  // (9, 16) mode-switch input of rail by freight commodity group and region
extern Array<float, 2> mswitch_dm;  // (9, 16) mode-switch input of domestic marine by freight commodity group and region
extern Array<float, 1> coef_a;  // (16) exponent of the heavy-truck share curve by region
extern Array<float, 1> coef_b;  // (16) constant of the heavy-truck share curve by region
extern Array<float, 1> coef_r_a;  // (16) natural-gas share growth of freight rail to 2029, by region
extern Array<float, 1> coef_r_b;  // (16) natural-gas share growth of freight rail from 2030, by region
extern Array<float, 1> coef_dm_a;  // (16) natural-gas share growth of domestic marine to 2029, by region
extern Array<float, 1> coef_dm_b;  // (16) natural-gas share growth of domestic marine from 2030, by region
extern Array<float, 1> coef_th_a;  // (16) natural-gas share growth of heavy trucks to 2029, by region
extern Array<float, 1> coef_th_b;  // (16) natural-gas share growth of heavy trucks from 2030, by region
extern Array<float, 1> coef_tm_a;  // (16) natural-gas share growth of medium trucks to 2029, by region
extern Array<float, 1> coef_tm_b;  // (16) natural-gas share growth of medium trucks from 2030, by region
extern Array<float, 1> coef_tl_a;  // (16) natural-gas share growth of light trucks to 2029, by region
extern Array<float, 1> coef_tl_b;  // (16) natural-gas share growth of light trucks from 2030, by region
extern Array<float, 2> switch_;  // "switch" (a keyword in C++): (16, 2001:2050) bus fuel-share switch by region and year 2001 to 2050; not read after it is set
extern Array<float, 2> qswitch;  // (16, 37) bus fuel-share switch by region for the 37 years 2014 to 2050 (input)
extern Array<float, 2> minpp;  // (4, 16) floor of the bus diffusion innovation rate by parameter row and region
extern Array<float, 2> minpf;  // (5, 16) lower bound of the imitation term of the freight natural-gas diffusion by mode and region
extern Array<float, 2> pmultp;  // (4, 16) multiplier of the last history share in the bus diffusion by parameter row and region
extern Array<float, 2> pmultf;  // (5, 16) multiplier of the base share in the freight diffusion by mode and region
extern Array<float, 2> fa_coef;  // (5, 16) fuel-availability coefficient of the freight diffusion ceiling by mode and region
extern Array<float, 3> initmaxp;  // (4, 16, 3) maximum bus fuel share by parameter row, region and policy level
extern Array<float, 3> initmaxf;  // (5, 16, 3) ceiling share of the freight diffusion by mode, region and level
extern Array<float, 2> lamdap;  // (4, 16) steepness of the bus market potential by parameter row and region
extern Array<float, 2> lamdaf;  // (5, 16) steepness of the freight diffusion ceiling by mode and region
extern Array<float, 2> fiftyptp;  // (4, 16) price ratio of half the bus market potential by parameter row and region
extern Array<float, 2> fiftyptf;  // (5, 16) price ratio of half the freight diffusion ceiling by mode and region
extern Array<float, 4> fr_eff;  // (10, 16, 1980:2050, 3) truck energy intensity by fuel, region, year and truck size class
extern Array<float, 2> max_rat_l;  // (8, 16) maximum vehicles per station, low curve, by technology and region
extern Array<float, 2> max_rat_m;  // (8, 16) maximum vehicles per station, medium curve
extern Array<float, 2> max_rat_h;  // (8, 16) maximum vehicles per station, high curve
extern Array<float, 2> slp_rat_l;  // (8, 16) slope of the low station-ratio curve
extern Array<float, 2> slp_rat_m;  // (8, 16) slope of the medium station-ratio curve
extern Array<float, 2> slp_rat_h;  // (8, 16) slope of the high station-ratio curve
extern Array<float, 2> lvl_rat_l;  // (8, 16) midpoint of the low station-ratio curve
extern Array<float, 2> lvl_rat_m;  // (8, 16) midpoint of the medium station-ratio curve
extern Array<float, 2> lvl_rat_h;  // (8, 16) midpoint of the high station-ratio curve
extern Array<float, 2> switch_rat;  // (8, 16) choice of station-ratio curve (1 low, 2 medium, 3 high) by technology and region
extern Array<float, 4> milesperveh;  // (16, 1980:2050, 3, 9) miles per LDV by region, year, LDV class and 9 entries
extern Array<float, 3> fr_lf;  // (16, 1980:2050, 3) truck load factor by region, year and truck size class
extern Array<float, 1> elash_coefa;  // (16) heavy-truck efficiency response to fuel price, years 2021 to 2023 (element 1)
extern Array<float, 1> elash_coefb;  // (16) heavy-truck efficiency response to fuel price, years from 2024 (element 1)
extern Array<float, 1> elasm_coefa;  // (16) medium-truck efficiency response, years 2021 to 2023 (element 1)
extern Array<float, 1> elasm_coefb;  // (16) medium-truck efficiency response, years from 2024 (element 1)
extern Array<float, 1> elasl_coefa;  // (16) light-truck efficiency response, years 2021 to 2023 (element 1)
extern Array<float, 1> elasl_coefb;  // (16) light-truck efficiency response, years from 2024 (element 1)
extern Array<float, 2> eff_dm;  // (16, 1980:2050) energy intensity of domestic marine freight by region and year
extern Array<float, 2> eff_r;  // (16, 1980:2050) energy intensity of freight rail by region and year
extern Array<float, 2> qeff_dm;  // (56, 16) eff_dm input for the 56 years 1995 to 2050 by region
extern Array<float, 2> qeff_r;  // (56, 16) eff_r input for the 56 years 1995 to 2050 by region
extern Array<std::int16_t, 1> bf;  // (16) survival curve whose shape applies 1980 to 2010, by region
extern Array<std::int16_t, 1> bm;  // (16) survival curve whose shape is reached in 2020, by region
extern Array<std::int16_t, 1> bl;  // (16) survival curve whose shape is approached over the 30 years after 2020, by region
extern Array<std::int16_t, 1> tf;  // (16) survival curve whose scale applies 1980 to 2010, by region
extern Array<std::int16_t, 1> tm;  // (16) survival curve whose scale is reached in 2020, by region
extern Array<std::int16_t, 1> tl;  // (16) survival curve whose scale is approached over the 30 years after 2020, by region
extern Array<std::int16_t, 2> polp;  // (4, 16) bus policy level 1 to 3 by parameter row and region
extern Array<std::int16_t, 2> pyearp;  // (4, 16) year from which the fixed bus policy level applies
extern Array<std::int16_t, 2> polf;  // (5, 16) policy level of the freight diffusion by mode and region
extern Array<std::int16_t, 2> pyearf;  // (5, 16) year from which the freight diffusion uses the post-policy terms
extern Array<float, 3> tonmiles_r_cm;  // (9, 16, 1995:2050) rail ton-miles by freight commodity group, region and year 1995 to 2050
extern Array<float, 3> tonmiles_dm_cm;  // (9, 16, 1995:2050) domestic marine ton-miles by freight commodity group, region and year 1995 to 2050
extern Array<float, 4> fr_mpg;  // (10, 16, 1980:2050, 3) truck fuel economy by fuel, region, year and truck size class
extern Array<float, 3> fr_mpg_2;  // (16, 1980:2050, 4) truck stock fuel economy by region, year and class (entry 4 stays 0)
extern Array<float, 3> pkt_coefs;  // (4, 6, 16) coefficients of the passenger-km per person equations by mode row (4), term (6) and region
extern Array<float, 1> surv_ann25;  // (16) annual survival of the oldest LDV age group by region
extern Array<float, 1> intercept_imp;  // (16) intercept of the used-LDV import regression by region
extern Array<float, 1> beta_imp;  // (16) income coefficient of the used-LDV import regression by region
extern Array<float, 2> usedimports_agedist;  // (16, 25) age profile of used-LDV imports by region and LDV age
extern Array<float, 2> husedimports;  // (16, 1980:2022) historical used-LDV imports by region and year 1980 to 2022
extern Array<float, 4> ldv_usedimports;  // (16, 1980:2050, 25, 3) used-LDV imports by region, year, LDV age and LDV class
extern Array<float, 2> covid_ldv;  // (16, 2020:2050) COVID multiplier of LDV vehicle-km by region and year 2020 to 2050
extern Array<float, 2> covid_transit;  // (16, 2020:2050) COVID multiplier of bus and rail passenger-km by region and year 2020 to 2050
extern Array<float, 4> utility_v;  // (3, 8, 2020:2050, 16) vehicle-cost term of the LDV choice utility by LDV class, technology, year 2020 to 2050 and region
extern Array<float, 4> utility_f;  // (3, 8, 2020:2050, 16) fuel-cost term of the LDV choice utility, indexes as utility_v
extern Array<float, 4> utility_m;  // (3, 8, 2020:2050, 16) make-and-model term of the LDV choice utility, indexes as utility_v
extern Array<float, 4> utility_tot;  // (3, 8, 2020:2050, 16) total LDV choice utility, indexes as utility_v
extern Array<float, 4> utility_exp;  // (3, 9, 2020:2050, 16) exponential of the total utility by LDV class, 9 slots (9 = sum), year and region
extern Array<float, 4> utility_fa;  // (3, 8, 2020:2050, 16) fuel-availability term of the LDV choice utility, indexes as utility_v
extern Array<float, 2> atv_coef;  // (8, 16) yearly multiplier of the logit technology constants by technology and region
extern Array<float, 2> atv_coef_bev;  // (16, 2021:2050) yearly multiplier of the battery-electric constant by region and year 2021 to 2050
extern Array<float, 4> vehcstnew;  // (3, 8, 16, 2020:2050) vehicle cost seen by the choice logit by LDV class, technology, region and year 2020 to 2050
extern Array<float, 4> fcstpmile;  // (3, 8, 16, 2020:2050) fuel cost per mile, indexes as vehcstnew

}  // namespace quor::trn
