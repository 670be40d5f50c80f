#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/cntl.h"
#include "system/errors.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/runstate.h"
#include "transport/common/truck_switch.h"
#include "transport/driver/driver_test_util.h"
#include "transport/driver/tran.h"
#include "transport/common/winputs.h"
#include "transport/testsupport/testsupport.h"

using namespace quor;
using namespace quor::trn;

namespace {

// The ten prices and adders of the block, in the order of the fuel index.
struct PriceMember {
    // Views of a price array and its adder array, indexed by region and year; writing through them
    // changes the model's own arrays.
    ArrayView<float, 2> p, a;
    // Chooses the first-pass form, with d the 2012 deflator over the 2015 one: true gives p + a *
    // d, false gives (p + a) * d.
    bool deflator_on_adder_only;  // JF, LG, NG
    int workbook_adder;           // technology of fp_adder added in the second pass; 0 none
};
// Entry k - 1 belongs to fuel index k, so the order of the rows matters. The workbook's technology
// numbers follow another order: the fifth fuel, LG, takes technology 4, and the eighth, NG, takes
// technology 3. The list is built on the first call, not at program start.
const std::vector<PriceMember>& price_members() {
    using namespace sys;
    static const std::vector<PriceMember> m = {
        {pmgtr, amgtr, false, 1}, {pdstr, adstr, false, 2},  {pjftr, ajftr, true, 0},   {prstr, arstr, false, 0},
        {plgtr, algtr, true, 4},  {pcltr, acltr, false, 0},  {peltr, aeltr, false, 6},  {pcngtr, acngtr, true, 3},
        {pettr, aettr, false, 0}, {phytr, ahytr, false, 0}};
    return m;
}

class Driver : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Besides zeroing the arrays, this sets the years back to 2050 and 2018, so a test that needs
    // other years must set them after calling it. The key table, the truck switches, the scenario
    // name and plngtr are not covered; tests that change those reset them themselves.
    static void clear() {
        for (const PriceMember& m : price_members()) {
            m.p.fill(0.0f);
            m.a.fill(0.0f);
        }
        sys::macgdpd.fill(0.0f);
        sys::gdp_ppp.fill(0.0f);
        sys::pop.fill(0.0f);
        sys::fconequ.fill(0.0f);
        sys::hconequ.fill(0.0f);
        gdp_p.zero();
        opr2.zero();
        opr.zero();
        fp_adder.zero();
        sysvar = SysVar{};
        sysvar.lmyr = 2050;
        sysvar.lhyr = 2018;
    }
    // Every year of region r gets the same price p and adder a for every fuel.
    static void prices(int r, float p, float a) {
        for (const PriceMember& m : price_members())
            for (int y = 2001; y <= 2050; ++y) {
                m.p(r, y) = p;
                m.a(r, y) = a;
            }
    }
    // All years but 2012 and 2015 hold 1, so where the two test values give a ratio other than 1,
    // a pass that took the deflator of the price's own year would miss the expected price.
    static void deflators(int r, float d2012, float d2015) {
        for (int y = 2001; y <= 2050; ++y) sys::macgdpd(r, y) = 1.0f;
        sys::macgdpd(r, 2012) = d2012;
        sys::macgdpd(r, 2015) = d2015;
    }
};

