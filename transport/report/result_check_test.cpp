// The result check over what goes into the system blocks and the report as
// consumption: values that a sound sum or total would hide, the residual split
// and the air model's blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "system/blocks.h"
#include "system/errors.h"
#include "transport/air/airblocks.h"
#include "transport/common/freightvars.h"
#include "transport/common/marinevars.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freightblocks.h"
#include "transport/report/pass_fr_report.h"
#include "transport/report/report_internal.h"
#include "transport/report/report_test_util.h"

using namespace quor;
using namespace quor::trn;
using namespace quor::trn::testing;

namespace {

class ResultCheck : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        // Residual fuel of the last history year splits 1 : 2 : 1 in every region.
        for (int r = 1; r <= 16; ++r) {
            sys::qrstr(r, 2009) = 1.0f;
            sys::qsptr(r, 2009) = 2.0f;
            sys::qoptr(r, 2009) = 1.0f;
        }
    }
    void TearDown() override { clear(); }
    // What the report reads at zero in a run to 2011, and the air model's blocks with it.
    static void clear() {
        clear_report(2011);
        air::qjetr_di.zero();
        zero_block(layout::BlockId::trairtechblk);
        zero_block(layout::BlockId::trairregionblk);
    }
    // The console of one check, and its count.
    static std::string check(std::int32_t& tally) {
        Console console;
        tally = report_totals();
        return console.text();
    }
};

}  // namespace

