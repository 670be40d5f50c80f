// Test helpers of the passenger model.
#pragma once

#include "transport/common/passvars.h"
#include "transport/common/winputs.h"
#include "transport/inputs/derive_test_util.h"

namespace quor::trn::testing {

// The default years, and every input and result of the technology-choice logit at zero.
inline void clear_logit_inputs() {
    set_years();
    zero(mpgbase_1, ccoef_1, vehcost, prisub, comsub, adder_ev, adder_phev, coef_veh, coef_ful, mma_at2, favail,
         ldv_constant, sales_fuelshr, mpgfinal, vehcstnew, fcstpmile, utility_v, utility_f, utility_m, utility_fa,
         utility_tot, utility_exp);
}

}  // namespace quor::trn::testing
