#include <gtest/gtest.h>

#include <string>

#include "system/errors.h"
#include "transport/inputs/derivations.h"
#include "transport/inputs/derive_test_util.h"
#include "transport/common/marinevars.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"
#include "transport/common/passvars.h"

namespace quor::trn {
namespace {

using namespace testing;

// Vehicle segment tables with no usable row: every row carries service code 0.
void clear_vehicle_tables() {
    testing::set_years();
    zero(ldv_constant, atv_coef, atv_coef_bev, mpgbase_1, alpha_fuelshare_ds, beta_fuelshare_ds, alpha_fuelshare_rs,
         beta_fuelshare_rs, beta_time);
}

// Row i of the segment tables with its four codes.
void set_row(int i, int r, int k, int v, int m) {
    rt(i) = static_cast<std::int16_t>(r);
    st(i) = static_cast<std::int16_t>(k);
    lt(i) = static_cast<std::int16_t>(v);
    tt(i) = static_cast<std::int16_t>(m);
}

constexpr int col(int year) { return year - 1979; }

TEST(VehicleHistory, StandardPointsConvertedToMilesPerGallonInPlace) {
    clear_vehicle_tables();
    qeff_standard(1, 1) = 5.0f;
    qeff_standard(1, 2) = 0.0f;
    qeff_standard(1, 3) = -1.0f;
    qeff_standard(16, 11) = 10.0f;
    derive_vehicle_history();
    EXPECT_EQ(qeff_standard(1, 1), 47.0429192f);  // 235.2146 / 5 in single precision
    EXPECT_EQ(qeff_standard(1, 2), 0.0f);
    EXPECT_EQ(qeff_standard(1, 3), -1.0f);
    EXPECT_EQ(qeff_standard(16, 11), 23.5214596f);
}

TEST(VehicleHistory, RowsPlacedByTheirCodesLaterRowsWin) {
    clear_vehicle_tables();
    hstock(1, 1990, 1, 1, 1) = 77.0f;  // cleared first
    set_row(1, 2, 1, 1, 1);
    set_row(2, 2, 13, 1, 1);  // service outside 1 to 12
    set_row(3, 2, 1, 0, 1);   // type 0
    set_row(4, 2, 1, 1, 9);   // technology 9
    set_row(5, 2, 1, 1, 1);   // same codes as row 1
    for (int j = 1; j <= 42; ++j) {
        qstock(1, j) = 100.0f + j;
        qsales(1, j) = 2000.0f;
        qmileage(1, j) = 15000.0f;
        qfeff(1, j) = 5.0f;
        qfeff_new(1, j) = 4.0f;
        for (int i = 2; i <= 4; ++i) qstock(i, j) = 1.0e6f;
    }
    qstock(5, col(2000)) = 7.0f;
    qfeff_new(5, col(2000)) = 8.0f;  // positive: replaces row 1's value
    derive_vehicle_history();

    EXPECT_EQ(hstock(1, 1990, 1, 1, 1), 0.0f);
    EXPECT_EQ(hstock(2, 1980, 1, 1, 1), 0.0f);  // row 5 wins with its zero
    EXPECT_EQ(hstock(2, 2000, 1, 1, 1), 7.0f);
    EXPECT_EQ(hsales(2, 2000, 1, 1, 1), 0.0f);
    EXPECT_EQ(hmileage(2, 2000, 1, 1, 1), 0.0f);
    EXPECT_EQ(hfeff(2, 2000, 1, 1, 1), 47.0429192f);      // row 5 has no positive value: row 1's stays
    EXPECT_EQ(hfeff_new(2, 2000, 1, 1, 1), 29.401823f);  // row 5's 8 litres per 100 km
    EXPECT_EQ(hfeff(2, 2021, 1, 1, 1), 47.0429192f);
    EXPECT_EQ(hstock(2, 2000, 13 - 1, 1, 1), 0.0f);
    float total = 0.0f;
    hstock.view().for_each([&](float& e) { total += e; });
    EXPECT_EQ(total, 7.0f);  // rows 2 to 4 place nothing
}

TEST(VehicleHistory, SalesInThousands) {
    clear_vehicle_tables();
    set_row(1, 3, 2, 1, 1);
    qsales(1, col(2010)) = 2500.0f;
    derive_vehicle_history();
    EXPECT_FLOAT_EQ(hsales(3, 2010, 2, 1, 1), 2.5f);
}

TEST(VehicleHistory, RegionCodeOutsideItsRangeIsAnInputError) {
    clear_vehicle_tables();
    set_row(1, 0, 0, 1, 1);   // ignored row: its region code is never used
    set_row(2, 17, 1, 1, 1);  // used row with region 17
    EXPECT_THROW(derive_vehicle_history(), FatalError);
}

TEST(VehicleHistory, GapsFilledFromGasolineDistanceAndRegionFour) {
    clear_vehicle_tables();
    const int y = 2000, c = col(y);
    // Region 1 buses: gasoline with distance, technology 2 with stock only.
    set_row(1, 1, 3, 3, 1);
    set_row(2, 1, 3, 3, 2);
    qstock(1, c) = 10.0f;
    qmileage(1, c) = 50000.0f;
    qstock(2, c) = 5.0f;
    // Region 4 has the fuel economy of technology 2, but none of its own technology 3.
    set_row(3, 4, 3, 3, 2);
    qstock(3, c) = 1.0f;
    qmileage(3, c) = 1.0f;
    qfeff(3, c) = 10.0f;
    qfeff_new(3, c) = 5.0f;
    set_row(4, 4, 3, 3, 3);
    qstock(4, c) = 2.0f;
    set_row(5, 9, 3, 3, 3);
    qstock(5, c) = 3.0f;
    // Region 9 has no stock of technology 2: it is never filled.
    derive_vehicle_history();

    EXPECT_EQ(hmileage(1, y, 3, 3, 2), 50000.0f);
    EXPECT_EQ(hfeff(1, y, 3, 3, 2), 23.5214596f);
    EXPECT_EQ(hfeff_new(1, y, 3, 3, 2), 47.0429192f);
    EXPECT_EQ(hfeff(4, y, 3, 3, 3), 0.0f);  // region 4 keeps its gaps
    EXPECT_EQ(hfeff(9, y, 3, 3, 3), 0.0f);  // and so does every region it cannot fill
    EXPECT_EQ(hfeff(9, y, 3, 3, 2), 0.0f);
    EXPECT_EQ(hmileage(9, y, 3, 3, 3), 0.0f);
    EXPECT_EQ(hfeff(1, y, 3, 3, 1), 0.0f);  // region 4 lacks the gasoline segment
}

TEST(VehicleHistory, PlugInHybridRebasedOnTheLastHistoryYear) {
    clear_vehicle_tables();
    set_row(1, 1, 1, 1, 8);
    qfeff_new(1, col(2010)) = 4.0f;
    qfeff_new(1, col(2021)) = 2.0f;
    set_row(2, 2, 1, 1, 8);  // no value in the last history year
    qfeff_new(2, col(2010)) = 4.0f;
    qcdf(2010 - 1994) = 1.1f;
    qcdf(2021 - 1994) = 1.2f;
    mpgbase_1(8, 1) = 50.0f;
    mpgbase_1(8, 2) = 50.0f;
    DiagFile diag;
    derive_vehicle_history();
    const auto recs = with_label(diag.lines(), "phevmpgadj");

    EXPECT_FLOAT_EQ(hfeff_new(1, 2010, 1, 1, 8), 0.5f * (1.1f * 50.0f));
    EXPECT_FLOAT_EQ(hfeff_new(1, 2021, 1, 1, 8), 1.2f * 50.0f);
    EXPECT_NEAR(hfeff_new(2, 2010, 1, 1, 8), 58.80, 1e-2);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0], " phevmpgadj " + i32(2010) + " " + i32(1) + fx("27.5000000") + fx("0.500000000") + fx("1.10000002"));
}