// Each value that a sound sum, share or total would hide is named on its own.
TEST_F(ResultCheck, HiddenBadValuesAreNamed) {
    struct Case {
        const char* what;
        void (*set)();
        const char* line;  // empty: the values pass
    };
    const Case cases[] = {
        {"light truck negative, medium truck larger",
         [] { freightcons(1, 2010, 1, 1) = -1.0f; freightcons(1, 2010, 1, 2) = 5.0f; },
         " Light truck MG  consumption is negative in USA in    2010 .\n"},
        {"medium truck not a number",
         [] { freightcons(2, 2011, 7, 2) = nan_v; },
         " L/MHT       EL  consumption is NaN in CAN in    2011 .\n"},
        {"negative pipeline gas", [] { sys::qngpptr(3, 2011) = -1.0f; },
         " Pipeline    NG  consumption is negative in MXC in    2011 .\n"},
        {"negative air-freight jet fuel", [] { freightcons(4, 2010, 3, 7) = -0.5f; },
         " Air freight JF  consumption is negative in EUR in    2010 .\n"},
        // A positive sum 1 - 1 + 2 with one negative member: qsptr gets the
        // share -1/2 of the LDV's residual fuel 3.
        {"negative share of a positive split",
         [] { sys::qsptr(5, 2009) = -1.0f; sys::qoptr(5, 2009) = 2.0f; passcons(5, 2010, 4, 1) = 3.0f; },
         " qsptr consumption is negative in JPN in    2010 .\n"},
        {"one marine cargo negative",
         [] { share_m(4, 6, 2011) = 0.5f; eff_m(2011, 2) = -1.0f; tonmiles(2, 6, 2011) = 10.0f; },
         " Intl. Marine Consumption RS (tbtus) CM=      2 is negative in ANZ in    2011 .\n"},
        {"one rail commodity group negative",
         [] { share_r_fuel(2, 7, 2010) = 1.0f; tonmiles_r_cm(3, 7, 2010) = 2.0f; eff_r(7, 2010) = -1.0f; },
         " Freight Rail Consumption DS (tbtus) CM=      3 is negative in SKO in    2010 .\n"},
        {"one domestic marine commodity group infinite",
         [] { share_dm_fuel(8, 8, 2011) = 1.0f; tonmiles_dm_cm(9, 8, 2011) = 3e38f; eff_dm(8, 2011) = 10.0f; },
         " Dom. Marine Consumption NG (tbtus) CM=      9 is infinity in RUS in    2011 .\n"},
        {"one air market negative",
         [] { air::qjetr_di(9, 2, 1, 2011 - 1989) = -2.0f; air::qjetr_di(9, 1, 1, 2011 - 1989) = 5.0f; },
         " Air - Jet fuel consumption passenger Int is negative in URA in    2011 .\n"},
        // The crude balance's liquids consumption, from the restart file, as
        // the report writes it from the marine model's last history year on.
        {"liquids consumption negative",
         [] { sysvar.lhyr_intlmarine = 2010; qppas_tons(6, 2011) = -2.5e6f; qppas_tons(6, 2010) = 4e6f; },
         " Liquids Consumption (million tons) is negative in ANZ in    2011 .\n"},
        {"liquids consumption not a number, first year",
         [] { sysvar.lhyr_intlmarine = 2011; qppas_tons(14, 2011) = nan_v; },
         " Liquids Consumption (million tons) is NaN in AFR in    2011 .\n"},
        {"liquids consumption before the crude balance",
         [] { sysvar.lhyr_intlmarine = 2011; qppas_tons(14, 2010) = -1e6f; }, ""},
        {"the truck model's fuel use, model on",
         [] { switchtr(10) = 1; fr_cons(10, 2010, 2, 3) = -1.0f; },
         " 28 NEW Heavy Truck Consumption (tbtus) is negative in CHI in    2010 .\n"
         " 32 NEW Heavy Truck Consumption DS (tbtus) is negative in CHI in    2010 .\n"},
        {"the truck model's fuel use, model off", [] { fr_cons(10, 2010, 2, 3) = -1.0f; }, ""},
        // Two sound totals whose sum overflows: only the world's records show it.
        {"world total overflows",
         [] { passcons(11, 2010, 7, 4) = 3e38f; passcons(12, 2010, 7, 4) = 3e38f; },
         " Electricity (EL) (tbtus) is infinity in World in    2010 .\n"
         " Total Fuel Consumption by Fuel (tbtus) is infinity in World in    2010 .\n"},
        {"negative zero", [] { freightcons(13, 2011, 1, 1) = -0.0f; sys::qngpptr(13, 2011) = -0.0f; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.set();
        std::int32_t tally = 0;
        const std::string out = check(tally);
        const std::string lines(c.line);
        // Lines are counted one by one.
        EXPECT_EQ(tally, std::count(lines.begin(), lines.end(), '\n'));
        if (lines.empty()) {
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(out.substr(0, lines.size()), lines);
        }
    }
}

// What the air model writes into its two blocks, in every year from 2001: not a
// number or infinite everywhere, negative only for its jet fuel.
TEST_F(ResultCheck, AirBlocksFrom2001) {
    struct Case {
        void (*set)();
        const char* line;
    };
    const Case cases[] = {
        {[] { sys::airefficiencynew(4, 2005) = nan_v; }, " airefficiencynew of type      4 is NaN in    2005 .\n"},
        {[] { sys::airefficiencystock(2, 2011) = -inf_v; }, " airefficiencystock of type      2 is infinity in    2011 .\n"},
        {[] { sys::airpassengerseatmilesdemanded(3, 2001) = inf_v; },
         " airpassengerseatmilesdemanded is infinity in MXC in    2001 .\n"},
        {[] { sys::airpassengerrevenuemilesdomestic(14, 2009) = nan_v; },
         " airpassengerrevenuemilesdomestic is NaN in AFR in    2009 .\n"},
        {[] { sys::airfreightrevenuemiles(15, 2010) = nan_v; }, " airfreightrevenuemiles is NaN in BRZ in    2010 .\n"},
        {[] { sys::airqjftrcommercial(2, 2003) = -1.0f; },
         " airqjftrcommercial consumption is negative in CAN in    2003 .\n"},
        {[] { sys::airpassengerrevenuemilesinternational(16, 2002) = -1.0f; }, ""},  // travel: sign not checked
        {[] { sys::airefficiencynew(1, 2012) = nan_v; sys::airqjftrcommercial(5, 2012) = -1.0f; }, ""},  // after lmyr
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        c.set();
        std::int32_t tally = 0;
        EXPECT_EQ(check(tally), c.line);
        EXPECT_EQ(tally, *c.line ? 1 : 0);
    }
}

// A residual split whose sum is not positive splits nothing: all residual
// fuel goes to qrstr, with its console line, and nothing negative is left.
TEST_F(ResultCheck, ResidualSumNotPositiveTakesTheNoSplitRule) {
    for (const float qsp : {-4.0f, -2.0f}) {  // CAN's sum 1 + qsp + 1: -2 and 0
        SCOPED_TRACE(qsp);
        TearDown();
        SetUp();
        sys::qsptr(2, 2009) = qsp;
        sys::qrstr(3, 2009) = -3.0f;  // MXC's sum -3 + 2 + 1 = 0
        for (int r : {2, 3, 4}) passcons(r, 2010, 4, 3) = 6.0f;
        std::int32_t tally = 0;
        EXPECT_EQ(check(tally),
                  " Residual fuel of CAN has no split in   2009 ; it all goes to qrstr.\n"
                  " Residual fuel of MXC has no split in   2009 ; it all goes to qrstr.\n");
        EXPECT_EQ(tally, 0);
        for (int r : {2, 3}) {
            EXPECT_EQ(trnqtya(3, r, 2010), 6.0f);
            EXPECT_EQ(trnqtya(6, r, 2010), 0.0f);
            EXPECT_EQ(trnqtya(7, r, 2010), 0.0f);
        }
        // A sound split for comparison: 1 : 2 : 1 of 6.
        EXPECT_EQ(trnqtya(3, 4, 2010), 1.5f);
        EXPECT_EQ(trnqtya(6, 4, 2010), 3.0f);
        EXPECT_EQ(trnqtya(7, 4, 2010), 1.5f);
    }
    // A sum that is not a number gives shares that are not numbers: told, not split.
    TearDown();
    SetUp();
    sys::qoptr(7, 2009) = nan_v;
    std::int32_t tally = 0;
    EXPECT_EQ(check(tally).substr(0, 53), " Residual fuel share qrstr is NaN in SKO in    2009 .");
    EXPECT_EQ(tally, 3);
}

// A stop leaves the system blocks as they were and ends with 103.
TEST_F(ResultCheck, StopWritesNothingBack) {
    sys::qngpptr(1, 2011) = -1.0f;
    sys::qmgtr(1, 2011) = 7.0f;
    sys::qngtr(1, 2011) = 8.0f;
    const auto stop = run_to_stop(pass_fr_report);
    EXPECT_EQ(stop.code, 103);
    EXPECT_EQ(stop.console,
              " Pipeline    NG  consumption is negative in USA in    2011 .\n"
              " Run has ended due to NaN, negative, or infinity transportation consumption values.\n");
    EXPECT_EQ(sys::qmgtr(1, 2011), 7.0f);
    EXPECT_EQ(sys::qngtr(1, 2011), 8.0f);
}
