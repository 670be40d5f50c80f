// The air model: air travel and freight, the aircraft fleet and jet fuel demand.
#pragma once

#include <string_view>

namespace quor::trn {

void tranair(std::string_view tranair_input_file);

}  // namespace quor::trn
