// One run of the transport component.
#pragma once

namespace quor::trn {

// Opens the run log, report and diagnostic files, reads FileCntl.txt, sets the
// year settings, reads the restart file, runs the model run driver and writes
// the restart file back under the same name. `run` is the model run driver
// (tests pass a stand-in).
void tran_run(void (*run)() = nullptr);

// The accepted ranges of the year keys: the model year arrays end at 2050, the
// history blocks at 2030, and the projection must start after the sectors'
// fixed last history year 2021.
inline constexpr int lastmyr_min = 2022;
inline constexpr int lastmyr_max = 2050;
inline constexpr int lasthyr_min = 2001;
inline constexpr int lasthyr_max = 2030;

}  // namespace quor::trn