TEST(VehicleHistory, PlugInHybridBefore1995UsesTheFirstYearsFactor) {
    clear_vehicle_tables();
    set_row(1, 1, 1, 1, 8);
    qfeff_new(1, col(1990)) = 4.0f;
    qfeff_new(1, col(2021)) = 2.0f;
    qcdf(1) = 1.1f;
    mpgbase_1(8, 1) = 50.0f;
    derive_vehicle_history();
    EXPECT_FLOAT_EQ(hfeff_new(1, 1990, 1, 1, 8), 0.5f * (1.1f * 50.0f));
}

TEST(VehicleHistory, LogitConstantsCompoundFromTheLastHistoryYear) {
    clear_vehicle_tables();
    ldv_constanttemp(1, 3) = 2.0f;
    ldv_constanttemp(6, 3) = 3.0f;
    atv_coef(1, 3) = 0.5f;
    atv_coef(6, 3) = 100.0f;  // not used for battery electric vehicles
    atv_coef_bev(3, 2022) = 2.0f;
    atv_coef_bev(3, 2023) = 3.0f;
    ldv_constant(1, 3, 2020) = 9.0f;
    derive_vehicle_history();
    EXPECT_EQ(ldv_constant(1, 3, 2021), 2.0f);
    EXPECT_EQ(ldv_constant(1, 3, 2022), 1.0f);
    EXPECT_EQ(ldv_constant(1, 3, 2023), 0.5f);
    EXPECT_EQ(ldv_constant(6, 3, 2022), 6.0f);
    EXPECT_EQ(ldv_constant(6, 3, 2023), 18.0f);
    EXPECT_EQ(ldv_constant(1, 3, 2020), 9.0f);  // 2019 and 2020 are not set
}

