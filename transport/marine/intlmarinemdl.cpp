#include "transport/marine/intlmarinemdl.h"

namespace quor::trn {

void intlmarinemdl() {}

}  // namespace quor::trn
