// The domains of loaded values: which values each kind admits, what the stop
// says about one outside it, and the walk over a table's elements.
#include "transport/common/value_domain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "system/farray.h"
#include "transport/common/runstate.h"

using namespace quor;
using namespace quor::trn;

namespace {

constexpr float nan_v = std::numeric_limits<float>::quiet_NaN(), inf_v = std::numeric_limits<float>::infinity();

std::string fault_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Input);
        return e.what();
    }
    return "accepted";
}

// Each kind at and beyond its bounds, and what the stop says of a value outside it.
TEST(ValueDomain, KindsAdmitTheirValuesAndNameTheOthers) {
    struct Case {
        Domain d;
        float v;
        const char* says;  // nullptr: in the domain
    };
    const Case cases[] = {
        {Domain::finite, -3e38f, nullptr},
        {Domain::finite, nan_v, "is not a number"},
        {Domain::finite, -inf_v, "is infinite"},
        {Domain::not_negative, 0.0f, nullptr},
        {Domain::not_negative, -0.0f, nullptr},
        {Domain::not_negative, -1e-30f, "is negative"},
        {Domain::not_negative, inf_v, "is infinite"},
        {Domain::positive, 1e-30f, nullptr},
        {Domain::positive, 0.0f, "is not positive: the model divides by it"},
        {Domain::positive, -2.0f, "is not positive: the model divides by it"},
        {Domain::fraction, 0.0f, nullptr},
        {Domain::fraction, 1.0f, nullptr},
        {Domain::fraction, 1.0000001f, "is outside 0 to 1"},
        {Domain::fraction, -0.02f, "is outside 0 to 1"},
        {Domain::fraction, nan_v, "is not a number"},
        {Domain::positive_fraction, 1.0f, nullptr},
        {Domain::positive_fraction, 0.0f, "is not positive: the model divides by it"},
        {Domain::positive_fraction, 82.0f, "is outside 0 to 1"},
        {Domain::below_one, 0.0f, nullptr},
        {Domain::below_one, 0.9999999f, nullptr},
        {Domain::below_one, 1.0f, "is not below 1: the model divides by 1 less the value"},
        {Domain::below_one, -0.5f, "is outside 0 to 1"},
        {Domain::above_minus_one, -0.9999999f, nullptr},
        {Domain::above_minus_one, -1.0f, "is not above -1: the model divides by 1 plus the value"},
        {Domain::unread, nan_v, nullptr},
        {Domain::unread, -inf_v, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.d)) + " " + std::to_string(c.v));
        const Rule r{c.d};
        EXPECT_EQ(in_domain(r, c.v) ? std::string("in the domain") : outside_domain(r, c.v),
                  c.says ? c.says : "in the domain");
    }
    // A rule's own reason replaces the plain one.
    EXPECT_EQ(outside_domain(Rule{Domain::positive, "the seat-miles divide by it"}, 0.0f),
              "is not positive: the seat-miles divide by it");
    EXPECT_EQ(fault_of([] { domain_fault("book.xml", "EFF_R element (36, 5)", 0.0f, Rule{Domain::positive}); }),
              "book.xml: EFF_R element (36, 5): the value 0 is not positive: the model divides by it");
    EXPECT_EQ(fault_of([] { domain_fault("book.xml", "Theta_1", -1e30f, Rule{Domain::fraction}); }),
              "book.xml: Theta_1: the value -1e+30 is outside 0 to 1");
}

