// The workbook range reader: any text loaded as a workbook for one of the
// input loading's worksheets, then every range it kept copied out by the three
// getters into destinations of several shapes, and what a loading that needed
// them would say. Errors that stop the run are clean stops; the console is not
// looked at.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_util.h"
#include "rangereader/zentwk1.h"
#include "system/errors.h"

namespace {
const char* const sheets[] = {"Pass_LDV", "Pass_2WBusRail", "FR_TrkRlWtr", "FR_Marine", "Stock", "Sales",
                              "Mileage", "FuelEconomy", "FuelEconomyNew", "FR_TruckNew", "FR_TruckTons",
                              "FR_TruckEcon", "S", "Air"};
float reals[16 * 56 * 3];
std::int16_t ints[16 * 56 * 3];
char texts[16 * 56 * 3 * 8];
const int shapes[][3] = {{16, 56, 3}, {1, 16, 1}, {16, 1, 1}, {8, 16, 1}, {1, 1, 1}, {48, 56, 1}};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzutil::quiet_console();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t s = fuzzutil::pick(data, size, sizeof sheets / sizeof *sheets);
    const std::size_t shape = fuzzutil::pick(data, size, sizeof shapes / sizeof *shapes);
    fuzzutil::MemFile f(data, size);
    quor::WorkbookNeeds needs(f.path());
    try {
        quor::WorkbookUnit wb(f.path());
        needs.sheet(sheets[s], quor::readrngxml(wb, sheets[s]));
        // A second load from the same unit sees the same workbook.
        needs.sheet(sheets[s], quor::readrngxml(wb, sheets[(s + 1) % (sizeof sheets / sizeof *sheets)]));
    } catch (const quor::FatalError&) {
        return 0;
    }
    const auto& d = quor::wk1_rngdat;
    if (d.icount < 0 || d.icount > quor::max_ranges) std::abort();
    const int ix = shapes[shape][0], iy = shapes[shape][1], iz = shapes[shape][2];
    for (int n = 0; n < d.icount; ++n) {
        const auto name = quor::wk1_rngext.rngname[n].view();
        quor::getrngr(name, quor::ArrayView<float, 3>(reals, {ix, iy, iz}));
        quor::getrngi(name, quor::ArrayView<std::int16_t, 3>(ints, {ix, iy, iz}));
        quor::getrngc(name, texts, 8, ix, iy, iz);
        needs.range(name, n % 2 == 1);
    }
    // What the loading would say of the loads and of a range no workbook names.
    needs.range("NO SUCH RANGE");
    try {
        needs.stop();
    } catch (const quor::FatalError& e) {
        if (e.kind() != quor::ErrorKind::Input) std::abort();
    }
    return 0;
}
