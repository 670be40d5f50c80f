// The international marine model: bunker fuel demand from trade.
#pragma once

namespace quor::trn {

void intlmarinemdl();

}  // namespace quor::trn
