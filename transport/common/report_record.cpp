#include "transport/common/report_record.h"

#include <bitset>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn {

using namespace record_fields;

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

// The tail fields of the records written one at a time, with the region,
// label and year they were composed for.
struct Tail {
    std::int32_t r = 0, year = 0;
    std::uint32_t lab = 0xffffffffu;  // no tail yet
    char text[tail_copy] = {};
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

// ",r,label,year," at p.
inline void compose_tail(char* p, std::int32_t r, std::string_view label, std::int32_t year) {
    *p++ = ',';
    p = put_i(p, r, 4);
    *p++ = ',';
    p = put_a(p, label, 3);
    *p++ = ',';
    p = put_i(p, year, 4);
    *p = ',';
}

inline const char* tail_of(Tail& t, std::int32_t r, std::string_view label, std::int32_t year) {
    const std::uint32_t lab = label_key(label);
    if (r != t.r || year != t.year || lab != t.lab) [[unlikely]] {
        t.r = r;
        t.year = year;
        t.lab = lab;
        compose_tail(t.text, r, label, year);
    }
    return t.text;
}

// The tail of the last record written, for every writer (one region and
// year follow each other for a whole stretch).
constinit Tail last_tail;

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

std::string_view trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

void record_fields::note_unprintable(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                                     std::int32_t year, float value, std::string_view field) {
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
    write_record(title, -1, r, label, year, fmt, value, prefix(), tail_of(last_tail, r, label, year));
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

ReportStretch::ReportStretch(std::int32_t r, std::string_view label, std::int32_t year)
    : prefix_(&prefix()), label_(label), r_(r), year_(year) {
    static_assert(sizeof tail_ == sizeof Tail::text);
    compose_tail(tail_, r, label, year);
}

}  // namespace quor::trn