// The deflator ratio is formed first and then multiplies price plus adder
// (seven fuels) or the adder alone (JF, LG, NG); the second pass adds the
// workbook adder of the fuel's technology to MG, DS, LG, EL and NG only.
TEST_F(Driver, PricePassesFollowTheirFormsExactly) {
    // For the first row the ratio is 0.9 / 1.0 = 0.9, so the form over both gives (20 + 2) * 0.9 =
    // 19.8 and the form over the adder alone gives 20 + 2 * 0.9 = 21.8.
    struct Case {
        const char* what;
        float d2012, d2015, p, a;
        float adder;  // every fp_adder entry of the region
        float both_first, adder_only_first;  // expected first-pass prices; NaN: computed below in the order given
    };
    // Marks rows whose expected prices have no short decimal form; for these the loop checks
    // instead that the numbers tell the orders of calculation apart.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"deflator 0.9", 0.9f, 1.0f, 20.0f, 2.0f, 0.0f, 19.8f, 21.8f},
        {"equal deflators", 104.5f, 104.5f, 20.0f, 2.0f, 0.0f, 22.0f, 22.0f},
        {"workbook adders", 0.9f, 1.0f, 20.0f, 2.0f, 0.5f, 19.8f, 21.8f},
        // Numbers whose results change when the ratio is not formed first or
        // when the deflator is distributed over price and adder.
        {"order of the both-form", 88.9f, 103.9f, 17.9f, 0.37f, 0.0f, nan, nan},
        {"order of the adder form", 88.9f, 103.9f, 1.8f, 0.37f, 0.25f, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        const int r = 7;
        deflators(r, c.d2012, c.d2015);
        prices(r, c.p, c.a);
        for (int k = 1; k <= 8; ++k) fp_adder(k, r) = c.adder;

        // volatile makes each intermediate result a stored float, so the compiler can neither keep
        // extra precision nor fuse a multiplication with an addition. The exact comparisons below
        // depend on that.
        volatile float d = c.d2012 / c.d2015;
        volatile float sum = c.p + c.a;
        volatile float ad = c.a * d;
        const float both = sum * d, adder_only = c.p + ad;
        if (std::isnan(c.both_first)) {
            // The rejected orders: multiplying by the 2012 deflator before dividing by the 2015
            // one, and spreading the ratio over price and adder separately. They differ from the
            // wanted form only by rounding, so the row's numbers must be ones where that rounding
            // shows.
            volatile float late = sum * c.d2012;
            volatile float late_ratio = late / c.d2015;
            volatile float split = c.p * d + ad;
            volatile float late_adder = c.a * c.d2012;
            volatile float late_adder_ratio = c.p + late_adder / c.d2015;
            // The case tells the orders apart.
            EXPECT_TRUE(both != late_ratio || adder_only != late_adder_ratio);
            EXPECT_TRUE(both != split || adder_only != late_adder_ratio);
        } else {
            EXPECT_FLOAT_EQ(both, c.both_first);
            EXPECT_FLOAT_EQ(adder_only, c.adder_only_first);
        }

        price_pass_first();
        for (int y : {2005, 2030, 2050}) {
            for (int k = 1; k <= 10; ++k)
                EXPECT_EQ(opr2(k, r, y), price_members()[k - 1].deflator_on_adder_only ? adder_only : both) << k;
            // opr holds the first fuel's price plus adder without the deflator: 20 + 2 = 22, even
            // where the ratio is 0.9.
            EXPECT_EQ(opr(r, y), c.p + c.a);
        }

        // The workbook adder goes on top of the finished first-pass price and is not scaled by the
        // deflator: in the row with adder 0.5, MG becomes 19.8 + 0.5 = 20.3 and LG becomes 21.8 +
        // 0.5 = 22.3.
        price_pass_second();
        for (int k = 1; k <= 10; ++k) {
            const PriceMember& m = price_members()[k - 1];
            const float first = m.deflator_on_adder_only ? adder_only : both;
            EXPECT_EQ(opr2(k, r, 2040), m.workbook_adder ? first + c.adder : first) << k;
        }
    }
}

