// A forward-only cell reader for worksheets in XML Spreadsheet 2003 form. It
// reads lines from a file descriptor that the caller opened (curunit) and never
// opens, rewinds or closes it. Not an XML parser: tags and attributes are found
// in lower-cased copies of whole lines.
//
// Lines are read with read(2) through the reader's own buffer, 3000 characters
// each (cut or blank-padded). The buffer belongs to one descriptor: xmlsheet
// with another descriptor (or curunit changed from outside) starts it afresh;
// xmlsheet with the same descriptor keeps its read-ahead while the descriptor
// still stands where the reader left it, and starts afresh when the caller has
// moved it (a seek) or reopened another file under the same number.
//
// Failures raise the shared errors: the end of the file an eof_error, a failed
// read a read_error, both naming the unit and its file; a cell or index text
// that is not a number a read_error with the text, a blank one an eof_error
// (the read meets the end of its record); a row or cell routine called while
// the cursor is as at the start (unit 0, an empty line) an input_error.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "system/text.h"

namespace quor {

struct XmlExcel {
    std::int32_t curunit;
    std::int32_t currow;
    std::int32_t curcol;
    char curbuf[3000];
};
// The cursor; zero bytes at start (curbuf then holds zero bytes, not blanks).
extern XmlExcel xmlexcel;

// Position on the worksheet of that name; an end-of-file error when it is not found.
void xmlsheet(std::int32_t funit, std::string_view xsheet);
void xmlrow(std::int32_t xrow);
// As xmlrow, but a read that fails (end of file or another error) returns with
// its status in error (negative at the end of the file, the system error
// number otherwise) and the cursor as it was.
void xmlrow2(std::int32_t xrow, std::int32_t& error);
void xmldata(std::int32_t xcol, FixedText<200>& xdata);
void xmlccell(std::int32_t xcol, std::span<char> adata);
void xmlicell(std::int32_t xcol, std::int32_t& adata);
void xmlrcell(std::int32_t xcol, float& adata);
std::int32_t xmlicell2(std::int32_t xcol);
double xmlrcell2(std::int32_t xcol);
void xmllc(std::string_view ztext, std::span<char> xtext);

}  // namespace quor
