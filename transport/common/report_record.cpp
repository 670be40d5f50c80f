#include "transport/common/report_record.h"

#include <bitset>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn {

namespace {

// The scenario name and date code, as the record's first two fields with
// their commas: fixed for a run, so composed once and rebuilt only when
// either changes. The raw fields are compared in one block compare, which is
// cheaper than trimming them.
static_assert(sizeof(ScenVar) == sizeof(scenvar.wscen) + sizeof(scenvar.dcode));

struct Prefix {
    char raw[sizeof(ScenVar)];
    std::string text;
    bool built = false;
};

const std::string& prefix() {
    static Prefix p;
    if (!p.built || std::memcmp(p.raw, &scenvar, sizeof(ScenVar)) != 0) {
        std::memcpy(p.raw, &scenvar, sizeof(ScenVar));
        p.text.clear();
        p.text.append(scenvar.wscen.trimmed()).append(",").append(scenvar.dcode.trimmed()).append(",");
        p.built = true;
    }
    return p.text;
}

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

// ",r,label,year," (I4, A3, I4) of the records of one region and year: a
// stretch writes it once and copies it into each record.
constexpr std::size_t tail_w = 1 + 4 + 1 + 3 + 1 + 4 + 1;
struct Tail {
    std::int32_t r = 0, year = 0;
    std::uint32_t lab = 0xffffffffu;  // no tail yet
    char text[16] = {};               // copied whole: the byte after the tail is overwritten by the value
};

// The label as its field shows it (A3: its first three characters at most)
// in one word: the characters and their count.
inline std::uint32_t label_key(std::string_view label) {
    std::uint32_t k = 0;
    if (label.size() >= 3) {
        std::memcpy(&k, label.data(), 3);
        return k << 8 | 3;
    }
    for (std::size_t i = 0; i < label.size(); ++i) k |= static_cast<std::uint32_t>(static_cast<unsigned char>(label[i])) << (8 * i);
    return k << 8 | static_cast<std::uint32_t>(label.size());
}

inline const char* tail_of(Tail& t, std::int32_t r, std::string_view label, std::int32_t year) {
    const std::uint32_t lab = label_key(label);
    if (r != t.r || year != t.year || lab != t.lab) [[unlikely]] {
        t.r = r;
        t.year = year;
        t.lab = lab;
        char* p = t.text;
        *p++ = ',';
        p = put_i(p, r, 4);
        *p++ = ',';
        p = put_a(p, label, 3);
        *p++ = ',';
        p = put_i(p, year, 4);
        *p = ',';
    }
    return t.text;
}

// The tail of the last record written, for every writer (one region and
// year follow each other for a whole stretch).
constinit Tail last_tail;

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
    std::memcpy(p, tail, sizeof Tail::text);
    return p + tail_w;
}

void compose_into(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year,
                  RptFmt fmt, float value) {
    const std::string& pre = prefix();
    Tail t;
    out.resize(record_max(pre, title) + 1);  // the whole tail copy
    char* const v = compose_head(out.data(), pre, title, cm, tail_of(t, r, label, year));
    char* const end = cm >= 0 ? put_cm_value(v, value) : put_value(v, fmt, value);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// The series and regions whose values the report file shows as NaN,
// Infinity or asterisks, in the order of their first record.
struct Unprintable {
    std::string series;  // the title, with the commodity number
    std::int32_t r;
    std::string label;   // as the record shows it
    std::int32_t first;  // the earliest year, its value and its field
    float value;
    std::string field;
    std::bitset<128> years;  // from 1980
};

struct Unprintables {
    std::vector<Unprintable> list;
    std::unordered_map<std::string, std::size_t> index;  // series, then the region number
};

Unprintables& unprintables() {
    static Unprintables u;
    return u;
}

// A value field ends in a digit, or in the point of F8.0; NaN, Infinity, -Inf
// and asterisks end in a letter or '*'. One compare on the formatted record,
// so a record that prints as a number costs nothing more.
inline bool shows_a_number(const char* end) {
    return static_cast<unsigned char>(end[-1] - '.') <= static_cast<unsigned char>('9' - '.');
}

[[gnu::cold, gnu::noinline]] void note_unprintable(std::string_view title, std::int32_t cm, std::int32_t r,
                                                    std::string_view label, std::int32_t year, float value,
                                                    std::string_view field) {
    Unprintables& u = unprintables();
    std::string series(title);
    if (cm >= 0) put_i(series, cm, static_cast<int>(cm_w));
    std::string key = series;
    key += '\0';
    key += std::to_string(r);
    auto [it, fresh] = u.index.try_emplace(std::move(key), u.list.size());
    if (fresh) {
        std::string shown;
        put_a(shown, label, 3);
        u.list.push_back({std::move(series), r, std::move(shown), year, value, std::string(field), {}});
    }
    Unprintable& e = u.list[it->second];
    if (year < e.first) {
        e.first = year;
        e.value = value;
        e.field.assign(field);
    }
    const std::int32_t bit = year - 1980;
    if (bit >= 0 && bit < static_cast<std::int32_t>(e.years.size())) e.years.set(static_cast<std::size_t>(bit));
}

std::string_view trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

[[gnu::always_inline]] inline void write_record(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                                                std::int32_t year, RptFmt fmt, float value, const std::string& pre) {
    char* const p = norm_unit.line_space(record_max(pre, title) + 1);
    char* const v = compose_head(p, pre, title, cm, tail_of(last_tail, r, label, year));
    char* const end = cm >= 0 ? put_cm_value(v, value) : put_value(v, fmt, value);
    if (!shows_a_number(end)) [[unlikely]] {
        const int w = cm >= 0 ? 8 : width_of(fmt);
        note_unprintable(title, cm, r, label, year, value, std::string_view(end - w, static_cast<std::size_t>(w)));
    }
    norm_unit.end_line(end);
}

}  // namespace

void report_record(std::string& out, RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label,
                   std::int32_t year, float value) {
    compose_into(out, title, -1, r, label, year, fmt, value);
}

void report_record_cm(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                      std::int32_t year, float value) {
    compose_into(out, title, cm, r, label, year, RptFmt::main, value);
}

void write_report(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year,
                  float value) {
    write_record(title, -1, r, label, year, fmt, value, prefix());
}

int tell_unprintable_report_values() {
    Unprintables& u = unprintables();
    const int n = static_cast<int>(u.list.size());
    for (const Unprintable& e : u.list) {
        const std::string value(trimmed(list_real(e.value)));
        const std::string_view field = trimmed(e.field);
        std::string l = " Report series \"";
        l.append(e.series).append("\" of ").append(e.label).append(" (region ").append(std::to_string(e.r));
        l.append(") printed ").append(value);
        if (field != value) l.append(" as ").append(field);
        l.append(" in ").append(std::to_string(e.first));
        const std::size_t more = e.years.count() - (e.years.any() ? 1 : 0);
        if (more > 0) l.append(", and in ").append(std::to_string(more))
                          .append(more == 1 ? " more year" : " more years");
        l.append(".");
        console_line(l);
    }
    u.list.clear();
    u.index.clear();
    return n;
}

ReportStretch::ReportStretch() : prefix_(&prefix()) {}

void ReportStretch::write(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year, float value) {
    write_record(title, -1, r, label, year, fmt, value, *prefix_);
}

void ReportStretch::write_cm(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year,
                             float value) {
    write_record(title, cm, r, label, year, RptFmt::main, value, *prefix_);
}

}  // namespace quor::trn
