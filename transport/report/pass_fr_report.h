// The result checks, the aggregation of all modes into fuel totals and the passenger and freight report.
#pragma once

namespace quor::trn {

void pass_fr_report();

}  // namespace quor::trn
