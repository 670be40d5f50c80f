/*
 * Names the fault of a value, writes one console line for it and ends the run with code 103.
 * Telling and stopping are separate, so a caller can report several bad values before it stops.
 */
#include "transport/common/invalid_values.h"

#include "system/errors.h"
#include "system/io.h"

namespace quor::trn {

namespace {

// Must equal the limit in sound_value: if they differed, a value rejected there could find no
// fault here and go untold.
constexpr float largest_float = 3.40282347e38f;

}  // namespace

const char* fault_of(float v, bool consumption) {
    // Comes first because every later comparison is false for NaN, which would then pass as sound.
    if (v != v) return "NaN";
    if (v > largest_float) return "infinity";
    if (consumption) {
        // Negative infinity ends here as "negative"; -0 is not below zero and passes.
        if (v < 0.0f) return "negative";
    } else if (v < -largest_float) {
        return "infinity";
    }
    return nullptr;
}

bool tell_invalid_value(float v, bool consumption, std::string_view name, std::int16_t k, std::string_view region,
                        std::int16_t y) {
    const char* what = fault_of(v, consumption);
    if (!what) return false;
    ListLine l;
    l << name;
    // A number is followed by a blank already.
    if (k > 0)
        l << k << "is ";
    else
        l << " is ";
    l << what;
    if (!region.empty()) l << " in " << region;
    l << " in " << y << ".";
    console(l);
    return true;
}

void stop_on_invalid_values() {
    console(ListLine() << "Run has ended due to NaN, negative, or infinity transportation consumption values.");
    throw StopRun(103);
}

}  // namespace quor::trn
