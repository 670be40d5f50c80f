// Helpers shared by the derivation sections of the input loading.
#pragma once

#include <cstdint>
#include <string_view>

#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn::derive {

// Fuel consumption in litres per 100 km as fuel economy in miles per gallon;
// callers convert positive values only.
float l100km_to_mpg(float c);


}  // namespace quor::trn::derive
