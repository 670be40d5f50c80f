// What the transport test programs share: scratch files for the run's text
// units, a capture of the console, and the fields of the records they write.
// Set-up that needs a floor above the common one stays with that floor's tests.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "system/errors.h"
#include "system/io.h"
#include "system/layout.h"

namespace quor::trn::testing {

inline constexpr float nan_v = std::numeric_limits<float>::quiet_NaN();
inline constexpr float inf_v = std::numeric_limits<float>::infinity();

// A fresh path in the temporary folder, unique in the process, ending in `ext`
// (".csv", or none); nothing is left under it.
std::string scratch_path(std::string_view stem, std::string_view ext = {});

// The sixteen region labels, and set-up putting them into the system block.
inline constexpr const char* region_labels[16] = {"USA", "CAN", "MXC", "EUR", "JPN", "ANZ", "SKO", "RUS",
                                                  "URA", "CHI", "IND", "OAS", "MID", "AFR", "BRZ", "CSA"};
void set_region_labels();

// Every member of a system block at zero.
void zero_block(layout::BlockId b);

// The lines of a text file (an empty list when there is none).
std::vector<std::string> file_lines(const std::string& path);

// A text unit open on a scratch file while the object lives; the file is removed at the end.
class ScratchUnit {
public:
    ScratchUnit(TextUnit& unit, std::string_view stem);
    ~ScratchUnit();
    ScratchUnit(const ScratchUnit&) = delete;
    ScratchUnit& operator=(const ScratchUnit&) = delete;

    // Every line written so far (closes the unit).
    std::vector<std::string> lines();
    const std::string& path() const { return path_; }

private:
    TextUnit& unit_;
    std::string path_;
};

// The diagnostic file on a scratch file with its switch on (or left off).
class DiagFile : public ScratchUnit {
public:
    explicit DiagFile(bool on = true);
    ~DiagFile();
};

// The run log on a scratch file.
class RunLog : public ScratchUnit {
public:
    RunLog();
};

// Console lines written while the object lives (ends the capture when read).
class Console {
public:
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    std::vector<std::string> lines();
    // Everything written, as one text.
    std::string text();

private:
    bool done_ = false;
};

// How a step that must stop the run ended: the stop's code (-1 when it did not
// stop) and what it wrote to the console.
struct Stop {
    int code = -1;
    std::string console;
};

template <class F>
Stop run_to_stop(F&& step) {
    Stop out;
    Console console;
    try {
        step();
    } catch (const StopRun& s) {
        out.code = s.code();
    }
    out.console = console.text();
    return out;
}

template <class... A>
void zero(const A&... a) {
    (a.zero(), ...);
}

// An integer of a free-format record: 11 columns (32-bit) or 6 (16-bit).
std::string i32(long v);
std::string i16(long v);

// A real of a free-format record in fixed notation, given its nine digits: " " + 16 columns.
std::string fx(std::string_view digits);

// The records whose label (after the line's leading blanks) starts with `label`.
std::vector<std::string> with_label(const std::vector<std::string>& lines, std::string_view label);

// The numbers of a free-format record after its label.
std::vector<double> numbers(const std::string& line, std::string_view label);

}  // namespace quor::trn::testing
