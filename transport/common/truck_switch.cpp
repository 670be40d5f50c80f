/*
 * Adds up the regional truck switches in wrapping 16-bit arithmetic; a region runs only if its own
 * switch is 1 and that total is positive.
 */
#include "transport/common/truck_switch.h"

#include "system/numeric.h"
#include "transport/common/freightvars.h"

namespace quor::trn {

bool truck_model_on(std::span<const std::int16_t> switches) {
    std::int16_t sum = 0;
    // Wraps at each step, so 32767 + 1 becomes -32768 and counts as off.
    for (std::int16_t s : switches) sum = wrap16(static_cast<std::int64_t>(sum) + s);
    return sum > 0;
}

bool truck_model_on() { return truck_model_on(std::span<const std::int16_t>(switchtr.data(), 16)); }

bool truck_region(int r) { return r >= 1 && r <= 16 && switchtr(r) == 1 && truck_model_on(); }

}  // namespace quor::trn
