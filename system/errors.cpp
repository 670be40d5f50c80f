/*
 * Builds the message for each kind of failure and throws it as a FatalError that also carries the
 * kind and the file name. No function here returns, so control passes straight to a handler, which
 * can branch on the kind instead of parsing the text.
 */
#include "errors.h"

namespace quor {

namespace {
std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

void open_error(std::string_view file, std::string_view detail) {
    std::string m = "cannot open file " + quoted(file);
    if (!detail.empty()) m += ": " + std::string(detail);
    throw FatalError(ErrorKind::Open, std::string(file), m);
}

void missing_error(std::string_view file) {
    throw FatalError(ErrorKind::Missing, std::string(file), "cannot open file " + quoted(file) + ": there is no such file");
}

void read_error(std::string_view file, std::string_view value) {
    std::string m = "read error in file " + quoted(file);
    if (!value.empty()) m += ": bad value " + quoted(value);
    throw FatalError(ErrorKind::Read, std::string(file), m);
}

// The value is quoted even when empty, giving bad value '', where read_error leaves that part out.
void number_error(std::string_view file, std::string_view value) {
    throw FatalError(ErrorKind::Number, std::string(file),
                     "read error in file " + quoted(file) + ": bad value " + quoted(value));
}

void eof_error(std::string_view file) {
    throw FatalError(ErrorKind::EndOfFile, std::string(file), "end of file reading " + quoted(file));
}

void write_error(std::string_view file, std::string_view detail) {
    std::string m = "write error on file " + quoted(file);
    if (!detail.empty()) m += ": " + std::string(detail);
    throw FatalError(ErrorKind::Write, std::string(file), m);
}

void input_error(std::string_view file, std::string_view message) {
    // The file name leads unquoted: "run.txt" with "bad year" gives "run.txt: bad year".
    throw FatalError(ErrorKind::Input, std::string(file), std::string(file) + ": " + std::string(message));
}

}  // namespace quor
