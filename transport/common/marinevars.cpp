/*
 * Holds the marine tables and one scalar in static storage, with no code beyond the definitions.
 * Tables with a year range are indexed by the calendar year itself, not by an offset. Their first
 * years differ (1995, 2001 or 2021), which limits the years that a loop over several of them may
 * cover.
 */
#include "transport/common/marinevars.h"

namespace quor::trn {

// Here and in the next two tables the year comes first, so the years of one column are adjacent in
// memory; from tonmiles on it comes last.
Array<float, 2> eff_m{static_storage<eff_m, Dim(1995, 2050), Dim(7)>};
Array<float, 2> share_b{static_storage<share_b, Dim(1995, 2050), Dim(16)>};
Array<float, 3> htonmiles{static_storage<htonmiles, Dim(1995, 2050), Dim(16), Dim(6)>};
// This and the next five matrices are square, so swapped indexes stay within bounds and no range
// check reveals them.
Array<float, 2> crude_matrix_h{static_storage<crude_matrix_h, Dim(16), Dim(16)>};
Array<float, 2> crude_mat_miles{static_storage<crude_mat_miles, Dim(16), Dim(16)>};
Array<float, 2> coalt_matrix_h{static_storage<coalt_matrix_h, Dim(16), Dim(16)>};
Array<float, 2> coalm_matrix_h{static_storage<coalm_matrix_h, Dim(16), Dim(16)>};
Array<float, 2> coalt_mat_miles{static_storage<coalt_mat_miles, Dim(16), Dim(16)>};
Array<float, 2> coalm_mat_miles{static_storage<coalm_mat_miles, Dim(16), Dim(16)>};
Array<float, 2> ptm_eff{static_storage<ptm_eff, Dim(37), Dim(6)>};
// The first index runs from 1 to 56, so a calendar year is out of range here, as it is in
// fuelshare_lng.
Array<float, 2> fuelshare_rs{static_storage<fuelshare_rs, Dim(56), Dim(16)>};
float felas = 0.0f;
Array<float, 2> share_marine{static_storage<share_marine, Dim(6), Dim(16)>};
Array<std::int16_t, 2> exporters{static_storage<exporters, Dim(6), Dim(16)>};
Array<float, 2> fuelshare_lng{static_storage<fuelshare_lng, Dim(56), Dim(16)>};
Array<float, 1> alpha_fuelshare_ds{static_storage<alpha_fuelshare_ds, Dim(16)>};
Array<float, 1> beta_fuelshare_ds{static_storage<beta_fuelshare_ds, Dim(16)>};
Array<float, 1> alpha_fuelshare_rs{static_storage<alpha_fuelshare_rs, Dim(16)>};
Array<float, 1> beta_fuelshare_rs{static_storage<beta_fuelshare_rs, Dim(16)>};
Array<float, 1> beta_time{static_storage<beta_time, Dim(16)>};

// With the year last, one year is a contiguous block, here 7 x 16 = 112 elements, which zero_slice
// can clear.
Array<float, 3> tonmiles{static_storage<tonmiles, Dim(7), Dim(16), Dim(1995, 2050)>};
Array<float, 3> mcons{static_storage<mcons, Dim(7), Dim(16), Dim(1995, 2050)>};
Array<float, 3> share_m{static_storage<share_m, Dim(11), Dim(16), Dim(1995, 2050)>};
Array<float, 2> mconst{static_storage<mconst, Dim(16), Dim(1995, 2050)>};
Array<float, 2> qppas{static_storage<qppas, Dim(16), Dim(1995, 2050)>};
Array<float, 2> qlgas{static_storage<qlgas, Dim(16), Dim(1995, 2050)>};
Array<float, 2> qclas{static_storage<qclas, Dim(16), Dim(1995, 2050)>};
Array<float, 2> qngas{static_storage<qngas, Dim(16), Dim(1995, 2050)>};
Array<float, 2> qppas_tons{static_storage<qppas_tons, Dim(16), Dim(2001, 2050)>};
// These three tables have no element before 2021, unlike those above.
Array<float, 2> crude_prod{static_storage<crude_prod, Dim(16), Dim(2021, 2050)>};
Array<float, 2> crude_exp{static_storage<crude_exp, Dim(16), Dim(2021, 2050)>};
Array<float, 2> crude_imp{static_storage<crude_imp, Dim(16), Dim(2021, 2050)>};

}  // namespace quor::trn
