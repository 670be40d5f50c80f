// Loads every worksheet of a generated workbook the way the input loading does
// (the workbook opened once, then one load per worksheet), against the time to
// merely read the file's bytes once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"
#include "system/io.h"

namespace {

using namespace wk1fix;

// Builds one workbook in the temporary directory and times two things on it: loading its
// worksheets through readrngxml, and reading its bytes in one go. workbook_path writes the file at
// its first call and returns the same path afterwards, so both benchmarks share it and call it
// before their timed loops. main removes the file after the runs.
constexpr int kSheets = 12;
constexpr int kRangesPerSheet = 24;  // 288 ranges in all
constexpr int kRows = 160;           // rows per worksheet
constexpr int kCols = 56;            // the years 1995 to 2050

std::vector<std::string> sheet_names() {
    std::vector<std::string> v;
    // The loader picks a range when its reference contains the sheet name anywhere, so no name may
    // be part of another: with numbers, Sheet_1 would also claim the ranges of Sheet_12.
    for (int s = 0; s < kSheets; ++s) v.push_back(std::string("Sheet_") + static_cast<char>('A' + s));
    return v;
}

// Ranges of the input workbook's shapes: tables of 16 regions by 56 years,
// rows of 11 points, single cells; cells of every kind the loader meets.
const std::string& workbook_path() {
    static const std::string path = [] {
        std::string names, sheets;
        for (const std::string& sh : sheet_names()) {
            for (int r = 0; r < kRangesPerSheet; ++r) {
                // Start rows repeat every 8 ranges and shapes every 3, so the 24 ranges pair each
                // start row with each shape once. For r = 3 the row is 55 and the reference
                // =Sheet_A!R55C1:R70C56.
                const int row0 = 1 + (r % 8) * 18;
                std::string ref = "=" + sh + "!R" + std::to_string(row0) + "C1";
                if (r % 3 == 0)
                    ref += ":R" + std::to_string(row0 + 15) + "C" + std::to_string(kCols);
                else if (r % 3 == 1)
                    ref += ":R" + std::to_string(row0) + "C11";
                names += named(sh + "_R" + std::to_string(r), ref);
            }
            std::string rows;
            for (int i = 1; i <= kRows; ++i) {
                std::string cells;
                // No ss:Index is written, so the loader counts the columns itself and takes these
                // lines through plain_cell, not number_cell.
                for (int c = 1; c <= kCols; ++c) {
                    if (c == 1 && i % 10 == 0)
                        cells += str("label " + std::to_string(i));
                    else
                        cells += num(std::to_string(i * 100 + c) + ".125");
                }
                rows += row(cells);
            }
            sheets += sheet(sh, rows);
        }
        return write_temp(book(names, sheets), "rangereader_bench");
    }();
    return path;
}

// The loader's console lines go to /dev/null while the benchmark runs.
struct QuietConsole {
    int saved;
    QuietConsole() {
        std::fflush(stdout);
        saved = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietConsole() {
        // Flushed while descriptor 1 still points to /dev/null; after the switch back, buffered
        // text would reach the console.
        std::fflush(stdout);
        ::dup2(saved, 1);
        ::close(saved);
    }
};

void BM_LoadEveryWorksheet(benchmark::State& state) {
    const std::string& path = workbook_path();
    const std::vector<std::string> sheets = sheet_names();
    {
        QuietConsole quiet;
        for (auto _ : state) {
            // Built inside the loop, so opening is timed too; the twelve loads share the stops the
            // unit keeps.
            quor::WorkbookUnit u(path);
            for (const std::string& sh : sheets) {
                quor::readrngxml(u, sh);
                benchmark::DoNotOptimize(quor::wk1_rngdat.rngval[0]);
            }
        }
    }
    // Each load clears the store first, so icount tells of the last worksheet alone.
    if (quor::wk1_rngdat.icount != kRangesPerSheet) state.SkipWithError("the last worksheet's ranges were not loaded");
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadEveryWorksheet)->Unit(benchmark::kMillisecond);

void BM_ReadFileBytesOnce(benchmark::State& state) {
    const std::string& path = workbook_path();
    for (auto _ : state) {
        const quor::FileBytes text = quor::read_whole_file(path, 0);
        benchmark::DoNotOptimize(text.data.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadFileBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter left out both benchmarks, this call writes the workbook and then deletes it.
    std::filesystem::remove(workbook_path());
    return 0;
}
