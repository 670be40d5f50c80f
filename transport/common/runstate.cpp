/*
 * Gives the run-wide settings and text units their single shared definition.
 */
#include "transport/common/runstate.h"

namespace quor::trn {

SysVar sysvar;
ScenVar scenvar;
TextUnit allout_unit;
TextUnit norm_unit;
TextUnit abnorm_unit;

}  // namespace quor::trn
