// Fatal errors and stop codes. Model code raises them; only main() turns them
// into a message on the console and an exit status, so tests can catch them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quor {

// Read is a failed read of a file; Number a text that holds no number of the
// kind wanted (the message is the same read error, the cause is not); Missing
// an input file that does not exist (an open error that creates nothing).
enum class ErrorKind { Open, Missing, Read, Number, EndOfFile, Write, Input };

// An error that ends the run: an open, read, end-of-file or write error on a
// file, or an input value the run cannot use. what() is the whole message and
// names the file (and the value, where there is one).
class FatalError : public std::runtime_error {
public:
    FatalError(ErrorKind kind, std::string file, std::string message)
        : std::runtime_error(std::move(message)), kind_(kind), file_(std::move(file)) {}
    ErrorKind kind() const { return kind_; }
    const std::string& file() const { return file_; }
    // Exit status of a run ended by this error.
    static constexpr int exit_status = 2;

private:
    ErrorKind kind_;
    std::string file_;
};

// A STOP with a code: the run ends with that exit status (103 for invalid consumption).
class StopRun : public std::exception {
public:
    explicit StopRun(int code) : code_(code), text_("STOP " + std::to_string(code)) {}
    int code() const { return code_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    int code_;
    std::string text_;
};

[[noreturn]] void open_error(std::string_view file, std::string_view detail = {});
// An input file that is read, never created, and does not exist.
[[noreturn]] void missing_error(std::string_view file);
[[noreturn]] void read_error(std::string_view file, std::string_view value = {});
// A text read from the file that holds no number of the kind wanted.
[[noreturn]] void number_error(std::string_view file, std::string_view value);
[[noreturn]] void eof_error(std::string_view file);
[[noreturn]] void write_error(std::string_view file, std::string_view detail = {});
// An input value the run cannot use (a setting out of range, a workbook index outside its array).
[[noreturn]] void input_error(std::string_view file, std::string_view message);

}  // namespace quor
