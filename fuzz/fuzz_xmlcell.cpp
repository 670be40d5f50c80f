// The XML cell reader: a walk through any text. The first bytes of the input
// are the walk (which routine, which row or column), the rest the cell file.
// The end of the file and unreadable numbers are clean stops.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_util.h"
#include "system/errors.h"
#include "system/xmlcell.h"

namespace {
constexpr std::size_t walk_len = 12;
const char* const sheets[] = {"S", "Pass_LDV", "Inputs", "", "a\"b"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < walk_len) return 0;
    const std::uint8_t* walk = data;
    fuzzutil::MemFile f(data + walk_len, size - walk_len);
    std::memset(&quor::xmlexcel, 0, sizeof quor::xmlexcel);
    try {
        quor::xmlsheet(f.fd(), sheets[walk[0] % 5]);
        for (std::size_t k = 1; k < walk_len; ++k) {
            const int arg = walk[k] >> 3;  // 0 to 31
            switch (walk[k] & 7) {
                case 0: quor::xmlrow(arg); break;
                case 1: {
                    std::int32_t err = 0;
                    quor::xmlrow2(arg, err);
                    break;
                }
                case 2: {
                    quor::FixedText<200> t;
                    quor::xmldata(arg, t);
                    break;
                }
                case 3: {
                    char buf[7];
                    quor::xmlccell(arg, buf);
                    break;
                }
                case 4: (void)quor::xmlicell2(arg); break;
                case 5: (void)quor::xmlrcell2(arg); break;
                case 6: {
                    float r;
                    quor::xmlrcell(arg, r);
                    break;
                }
                default: {
                    std::int32_t i;
                    quor::xmlicell(arg, i);
                    break;
                }
            }
        }
    } catch (const quor::FatalError&) {
    }
    return 0;
}
