// The freight model: ton-miles by commodity group and mode, fuel shares,
// efficiencies and freight fuel use; the truck stock and technology model.
#pragma once

namespace quor::trn {

void freightmdl();
// The truck stock and new-truck technology model of the regions whose truck switch is 1.
void newtruckmdl();

}  // namespace quor::trn
