// Parts of the year's sales step that stand on their own.
#pragma once

namespace quor::trn {

// The electric share of plug-in hybrid driving of region r in year y (split_phev).
void phev_split(int r, int y);

}  // namespace quor::trn
