#include "transport/passenger/passmdl.h"

namespace quor::trn {

void passmdl() {}

}  // namespace quor::trn
