#include "transport/freight/freightmdl.h"

namespace quor::trn {

void freightmdl() {}

}  // namespace quor::trn