// Each fuel takes its own price and adder of its own year, and each workbook adder
// goes to its own fuel; technologies 5, 7 and 8 add nothing.
TEST_F(Driver, WorkbookAddersGoToTheirFuels) {
    const int r = 2;
    // Region 1 gets deflators but no prices. With zero deflators its ratio would be 0 / 0, not a
    // number, and the zero expected of it at the end would fail.
    deflators(1, 1.0f, 1.0f);
    deflators(r, 1.0f, 1.0f);
    // Fuels differ by 10 within a year and years by 0.25 within a fuel: fuel 3 in 2005 costs 30 +
    // 1 = 31. Quarters and halves of this size are exact in a float, so equality can be tested
    // directly.
    auto price = [](int k, int y) { return 10.0f * static_cast<float>(k) + 0.25f * static_cast<float>(y - 2001); };
    for (int k = 1; k <= 10; ++k)
        for (int y = 2001; y <= 2050; ++y) {
            price_members()[k - 1].p(r, y) = price(k, y);
            price_members()[k - 1].a(r, y) = 0.5f * static_cast<float>(k);
        }
    // Technology k gets k * 100, so 500, 700 or 800 in a price would show that a technology
    // without a fuel had been added.
    for (int k = 1; k <= 8; ++k) fp_adder(k, r) = static_cast<float>(k) * 100.0f;
    price_pass_first();
    for (int y : {2005, 2020, 2050})  // what the input loading sees
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(opr2(k, r, y), price(k, y) + 0.5f * static_cast<float>(k)) << k << " " << y;
    price_pass_second();
    // Indexed by fuel, with entry 0 unused. The values show the reordering: fuel 5 receives 400
    // from technology 4, fuel 7 receives 600 from technology 6 and fuel 8 receives 300 from
    // technology 3.
    const float adder[11] = {0, 100.0f, 200.0f, 0.0f, 0.0f, 400.0f, 0.0f, 600.0f, 300.0f, 0.0f, 0.0f};
    for (int y : {2005, 2020, 2050})
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(opr2(k, r, y), (price(k, y) + 0.5f * static_cast<float>(k)) + adder[k]) << k << " " << y;
    EXPECT_EQ(opr(r, 2020), price(1, 2020) + 0.5f);
    EXPECT_EQ(opr2(1, 1, 2020), 0.0f);  // other regions untouched by region 2's adders
}

TEST_F(Driver, PricePassesFillOnlyTheModelYears) {
    // An end year below the array's last year of 2050 leaves room to see a write past it.
    sysvar.lmyr = 2030;
    for (int r = 1; r <= 16; ++r) {
        deflators(r, 1.0f, 1.0f);
        prices(r, 3.0f, 1.0f);
        for (int y = 2001; y <= 2050; ++y) {
            // GDP grows by 1 a year and by 1 per region, so a shifted year or region shows. Region
            // 1 has 50 + 4 + 1 = 55 in 2005, which over a population of 4 gives 13.75.
            sys::gdp_ppp(r, y) = 50.0f + static_cast<float>(y - 2001) + static_cast<float>(r);
            sys::pop(r, y) = 4.0f;
        }
    }
    price_pass_first();
    price_pass_second();
    for (int r = 1; r <= 16; ++r) {
        const float fr = static_cast<float>(r);
        EXPECT_EQ(gdp_p(r, 2004), 0.0f);
        EXPECT_EQ(gdp_p(r, 2005), (54.0f + fr) / 4.0f);
        EXPECT_EQ(gdp_p(r, 2030), (79.0f + fr) / 4.0f);
        EXPECT_EQ(gdp_p(r, 2031), 0.0f);
        // The source prices are filled for 2001 to 2050, so zeros in 2004 and 2031 come from the
        // passes stopping at 2005 and at the last model year. Within those years each price is 3 +
        // 1 = 4.
        EXPECT_EQ(opr2(1, r, 2004), 0.0f);
        EXPECT_EQ(opr2(10, r, 2030), 4.0f);
        EXPECT_EQ(opr2(8, r, 2031), 0.0f);
    }
    // The arrays have a row 17, but the passes fill only regions 1 to 16.
    for (int y = 2001; y <= 2050; ++y) {
        EXPECT_EQ(gdp_p(17, y), 0.0f);
        EXPECT_EQ(opr2(1, 17, y), 0.0f);
    }
}

// Nothing is checked: a zero 2015 deflator leaves no GDP per person and no price finite.
TEST_F(Driver, ZeroDeflatorGivesNotANumber) {
    const int r = 5;
    deflators(r, 1.0f, 0.0f);
    prices(r, 3.0f, 1.0f);
    for (int y = 2001; y <= 2050; ++y) {
        sys::gdp_ppp(r, y) = 50.0f;
        sys::pop(r, y) = 4.0f;
    }
    price_pass_first();
    EXPECT_TRUE(std::isnan(gdp_p(r, 2010)));
    // The ratio 1 / 0 is infinite in floating point, and both price forms carry it on. The check
    // accepts an infinity as well as a value that is not a number.
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(std::isfinite(opr2(k, r, 2010))) << k;
}

