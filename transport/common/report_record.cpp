#include "transport/common/report_record.h"

#include "system/io.h"
#include "transport/common/runstate.h"

namespace quor::trn {

namespace {

// Parsed once, at the first record.
const Format& format_of(RptFmt f) {
    static const Format main("(a,a,a,a,A,a,I4,a,A3,a,I4,a,F12.3)");
    static const Format f83("(a,a,a,a,A,a,I4,a,A3,a,I4,a,F8.3)");
    static const Format f82("(a,a,a,a,A,a,I4,a,A3,a,I4,a,F8.2)");
    static const Format f81("(a,a,a,a,A,a,I4,a,A3,a,I4,a,F8.1)");
    switch (f) {
        case RptFmt::f83: return f83;
        case RptFmt::f82: return f82;
        case RptFmt::f81: return f81;
        case RptFmt::main: break;
    }
    return main;
}

const Format& format_cm() {
    static const Format cm("(a,a,a,a,A,I2,a,I4,a,A3,a,I4,a,F8.0)");
    return cm;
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
    out.clear();
    format_of(fmt).render_to(out, {scenvar.wscen.trimmed(), ",", scenvar.dcode.trimmed(), ",", title, ",",
                                   std::int64_t{r}, ",", label, ",", std::int64_t{year}, ",", value});
}

void report_record_cm(std::string& out, std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label,
                      std::int32_t year, float value) {
    out.clear();
    format_cm().render_to(out, {scenvar.wscen.trimmed(), ",", scenvar.dcode.trimmed(), ",", title, std::int64_t{cm}, ",",
                                std::int64_t{r}, ",", label, ",", std::int64_t{year}, ",", value});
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
