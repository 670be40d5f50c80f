// The passenger model: travel by mode, light-duty vehicle stocks and sales, passenger fuel use.
#pragma once

namespace quor::trn {

void passmdl();

}  // namespace quor::trn
