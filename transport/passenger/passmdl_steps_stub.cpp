// Placeholders of the main year loop's steps until they are built: each does nothing.
#include "transport/passenger/passmdl_steps.h"

namespace quor::trn {

void pass_salesinit(int) {}
void pass_salesshares(int, int) {}
void pass_vintagestock(int, int, int, int) {}
void pass_stockeff(int, int, int, int) {}
void pass_stations(int, int, int, int) {}
void pass_avgage(int, int) {}
void pass_favailcopy(int, int) {}
void pass_unmet(int, int) {}
void pass_fuelcons(int, int) {}

}  // namespace quor::trn
