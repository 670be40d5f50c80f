// The workbook range reader: any text loaded as a workbook for one of the
// input loading's worksheets, then every range it kept copied out by the three
// getters into destinations of several shapes, and what a loading that needed
// them would say. Errors that stop the run are clean stops; the console is not
// looked at. The same loads through a small window of the file's bytes (its
// size taken from the input's) must give the same store and the same stop.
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
    // Both loads from one unit (the second sees the same workbook), through
    // the window given: what they returned, or the stop.
    auto loads = [&](std::size_t window, quor::SheetLoad (&got)[2]) -> std::string {
        try {
            quor::WorkbookUnit wb(f.path(), window);
            got[0] = quor::readrngxml(wb, sheets[s]);
            got[1] = quor::readrngxml(wb, sheets[(s + 1) % (sizeof sheets / sizeof *sheets)]);
        } catch (const quor::FatalError& e) {
            return e.what();
        }
        return {};
    };
    quor::SheetLoad small[2], whole[2];
    const std::string small_stop = loads(16 + size % 1009, small);
    static quor::Wk1RngDat dat;
    static quor::Wk1RngExt ext;
    dat = quor::wk1_rngdat;
    ext = quor::wk1_rngext;
    const std::string stop = loads(quor::WorkbookUnit::default_window, whole);
    for (int i = 0; i < 2; ++i)
        if (small[i].status != whole[i].status || small[i].what != whole[i].what) std::abort();
    if (small_stop != stop || std::memcmp(&dat, &quor::wk1_rngdat, sizeof dat) != 0 ||
        std::memcmp(&ext, &quor::wk1_rngext, sizeof ext) != 0)
        std::abort();
    if (!stop.empty()) return 0;
    quor::WorkbookNeeds needs(f.path());
    needs.sheet(sheets[s], whole[0]);
    needs.sheet(sheets[s], whole[1]);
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
