// The derivation sections themselves live in derive_freight.cpp,
// derive_vehicle.cpp and derive_pass.cpp; this file holds what they share.
#include "transport/inputs/derivations.h"

#include "transport/common/cfacs.h"
#include "transport/inputs/derive_internal.h"

namespace quor::trn {

float derive::l100km_to_mpg(float c) { return ((1.0f / convkmmi) * convltgl) * 100.0f * (1.0f / c); }

}  // namespace quor::trn
