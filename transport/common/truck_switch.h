// Whether the truck stock model runs: the input loading's truck history and the
// driver both ask.
#pragma once

#include <cstdint>
#include <span>

namespace quor::trn {

// The 16-bit sum of the regional truck-model switches is positive.
bool truck_model_on(std::span<const std::int16_t> switches);
bool truck_model_on();

}  // namespace quor::trn
