/*
 * Gives tests scratch files for text units, captures stdout, and formats or picks apart
 * free-format records. A unit's output goes to a unique temporary path, is read back through
 * file_lines once the unit is closed, and is deleted with the object. The diagnostic switch and
 * the units are shared state, so helpers on the same unit must not overlap in time.
 */
#include "transport/testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "system/blocks.h"
#include "transport/common/runstate.h"

namespace quor::trn::testing {

std::string scratch_path(std::string_view stem, std::string_view ext) {
    static int k = 0;
    // The process id separates test programs running side by side, and the counter separates calls
    // within one.
    const std::string p =
        (std::filesystem::temp_directory_path() /
         (std::string(stem) + "_" + std::to_string(::getpid()) + "_" + std::to_string(k++) + std::string(ext)))
            .string();
    // A unit keeps what a file held until its first write: whatever an earlier
    // process of the same id left here must not show as written.
    std::filesystem::remove_all(p);
    return p;
}

void set_region_labels() {
    for (int r = 1; r <= 16; ++r) std::memcpy(sys::rlaba(r).data(), region_labels[r - 1], 3);
}

void zero_block(layout::BlockId b) { std::memset(sys::block_storage(b), 0, layout::block(b).storage_bytes()); }

std::vector<std::string> file_lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

ScratchUnit::ScratchUnit(TextUnit& unit, std::string_view stem) : unit_(unit), path_(scratch_path(stem)) {
    unit_.open(path_, TextUnit::Mode::Default);
}

ScratchUnit::~ScratchUnit() {
    if (unit_.is_open()) unit_.close();
    std::remove(path_.c_str());
}

std::vector<std::string> ScratchUnit::lines() {
    // Closing first puts buffered text into the file before it is read; the unit is not reopened
    // here.
    if (unit_.is_open()) unit_.close();
    return file_lines(path_);
}

// The base opens the unit before the switch is set; the destructor clears the switch before the
// base closes the unit.
DiagFile::DiagFile(bool on) : ScratchUnit(abnorm_unit, "diag") { sysvar.abnorm_switch = on ? 1 : 0; }
DiagFile::~DiagFile() { sysvar.abnorm_switch = 0; }

RunLog::RunLog() : ScratchUnit(allout_unit, "runlog") {}

// GoogleTest allows one stdout capture at a time, so two Console objects must not overlap.
Console::Console() { ::testing::internal::CaptureStdout(); }

Console::~Console() {
    if (!done_) ::testing::internal::GetCapturedStdout();
}

// Ends the capture, so text() or lines() may be called only once per object; done_ keeps the
// destructor from ending it again.
std::string Console::text() {
    std::fflush(stdout);
    done_ = true;
    return ::testing::internal::GetCapturedStdout();
}

std::vector<std::string> Console::lines() {
    const std::string all = text();
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < all.size()) {
        const std::size_t e = all.find('\n', p);
        out.push_back(all.substr(p, e == std::string::npos ? std::string::npos : e - p));
        // Text after the last newline still counts as a line; a closing newline adds no empty one.
        if (e == std::string::npos) break;
        p = e + 1;
    }
    return out;
}

namespace {
std::string right(std::string t, std::size_t width) {
    return std::string(t.size() < width ? width - t.size() : 0, ' ') + t;
}
}  // namespace

std::string i32(long v) { return right(std::to_string(v), 11); }
std::string i16(long v) { return right(std::to_string(v), 6); }

// 12.0000000 has ten characters, so it gets two blanks of padding: 17 characters in all with the
// leading blank and the four trailing ones.
std::string fx(std::string_view digits) { return " " + right(std::string(digits), 12) + "    "; }

std::vector<std::string> with_label(const std::vector<std::string>& lines, std::string_view label) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string_view v(l);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        if (v.substr(0, label.size()) == label) out.push_back(l);
    }
    return out;
}

std::vector<double> numbers(const std::string& line, std::string_view label) {
    std::vector<double> out;
    const auto pos = line.find(label);
    const std::string rest = line.substr(pos == std::string::npos ? 0 : pos + label.size());
    const char* p = rest.c_str();
    char* end = nullptr;
    for (;;) {
        const double v = std::strtod(p, &end);
        // strtod moves end past p only when it reads a number, so the first other text, or the end
        // of the line, stops the loop.
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    return out;
}

}  // namespace quor::trn::testing
