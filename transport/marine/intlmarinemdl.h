// The international marine model: bunker fuel demand from trade.
#pragma once

namespace quor::trn {

// Ton-miles by cargo from the crude and coal trade and the activity drivers,
// fuel use, bunkering and fuel shares; hands its fuel use to freight mode 6.
// A failure to create its work tables ends the run with "Memory allocation
// failed" before any result is written.
void intlmarinemdl();

// For tests: makes the next creation of the work tables fail as if memory ran out.
extern bool marine_fail_next_allocation;

}  // namespace quor::trn
