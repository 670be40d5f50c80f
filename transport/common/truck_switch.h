// Whether the truck stock model runs: the input loading's truck history and the
// driver both ask.
#pragma once

#include <cstdint>
#include <span>

namespace quor::trn {

// The 16-bit sum of the regional truck-model switches is positive.
bool truck_model_on(std::span<const std::int16_t> switches);
bool truck_model_on();
// Region r (1 to 16) runs the truck stock model: its switch is 1 and the model runs.
bool truck_region(int r);

}  // namespace quor::trn