// A 16-bit element is judged as stored, and must hold the workbook's value;
// the stop names the value as the workbook holds it.
TEST(ValueDomain, SixteenBitElementsAreNamedByTheWorkbooksValue) {
    using namespace wk1fix;
    const std::string path = write_temp(
        book(named("C", "=S!R1C1:R1C7"), sheet("S", row(num("3") + num("1e-30") + num("1e30") + num("12") +
                                                         num("0.6") + num("40000") + num("-32768")))),
        "value_domain");
    WorkbookUnit wb(path);
    ::testing::internal::CaptureStdout();
    readrngxml(wb, "S");
    Array<std::int16_t, 1> c({Dim(7)});
    getrngi("C", as3(c.view()));
    ::testing::internal::GetCapturedStdout();
    struct Case {
        int i;
        Rule rule;
        const char* message;  // nullptr: in the domain
    };
    const Case cases[] = {
        {1, integer(1, 11), nullptr},
        {2, integer(1, 11), "book.xml: C element (2): the value 1e-30 in the workbook (stored as 0) is outside 1 to 11"},
        {2, integer(-32768, 32767), nullptr},
        {3, integer(-32768, 32767),
         "book.xml: C element (3): the value 1e+30 in the workbook (stored as 0) is outside -32768 to 32767"},
        // Any other rule of a 16-bit range still asks that 16 bits hold the value.
        {3, Rule{Domain::finite},
         "book.xml: C element (3): the value 1e+30 in the workbook (stored as 0) is outside -32768 to 32767"},
        {4, integer(1, 11, "the curves are 1 to 11"),
         "book.xml: C element (4): the value 12 is outside 1 to 11: the curves are 1 to 11"},
        {5, integer(1, 1), nullptr},  // 0.6 is rounded to 1
        {6, integer(-32768, 32767),
         "book.xml: C element (6): the value 40000 in the workbook (stored as -25536) is outside -32768 to 32767"},
        {7, integer(-32768, 32767), nullptr},
        {3, unread, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.i);
        const std::string where = "C element (" + std::to_string(k.i) + ")";
        EXPECT_EQ(fault_of([&] {
                      if (!in_domain(k.rule, c(k.i))) domain_fault("book.xml", where, c(k.i), k.rule);
                  }),
                  k.message ? k.message : "accepted");
    }
    std::remove(path.c_str());
}

// The walk goes first index fastest, skips the elements a rule does not read,
// and names the first element outside its domain by its indexes (the
// dimensions of extent 1 left out).
TEST(ValueDomain, WalkStopsAtTheFirstElementOutsideItsDomain) {
    EXPECT_EQ(element_indexes({1, 16, 1}, 1, 5, 1), " (5)");
    EXPECT_EQ(element_indexes({1, 1, 1}, 1, 1, 1), "");
    EXPECT_EQ(element_indexes({4, 6, 16}, 2, 3, 4), " (2, 3, 4)");

    Array<float, 3> a({Dim(3), Dim(4), Dim(2)});
    a.fill(0.5f);
    auto where = [](int i, int j, int k) { return "T" + element_indexes({3, 4, 2}, i, j, k); };
    // Column 2 is not read; the others are fractions.
    auto rule = [](int, int j, int) { return j == 2 ? unread : Rule{Domain::fraction}; };
    auto walk = [&] { check_domains("t.xml", a.view(), rule, where); };
    EXPECT_EQ(fault_of(walk), "accepted");
    a(3, 2, 1) = nan_v;
    a(2, 3, 2) = -1.0f;
    EXPECT_EQ(fault_of(walk), "t.xml: T (2, 3, 2): the value -1 is outside 0 to 1");
    a(3, 4, 1) = 2.0f;  // earlier in the walk: k = 1
    EXPECT_EQ(fault_of(walk), "t.xml: T (3, 4, 1): the value 2 is outside 0 to 1");
    // A window of a larger array is walked from its own first element.
    Array<float, 2> b({Dim(1995, 2050), Dim(16)});
    b.fill(1.0f);
    b(2030, 4) = 0.0f;
    b(2045, 4) = 0.0f;
    sysvar.lmyr = 2040;
    auto to_lmyr = &years<0, 1995, 2010, Domain::positive>;
    EXPECT_EQ(fault_of([&] {
                  check_domains("t.xml", as3(b.view()), to_lmyr,
                                [](int i, int j, int) { return "EFF_R" + element_indexes({56, 16, 1}, i, j, 1); });
              }),
              "t.xml: EFF_R (36, 4): the value 0 is not positive: the model divides by it");
    b(2030, 4) = 1.0f;
    b(2005, 4) = 0.0f;  // before the years read
    EXPECT_NO_THROW(check_domains("t.xml", as3(b.view()), to_lmyr, where));
    sysvar = SysVar{};
}

}  // namespace
