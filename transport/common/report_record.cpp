#include "transport/common/report_record.h"

#include <cstring>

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

// The value field's width and decimals.
struct Field {
    int w, d;
};

Field field_of(RptFmt f) {
    switch (f) {
        case RptFmt::f83: return {8, 3};
        case RptFmt::f82: return {8, 2};
        case RptFmt::f81: return {8, 1};
        case RptFmt::main: break;
    }
    return {12, 3};
}

// The longest ",r,label,year,value" (I4, A3, I4 and the widest value field)
// and the commodity number (I2).
constexpr std::size_t tail_max = 1 + 4 + 1 + 3 + 1 + 4 + 1 + 12;
constexpr std::size_t cm_w = 2;

// ",r,label,year,value" in I4, A3, I4 and the value's field.
inline char* put_tail(char* p, std::int32_t r, std::string_view label, std::int32_t year, float value, Field f) {
    *p++ = ',';
    p = put_i(p, r, 4);
    *p++ = ',';
    p = put_a(p, label, 3);
    *p++ = ',';
    p = put_i(p, year, 4);
    *p++ = ',';
    return put_f(p, value, f.w, f.d);
}

// The whole record at p (room for record_max characters); cm < 0 for a
// record without commodity number. Returns its end.
inline char* compose(char* p, const std::string& pre, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year,
                     float value, Field f) {
    std::memcpy(p, pre.data(), pre.size());
    p += pre.size();
    std::memcpy(p, title.data(), title.size());
    p += title.size();
    if (cm >= 0) p = put_i(p, cm, static_cast<int>(cm_w));
    return put_tail(p, r, label, year, value, f);
}

inline std::size_t record_max(const std::string& pre, std::string_view title) { return pre.size() + title.size() + cm_w + tail_max; }

void compose_into(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year,
                  float value, Field f) {
    const std::string& pre = prefix();
    out.resize(record_max(pre, title));
    char* const end = compose(out.data(), pre, title, cm, r, label, year, value, f);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

void write_record(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year, float value,
                  Field f, const std::string& pre = prefix()) {
    char* const p = norm_unit.line_space(record_max(pre, title));
    norm_unit.end_line(compose(p, pre, title, cm, r, label, year, value, f));
}

}  // namespace

void report_record(std::string& out, RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label,
                   std::int32_t year, float value) {
    compose_into(out, title, -1, r, label, year, value, field_of(fmt));
}

void report_record_cm(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                      std::int32_t year, float value) {
    compose_into(out, title, cm, r, label, year, value, Field{8, 0});
}

void write_report(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year,
                  float value) {
    write_record(title, -1, r, label, year, value, field_of(fmt));
}

ReportStretch::ReportStretch() : prefix_(&prefix()) {}

void ReportStretch::write(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year, float value) {
    write_record(title, -1, r, label, year, value, field_of(fmt), *prefix_);
}

void ReportStretch::write_cm(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year,
                             float value) {
    write_record(title, cm, r, label, year, value, Field{8, 0}, *prefix_);
}

}  // namespace quor::trn
