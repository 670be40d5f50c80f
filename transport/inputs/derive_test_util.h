// Test helpers for the derivation sections: year settings, emptied inputs and
// a capture of the diagnostic file.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "system/io.h"
#include "transport/common/runstate.h"
#include "transport/inputs/tinput.h"

namespace quor::trn::testing {

// The run's year settings with the default history years and the given last model year;
// the work tables sized by them and emptied.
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
    size_work_tables();
}

template <class... A>
void zero(const A&... a) {
    (a.zero(), ...);
}

// Opens the diagnostic file on a scratch file and turns the switch on (or leaves it off).
class DiagFile {
public:
    explicit DiagFile(bool on = true) {
        char tmpl[] = "/tmp/derive_diag_XXXXXX";
        const int fd = mkstemp(tmpl);
        if (fd >= 0) close(fd);
        path_ = tmpl;
        abnorm_unit.open(path_, TextUnit::Mode::Default);
        sysvar.abnorm_switch = on ? 1 : 0;
    }
    ~DiagFile() {
        if (abnorm_unit.is_open()) abnorm_unit.close();
        std::remove(path_.c_str());
        sysvar.abnorm_switch = 0;
    }
    DiagFile(const DiagFile&) = delete;
    DiagFile& operator=(const DiagFile&) = delete;

    // Every record written so far (closes the file).
    std::vector<std::string> lines() {
        if (abnorm_unit.is_open()) abnorm_unit.close();
        std::vector<std::string> out;
        std::ifstream in(path_);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

private:
    std::string path_;
};

// An integer of a free-format record: 11 columns (32-bit) or 6 (16-bit).
inline std::string i32(long v) {
    std::string t = std::to_string(v);
    return std::string(t.size() < 11 ? 11 - t.size() : 0, ' ') + t;
}
inline std::string i16(long v) {
    std::string t = std::to_string(v);
    return std::string(t.size() < 6 ? 6 - t.size() : 0, ' ') + t;
}

// A real of a free-format record in fixed notation, given its nine digits: " " + 16 columns.
inline std::string fx(std::string_view digits) {
    return " " + std::string(digits.size() < 12 ? 12 - digits.size() : 0, ' ') + std::string(digits) + "    ";
}

// The records whose label (after the line's leading blank) starts with `label`.
inline std::vector<std::string> with_label(const std::vector<std::string>& lines, std::string_view label) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string_view v(l);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        if (v.substr(0, label.size()) == label) out.push_back(l);
    }
    return out;
}

// The numbers of a free-format record after its label.
inline std::vector<double> numbers(const std::string& line, std::string_view label) {
    std::vector<double> out;
    const auto pos = line.find(label);
    std::string rest = line.substr(pos == std::string::npos ? 0 : pos + label.size());
    const char* p = rest.c_str();
    char* end = nullptr;
    for (;;) {
        const double v = std::strtod(p, &end);
        if (end == p) break;
        out.push_back(v);
        p = end;
    }
    return out;
}

}  // namespace quor::trn::testing
