#include "transport/freight/freightmdl.h"

namespace quor::trn {

void freightmdl() {}

void newtruckmdl() {}

}  // namespace quor::trn
