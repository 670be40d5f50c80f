// Test helpers for the floors from the input loading up: the run's year
// settings with the work tables sized by them.
#pragma once

#include "transport/common/runstate.h"
#include "transport/inputs/tinput.h"
#include "transport/testsupport/testsupport.h"

namespace quor::trn::testing {

// The run's year settings with the default history years and the given last model year,
// no scenario; the work tables sized by them and emptied.
inline void set_years(int lmyr = 2050) {
    sysvar = SysVar{};
    sysvar.lhyr = 2018;
    sysvar.fmyr = 2019;
    sysvar.lmyr = lmyr;
    sysvar.lhyr_frt = 2021;
    sysvar.lhyr_intlmarine = 2021;
    sysvar.lhind_frt = 27;
    sysvar.lhind_intlmarine = 27;
    sysvar.lhyr_pass = 2021;
    sysvar.lhyr_passrl = 2021;
    sysvar.lhind_bus = 22;
    sysvar.lhyr_bus = 2021;
    scenvar.wscen = "";
    size_work_tables();
}

}  // namespace quor::trn::testing
