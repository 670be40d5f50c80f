#include "transport/air/tranair.h"

namespace quor::trn {

void tranair(std::string_view /*tranair_input_file*/) {}

}  // namespace quor::trn
