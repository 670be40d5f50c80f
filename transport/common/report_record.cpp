#include "transport/common/report_record.h"

#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn {

namespace {

// The scenario name and date code, as the record's first two fields with
// their commas: fixed for a run, so composed once and rebuilt only when
// either changes.
// Compared in full (a block compare), which is cheaper than trimming them.
struct Prefix {
    std::string scen, dcode, text;
    bool built = false;
};

const std::string& prefix() {
    static Prefix p;
    const std::string_view scen = scenvar.wscen.view();
    const std::string_view dcode = scenvar.dcode.view();
    if (!p.built || scen != p.scen || dcode != p.dcode) {
        p.scen.assign(scen);
        p.dcode.assign(dcode);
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

// ",r,label,year,value" in I4, A3, I4 and the value's field.
void put_tail(std::string& out, std::int32_t r, std::string_view label, std::int32_t year, float value, Field f) {
    out += ',';
    put_i(out, r, 4);
    out += ',';
    put_a(out, label, 3);
    out += ',';
    put_i(out, year, 4);
    out += ',';
    put_f(out, value, f.w, f.d);
}

std::string& record_buffer() {
    static std::string buf = [] {
        std::string b;
        b.reserve(512);
        return b;
    }();
    return buf;
}

}  // namespace

void report_record(std::string& out, RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label,
                   std::int32_t year, float value) {
    out.assign(prefix());
    out.append(title);
    put_tail(out, r, label, year, value, field_of(fmt));
}

void report_record_cm(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                      std::int32_t year, float value) {
    out.assign(prefix());
    out.append(title);
    put_i(out, cm, 2);
    put_tail(out, r, label, year, value, Field{8, 0});
}

void write_report(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year,
                  float value) {
    std::string& buf = record_buffer();
    report_record(buf, fmt, title, r, label, year, value);
    norm_unit.write_line(buf);
}

void write_report_cm(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year,
                     float value) {
    std::string& buf = record_buffer();
    report_record_cm(buf, title, cm, r, label, year, value);
    norm_unit.write_line(buf);
}

}  // namespace quor::trn
