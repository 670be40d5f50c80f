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
#include <string>
#include <string_view>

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

// A stretch of records written in a row (a series table for one region and
// year): the scenario name and date code are taken once, when it starts.
class ReportStretch {
public:
    ReportStretch();
    void write(RptFmt fmt, std::string_view title, std::int32_t r, std::string_view label, std::int32_t year, float value);
    void write_cm(std::string_view title, std::int32_t cm, std::int32_t r, std::string_view label, std::int32_t year, float value);

private:
    const std::string* prefix_;
};

}  // namespace quor::trn
