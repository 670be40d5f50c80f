#include "transport/common/index_check.h"

#include <string>

#include "system/errors.h"

namespace quor::trn {

FixedText<150> inname;

namespace {

[[noreturn]] void index_fault(std::string_view range, const std::string& element, int value, int lo, int hi) {
    input_error(inname.trimmed(), std::string(range) + " element (" + element + "): the value " +
                                      std::to_string(value) + " is outside " + std::to_string(lo) + " to " +
                                      std::to_string(hi));
}

}  // namespace

int workbook_index(std::string_view range, int element, int value, int lo, int hi) {
    if (value < lo || value > hi) index_fault(range, std::to_string(element), value, lo, hi);
    return value;
}

int workbook_index(std::string_view range, int element1, int element2, int value, int lo, int hi) {
    if (value < lo || value > hi)
        index_fault(range, std::to_string(element1) + ", " + std::to_string(element2), value, lo, hi);
    return value;
}

}  // namespace quor::trn
