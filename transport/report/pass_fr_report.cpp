#include "transport/report/pass_fr_report.h"

namespace quor::trn {

void pass_fr_report() {}

}  // namespace quor::trn
