// The yearly energy step: history fuel, the 2021 fleet and its calibration,
// ageing, freighter and passenger balancing, efficiency and fleet fuel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "transport/air/air_test_util.h"

namespace quor::trn::air {
namespace {

using namespace testing;

// Matches by substring, not equality, and keeps file order and duplicates, so a caller can check
// both how many lines were written and in which order.
std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

// fresh_air leaves survac at zero, a rate at which ageing retires every active aircraft. Tests
// that want the fleet to last through age_fleet must set the rates after fresh_air, as this does
// for both services.
void survive_all() {
    for (int s = 1; s <= 2; ++s)
        for (int a = 1; a <= 48; ++a)
            for (int t = 1; t <= 3; ++t) survac(t, a, s) = 1.0f;
}

// Runs the whole yearly step for 2000, a year in which only the history stretch has work to do.
// The amounts are chosen so that one cell of region, market and type burns exactly one barrel
// unit, which turns the expected totals into counts of cells.
TEST(AirFuel, HistoryFuelSkipsCellsWithoutSeatMilesAndAveragesByType) {
    const std::string air = fresh_air(2000);
    // 2000 - 1989 = 11, the index fresh_air has already put into tranairint2.n.
    const int n = 11;
    for (int r = 1; r <= 16; ++r)
        for (int d = 1; d <= 2; ++d) {
            air_mgmt_adj(r, n, d) = 1.0f;
            for (int t = 1; t <= 3; ++t) {
                asm_(r, d, t, n) = 100.0f;
                passac_rpm_dmd(r, t, d, n) = 84.0f;
                rpmpg(r, t, d, n) = 2.0f;
                gptm(r, n, t, d) = d == 1 ? 0.5f : 0.25f;  // freighters of each market their own
                cargoac_ftm_dmd(r, t, d, n) = 84.0f;
                asmpg_avg_age(r, t, d, n) = 50.0f;
                // Efficiencies by vintage are stored for 2021, index 32. An aircraft new at index
                // 11 is 33 - 11 = 22 years old there, so only age 22 gets 25; a step that picked a
                // neighbouring age would return 1.
                for (int a = 1; a <= 48; ++a) asmpg_vint(r, t, a, d, 32) = a == 33 - n ? 25.0f : 1.0f;
            }
        }
    // The index order here is r, d, t, n, unlike passac_rpm_dmd with r, t, d, n: this clears
    // region 2, domestic, RJ. Its passenger and freight demand stay set, so the drop from three
    // cells to two below comes from the seat-miles alone.
    asm_(2, 1, 3, n) = 0.0f;  // no seat-miles: neither passengers nor freighters burn fuel
    taireff();
    // 84 million passenger-miles at 2 per gallon are 42 million gallons; at 42 gallons a barrel
    // that is 1 million barrels, times 5.67 million Btu gives 5.67 trillion Btu.
    const float cell = 5.67f * ((1.0f * 84.0f / 2.0f) / 42.0f);  // 5.67 per cell and service
    EXPECT_FLOAT_EQ(qjetr_di(1, 1, 1, n), 3 * cell);
    EXPECT_FLOAT_EQ(qjetr_di(1, 1, 2, n), 3 * 5.67f * (0.5f * 84.0f / 42.0f));
    EXPECT_FLOAT_EQ(qjetr_di(2, 1, 1, n), 2 * cell);
    EXPECT_FLOAT_EQ(qjetr_di(2, 1, 2, n), 2 * 5.67f * (0.5f * 84.0f / 42.0f));
    // International freighters use 0.25 gallons per ton-mile: 0.25 x 84 / 42 is half a barrel unit
    // per cell, against a whole one for domestic.
    EXPECT_FLOAT_EQ(qjetr_di(2, 2, 2, n), 3 * 5.67f * (0.25f * 84.0f / 42.0f));
    EXPECT_FLOAT_EQ(qjetr_nus(1, n), 10.5f * cell);  // six passenger cells, three and three half freight cells
    EXPECT_FLOAT_EQ(asmpg_stk_typ(1, n), 50.0f);
    EXPECT_FLOAT_EQ(asmpg_new_typ(2, n), 25.0f);  // the vintage 22 years old in 2021
    EXPECT_NEAR(asmpgt(1, n), 25.0f, 1e-4f);
    EXPECT_TRUE(air_lines(air).empty());  // no fleet before 2021, no table before 2022

    // 2022 writes the history table of 2010..2019.
    for (int i = 21; i <= 30; ++i)
        for (int r = 1; r <= 16; ++r) qjetr_nus(r, i) = 1000.0f * r + i;
    // Called directly while the current year is still 2000: the table covers its fixed ten years,
    // indexes 21 to 30, whatever tranairint2 holds.
    history_table();
    const auto lines = air_lines(air);
    // One heading and ten year lines.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], " QJETR_NUS - History DLW years");
    // Region 1 in 2010 holds 1000 x 1 + 21 and region 2 holds 1000 x 2 + 21. A line is a year of 4
    // characters followed by 16 fields of 11, so the first two regions end at character 26.
    EXPECT_EQ(lines[1].substr(0, 26), "2010  1021.0000  2021.0000");
    EXPECT_EQ(lines[10].size(), 4u + 16u * 11u);
}

// 2021 is the one year in which both the history stretch and the fleet stretch run. The fleet
// stretch comes second and overwrites qjetr_di and rpmpg, while qjetr_nus keeps the history
// result; the two sets of expectations below therefore rest on different efficiencies.
TEST(AirFuel, In2021TheFleetFuelReplacesOnlyTheServiceTable) {
    const std::string air = fresh_air(2021);
    for (int d = 1; d <= 2; ++d)
        for (int t = 1; t <= 3; ++t) {
            asm_(6, d, t, 32) = 100.0f;
            passac_rpm_dmd(6, t, d, 32) = 42.0f;
            rpmpg(6, t, d, 32) = 1.0f;  // the workbook's efficiency of 2021
            air_mgmt_adj(6, 32, d) = 1.0f;
            load_factor(6, 32, d) = 0.5f;
            asmpg_avg_age(6, t, d, 32) = 10.0f;
            for (int a = 1; a <= 48; ++a)
                for (int r = 1; r <= 16; ++r) asmpg_vint(r, t, a, d, 32) = 10.0f;
        }
    for (int t = 1; t <= 3; ++t) {
        // The fleet by age and the total in stkpa have to agree, here 2 and 2, because the average
        // efficiency divides the total by a sum over the ages.
        stkpavint(6, 5, t) = 2.0f;
        stkpa(6, 32, t) = 2.0f;
        // 2021 lies within the years in which this multiplier is applied. Left at zero it would
        // make gptm zero, and rpmpg is a reciprocal of a figure built on gptm.
        stk_align_mult(6, 32, t) = 1.0f;
    }
    taireff();
    // Six cells of two markets and three types, each 42 / 1 / 42 = 1 barrel unit.
    EXPECT_FLOAT_EQ(qjetr_nus(6, 32), 6 * 5.67f);  // history: 42 passenger-miles at 1 per gallon
    // The fleet flies at its own efficiency: 10 seat-miles per gallon give 1
    // gallon per ton-mile, 0.1 per seat-mile, and at a load factor of 0.5
    // 5 passenger-miles per gallon; freighters carry nothing.
    EXPECT_FLOAT_EQ(gptm(6, 32, 2, 1), 1.0f);
    EXPECT_FLOAT_EQ(rpmpg(6, 3, 2, 32), 5.0f);
    for (int d = 1; d <= 2; ++d) {
        // The same 42 passenger-miles now take 42 / 5 = 8.4 gallons, or 0.2 of a barrel unit, in
        // each of the three types.
        EXPECT_FLOAT_EQ(qjetr_di(6, d, 1, 32), 3 * 5.67f * (42.0f / 5.0f) / 42.0f);
        EXPECT_FLOAT_EQ(qjetr_di(6, d, 2, 32), 0.0f);
    }
    EXPECT_FLOAT_EQ(rpmpg(6, 1, 1, 32), 1.0f / ((200.0f * (1.0f / (200.0f * 10.0f / 2000.0f)) / 2000.0f) / 0.5f));
    // Two lines, FTMAC and ASMAC, for each of 16 regions and 56 years (1995 to 2050): 2 x 16 x 56
    // = 1792.
    EXPECT_EQ(air_lines(air).size(), 1792u);  // no calibration message: no demand
}

// A 2021 fleet: region 1 NB with active and parked aircraft of three ages.
void fleet_2021() {
    // The passenger aircraft are type 1 but the freighters are type 2, so the two calibrations
    // below act on different types and cannot hide each other.
    for (int a : {2, 10, 30}) {
        stkpavint(1, a, 1) = 10.0f;
        stkppvint(1, a, 1) = 1.0f;
        stkcavint(1, a, 2) = 2.0f;
        stkcpvint(1, a, 2) = 0.5f;
    }
    // Active aircraft only: 3 x 10. The freighter total on the next line also counts the parked
    // ones: 3 x (2 + 0.5) = 7.5.
    stkpa(1, 32, 1) = 30.0f;
    stkctot(1, 2, 32) = 7.5f;
    for (int y = 6; y <= 61; ++y)
        for (int r = 1; r <= 16; ++r)
            for (int t = 1; t <= 3; ++t) {
                // Capacity grows in proportion to the year index, so the ratio of two years is the
                // ratio of their indexes. That makes it easy to see whether calibration keeps the
                // profile.
                ftmac(r, y, t) = 1.0e6f * static_cast<float>(y);
                asmac(r, y, t) = 2.0e6f * static_cast<float>(y);
            }
}

// Calibration scales capacity from 2021 on so that the 2021 fleet just carries the 2021 demand. It
// needs both a fleet and a demand in the cell; region 2 has only the fleet and must come through
// unscaled.
TEST(AirFleet, Initialisation2021CalibratesCapacityToDemand) {
    const std::string air = fresh_air(2021);
    fleet_2021();
    cargoac_ftm_dmd(1, 2, 1, 32) = 30.0f;
    cargoac_ftm_dmd(1, 2, 2, 32) = 45.0f;
    asmdemd(1, 1, 32) = 600.0f;
    stkpa(2, 32, 1) = 5.0f;  // region 2 NB: a fleet, but no seat-mile demand
    // Clearing has to come before initialisation, which fills the same 2021 slice.
    clear_fleet_slice();
    init_fleet_2021();
    EXPECT_FLOAT_EQ(stkpass(1, 1, 10, 32), 11.0f);
    EXPECT_FLOAT_EQ(stkpass_active(1, 1, 30, 32), 10.0f);
    EXPECT_FLOAT_EQ(stkcargo_parked(1, 2, 2, 32), 0.5f);
    EXPECT_FLOAT_EQ(stkcargo(1, 2, 2, 32), 2.5f);
    // The fleet carries the demand; the later years keep the workbook's profile.
    EXPECT_NEAR(ftmac(1, 32, 2) * 7.5f, 75.0f * 1e6f, 10.0f);
    EXPECT_NEAR(ftmac(1, 50, 2) / ftmac(1, 32, 2), 50.0f / 32.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ftmac(1, 31, 2), 31.0e6f);  // before 2021 unchanged
    EXPECT_NEAR(asmac(1, 32, 1) * 30.0f, 600.0f * 1e6f, 100.0f);
    EXPECT_FLOAT_EQ(asmac(2, 40, 1), 80.0e6f);  // no demand: the workbook capacity stays
    // A zero here marks a cell that was not adjusted, which is also why region 2 has no message
    // below.
    EXPECT_FLOAT_EQ(airwork.asmac_adj(2, 1), 0.0f);
    const auto lines = air_lines(air);
    const auto adj = matching(lines, "Adjusting");
    ASSERT_EQ(adj.size(), 2u);
    // From 2 million x 32 to 600 million / 30 active aircraft. The NB message precedes the WB one
    // although it concerns ASMAC.
    EXPECT_EQ(adj[0], "  Adjusting projected NB ASMAC for region USA from     64000000. to     20000000.");
    EXPECT_EQ(adj[1], "  Adjusting projected WB FTMAC for region USA from   32000000. to   10000000.");
    ASSERT_EQ(lines.size(), 2u + 1792u);
    // The table follows the messages and begins in 1995, index 6, before the calibrated years, so
    // it shows the workbook's 6 million for all three types. FTMAC and ASMAC lines alternate for
    // each region.
    EXPECT_EQ(lines[2], "FTMAC,  1995,   1,    6000000.0,    6000000.0,    6000000.0, ");
    EXPECT_EQ(lines[3].substr(0, 18), "ASMAC,  1995,   1,");
    EXPECT_EQ(lines.back().substr(0, 18), "ASMAC,  2050,  16,");
}

// Checks ageing against rates worked out separately for each service. The two extreme cases pin
// down the limits; the third gives every index its own effect, so a rate taken from the wrong
// type, age or service changes the result.
TEST(AirFleet, AgeingRetiresActiveAircraftOnly) {
    using Survival = float (*)(int t, int a, int s);
    // The lambdas capture nothing and so convert to plain function pointers, which lets the cases
    // sit in a const array.
    struct Case {
        const char* what;
        Survival surv;
    };
    const Case cases[] = {
        {"all survive", [](int, int, int) { return 1.0f; }},
        {"none survive", [](int, int, int) { return 0.0f; }},
        {"survival by type, age and service",
         [](int t, int a, int s) {
             // Type 2 passenger aircraft get 0.95 - 0.044 - 0.02 - 0.02 = 0.866 at age 11 and
             // 0.718 at age 48. The lowest rate, for a type 3 freighter of age 48, is 0.688, so
             // the rates stay within 0 to 1.
             return 0.95f - 0.004f * static_cast<float>(a) - 0.01f * static_cast<float>(t) - 0.02f * static_cast<float>(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the blocks for each case; otherwise flows and stocks of the case before would
        // remain.
        fresh_air(2022);
        for (int s = 1; s <= 2; ++s)
            for (int a = 1; a <= 48; ++a)
                for (int t = 1; t <= 3; ++t) survac(t, a, s) = c.surv(t, a, s);
        // Region 3 WB last year: active aircraft at ages 10, 47 and 48, parked at 47 and 48.
        const float pass[3] = {10.0f, 20.0f, 30.0f}, cargo[3] = {4.0f, 5.0f, 6.0f};
        const int age[3] = {10, 47, 48};
        for (int k = 0; k < 3; ++k) {
            stkpass_active(3, 2, age[k], 32) = pass[k];
            stkcargo_active(3, 2, age[k], 32) = cargo[k];
        }
        stkpass_parked(3, 2, 47, 32) = 1.0f;
        stkpass_parked(3, 2, 48, 32) = 2.0f;
        stkcargo_parked(3, 2, 47, 32) = 0.5f;
        stkcargo_parked(3, 2, 48, 32) = 0.25f;
        min_prk_shr(3, 2) = 0.1f;
        age_fleet();
        // Age 11 survives at the rate of age 11; the open age 48 takes 47 and 48 at the rate of 48.
        float act48[3], act11[3], gone[3];
        // The arrays are indexed by service, 1 or 2, and slot 0 stays unused. With the third
        // case's passenger rates, 8.66 of 10 reach age 11, 35.9 of the 50 aged 47 and 48 stay at
        // 48, and 1.34 + 14.1 = 15.44 are scrapped.
        for (int s = 1; s <= 2; ++s) {
            const float* v = s == 1 ? pass : cargo;
            const float s11 = c.surv(2, 11, s), s48 = c.surv(2, 48, s);
            act11[s] = v[0] - (1.0f - s11) * v[0];
            act48[s] = v[2] + v[1] - ((1.0f - s48) * v[1] + (1.0f - s48) * v[2]);
            gone[s] = (1.0f - s11) * v[0] + ((1.0f - s48) * v[1] + (1.0f - s48) * v[2]);
        }
        EXPECT_FLOAT_EQ(stkpass_active(3, 2, 11, 33), act11[1]);
        EXPECT_FLOAT_EQ(stkcargo_active(3, 2, 11, 33), act11[2]);
        EXPECT_FLOAT_EQ(stkpass_active(3, 2, 48, 33), act48[1]);
        EXPECT_FLOAT_EQ(stkcargo_active(3, 2, 48, 33), act48[2]);
        // Ageing leaves age 1 empty; the balancing steps put the year's purchases there.
        EXPECT_FLOAT_EQ(stkpass_active(3, 2, 1, 33), 0.0f);
        // Parked aircraft never retire.
        EXPECT_FLOAT_EQ(stkpass_parked(3, 2, 48, 33), 3.0f);
        EXPECT_FLOAT_EQ(stkcargo_parked(3, 2, 48, 33), 0.75f);
        EXPECT_FLOAT_EQ(stkpass(3, 2, 48, 33), act48[1] + 3.0f);
        EXPECT_NEAR(scrapped_total(3, 2, 1, 33), gone[1], 1e-5f);
        EXPECT_NEAR(scrapped_total(3, 2, 2, 33), gone[2], 1e-5f);
        EXPECT_FLOAT_EQ(stk_sup(3, 2, 48, 33), act48[1] + 3.0f + act48[2] + 0.75f);
        EXPECT_FLOAT_EQ(stk_sup(3, 2, 11, 33), act11[1] + act11[2]);
        // The floor is a share of all passenger aircraft after retirement, active and parked
        // together: 0.1 x (10 + 50 + 3) = 6.3 when all survive.
        EXPECT_FLOAT_EQ(airwork.min_park(3, 2), 0.1f * (act11[1] + act48[1] + 3.0f));
    }
}

// The need is this year's demand over this year's capacity per freighter, less the active
// freighters that survived. A negative need is a surplus. Parked freighters are not deducted here;
// balancing draws on them later.
TEST(AirFleet, FreightersNeededAndTheirTable) {
    const std::string air = fresh_air(2022);
    survive_all();
    for (int y = 32; y <= 33; ++y)
        for (int t = 1; t <= 3; ++t) ftmac(1, y, t) = ftmac(2, y, t) = 1.0e6f;
    for (int t = 1; t <= 3; ++t) ftmac(1, 33, t) = 1.25e6f;  // region 1 flies more a freighter this year
    stkcargo_active(1, 2, 5, 32) = 800.0f;  // region 1 WB: 800 active
    cargoac_ftm_dmd(1, 2, 1, 33) = 600.0f;
    cargoac_ftm_dmd(1, 2, 2, 33) = 187.5f;
    stkcargo_parked(2, 1, 5, 32) = 4.0f;  // region 2 NB: parked only, with demand
    cargoac_ftm_dmd(2, 1, 2, 33) = 3.0f;
    age_fleet();
    // 787.5 / 1.25 = 630 freighters against 800, hence -170. With last year's capacity of 1
    // million the result would be -12.5.
    EXPECT_NEAR(airwork.cargoac_needed(1, 2), 787.5f / 1.25f - 800.0f, 1e-3f);
    EXPECT_FLOAT_EQ(airwork.cargoac_needed(2, 1), 3.0f);
    EXPECT_FLOAT_EQ(airwork.cargoac_needed(1, 1), 0.0f);
    const auto lines = air_lines(air);
    // Two heading lines and one line for each of 16 regions and 3 types, with types running within
    // a region.
    ASSERT_EQ(lines.size(), 2u + 48u);
    EXPECT_EQ(lines[0], "  ");
    EXPECT_EQ(lines[1], " Aircraft supply v demand - year region iatyp CARGOAC_NEEDED STKPASS_CARGO");
    EXPECT_EQ(lines[2], "No NB freighters in USA");
    EXPECT_EQ(lines[3], "2022USA 2  -170.0     800.0");
    // Region 2 has four parked NB freighters and still gets this line: the table looks at active
    // ones.
    EXPECT_EQ(lines[5], "No NB freighters in CAN");
}

// Freighter balancing of region 1 WB, 2030, from a given need and fleet.
struct FreighterCase {
    const char* what;
    // In aircraft: positive for a shortage, negative for a surplus.
    float need;
    // Pairs of age and number of aircraft.
    std::vector<std::pair<int, float>> active, parked, pass_parked, pass_active;
    // Parked passenger aircraft that must remain parked; conversion may take only what lies above
    // this number.
    float min_park;
    std::vector<std::string> lines;
    // Expected flows in the order parked, unparked, converted from parked, converted from active,
    // bought.
    float parked2, unparked2, conv1, conv2, bought;
};

// A surplus parks the oldest freighters first, down to the age limit, and leaves any remainder
// flying. A shortage is met in a fixed order: unpark the youngest, convert the oldest parked
// passenger aircraft down to the floor, convert the oldest active ones, then buy the rest.
TEST(AirFleet, FreighterBalancing) {
    // In the floor case 4 + 6 aircraft are parked and 8 must stay, so 2 are converted; 1 active
    // aircraft follows and 2 are bought, together the need of 5. A need of exactly zero takes the
    // parking branch and writes a line for 0.0 aircraft.
    const std::vector<FreighterCase> cases = {
        {"surplus over vintages", -10.0f, {{40, 4}, {30, 3}, {25, 8}, {5, 9}}, {}, {}, {}, 0.0f,
         {"2030: Parked   4.0 40-year-old WB freighters in USA", "2030: Parked   3.0 30-year-old WB freighters in USA",
          "2030: Parked   3.0 25-year-old WB freighters in USA"},
         10.0f, 0, 0, 0, 0},
        {"surplus beyond the age limit", -30.0f, {{25, 8}, {20, 2}, {19, 6}, {5, 9}}, {}, {}, {}, 0.0f,
         {"2030: Parked   8.0 25-year-old WB freighters in USA", "2030: Parked   2.0 20-year-old WB freighters in USA"},
         10.0f, 0, 0, 0, 0},
        {"need of zero parks nothing with a line", 0.0f, {{25, 8}}, {}, {}, {}, 0.0f,
         {"2030: Parked   0.0 25-year-old WB freighters in USA"}, 0, 0, 0, 0, 0},
        {"shortage met by unparking", 5.0f, {}, {{2, 3}, {10, 3}}, {{40, 9}}, {}, 0.0f,
         {"2030: Unparked   3.0  2-year-old WB freighters in USA", "2030: Unparked   2.0 10-year-old WB freighters in USA"},
         0, 5.0f, 0, 0, 0},
        {"parked conversion stops at the floor", 5.0f, {}, {}, {{30, 4}, {3, 6}}, {{40, 1}}, 8.0f,
         {"2030: Converted   2.0 30-year-old WB parked passenger aircraft in USA",
          "2030: Converted   1.0 40-year-old WB active passenger aircraft in USA",
          "2030: Purchased   2.0 WB freighters in USA"},
         0, 0, 2.0f, 1.0f, 2.0f},
        {"no parked aircraft above the floor", 5.0f, {}, {}, {{30, 4}}, {}, 4.0f,
         {"2030: Purchased   5.0 WB freighters in USA"}, 0, 0, 0, 0, 5.0f},
        {"parked conversion meets the need", 3.0f, {}, {}, {{40, 5}, {20, 2}}, {{40, 9}}, 1.0f,
         {"2030: Converted   3.0 40-year-old WB parked passenger aircraft in USA"}, 0, 0, 3.0f, 0, 0},
        // 10 parked, 4 of them the floor: 2 and 3 converted whole, then 1 active.
        {"parked conversion over two vintages", 6.0f, {}, {}, {{40, 2}, {30, 3}, {10, 5}}, {{18, 5}}, 4.0f,
         {"2030: Converted   2.0 40-year-old WB parked passenger aircraft in USA",
          "2030: Converted   3.0 30-year-old WB parked passenger aircraft in USA",
          "2030: Converted   1.0 18-year-old WB active passenger aircraft in USA"},
         0, 0, 5.0f, 1.0f, 0},
        // Conversions reach down to the age limits, 15 for parked and 18 for active aircraft.
        {"conversion down to the age limits", 6.0f, {}, {}, {{15, 2}, {14, 5}}, {{18, 3}, {17, 3}}, 0.0f,
         {"2030: Converted   2.0 15-year-old WB parked passenger aircraft in USA",
          "2030: Converted   3.0 18-year-old WB active passenger aircraft in USA",
          "2030: Purchased   1.0 WB freighters in USA"},
         0, 0, 2.0f, 3.0f, 1.0f},
    };
    for (const FreighterCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string air = fresh_air(2030);
        const int n = 41;
        // Three different limits, so that a step using the wrong one fails a case. fresh_air sets
        // all of them to 1, which would let every age be parked or converted.
        tranairint4.minage_prk_f = 20;
        tranairint4.minage_c_pprk = 15;
        tranairint4.minage_c_pact = 18;
        for (auto [a, v] : c.active) stkcargo_active(1, 2, a, n) = v;
        for (auto [a, v] : c.parked) stkcargo_parked(1, 2, a, n) = v;
        for (auto [a, v] : c.pass_parked) stkpass_parked(1, 2, a, n) = v;
        for (auto [a, v] : c.pass_active) stkpass_active(1, 2, a, n) = v;
        // age_fleet, which normally fills these two working values, does not run here, so the test
        // supplies them.
        airwork.cargoac_needed(1, 2) = c.need;
        airwork.min_park(1, 2) = c.min_park;
        float before = 0;
        for (int a = 1; a <= 48; ++a) before += stkcargo_active(1, 2, a, n);
        balance_freighters();
        auto lines = air_lines(air);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], " Fill cargo capacity need [CARGOAC_NEEDED]");
        lines.erase(lines.begin(), lines.begin() + 2);
        // Comparing the whole list also proves that the other 47 cells, with no need and no
        // aircraft, write nothing.
        EXPECT_EQ(lines, c.lines);
        EXPECT_FLOAT_EQ(parked(1, 2, 2, n), c.parked2);
        EXPECT_FLOAT_EQ(unparked(1, 2, 2, n), c.unparked2);
        EXPECT_FLOAT_EQ(converted(1, 2, 1, n), c.conv1);
        EXPECT_FLOAT_EQ(converted(1, 2, 2, n), c.conv2);
        // Purchases enter at age 1; converted aircraft do not, as the cases with conversions and
        // no purchase show.
        EXPECT_FLOAT_EQ(stkcargo_active(1, 2, 1, n), c.bought);
        // Nothing retires here: the active freighters gain what was unparked, converted and bought.
        EXPECT_FLOAT_EQ(stkca(1, n, 2), before - c.parked2 + c.unparked2 + c.conv1 + c.conv2 + c.bought);
        EXPECT_FLOAT_EQ(stk_sup_tot(1, 2, n), stkctot(1, 2, n) + stkptot(1, 2, n));
    }
}

// A surplus parks the oldest aircraft down to an age limit. A shortage unparks the youngest first,
// up to a yearly limit, and buys the rest. The limit is a fraction of the parked aircraft above
// the floor in 2022 to 2024, and afterwards a share of all parked aircraft that may not break the
// floor.
TEST(AirFleet, PassengerBalancingLimitsAndSales) {
    struct Case {
        const char* what;
        int year;
        float need;  // set through the demand: 1e6 * D / asmac - active
        std::vector<std::pair<int, float>> active, parked;
        float min_park, shr;
        float unparked1, parked1, bought;
    };
    // Limits worked out: in 2022, 0.9 x (100 - 20) = 72, leaving 128 of 200 to buy; in 2024, 0.6 x
    // 80 = 48; in 2025, 0.1 x 100 = 10. In 2030 with 8 parked and a floor of 6, a share of 1 still
    // frees only 2.
    const Case cases[] = {
        {"surplus of 10 over 4, 3 and 8", 2030, -10.0f, {{40, 4}, {30, 3}, {20, 8}, {5, 50}}, {}, 0, 0.1f, 0, 10.0f, 0},
        {"surplus with parking switched off", 2030, -10.0f, {{40, 4}}, {}, 0, 0.1f, 0, 0, 0},
        {"shortage of 8, limit 5", 2030, 8.0f, {{5, 20}}, {{2, 3}, {5, 4}, {10, 43}}, 0, 0.1f, 5.0f, 0, 3.0f},
        {"shortage: 2 above the floor", 2030, 5.0f, {{5, 20}}, {{3, 4}, {6, 4}}, 6.0f, 1.0f, 2.0f, 0, 3.0f},
        {"2022: 0.9 of the parked above the floor", 2022, 200.0f, {{5, 100}}, {{4, 100}}, 20.0f, 0.0f, 72.0f, 0, 128.0f},
        {"2023: 0.9 of them", 2023, 200.0f, {{5, 100}}, {{4, 30}, {9, 20}}, 10.0f, 0.5f, 36.0f, 0, 164.0f},
        {"2024: 0.6 of them", 2024, 200.0f, {{5, 100}}, {{4, 100}}, 20.0f, 0.0f, 48.0f, 0, 152.0f},
        {"2025: the share of all parked", 2025, 200.0f, {{5, 100}}, {{4, 100}}, 20.0f, 0.1f, 10.0f, 0, 190.0f},
        {"shortage met by unparking", 2030, 4.0f, {{5, 20}}, {{4, 10}}, 0.0f, 1.0f, 4.0f, 0, 0.0f},
        {"older than the unparking limit", 2030, 4.0f, {{5, 20}}, {{41, 10}, {40, 1}}, 0.0f, 1.0f, 1.0f, 0, 3.0f},
        {"surplus down to the parking age", 2030, -10.0f, {{30, 4}, {15, 2}, {14, 50}}, {}, 0, 0.1f, 0, 6.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string air = fresh_air(c.year);
        const int n = c.year - 1989;
        // 49 is above the oldest age, 48, so no vintage qualifies for parking.
        tranairint4.minage_prk_p = std::string(c.what).find("switched off") != std::string::npos ? 49 : 15;
        tranairint4.maxage_unprk_p = 40;
        airscal.max_unprk_shr = c.shr;
        float act = 0;
        for (auto [a, v] : c.active) {
            stkpass_active(1, 1, a, n) = v;
            // Without a fleet last year the cell would take the separate branch for markets that
            // have no aircraft.
            stkpass_active(1, 1, a, n - 1) = v;  // a fleet last year
            act += v;
        }
        for (auto [a, v] : c.parked) stkpass_parked(1, 1, a, n) = v;
        airwork.min_park(1, 1) = c.min_park;
        // At one million seat-miles per aircraft, demand in millions equals the number of aircraft
        // wanted, so the next line sets the need directly.
        asmac(1, n, 1) = 1.0e6f;
        asmdemd(1, 1, n) = act + c.need;
        stkcargo_active(1, 1, 1, n) = 2.5f;  // freighters bought this year
        balance_passengers();
        EXPECT_FLOAT_EQ(unparked(1, 1, 1, n), c.unparked1);
        EXPECT_FLOAT_EQ(parked(1, 1, 1, n), c.parked1);
        EXPECT_FLOAT_EQ(stkpass_active(1, 1, 1, n), c.bought);
        // Age 1 of the supply holds both purchases, passenger aircraft and the 2.5 freighters, the
        // same sum as the last column of the sales line.
        EXPECT_FLOAT_EQ(stk_sup(1, 1, 1, n), c.bought + 2.5f);
        EXPECT_FLOAT_EQ(stkpa(1, n, 1), act - c.parked1 + c.unparked1 + c.bought);
        const auto lines = air_lines(air);
        const auto sales = matching(lines, ": Sales of USA in NB:");
        ASSERT_EQ(sales.size(), 1u);
        EXPECT_EQ(sales[0], std::to_string(c.year) + ": Sales of USA in NB:" + fmt_f(c.bought, 10, 2) + "      2.50" +
                                fmt_f(c.bought + 2.5f, 10, 2));
        EXPECT_EQ(matching(lines, ": Sales of").size(), 48u);
        // Selects the first case alone; the other surplus cases park 0 or 6.
        if (c.need == -10.0f && c.parked1 == 10.0f) {
            // 65 is the active fleet before parking, 4 + 3 + 8 + 50.
            EXPECT_EQ(lines[2], std::to_string(c.year) + "  1 1   -10.0      65.0");
            // After 4 and 3 older aircraft, 3 of the 8 at age 20 complete the 10.
            EXPECT_FLOAT_EQ(stkpass_active(1, 1, 20, n), 5.0f);
        }
    }
}

// Comparisons with NaN are false, so such a need must not fall into the parking branch. It goes on
// as a purchase and turns the totals into NaN, which keeps the bad input visible in the results.
TEST(AirFleet, NeedThatIsNotANumberIsBoughtNotParked) {
    fresh_air(2030);
    const int n = 41;
    // Both fleets below are older than 15, so they would be eligible if the need were taken for a
    // surplus.
    tranairint4.minage_prk_f = tranairint4.minage_prk_p = 15;
    stkcargo_active(2, 2, 30, n) = 5.0f;  // CAN WB freighters
    airwork.cargoac_needed(2, 2) = NAN;
    stkpass_active(1, 1, 20, n) = stkpass_active(1, 1, 20, n - 1) = 10.0f;  // USA NB
    asmac(1, n, 1) = 1.0e6f;
    asmdemd(1, 1, n) = NAN;
    balance_freighters();
    balance_passengers();
    EXPECT_FLOAT_EQ(parked(2, 2, 2, n), 0.0f);
    EXPECT_FLOAT_EQ(stkcargo_active(2, 2, 30, n), 5.0f);
    // NaN is unequal to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(stkca(2, n, 2)));
    EXPECT_FLOAT_EQ(parked(1, 1, 1, n), 0.0f);
    EXPECT_FLOAT_EQ(stkpass_active(1, 1, 20, n), 10.0f);
    EXPECT_TRUE(std::isnan(stkpa(1, n, 1)));
    EXPECT_TRUE(std::isnan(stk_avgage_pa(1, 1, n)));
}

// Covers a market that starts from nothing, which buys its whole demand, 30 / 2 = 15 aircraft, and
// the average age weighted by the aircraft after purchases.
TEST(AirFleet, PassengerTableWithoutLastYearsFleetAndAverageAge) {
    const std::string air = fresh_air(2030);
    const int n = 41;
    asmac(2, n, 3) = 2.0e6f;
    asmdemd(2, 3, n) = 30.0f;  // region 2 RJ: no fleet last year, a demand of 15 aircraft
    stkpass_active(1, 1, 1, n - 1) = 1.0f;
    stkpass_active(1, 1, 21, n) = 10.0f;
    asmac(1, n, 1) = 1.0e6f;
    asmdemd(1, 1, n) = 20.0f;  // 10 new aircraft
    balance_passengers();
    const auto lines = air_lines(air);
    EXPECT_TRUE(has_line(lines, "No RJ passenger AC in CAN"));
    // Three fields of width 10; 2000000.00 fills its field, so it touches the figure before it.
    EXPECT_TRUE(has_line(lines, "      0.00     30.002000000.00"));
    EXPECT_FLOAT_EQ(stkpass_active(2, 3, 1, n), 15.0f);
    EXPECT_FLOAT_EQ(stk_avgage_pa(1, 1, n), 11.0f);  // 10 at age 1 and 10 at age 21
    // A cell without aircraft reports age 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(stk_avgage_pa(3, 1, n), 0.0f);
}

// Follows the vintage table from 2021 into 2022 and then tests the year range of the alignment
// multiplier. Each later year reads the slice of the year before, so the order of the calls
// matters.
TEST(AirFleet, EfficiencyOfVintagesAndTheFleet) {
    fresh_air(2021);
    airscal.fuel_burn_red = 0.01f;
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) {
                for (int a = 1; a <= 48; ++a) asmpg_vint(r, t, a, d, 32) = 40.0f + a;
                load_factor(r, 32, d) = load_factor(r, 33, d) = 0.8f;
                stk_align_mult(r, 32, t) = 1.1f;
            }
    stkpass_active(1, 1, 1, 32) = 10.0f;
    stkpass_active(1, 1, 9, 32) = 30.0f;
    stkpa(1, 32, 1) = 40.0f;
    stkpa(2, 32, 1) = 7.0f;  // a workbook total without aircraft by age
    fleet_efficiency();
    // The fleet average is harmonic, since fuel adds up and seat-miles per gallon do not: 40 / (10
    // / 41 + 30 / 49) is about 46.72.
    const float h = 40.0f / (10.0f / 41.0f + 30.0f / 49.0f);
    EXPECT_FLOAT_EQ(asmpg_avg_age(1, 1, 1, 32), h);
    // 200 pounds per passenger over 2000 pounds per ton make 0.1 ton per seat-mile; the multiplier
    // 1.1 then raises the gallons per ton-mile.
    EXPECT_FLOAT_EQ(gptm(1, 32, 1, 1), 1.0f / (200.0f * h / 2000.0f) * 1.1f);
    const float g = 200.0f * gptm(1, 32, 1, 1) / 2000.0f;
    EXPECT_FLOAT_EQ(rpmpg(1, 1, 1, 32), 1.0f / ((g * (1.0f - 0.0f)) / 0.8f));  // no demand: belly share 0
    // No active aircraft: the cell flies at the new-aircraft efficiency, in 2021 and later.
    EXPECT_FLOAT_EQ(asmpg_avg_age(2, 1, 1, 32), 41.0f);
    EXPECT_FLOAT_EQ(gptm(2, 32, 1, 2), 1.1f / 4.1f);

    // Moves the year without a reset, so the 2021 vintages stay in place as the source for 2022.
    set_year(2022);
    stkpass_active(1, 1, 10, 33) = 30.0f;
    stkpa(1, 33, 1) = 30.0f;
    fleet_efficiency();
    // The reduction applies to fuel per seat-mile, not to efficiency: 41 / 0.99 is about 41.41.
    EXPECT_FLOAT_EQ(asmpg_vint(1, 1, 1, 1, 33), 1.0f / ((1.0f / 41.0f) * 0.99f));
    EXPECT_FLOAT_EQ(asmpg_vint(1, 1, 10, 1, 33), 49.0f * 1.01f);  // 9 in 2021, 10 now
    EXPECT_FLOAT_EQ(asmpg_vint(1, 1, 11, 1, 33), 50.0f);
    EXPECT_FLOAT_EQ(asmpg_vint(1, 1, 40, 1, 33), 79.0f * 1.01f);  // and at 20, 30 and 40
    EXPECT_FLOAT_EQ(asmpg_vint(1, 1, 41, 1, 33), 80.0f);
    // The open age takes over the 87 of age 47; the 88 that age 48 held in 2021 is dropped.
    EXPECT_FLOAT_EQ(asmpg_vint(1, 1, 48, 1, 33), 87.0f);  // age 47 of the year before
    EXPECT_FLOAT_EQ(asmpg_avg_age(1, 1, 1, 33), 49.0f * 1.01f);
    EXPECT_FLOAT_EQ(asmpg_avg_age(3, 2, 2, 33), asmpg_vint(3, 2, 1, 2, 33));
    set_year(2027);
    // Index 37 is 2026, the year from which the 2027 vintages are aged. Age 5, used below, gets no
    // 1 per cent gain, so the average stays 50.
    for (int a = 1; a <= 48; ++a) asmpg_vint(1, 1, a, 1, 37) = 50.0f;
    stkpass_active(1, 1, 5, 38) = 1.0f;
    stkpa(1, 38, 1) = 1.0f;
    stk_align_mult(1, 38, 1) = 3.0f;  // outside 2020..2026: not applied
    fleet_efficiency();
    EXPECT_FLOAT_EQ(gptm(1, 38, 1, 1), 1.0f / (200.0f * 50.0f / 2000.0f));
    set_year(2026);  // the last year it is
    for (int a = 1; a <= 48; ++a) asmpg_vint(1, 1, a, 1, 36) = 50.0f;
    stkpass_active(1, 1, 5, 37) = 1.0f;
    stkpa(1, 37, 1) = 1.0f;
    stk_align_mult(1, 37, 1) = 3.0f;
    fleet_efficiency();
    // 1 / (0.1 x 50) = 0.2 gallons per ton-mile, times 3 = 0.6.
    EXPECT_FLOAT_EQ(gptm(1, 37, 1, 1), 1.0f / (200.0f * 50.0f / 2000.0f) * 3.0f);
}

// Checks how cells combine: seat-miles over the sum of seat-miles divided by efficiency, first
// within a type and then across types. Cells without a fleet count at their new-aircraft
// efficiency.
TEST(AirFleet, TypeAveragesAndBellyFreightOfAFleetYear) {
    fresh_air(2021);
    // Vintage efficiency 50 + 10 type + 2 market - age: new NB domestic 61.
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) {
                for (int a = 1; a <= 48; ++a) asmpg_vint(r, t, a, d, 32) = 50.0f + 10.0f * t + 2.0f * d - a;
                load_factor(r, 32, d) = d == 1 ? 0.8f : 0.7f;
                stk_align_mult(r, 32, t) = 1.0f;
            }
    pct_pass_mtow(1, 32) = 0.2f;
    // USA NB: 10 active at age 1 (61) and 30 at age 5 (57): harmonic mean 57.95.
    stkpass_active(1, 1, 1, 32) = 10.0f;
    stkpass_active(1, 1, 5, 32) = 30.0f;
    stkpa(1, 32, 1) = 40.0f;
    asm_(1, 1, 1, 32) = 100.0f;  // USA dom NB
    asm_(2, 2, 1, 32) = 300.0f;  // CAN int NB: no fleet, new aircraft 63
    asm_(1, 1, 2, 32) = 50.0f;   // USA dom WB: no fleet, new aircraft 71
    // Belly shares are 50 / 200 = 0.25 domestic and 10 / 100 = 0.1 international; they enter the
    // rpmpg check below.
    passac_rpm_dmd(1, 1, 1, 32) = 200.0f;
    belly_rpm_eq(1, 1, 1, 32) = 50.0f;
    passac_rpm_dmd(1, 1, 2, 32) = 100.0f;
    belly_rpm_eq(1, 1, 2, 32) = 10.0f;
    fleet_efficiency();
    EXPECT_NEAR(asmpg_avg_age(1, 1, 1, 32), 57.95f, 1e-4f);
    // NB: 400 seat-miles over 100 / 57.95 + 300 / 63 (fleet) and 100 / 61 + 300 / 63 (new).
    EXPECT_NEAR(asmpg_stk_typ(1, 32), 61.656745f, 1e-4f);
    EXPECT_NEAR(asmpg_new_typ(1, 32), 62.487805f, 1e-4f);
    // WB: 50 / 71 is below 1, and the denominator is floored at 1.
    EXPECT_FLOAT_EQ(asmpg_stk_typ(2, 32), 50.0f);
    // The floored denominator also keeps a type without seat-miles at 0 rather than NaN.
    EXPECT_FLOAT_EQ(asmpg_new_typ(3, 32), 0.0f);  // no RJ seat-miles
    // All types: 450 seat-miles over 50 / 50 + 400 / the NB average.
    EXPECT_NEAR(asmpgt(1, 32), 60.800548f, 1e-4f);
    EXPECT_NEAR(asmpgt(2, 32), 60.099924f, 1e-4f);
    // Belly freight: passenger-miles per gallon = fleet average x (1 - (1 - belly
    // share) (1 - L)) / (1 - m (1 - L)); domestic 57.95 x 0.85 / 0.96, and
    // international (vintages 63 and 59, so 59.951613; L = 0.7) x 0.73 / 0.94.
    EXPECT_NEAR(rpmpg(1, 1, 1, 32), 51.309896f, 1e-4f);
    EXPECT_NEAR(rpmpg(1, 1, 2, 32), 46.558167f, 1e-4f);

    // RJ seat-miles of a fleet (5 at age 10: 72) against new aircraft (81): the
    // all-type averages take each type's own figure, new or fleet.
    stkpass_active(1, 3, 10, 32) = 5.0f;
    stkpa(1, 32, 3) = 5.0f;
    asm_(1, 1, 3, 32) = 90.0f;
    // A second call in the same year starts its sums afresh: the NB and WB figures return
    // unchanged and only RJ is added.
    fleet_efficiency();
    EXPECT_NEAR(asmpg_stk_typ(3, 32), 72.0f, 1e-4f);
    EXPECT_NEAR(asmpg_new_typ(3, 32), 81.0f, 1e-4f);
    // 540 is 90 RJ + 50 WB + 400 NB seat-miles; the 1.0 is the WB term, 50 / 50.
    EXPECT_NEAR(asmpgt(1, 32), 540.0 / (90.0 / 81.0 + (1.0 + 400.0 / 62.487805)), 1e-4);
    EXPECT_NEAR(asmpgt(2, 32), 540.0 / (90.0 / 72.0 + (1.0 + 400.0 / 61.656745)), 1e-4);
}

TEST(AirFleet, StockCarriesFromYearToYear) {
    // Two projection years of the whole step: this year's stock is last
    // year's less what retired plus what was bought.
    fresh_air(2021);
    survive_all();
    for (int a = 1; a <= 48; ++a) {
        // Only NB passenger aircraft retire, a tenth each year; every other rate stays 1.
        survac(1, a, 1) = 0.9f;
        for (int r = 1; r <= 16; ++r)
            for (int t = 1; t <= 3; ++t)
                for (int d = 1; d <= 2; ++d) asmpg_vint(r, t, a, d, 32) = 50.0f;
    }
    for (int a : {3, 12, 30}) stkpavint(4, a, 1) = 100.0f;
    stkpa(4, 32, 1) = 300.0f;
    for (int y = 32; y <= 61; ++y) asmac(4, y, 1) = 1.0e6f;
    for (int y = 32; y <= 34; ++y) {
        for (int r = 1; r <= 16; ++r)
            for (int d = 1; d <= 2; ++d) load_factor(r, y, d) = 0.8f;
        // Demand of 300, 320 and 340 aircraft. In 2021 it equals the fleet, so calibration leaves
        // the capacity at one million.
        asmdemd(4, 1, y) = 300.0f + 20.0f * (y - 32);
    }
    // The years must run in order, because each one ages the fleet left by the one before.
    for (int y = 2021; y <= 2023; ++y) {
        set_year(y);
        taireff();
    }
    for (int n = 33; n <= 34; ++n) {
        // If the total of the year before is zero, the 300 workbook aircraft of 2021 serve as the
        // starting stock.
        const float prev = stkptot(4, 1, n - 1) == 0.0f ? 300.0f : stkptot(4, 1, n - 1);
        EXPECT_NEAR(stkptot(4, 1, n), prev - scrapped_total(4, 1, 1, n) + stkpass_active(4, 1, 1, n), 1e-3f) << n;
        EXPECT_NEAR(stkpa(4, n, 1), asmdemd(4, 1, n), 1e-3f) << n;
    }
    // 2022: 90 left of each vintage (ages 4, 13, 31) and 50 bought for 320;
    // 2023: 45 at age 2, 81 at ages 5, 14, 32, and 52 bought for 340.
    EXPECT_NEAR(stkpass_active(4, 1, 1, 33), 50.0f, 1e-4f);
    EXPECT_NEAR(stkpass_active(4, 1, 1, 34), 52.0f, 1e-4f);
    // 50 x 1 + 90 x (4 + 13 + 31) = 4370 aircraft-years over 320 aircraft. For 2023 the sum is 52
    // x 1 + 45 x 2 + 81 x (5 + 14 + 32) = 4273 over 340.
    EXPECT_NEAR(stk_avgage_pa(4, 1, 33), 4370.0f / 320.0f, 1e-4f);
    EXPECT_NEAR(stk_avgage_pa(4, 1, 34), 4273.0f / 340.0f, 1e-4f);
}

}  // namespace
}  // namespace quor::trn::air
