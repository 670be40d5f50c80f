// The control file reader on any bytes: the table stays within its limits
// and lookups answer; a too-long file is a clean stop.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_util.h"
#include "system/cntl.h"
#include "system/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzutil::MemFile f(data, size);
    try {
        quor::readcntl(f.path());
    } catch (const quor::FatalError&) {
        return 0;  // a clean stop with its message
    }
    const auto& k = quor::keyvals;
    if (k.tkey < 0 || k.tkey > quor::KeyVals::max_entries) std::abort();
    for (int n = 0; n < k.tkey; ++n) {
        for (char c : k.kname[n].view())
            if (c >= 'A' && c <= 'Z') std::abort();
        // The last occurrence of a key wins.
        const auto v = quor::keylist(k.kname[n].view());
        int last = n;
        for (int m = n + 1; m < k.tkey; ++m)
            if (k.kname[m].view() == k.kname[n].view()) last = m;
        if (v.view() != k.kval[last].view()) std::abort();
    }
    for (const char* key : {"RestFile", "TranFile", "TranAir", "LastMYr", "ScenName"}) (void)quor::keylist2(key, "x");
    quor::sublist("RestFile", "y");
    return 0;
}