TEST_F(Driver, HistoryCopyCoversTheThirteenSeriesFrom2005ToLastHistoryYear) {
    using namespace sys;
    // The two lists are paired by position: entry m of the history list must arrive in entry m of
    // this one. Changing the order of one list means changing the other.
    const ArrayView<float, 2> to[] = {qmgtr, qdstr, qrstr, qlgtr, qjftr, qsptr, qoptr,
                                      qngtr, qcltr, qeltr, qettr, qobtr, qhytr};
    const ArrayView<float, 2> from[] = {qhmgtr, qhdstr, qhrstr, qhlgtr, qhjftr, qhsptr, qhoptr,
                                        qhngtr, qhcltr, qheltr, qhettr, qhobtr, qhhytr};
    struct Case {
        int lhyr, first, last;  // last < first: nothing copied
    };
    // A last history year of 2004 lies before the first copied year, so the range is empty and the
    // forecast block must stay zero. 2030 is the last year the history arrays are filled for here.
    for (const Case c : {Case{2018, 2005, 2018}, Case{2004, 2005, 2004}, Case{2030, 2005, 2030}}) {
        SCOPED_TRACE(c.lhyr);
        clear();
        sysvar.lhyr = c.lhyr;
        // The value encodes its own place: series 2, region 3, year 2010 holds 200000 + 3000 +
        // 2010 = 205010. Years span far less than 1000, so no two places share a value, and the
        // largest, 1218030, is still exact in a float.
        for (int m = 0; m < 13; ++m)
            for (int r = 1; r <= 16; ++r)
                for (int y = 1980; y <= 2030; ++y) from[m](r, y) = static_cast<float>(m * 100000 + r * 1000 + y);
        // qhcdtr is a history series outside the thirteen. It is filled so that the check of qcdtr
        // at the end can show it was not copied.
        for (int r = 1; r <= 16; ++r)
            for (int y = 1980; y <= 2030; ++y) qhcdtr(r, y) = 1.0f;
        history_copy();
        for (int m = 0; m < 13; ++m)
            for (int r = 1; r <= 16; ++r)
                for (int y = 2001; y <= 2050; ++y) {
                    // The comparison covers the whole forecast span from 2001 to 2050, so a copy
                    // that started too early or ran on too long is found as well.
                    const bool copied = y >= c.first && y <= c.last;
                    ASSERT_EQ(to[m](r, y), copied ? from[m](r, y) : 0.0f) << m << ' ' << r << ' ' << y;
                }
        for (int r = 1; r <= 16; ++r)
            for (int y = 2001; y <= 2050; ++y) ASSERT_EQ(qcdtr(r, y), 0.0f);
    }
}

// The switches are added in signed 16-bit arithmetic, so the result is not simply whether a region
// is switched on: 1 and -1 cancel to 0 and leave the model off, while -1 and 2 give 1 and turn it
// on. A wider sum would change the rows that wrap.
TEST(TruckSwitch, SixteenBitSumMustBePositive) {
    struct Case {
        std::vector<std::int16_t> s;
        bool on;
    };
    const Case cases[] = {
        {std::vector<std::int16_t>(16, 0), false},
        {{0, 0, 0, 1}, true},
        {{1, -1}, false},
        {{-1, 2}, true},
        {{32767, 1}, false},                            // wraps to -32768
        {{32767, 1, 1}, false},                         // -32767
        {{-32768, -1}, true},                           // wraps to 32767
        {std::vector<std::int16_t>(16, 2048), false},   // 32768 wraps to -32768
        {std::vector<std::int16_t>(16, 4096), false},   // 65536 wraps to 0
    };
    for (const Case& c : cases) EXPECT_EQ(truck_model_on(c.s), c.on) << ::testing::PrintToString(c.s);
}

// The order of one run, seen through stand-ins for the input loading and the
// models: prices before the loading, adders and history after it, then the
// models in their fixed order with the truck model only under its switch sum.
std::vector<std::string> calls;

