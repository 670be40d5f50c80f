#include "transport/common/invalid_values.h"

#include <cmath>

#include "system/errors.h"
#include "system/io.h"

namespace quor::trn {

bool not_finite_value(float v, std::string_view name, std::string_view region, std::int16_t y) {
    if (std::isfinite(v)) return false;
    ListLine l;
    l << name << " is " << (v != v ? "NaN" : "infinity") << " in " << region << " in " << y << ".";
    console(l);
    return true;
}

void stop_on_invalid_values() {
    console(ListLine() << "Run has ended due to NaN, negative, or infinity transportation consumption values.");
    throw StopRun(103);
}

}  // namespace quor::trn
