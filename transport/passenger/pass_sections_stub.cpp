/*
 * Empty bodies for the section steps, so calling them leaves all state unchanged.
 */
#include "transport/passenger/passmdl_sections.h"

namespace quor::trn {

void pass_curveshapes() {}
void pass_survival(int) {}
void pass_travel(int) {}
void pass_ownership(int) {}
void pass_usedimports(int) {}
void pass_stockage(int) {}
void pass_vktpervehicle(int) {}

}  // namespace quor::trn