void tinput_standin() {
    // The expected values follow from what the run test sets for region 3: GDP 8 over population 4
    // is 2, and price 10 plus adder 1 at a deflator ratio of 1 is 11.
    calls.push_back("tinput");
    // The loading sees the first price pass and fills the adders.
    EXPECT_EQ(gdp_p(3, 2020), 2.0f);
    EXPECT_EQ(opr2(1, 3, 2020), 11.0f);
    fp_adder(1, 3) = 0.5f;
}
void tranair_standin(std::string_view file) {
    // The bar marks the end of the name, so blanks left untrimmed would show in the comparison.
    calls.push_back("tranair " + std::string(file) + "|");
    EXPECT_EQ(opr2(1, 3, 2020), 11.5f);         // second pass done
    EXPECT_EQ(sys::qmgtr(3, 2010), 7.0f);       // history copied
}
void passmdl_standin() { calls.push_back("passmdl"); }
void freightmdl_standin() { calls.push_back("freightmdl"); }
void newtruckmdl_standin() { calls.push_back("newtruckmdl"); }
void intlmarinemdl_standin() { calls.push_back("intlmarinemdl"); }
void pass_fr_report_standin() { calls.push_back("pass_fr_report"); }

// A restart array that a model or the report reads, outside its domain, stops
// the run naming the restart file, the array, the region, the year, the sector
// (or other third index) and the value; years, regions and sectors that nothing
// reads load whatever they hold.
TEST_F(Driver, RestartDriversLieInTheirDomains) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    constexpr RestartStage before = RestartStage::before_loading, after = RestartStage::after_loading;
    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing; nan and inf are
        // constexpr and can be used without a capture.
        void (*set)();
        const char* message;  // nullptr: accepted
        // The defaults let a row stop after its message. A row that needs another stage must spell
        // out the last model year too.
        int lmyr = 2050;
        RestartStage stage = before;
    };
    // Many refused rows have an accepted neighbour, such as the same array one year outside the
    // span that is read. Together they fix the edges of each check: a gasoline price of 2009 may
    // be anything, and one of 2030 may not. Widening or narrowing a check should therefore turn a
    // row red.
    const Case cases[] = {
        {"all sound", [] {}, nullptr},
        {"a price not a number", [] { sys::pmgtr(4, 2030) = nan; },
         "restart.rlx: pmgtr for region EUR, year 2030: the value NaN is not a number"},
        {"an infinite adder of 2005", [] { sys::adstr(2, 2005) = inf; },
         "restart.rlx: adstr for region CAN, year 2005: the value inf is infinite"},
        {"a gasoline price before 2010", [] { sys::pmgtr(4, 2009) = nan; }, nullptr},
        {"a negative price", [] { sys::plngtr(9, 2021) = -1.0f; },
         "restart.rlx: plngtr for region URA, year 2021: the value -1 is negative"},
        {"a negative adder", [] { sys::acngtr(9, 2021) = -1.0f; }, nullptr},
        {"USA jet fuel of 2005, read by the air model", [] { sys::pjftr(1, 2005) = nan; },
         "restart.rlx: pjftr for region USA, year 2005: the value NaN is not a number"},
        {"another region's jet fuel of 2005", [] { sys::pjftr(2, 2005) = nan; }, nullptr},
        {"a 2015 deflator of 0", [] { sys::macgdpd(7, 2015) = 0.0f; },
         "restart.rlx: macgdpd for region SKO, year 2015: the value 0 is not positive: the deflator ratio divides by it"},
        {"a 2014 deflator of 0", [] { sys::macgdpd(7, 2014) = 0.0f; }, nullptr},
        {"a negative 2012 deflator", [] { sys::macgdpd(8, 2012) = -1.0f; },
         "restart.rlx: macgdpd for region RUS, year 2012: the value -1 is not positive: a price index is positive"},
        {"a history population of 0", [] { sys::hpop(3, 1985) = 0.0f; },
         "restart.rlx: hpop for region MXC, year 1985: the value 0 is not positive: the model divides by it"},
        {"a history population after 2009", [] { sys::hpop(3, 2012) = 0.0f; }, nullptr},
        {"history GDP not a number", [] { sys::hgdp_ppp(2, 1990) = nan; },
         "restart.rlx: hgdp_ppp for region CAN, year 1990: the value NaN is not a number"},
        {"income of 0 in 2015, only reported", [] { sys::disinc_ppp(5, 2015) = 0.0f; }, nullptr},
        {"income of 0 in 2020", [] { sys::disinc_ppp(5, 2020) = 0.0f; },
         "restart.rlx: disinc_ppp for region JPN, year 2020: the value 0 is not positive: the model takes its logarithm"},
        {"negative employment in 2021", [] { sys::employment(6, 2021) = -1.0f; },
         "restart.rlx: employment for region ANZ, year 2021: the value -1 is not positive: the model takes its "
         "logarithm"},
        {"an oil price of 0", [] { sys::wptpprc(2030) = 0.0f; },
         "restart.rlx: wptpprc for year 2030: the value 0 is not positive: the model takes its logarithm"},
        {"a population of 0 after a run to 2040", [] { sys::pop(1, 2045) = 0.0f; }, nullptr, 2040},
        {"a population of 0 in its last year", [] { sys::pop(1, 2040) = 0.0f; },
         "restart.rlx: pop for region USA, year 2040: the value 0 is not positive: the model divides by it", 2040},

        // Gross output: freight's commodity groups (sector 4 refinery, not
        // marine cargo), marine's general cargo (sector 6, not freight), the
        // 2019 of freight's recovery rule, the truck stock model's sectors.
        {"gross output of a freight group not a number", [] { sys::macgo_ppp(5, 2030, 4) = nan; },
         "restart.rlx: macgo_ppp for region JPN, year 2030, sector 4: the value NaN is not a number"},
        {"negative gross output of marine cargo", [] { sys::macgo_ppp(12, 2025, 6) = -1.0f; },
         "restart.rlx: macgo_ppp for region OAS, year 2025, sector 6: the value -1 is negative"},
        {"negative gross output of 2019", [] { sys::macgo_ppp(3, 2019, 20) = -2.0f; },
         "restart.rlx: macgo_ppp for region MXC, year 2019, sector 20: the value -2 is negative"},
        {"gross output of 2020, of a sector nothing reads, of a truck sector",
         [] {
             // Three elements that must pass for three different reasons: a year that is not read,
             // a sector that is not read, and a truck sector, which is left to the check after the
             // loading.
             sys::macgo_ppp(3, 2020, 9) = nan;
             sys::macgo_ppp(3, 2030, 12) = nan;
             sys::macgo_ppp(3, 2030, 18) = nan;
         },
         nullptr},
        {"ANZ's refinery output replaced in the refinery scenario",
         [] {
             // Under this scenario name the region's refinery output of 2021 and 2022 is replaced,
             // so what the restart file holds there does not matter. The next row shows the check
             // applying again from 2023.
             scenvar.wscen = "hm";
             sys::macgo_ppp(6, 2021, 4) = nan;
             sys::macgo_ppp(6, 2022, 4) = -1.0f;
         },
         nullptr},
        {"ANZ's refinery output after the replaced years",
         [] {
             scenvar.wscen = "hm";
             sys::macgo_ppp(6, 2023, 4) = -1.0f;
         },
         "restart.rlx: macgo_ppp for region ANZ, year 2023, sector 4: the value -1 is negative"},
        {"a truck sector of a region that runs the truck stock model",
         [] {
             // Switching on region 9 makes its truck sectors count, and 2017 is a year the check
             // covers.
             switchtr(9) = 1;
             sys::macgo_ppp(9, 2017, 18) = nan;
         },
         "restart.rlx: macgo_ppp for region URA, year 2017, sector 18: the value NaN is not a number", 2050, after},
        {"the same before the loading has read the switches",
         [] {
             // Identical values pass at the earlier stage, since the switches come from the
             // workbook and mean nothing until it is loaded.
             switchtr(9) = 1;
             sys::macgo_ppp(9, 2017, 18) = nan;
         },
         nullptr},
        {"a truck sector of a region that does not run it",
         [] {
             // Two near misses: region 10 is not switched on, and 2016 for region 9 lies before
             // the years that are checked.
             switchtr(9) = 1;
             sys::macgo_ppp(10, 2017, 18) = nan;
             sys::macgo_ppp(9, 2016, 18) = nan;
         },
         nullptr, 2050, after},

        // Crude production, coal trade, liquids and the other sectors' consumption of the marine drivers.
        {"crude production not a number", [] { sys::svregionalproduction(3, 9, 2030) = nan; },
         "restart.rlx: svregionalproduction for oil supply region 9, year 2030, commodity 3: the value NaN is not a "
         "number"},
        {"negative crude production, supply region 18, coal and liquids of 2020",
         [] {
             // Crude production may be negative but must be a finite number, unlike the coal and
             // liquids arrays, where a negative value is refused in the rows below.
             sys::svregionalproduction(3, 9, 2030) = -1.0f;
             sys::svregionalproduction(1, 18, 2030) = nan;
             sys::coal_imports_subtype(2, 11, 2020) = nan;
             sys::totliqkbpd(5, 2020) = nan;
         },
         nullptr},
        {"negative coal imports", [] { sys::coal_imports_subtype(2, 11, 2040) = -1.0f; },
         "restart.rlx: coal_imports_subtype for region IND, year 2040, coal type 2: the value -1 is negative"},
        {"infinite coal exports", [] { sys::coal_exports_subtype(1, 10, 2021) = inf; },
         "restart.rlx: coal_exports_subtype for region CHI, year 2021, coal type 1: the value inf is infinite"},
        {"negative liquids", [] { sys::totliqkbpd(5, 2030) = -1.0f; },
         "restart.rlx: totliqkbpd for region JPN, year 2030: the value -1 is negative"},
        {"industry's gas not a number", [] { sys::qngin(14, 2022) = nan; },
         "restart.rlx: qngin for region AFR, year 2022: the value NaN is not a number"},

        // Transport's own consumption: the forecast block after the copied
        // years, the history block within them, and the residual fuels of the
        // last history year that the report splits by.
        {"negative transport diesel of 2035", [] { sys::qdstr(2, 2035) = -1.0f; },
         "restart.rlx: qdstr for region CAN, year 2035: the value -1 is negative"},
        {"transport diesel of years copied over or not read",
         [] {
             // With the last history year at 2018, the forecast value of 2015 is overwritten by
             // the copy, and the history value of 2025 is not copied at all.
             sys::qdstr(2, 2015) = nan;
             sys::qhdstr(2, 2025) = nan;
         },
         nullptr},
        {"transport diesel of a copied year read by the marine model",
         [] {
             // Moving the last history year to 2025 turns the roles round: the forecast value of
             // 2025 will be overwritten, while the history value of 2024 will be copied into a
             // year that is read. The message therefore names the history array.
             sysvar.lhyr = 2025;
             sys::qdstr(2, 2025) = nan;
             sys::qhdstr(2, 2024) = nan;
         },
         "restart.rlx: qhdstr for region CAN, year 2024: the value NaN is not a number"},
        {"a negative part of a positive residual fuel split",
         [] {
             // 5 and -1 leave a positive sum, so the split would be used and its negative part is
             // refused.
             sys::qhrstr(4, 2018) = 5.0f;
             sys::qhsptr(4, 2018) = -1.0f;
         },
         "restart.rlx: qhsptr for region EUR, year 2018: the value -1 is negative"},
        {"a residual fuel split whose sum is not positive",
         [] {
             // -5 and 1 sum to -4, and a sum that is not positive is not split, so the negative
             // part is accepted. The negative value of 2017 passes because only the last history
             // year is split.
             sys::qhrstr(4, 2018) = -5.0f;
             sys::qhsptr(4, 2018) = 1.0f;
             sys::qhsptr(4, 2017) = -1.0f;
         },
         nullptr},
        {"a residual fuel split not a number", [] { sys::qhoptr(4, 2018) = nan; },
         "restart.rlx: qhoptr for region EUR, year 2018: the value NaN is not a number"},
        {"a split of a last history year before the copy",
         [] {
             // Nothing is copied when the history ends before 2005, so the split reads the
             // forecast block: 2 and -1 give a positive sum with a negative part. The -3 in the
             // history block must not appear in the message.
             sysvar.lhyr = 2003;
             sys::qrstr(4, 2003) = 2.0f;
             sys::qhsptr(4, 2003) = -3.0f;
             sys::qsptr(4, 2003) = -1.0f;
         },
         "restart.rlx: qsptr for region EUR, year 2003: the value -1 is negative"},
        {"negative pipeline gas of 2010", [] { sys::qngpptr(16, 2010) = -1.0f; },
         "restart.rlx: qngpptr for region CSA, year 2010: the value -1 is negative"},
        {"negative pipeline gas of 2009", [] { sys::qngpptr(16, 2009) = -1.0f; }, nullptr},
    };
    // The expected messages contain region names such as EUR, which come from these labels.
    quor::trn::testing::set_region_labels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // plngtr is not one of the ten prices that clear() covers, so it is emptied separately,
        // here and after the loop.
        sys::plngtr.fill(0.0f);
        // The order matters: clear() first, then the sound values, then the case's own change. Any
        // other order would wipe out the spoiled element or the case's last model year.
        const quor::trn::testing::SoundRestartDrivers drivers;
        sysvar.lmyr = c.lmyr;
        c.set();
        if (!c.message) {
            EXPECT_NO_THROW(check_restart_inputs("restart.rlx", c.stage));
        } else {
            try {
                check_restart_inputs("restart.rlx", c.stage);
                ADD_FAILURE() << "accepted";
            } catch (const FatalError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::Input);
                EXPECT_STREQ(e.what(), c.message);
            }
        }
        // Zero, where the sound drivers leave them.
        for (const auto* a : {&sys::macgo_ppp, &sys::svregionalproduction, &sys::coal_exports_subtype,
                              &sys::coal_imports_subtype})
            a->fill(0.0f);
        for (const auto* a : {&sys::totliqkbpd, &sys::qngpptr}) a->fill(0.0f);
        switchtr.zero();
        // Drops the scenario name some rows set; left in place, it would exempt the refinery
        // output in later rows.
        scenvar = ScenVar{};
    }
    sys::plngtr.fill(0.0f);
}

