// Small workbooks for the range reader's tests and benchmark, written in the
// layout that spreadsheet programs use for XML Spreadsheet 2003.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "rangereader/zentwk1.h"

namespace wk1fix {

inline std::string named(std::string_view name, std::string_view ref) {
    return "  <NamedRange ss:Name=\"" + std::string(name) + "\" ss:RefersTo=\"" + std::string(ref) + "\"/>\n";
}

inline std::string index_attr(int idx) { return idx > 0 ? " ss:Index=\"" + std::to_string(idx) + "\"" : ""; }

// A cell of the given type and data text, on a line of its own; idx 0 means no ss:Index.
inline std::string cell(std::string_view type, std::string_view data, int idx = 0) {
    return "    <Cell" + index_attr(idx) + " ss:StyleID=\"s21\"><Data ss:Type=\"" + std::string(type) + "\">" +
           std::string(data) + "</Data></Cell>\n";
}
inline std::string num(std::string_view data, int idx = 0) { return cell("Number", data, idx); }
inline std::string str(std::string_view data, int idx = 0) { return cell("String", data, idx); }

inline std::string row(const std::string& cells, int idx = 0) {
    return "   <Row" + index_attr(idx) + " ss:AutoFitHeight=\"0\">\n" + cells + "   </Row>\n";
}

inline std::string sheet(std::string_view name, const std::string& rows) {
    return " <Worksheet ss:Name=\"" + std::string(name) + "\">\n  <Table ss:ExpandedColumnCount=\"60\">\n" + rows +
           "  </Table>\n  <WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n"
           "   <ProtectObjects>False</ProtectObjects>\n  </WorksheetOptions>\n </Worksheet>\n";
}

inline std::string book(const std::string& names, const std::string& sheets) {
    return "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n"
           "  <Author>test</Author>\n </DocumentProperties>\n"
           " <Names>\n" +
           names + " </Names>\n" + sheets + "</Workbook>\n";
}

// A file in the temporary directory holding text; a new name on every call.
inline std::string write_temp(const std::string& text, std::string_view stem = "wk1") {
    static int n = 0;
    const auto p = std::filesystem::temp_directory_path() /
                   (std::string(stem) + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".xml");
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

// Defines range n of the range store over rows r0..r1 and columns c0..c1,
// its values stored from position loc.
inline void define_range(int n, int r0, int c0, int r1, int c1, int loc) {
    auto& d = quor::wk1_rngdat.rngdim;
    d[0][n - 1] = c0;
    d[1][n - 1] = r0;
    d[2][n - 1] = c1;
    d[3][n - 1] = r1;
    d[4][n - 1] = (r1 - r0 + 1) * (c1 - c0 + 1);
    quor::wk1_rngdat.rngloc[n - 1] = loc;
}

}  // namespace wk1fix
