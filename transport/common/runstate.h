// What one run holds for every model: the year settings, the scenario identity
// and the three text files that stay open for the whole run.
#pragma once

#include <cstdint>

#include "system/io.h"
#include "system/text.h"

namespace quor::trn {

struct SysVar {
    std::int32_t lhyr = 0;              // last history year ("LastHYr")
    std::int32_t fmyr = 0;              // first model year, lhyr + 1
    std::int32_t lmyr = 0;              // last model year ("LastMYr")
    std::int32_t lhyr_frt = 0;          // freight last history year, 2021
    std::int32_t lhyr_intlmarine = 0;   // international marine last history year, 2021
    std::int32_t lhind_frt = 0;         // lhyr_frt - 1994
    std::int32_t lhind_intlmarine = 0;  // lhyr_intlmarine - 1994
    std::int32_t lhyr_pass = 0;         // passenger last history year, 2021
    std::int32_t lhyr_passrl = 0;       // passenger rail last history year, 2021
    std::int32_t lhind_bus = 0;         // lhyr_bus - 1999
    std::int32_t lhyr_bus = 0;          // bus last history year, 2021
    std::int32_t abnorm_switch = 0;     // 1 turns the diagnostic records on
};
extern SysVar sysvar;

struct ScenVar {
    FixedText<100> wscen;  // scenario name ("ScenName")
    FixedText<100> dcode;  // date code ("DateCode")
};
extern ScenVar scenvar;

extern TextUnit allout_unit;  // run log "AllOut.txt" (appending)
extern TextUnit norm_unit;    // report file "TR-Debug_norm.csv"
extern TextUnit abnorm_unit;  // diagnostic file "TR-Debug_abnorm.csv"

// Diagnostic records go to the diagnostic file only when the switch is 1.
inline bool abnorm_on() { return sysvar.abnorm_switch == 1; }
inline void abnorm_line(const ListLine& l) { abnorm_unit.write_line(l); }
inline void abnorm_text(std::string_view s) { abnorm_unit.write_line(s); }
// One free-format diagnostic record (label, then the items), written only
// while the switch is on.
template <class... T>
inline void abnorm_record(std::string_view label, T... items) {
    if (!abnorm_on()) return;
    ListLine l;
    l << label;
    (l << ... << items);
    abnorm_line(l);
}

}  // namespace quor::trn