TEST_F(Driver, RunCallsTheModelsInTheirFixedOrder) {
    const TranSteps standins{&tinput_standin,      &tranair_standin,       &passmdl_standin,
                             &freightmdl_standin,  &newtruckmdl_standin,   &intlmarinemdl_standin,
                             &pass_fr_report_standin};
    // The wrapping row repeats the 16-bit rule through a whole run: 32767 and 1 leave the truck
    // model out although two regions are switched on. The last row shows that without the key the
    // air model is still called, with an empty file name.
    struct Case {
        const char* what;
        std::vector<std::int16_t> switches;  // regions 1, 2, ...
        const char* tranair_value;           // "TranAir"; nullptr: key absent
        bool truck_model;
        const char* air_file;
    };
    const Case cases[] = {
        {"no truck switch", {}, "air.xml   ", false, "air.xml"},
        {"one region switched", {0, 0, 0, 0, 1}, "trnair.xml", true, "trnair.xml"},
        {"sum wraps to negative", {32767, 1}, "a", false, "a"},
        {"no TranAir key", {1}, nullptr, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        calls.clear();
        keyvals = KeyVals{};
        if (c.tranair_value) {
            // The key table is filled directly, so no control file is needed. The name is stored
            // in lower case.
            keyvals.tkey = 1;
            keyvals.kname[0] = "tranair";
            keyvals.kval[0] = c.tranair_value;
        }
        switchtr.zero();
        for (std::size_t i = 0; i < c.switches.size(); ++i) switchtr(static_cast<int>(i) + 1) = c.switches[i];
        const quor::trn::testing::SoundRestartDrivers drivers;
        deflators(3, 1.0f, 1.0f);
        prices(3, 10.0f, 1.0f);
        for (int y = 2001; y <= 2050; ++y) {
            sys::gdp_ppp(3, y) = 8.0f;
            sys::pop(3, y) = 4.0f;
        }
        sys::qhmgtr(3, 2010) = 7.0f;

        tran(standins);

        // The name is expected without its trailing blanks: "air.xml" followed by three blanks
        // arrives as "air.xml".
        std::vector<std::string> expect = {"tinput", "tranair " + std::string(c.air_file) + "|", "passmdl",
                                           "freightmdl"};
        // When it runs, the truck model comes after freight and before marine; when it does not,
        // the other calls keep their order.
        if (c.truck_model) expect.push_back("newtruckmdl");
        expect.push_back("intlmarinemdl");
        expect.push_back("pass_fr_report");
        EXPECT_EQ(calls, expect);
    }
    // clear() covers neither the key table nor the switches, so they are reset here for the tests
    // that follow.
    keyvals = KeyVals{};
    switchtr.zero();
}

}  // namespace
