// One record of the report file "TR-Debug_norm.csv": scenario name, date code,
// title, region number, region label, year and value, separated by single
// commas. The scenario name and date code are written without their trailing
// blanks, the title at its full length (trailing blanks and tabs included),
// the region number in 4 columns, the label cut to 3 characters, the year in
// 4 columns and the value in the record's fixed-point field (NaN, Infinity and
// asterisks as the edit-descriptor formatter writes them). Every writer of the
// report file (the air report and the report step) goes through here.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn {

// The value field of a record.
enum class RptFmt : unsigned char {
    main,  // F12.3
    f83,   // F8.3
    f82,   // F8.2
    f81,   // F8.1
};

// The record composed into out (its old content replaced; its capacity reused).
void report_record(std::string& out, RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label,
                   std::int32_t year, float value);
// A commodity record: the commodity number follows the title (which ends in
// "CM=") in 2 columns; the value is rounded to a whole number in an F8.0 field.
void report_record_cm(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                      std::int32_t year, float value);

// The same record appended to the report file (norm_unit); nothing is
// allocated per record once the first record has been written.
void write_report(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year,
                  float value);

// The values written to the report file that it shows as NaN, Infinity or
// asterisks (too large for their field), told on the console since the last
// call: one line per series and region, in the order of their first record,
//   " Report series "<title>" of <label> (region <r>) printed <value>[ as <field>] in <year>[, and in <n> more years]."
// with the first year's value (9 significant digits) and, where the field shows
// something else, the field. The record is written all the same; the report
// goes on. Returns the number of lines.
int tell_unprintable_report_values();

// A stretch of records of one region and year written in a row (a series
// table for them): the scenario name and date code, and the region, label
// and year fields, are composed once, when it starts; each record copies them
// around its title and puts its value after them.
class ReportStretch {
public:
    ReportStretch(std::int32_t r, std::string_view label, std::int32_t year);
    void write(RptFmt fmt, std::string_view title, float value) { put(fmt, title, -1, value); }
    void write_cm(std::string_view title, std::int32_t cm, float value) { put(RptFmt::main, title, cm, value); }

private:
    void put(RptFmt fmt, std::string_view title, std::int32_t cm, float value);
    const std::string* prefix_;
    std::string_view label_;
    std::int32_t r_, year_;
    char tail_[16];  // ",r,label,year," and room to copy it whole (record_fields::tail_copy bytes)
};

// The parts of a record as every writer composes them, for the stretches'
// records composed where they are written.
namespace record_fields {

// ",r,label,year," (I4, A3, I4): a stretch composes it once and copies it
// whole (tail_copy bytes; the bytes past it are overwritten by the value).
constexpr std::size_t tail_w = 1 + 4 + 1 + 3 + 1 + 4 + 1;
constexpr std::size_t tail_copy = 16;

// The value field's width.
constexpr int width_of(RptFmt f) { return f == RptFmt::main ? 12 : 8; }

// The value in its field at p; returns the field's end.
inline char* put_value(char* p, RptFmt f, float v) {
    switch (f) {
        case RptFmt::f83: return put_f<8, 3>(p, v);
        case RptFmt::f82: return put_f<8, 2>(p, v);
        case RptFmt::f81: return put_f<8, 1>(p, v);
        case RptFmt::main: break;
    }
    return put_f<12, 3>(p, v);
}
inline char* put_cm_value(char* p, float v) { return put_f<8, 0>(p, v); }

// The longest record past its prefix and title: the commodity number (I2),
// the tail and the widest value field.
constexpr std::size_t cm_w = 2;
inline std::size_t record_max(const std::string& pre, std::string_view title) { return pre.size() + title.size() + cm_w + tail_w + 12; }

// The record up to its value at p: prefix, title, commodity number (cm < 0
// for none) and tail (room for record_max characters). Returns where the value goes.
inline char* compose_head(char* p, const std::string& pre, std::string_view title, std::int32_t cm, const char* tail) {
    std::memcpy(p, pre.data(), pre.size());
    p += pre.size();
    std::memcpy(p, title.data(), title.size());
    p += title.size();
    if (cm >= 0) p = put_i(p, cm, static_cast<int>(cm_w));
    std::memcpy(p, tail, tail_copy);
    return p + tail_w;
}

// A value field ends in a digit, or in the point of F8.0; NaN, Infinity, -Inf
// and asterisks end in a letter or '*'. One compare on the formatted record,
// so a record that prints as a number costs nothing more.
inline bool shows_a_number(const char* end) {
    return static_cast<unsigned char>(end[-1] - '.') <= static_cast<unsigned char>('9' - '.');
}

// A value the record shows as NaN, Infinity or asterisks, kept for
// tell_unprintable_report_values.
[[gnu::cold, gnu::noinline]] void note_unprintable(std::string_view title, std::int32_t cm, std::int32_t r,
                                                    std::string_view label, std::int32_t year, float value,
                                                    std::string_view field);

// The record composed straight in the report file's buffer.
[[gnu::always_inline]] inline void write_record(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                                                std::int32_t year, RptFmt fmt, float value, const std::string& pre,
                                                const char* tail) {
    char* const p = norm_unit.line_space(record_max(pre, title) + 1);
    char* const v = compose_head(p, pre, title, cm, tail);
    char* const end = cm >= 0 ? put_cm_value(v, value) : put_value(v, fmt, value);
    if (!shows_a_number(end)) [[unlikely]] {
        const int w = cm >= 0 ? 8 : width_of(fmt);
        note_unprintable(title, cm, r, label, year, value, std::string_view(end - w, static_cast<std::size_t>(w)));
    }
    norm_unit.end_line(end);
}

}  // namespace record_fields

inline void ReportStretch::put(RptFmt fmt, std::string_view title, std::int32_t cm, float value) {
    record_fields::write_record(title, cm, r_, label_, year_, fmt, value, *prefix_, tail_);
}

}  // namespace quor::trn