TEST(VehicleHistory, MarineCoefficientRecordOncePerRegion) {
    clear_vehicle_tables();
    alpha_fuelshare_ds(2) = 1.0f;
    beta_time(2) = 0.25f;
    DiagFile diag;
    derive_vehicle_history();
    const auto recs = with_label(diag.lines(), "checkmarine");
    ASSERT_EQ(recs.size(), 16u);
    EXPECT_EQ(recs[1], " checkmarine " + i32(2) + fx("1.00000000") + fx("0.00000000") + fx("0.00000000") +
                           fx("0.00000000") + fx("0.250000000"));
}

// ---------------------------------------------------------------------------
// Two/three-wheeler and bus efficiency, light-duty aggregates
// ---------------------------------------------------------------------------

void clear_aggregate_inputs(int lmyr = 2050) {
    testing::set_years(lmyr);
    zero(hfeff, hstock, hsales, hmileage, hldvsales, hldvstock, hldvmileage, hldvstockp, hldvsalesp, xeffavg23whl,
         xeffavgbus);
}

TEST(WheelerBusEfficiency, HistoryFallsBackToGasolineProjectionFollowsTheRate) {
    clear_aggregate_inputs();
    const int r = 5;
    hfeff(r, 2000, 2, 1, 1) = 80.0f;
    hfeff(r, 2000, 2, 1, 3) = 90.0f;
    hfeff(r, 2021, 2, 1, 1) = 100.0f;
    hfeff(r, 2021, 3, 3, 2) = 5.0f;
    qeff_23whl(r, 2022, 1) = 0.01f;
    qeff_23whl(r, 2022, 4) = -0.01f;
    qeff_bus(r, 2022, 2) = 0.25f;
    derive_23whl_bus_ldv();

    EXPECT_EQ(xeffavg23whl(r, 2000, 3), 90.0f);
    EXPECT_EQ(xeffavg23whl(r, 2000, 2), 80.0f);  // no own value: the gasoline value of the year
    EXPECT_FLOAT_EQ(xeffavg23whl(r, 2022, 1), 100.0f / 1.01f);
    EXPECT_FLOAT_EQ(xeffavg23whl(r, 2022, 4), 100.0f / 0.99f);
    EXPECT_FLOAT_EQ(xeffavg23whl(r, 2023, 1), 100.0f / 1.01f);  // no rate in 2023
    EXPECT_FLOAT_EQ(xeffavgbus(r, 2022, 2), 4.0f);
    EXPECT_EQ(xeffavgbus(r, 2022, 1), 0.0f);  // gasoline buses have no value
    EXPECT_EQ(xeffavgbus(r, 2050, 2), 4.0f);
}

TEST(WheelerBusEfficiency, RecordsTwoWheelerBeforeBus) {
    clear_aggregate_inputs(2022);
    DiagFile diag;
    derive_23whl_bus_ldv();
    const auto lines = diag.lines();
    ASSERT_EQ(lines.size(), 43u * 16 * 8 * 2);
    EXPECT_EQ(lines[0], " XEFFAvg23Whl " + i32(1980) + " " + i32(1) + " " + i32(1) + fx("0.00000000"));
    EXPECT_EQ(lines[1].substr(0, 12), " XEFFAvgBus ");
    EXPECT_EQ(lines[3].substr(0, 47), " XEFFAvgBus " + i32(1980) + " " + i32(1) + " " + i32(2));
}

TEST(LdvAggregates, SumsAverageDistanceAndPrivateShares) {
    clear_aggregate_inputs();
    const int r = 7, y = 2015;
    hstock(r, y, 1, 1, 1) = 60.0f;
    hsales(r, y, 1, 1, 1) = 6.0f;
    hmileage(r, y, 1, 1, 1) = 10000.0f;
    hstock(r, y, 1, 2, 2) = 40.0f;
    hsales(r, y, 1, 2, 2) = 4.0f;
    hmileage(r, y, 1, 2, 2) = 20000.0f;
    hstock(r, y, 1, 3, 1) = 1000.0f;  // type 3 is not a light-duty class
    hstock(r, 2021, 1, 1, 1) = 1.0f;
    hsales(r, 2021, 1, 1, 1) = 1.0f;
    hstock(r, 2021, 1, 2, 5) = 3.0f;
    hsales(r, 2021, 1, 2, 5) = 3.0f;
    derive_23whl_bus_ldv();

    EXPECT_EQ(hldvstock(r, y), 100.0f);
    EXPECT_EQ(hldvsales(r, y), 10.0f);
    EXPECT_FLOAT_EQ(hldvmileage(r, y), 14000.0f);
    EXPECT_FLOAT_EQ(hldvstockp(r, y), 0.6f);
    EXPECT_FLOAT_EQ(hldvsalesp(r, y), 0.6f);
    EXPECT_EQ(hldvstock(r, 2010), 0.0f);
    EXPECT_EQ(hldvstockp(r, 2010), 0.0f);
    for (int yy : {2022, 2035, 2050}) {
        EXPECT_FLOAT_EQ(hldvstockp(r, yy), 0.25f) << yy;  // the shares of 2021, not of the years before
        EXPECT_FLOAT_EQ(hldvsalesp(r, yy), 0.25f) << yy;
    }
}

}  // namespace
}  // namespace quor::trn
