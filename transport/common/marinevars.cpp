#include "transport/common/marinevars.h"

namespace quor::trn {

Array<float, 2> eff_m({Dim(1995, 2050), Dim(7)});
Array<float, 2> share_b({Dim(1995, 2050), Dim(16)});
Array<float, 3> htonmiles({Dim(1995, 2050), Dim(16), Dim(6)});
Array<float, 2> crude_matrix_h({Dim(16), Dim(16)});
Array<float, 2> crude_mat_miles({Dim(16), Dim(16)});
Array<float, 2> coalt_matrix_h({Dim(16), Dim(16)});
Array<float, 2> coalm_matrix_h({Dim(16), Dim(16)});
Array<float, 2> coalt_mat_miles({Dim(16), Dim(16)});
Array<float, 2> coalm_mat_miles({Dim(16), Dim(16)});
Array<float, 2> ptm_eff({Dim(37), Dim(6)});
Array<float, 2> fuelshare_rs({Dim(56), Dim(16)});
float felas = 0.0f;
Array<float, 2> share_marine({Dim(6), Dim(16)});
Array<std::int16_t, 2> exporters({Dim(6), Dim(16)});
Array<float, 2> fuelshare_lng({Dim(56), Dim(16)});
Array<float, 1> alpha_fuelshare_ds({Dim(16)});
Array<float, 1> beta_fuelshare_ds({Dim(16)});
Array<float, 1> alpha_fuelshare_rs({Dim(16)});
Array<float, 1> beta_fuelshare_rs({Dim(16)});
Array<float, 1> beta_time({Dim(16)});

Array<float, 3> tonmiles({Dim(7), Dim(16), Dim(1995, 2050)});
Array<float, 3> mcons({Dim(7), Dim(16), Dim(1995, 2050)});
Array<float, 3> share_m({Dim(11), Dim(16), Dim(1995, 2050)});
Array<float, 2> mconst({Dim(16), Dim(1995, 2050)});
Array<float, 2> qppas({Dim(16), Dim(1995, 2050)});
Array<float, 2> qlgas({Dim(16), Dim(1995, 2050)});
Array<float, 2> qclas({Dim(16), Dim(1995, 2050)});
Array<float, 2> qngas({Dim(16), Dim(1995, 2050)});
Array<float, 2> qppas_tons({Dim(16), Dim(2001, 2050)});
Array<float, 2> crude_prod({Dim(16), Dim(2021, 2050)});
Array<float, 2> crude_exp({Dim(16), Dim(2021, 2050)});
Array<float, 2> crude_imp({Dim(16), Dim(2021, 2050)});

}  // namespace quor::trn
