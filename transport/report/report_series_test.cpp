// The report's records on the small fixture: the printed value of every kind of
// series, worked out by hand, and the sequence of titles, regions and years of
// the whole file, written here from the report's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "transport/report/report_internal.h"
#include "transport/report/report_test_util.h"

namespace quor::trn {
namespace {

using namespace testing;
using ReportSeries = ReportCase;

// The fixture through the totals (quietly: no value is bad) and the report.
std::vector<Rec> fixture_report(int lmyr) {
    // The tests write straight into the report's shared data, so each run begins by clearing it.
    // The order here is fixed: clearing after the fixture would wipe its values, and the totals
    // have to be worked out from the fixture before the records that show them are made.
    clear_report(lmyr);
    report_fixture();
    // Collects what is printed, so that the check below can prove the totals silent. The object
    // lives until the function returns and so spans the making of the records too.
    Console con;
    EXPECT_EQ(report_totals(), 0);
    // Read before the records are made, because the report itself prints lines for values it
    // cannot show as numbers, and the fixture's empty regions already give some. A check after
    // report_records() would mix those lines with the totals' own.
    EXPECT_EQ(con.text(), "");
    return report_records();
}

// Makes the whole report once, indexes its printed values by title, region and year, and looks up
// one hand-worked case after another. The sequence of the records is not tested here;
// expect_sequence() does that without looking at values.
TEST_F(ReportSeries, ValueOfEverySeriesKind) {
    const std::vector<Rec> recs = fixture_report(Y);
    // Title, region and year together must name one record. Titles alone repeat: "Population
    // (million)" is in both macro tables, kept apart by the years up to 2009 and from 2010, and
    // "Total Fuel Consumption by Fuel (tbtus)" is there for R, Q and the world, kept apart by the
    // region. A failed emplace below therefore means that two records claim the same place.
    std::map<std::tuple<std::string, int, int>, std::string> value;
    for (const Rec& x : recs)
        if (!value.emplace(std::make_tuple(x.title, x.r, x.y), x.value).second)
            ADD_FAILURE() << "two records \"" << x.title << "\" " << x.r << " " << x.y;

    const int W = 17;  // the world
    // One expected record. The first three members form the lookup key, so the title must match to
    // the last blank or tab; a title with a trailing blank left off is reported as a missing
    // record, not as a wrong value.
    struct Case {
        const char* title;
        int r, y;
        const char* want;  // the value field: its width and decimals are the series' format
    };
    // The sums hang together, so a change to one fixture value moves several rows. Q adds 80 in
    // all: 40 of MG, 24 of heavy truck diesel and 16 of RS. Hence the world's MG is 17156 + 40 =
    // 17196, its DS 17212 + 24 = 17236, its RS 17324 + 16 = 17340, and its total 174087.5 + 80 =
    // 174167.5. The stock MPG of light-duty vehicles is harmonic within class 1, giving 13.714,
    // but a plain weighted mean across classes: 0.75 x 13.714 + 0.25 x 42 = 20.786.
    const Case cases[] = {
        // Passenger series: light-duty class 1, sums over ages and technologies, energy per passenger-km.
        {"Implicit Demand - LDV PKT (Passenger km)", R, Y, "    5000.000"},
        {"Provisional LDV VKT - from Travel Demand (Vehicle km)", R, Y, "    5200.000"},
        {"Load Factor - LDV", R, Y, "       1.500"},
        {"Vehicle Stocks per capita (million per capita)", R, Y, "   0.625"},
        {"Vehicle Stocks (million)", R, Y, "  1234.5"},
        {"Benched Vehicle Stocks (million)", R, Y, "  1302.0"},
        {"Sales (million)", R, Y, "  95.125"},
        {"Used imports (million)", R, Y, "   1.750"},                          // ages 1, 2, 25 of class 1
        {"Provisional LDV VKT - from Stocks (Vehicle km)", R, Y, "    4750.000"},  // 3000 + 1000 + 500 + 250
        {"Energy per passenger mile - LDV (thousand btus) ", R, Y, "       2.110"},  // 10550 / 5000
        {"UnMet VKT (Vehicle km)", R, Y, "      42.500"},                         // class 3
        {"UnMet VKT % (Percent)", R, Y, "    0.40"},
        {"Average age - LDV", R, Y, "    9.75"},
        {"LDV Consumption (tbtus)", R, Y, "   10550.000"},
        {"LDV Consumption DS (tbtus)", R, Y, "    1020.000"},
        {"LDV Fuel Economy Standard (MPG)", R, Y, "   38.50"},
        {"LDV New MPG - Across all technologies (MPG)", R, Y, "   31.25"},
        {"LDV New MPG El (MPG)", R, Y, "   32.00"},
        {"LDV Average MPG ICE LG (MPG)", R, Y, "   14.00"},
        {"Fuel Price RS ($/mmbtu)", R, Y, "    44.0"},  // price slots 4, 8, 9, 10
        {"Fuel Price NG ($/mmbtu)", R, Y, "    88.0"},
        {"Fuel Price Other ($/mmbtu)", R, Y, "    99.0"},
        {"Fuel Price HY ($/mmbtu)", R, Y, "   110.0"},
        {"LDV Share New Vehicle Sales EL (Percent)", R, Y, "   0.125"},
        {"Load Factor - 2/3 Wheeler", R, Y, "       1.250"},
        {"Energy per passenger mile - 2/3 Wheeler (thousand btus) ", R, Y, "      51.375"},  // 20550 / 400
        {"Provisional Bus VKT - from Travel Demand (Vehicle Kilometers)", R, Y, "      60.000"},
        {"Bus Consumption NG (tbtus)", R, Y, "    3080.000"},
        {"Implicit Demand - Rail PKT (Passenger Kilometers)", R, Y, "     250.000"},
        {"Energy per passenger mile - Rail (thousand btus) ", R, Y, "     162.200"},  // 40550 / 250
        {"Passenger Rail Consumption  (tbtus)", R, Y, "   40550.000"},
        {"Passenger Rail Consumption EL (tbtus)", R, Y, "    4070.000"},
        {"Air Consumption (tbtus)", R, Y, "   50550.000"},
        {"Air Consumption JF (tbtus)", R, Y, "    5030.000"},
        {"LDV Consumption MG (tbtus)", Q, Y, "      40.000"},
        // Freight series.
        {"Freight Travel Demand-Truck (billion Ton-Miles)", R, Y, "     900.000"},
        {"Freight Travel Demand-Rail (billion Ton-Miles)", R, Y, "     350.000"},
        {"Freight Travel Demand-Dom. Water (billion Ton-Miles)", R, Y, "      45.000"},
        {"Freight Travel Demand-Total (billion Ton-Miles)", R, Y, "    1295.000"},
        {"Implicit Demand - Medium Truck (billion Ton-Miles)", R, Y, "     200.000"},
        {"Medium Truck Consumption (tbtus)", R, Y, "    2055.000"},
        {"Heavy Truck Consumption NG (tbtus)", R, Y, "     308.000"},
        {"Light Truck Efficiency (btu/Ton-Mile) DS ", R, Y, "    1020.000"},
        {"Medium Truck Efficiency (btu/Ton-Mile) NG ", R, Y, "    2080.000"},
        {"Heavy Truck Efficiency (btu/Ton-Mile) LG ", R, Y, "    3050.000"},
        {"Implicit Demand - Freight Rail (billion Ton-Miles)", R, Y, "     350.000"},
        {"Freight Rail Consumption EL (tbtus)", R, Y, "     407.000"},
        {"Dom. Marine Consumption RS (tbtus)", R, Y, "     504.000"},
        {"Intl. Marine Consumption (tbtus)", R, Y, "    6055.000"},
        {"Intl. Marine Consumption NG (tbtus)", R, Y, "     608.000"},
        // Fuel totals: fuel f over the six modes is 17100 + 56 f; residual fuel split 5 : 2 : 1.
        {"Total Motor Gas (MG) (tbtus)", R, Y, "   17156.000"},
        {"Total Jet Fuel (JF) (tbtus)", R, Y, "   17275.500"},  // with air freight 7.5
        {"Total Residual Fuel (RS) (tbtus)", R, Y, "   17324.000"},  // 10827.5 + 4331 + 2165.5
        {"Total Natural Gas (NG) (tbtus)", R, Y, "   17548.000"},  // without pipeline gas
        {"Total Coal (CL) (tbtus)", R, Y, "   17436.000"},
        {"Total Renwables (RN) (tbtus)", R, Y, "   17604.000"},
        {"Total Fuel Consumption by Fuel (tbtus)", R, Y, "  174087.500"},  // 171000 + 56 x 55 + 7.5
        {"Total Residual Fuel (RS) (tbtus)", Q, Y, "      16.000"},         // no split: all of it
        {"Pipeline Natural Gas (tbtus)", R, Y, "      12.250"},
        {"Total Passenger LDV (tbtus)", R, Y, "   10550.000"},
        {"Total Passenger Air (tbtus)", R, Y, "   50550.000"},
        {"Total Freight Heavy Truck (tbtus)", R, Y, "    3055.000"},
        {"Total Freight Other Truck (tbtus)", R, Y, "    3110.000"},  // light 1055 + medium 2055
        {"Total Freight International Maritime (tbtus)", R, Y, "    6055.000"},
        {"Total Fuel Consumption by Service (tbtus)", R, Y, "  174087.500"},
        {"Total Freight Heavy Truck (tbtus)", Q, Y, "      24.000"},
        // Commodity groups: (share x ton-miles x energy per ton-mile) / 1000, whole numbers.
        {"Implicit Demand - Freight Rail (billion Ton-Miles) CM= 3", R, Y, "    300."},
        {"Freight Travel Demand-Dom. Water (billion Ton-Miles) CM= 3", R, Y, "    140."},
        {"Freight Rail Consumption EL (tbtus) CM= 3", R, Y, "     30."},  // 0.25 x 300 x 400 / 1000
        {"Dom. Marine Consumption RS (tbtus) CM= 3", R, Y, "      9."},   // 0.25 x 140 x 250 / 1000 = 8.75
        {"Freight Rail Consumption NG (tbtus) CM= 9", R, Y, "     45."},  // 0.125 x 900 x 400 / 1000
        {"Dom. Marine Consumption MG (tbtus) CM= 9", R, Y, "     12."},   // 0.125 x 380 x 250 / 1000 = 11.875
        // International marine and the crude balance (tons to million tons).
        {"Freight Travel Demand-Intl. Marine (billion Ton-Miles)", R, Y, "    2310.500"},  // the stored total
        {"Freight Travel Demand-Intl. Marine (billion Ton-Miles) CM= 4", R, Y, "    440."},
        {"Intl. Marine Consumption RS (tbtus) CM= 4", R, Y, "     66."},  // 0.375 x (400 x 440) / 1000
        {"Intl. Marine Consumption DS (tbtus) CM= 6", R, Y, "    198."},  // 0.5 x (600 x 660) / 1000
        {"Crude Production (million tons)", R, Y, "      45.500"},
        {"Liquids Consumption (million tons)", R, Y, "      12.250"},
        {"Crude Imports (million tons)", R, Y, "       3.000"},
        {"Crude Exports (million tons)", R, Y, "       7.750"},
        // World records: regions R and Q.
        {"Motor Gas (MG) (tbtus)", W, Y, "   17196.000"},
        {"Diesel (DS) (tbtus)", W, Y, "   17236.000"},
        {"Residual Fuel (RS) (tbtus)", W, Y, "   17340.000"},
        {"Jet Fuel (JF) (tbtus)", W, Y, "   17275.500"},  // each fuel from its own slot
        {"Liquid Petroleum Gas (LG) (tbtus)", W, Y, "   17380.000"},
        {"Coal (CL) (tbtus)", W, Y, "   17436.000"},
        {"Electricity (EL) (tbtus)", W, Y, "   17492.000"},
        {"Natural Gas (NG) (tbtus)", W, Y, "   17548.000"},
        {"Renwables (RN (tbtus))", W, Y, "   17604.000"},
        {"Hydrogen (HY) (tbtus)", W, Y, "   17660.000"},
        {"Total Fuel Consumption by Fuel (tbtus)", W, Y, "  174167.500"},
        {" Total Petroleum (tbtus)", W, Y, "   86427.500"},  // MG, DS, JF, the three RS parts, LG
        // The light-duty choice: class 1.
        {"Utils - Vehicle Cost - MG", R, Y, "    -111.000"},
        {"Utils - Fuel Cost - NG", R, Y, "    -213.000"},
        {"Utils - Make/Model Availability - PHEV", R, Y, "    -318.000"},
        {"Utils - Fuel Availability - LG", R, Y, "    -414.000"},
        {"Utils - Total by Fuel - EL", R, Y, "    -516.000"},
        {"Utils - Constant - PHEV", R, Y, "       4.000"},
        {"Choice - Vehicle Cost (2012$) - DS", R, Y, "   22000.000"},
        {"Choice - Fuel Cost per mile (2012$) - LG", R, Y, "       0.080"},  // 8 cents
        {"Choice - Fuel economy - NG", R, Y, "      26.000"},
        {"Choice - Miles per year - EL", R, Y, "   12400.000"},  // kilometres as held
        {"Choice - Subsidy per vehicle (2012$) - PHEV", R, Y, "    2000.000"},
        {"Choice - Payback v. MG (years) - EL", R, Y, "       3.360"},    // 5000 / (0.12 x 12400)
        {"Choice - Payback v. MG (years) - PHEV", R, Y, "       3.314"},  // 7000 / (0.16 x 13200)
        // History and macro drivers.
        {"Historical Vehicle Stocks (million)", R, 2021, "   12.50"},
        {"Historical Sales (million)", R, 2021, "    1.75"},
        {"Historical LDV Kilometers per Vehicle (Kilometers per vehicle)", R, 2021, "   14250.000"},
        {"Population (million)", R, 2009, "      40.000"},
        {"GDP (billion)", R, 2009, "    1000.000"},
        {"Disposable income per capita", R, 2009, "   17500.000"},  // 700 / 40 x 1000
        {"Population (million)", R, 2010, "       0.000"},         // the forecast block from 2010
        {"Population (million)", R, Y, "      50.000"},
        {"GDP per capita", R, Y, "   40000.000"},
        {"Disposable income per capita", R, Y, "   30000.000"},
        {"Employment (million)     ", R, Y, "      20.500"},
        {"Oil price (Brent)\t\t", R, Y, "      85.250"},
        {"Oil price (Brent)\t\t", Q, Y, "      85.250"},
        // Summary: travel in miles (passenger-km / 1.609344), the air model's millions in billions.
        {"Passenger Travel LDV (billion miles)", R, Y, "    4427.270"},  // 4750 x 1.5 / 1.609344
        {"Passenger Travel 2/3Wh (billion miles)", R, Y, "     233.014"},  // 300 x 1.25 / 1.609344
        {"Passenger Travel Bus (billion miles)", R, Y, "     745.645"},    // 1200 / 1.609344
        {"Passenger Travel Rail (billion pass-mi)", R, Y, "     155.343"},  // 250 / 1.609344
        {"Passenger Travel Air (billion miles)", R, Y, "     750.000"},
        {"Freight Travel Hv Trk", R, Y, "     600.000"},
        {"Freight Travel Int.Mar.", R, Y, "    2310.000"},  // the sum of the six entries
        {"Light Duty Vehicle - Standard MPG", R, Y, "      38.500"},
        {"Light Duty Vehicle - New MPG", R, Y, "      31.250"},
        // Class 1: 1 / (0.5 / 12 + 0.5 / 16); class 2: 42; private share 0.75.
        {"Light Duty Vehicle - Stock MPG", R, Y, "      20.786"},
        {"Light Truck - Stock MPG [gge]", R, Y, "      13.333"},   // 1 / (0.5 / 10 + 0.5 / 20)
        {"Medium Truck - Stock MPG [gge]", R, Y, "       8.000"},
        {"Heavy Truck - Stock MPG [gge]", R, Y, "       4.706"},   // 1 / (0.75 / 5 + 0.25 / 4)
        {"Truck - Stock MPG [gge]", R, Y, "       5.625"},         // 900 / (7.5 + 25 + 127.5)
        {"Air - Seat miles per gallon", R, Y, "      64.500"},
        {"Rail", R, Y, "       2.500"},  // 1000 / 400
        {"Domestic Marine", R, Y, "       4.000"},
        {"International Marine", R, Y, "       8.000"},  // 1000 / 125, the all-cargo entry
        {"International Marine", Q, Y, "       8.000"},
        {"Passenger Consumption Bus", R, Y, "   30550.000"},
        {"Freight Consumption Lt Truck", R, Y, "    1055.000"},
        {"Freight Consumption Int.Mar.", R, Y, "    6055.000"},
        {"LPG Fuel Price", R, Y, "      55.000"},
        {"Natural Gas Fuel Price", R, Y, "      88.000"},
        {"Jet Fuel Fuel Price", R, Y, "      33.000"},
        {"Coal Fuel Price", R, Y, "      66.000"},
        {"Passenger Consumption 4 3", R, Y, "    3040.000"},
        {"Passenger Consumption10 5", R, Y, "    5100.000"},
        {"Freight Consumption 5 2", R, Y, "     205.000"},
        {"Freight Consumption10 6", R, Y, "     610.000"},
        {"LDV Sales PHEV", R, Y, "       1.000"},
        {"LDV Stock EL", R, Y, "      12.000"},
        {"LDV MPG New Sales NG", R, Y, "      26.000"},
        {"LDV MPG Stock LPG", R, Y, "      14.000"},
        {"LDV Miles Travelled HY", R, Y, "    9700.000"},
        {"Eff New - Wide body aircraft", R, Y, "      72.000"},
        {"Eff New - Average", R, Y, "      64.500"},
        // Truck comparison (the switch of Q alone is on).
        {" 2 OLD Implicit Demand - Medium Truck (billion Ton-Miles)", R, Y, "     200.000"},
        {" 3.5 OLD Implicit Demand - Truck (billion Ton-Miles)", R, Y, "     900.000"},
        {" 4 NEW Implicit Demand - Truck (billion Ton-Miles)", R, Y, "     876.500"},  // million to billion
        {" 8 NEW Light Truck Consumption (tbtus)", R, Y, "    1060.000"},  // fuels 1..10, not the stored 5
        {"15 OLD Light Truck Consumption NG (tbtus)", R, Y, "     108.000"},
        {"16 NEW Light Truck Consumption NG (tbtus)", R, Y, "     108.500"},
        {"27 OLD Heavy Truck Consumption (tbtus)", R, Y, "    3055.000"},
        {"28 NEW Heavy Truck Consumption (tbtus)", R, Y, "    3060.000"},
        {"29 OLD Heavy Truck Consumption MG (tbtus)", R, Y, "     301.000"},
        {"42 NEW Light Truck Stock MPG EL", R, Y, "    16.0"},
        {"52 NEW Medium Truck Stock MPG NG", R, Y, "    23.0"},
        {"58 NEW Heavy Truck Stock MPG EL", R, Y, "    36.0"},
        {"60 NEW Heavy Truck Stock MPG NG", R, Y, "    33.0"},
        {"139 OLD Light Truck Efficiency (btu/Ton-Mile) DS  ", R, Y, "  1020.0"},
        {"149 OLD Medium Truck Efficiency (btu/Ton-Mile) EL ", R, Y, "  2070.0"},
        {"149 OLD Medium Truck Efficiency (btu/Ton-Mile) NG ", R, Y, "  2080.0"},
    };
    // A failing case is reported and the loop goes on, so one run shows every wrong value at once.
    for (const Case& c : cases) {
        const auto it = value.find(std::make_tuple(std::string(c.title), c.r, c.y));
        if (it == value.end()) {
            ADD_FAILURE() << "no record \"" << c.title << "\" " << c.r << " " << c.y;
            // The iterator is the end of the map here, and reading it->second through it would be
            // undefined.
            continue;
        }
        // Compares the printed characters, not numbers, so that width, padding and decimals count
        // as well: "   0.625" in a field of 8 does not match the same value printed in a field of
        // 12.
        EXPECT_EQ(it->second, c.want) << '"' << c.title << "\" " << c.r << " " << c.y;
    }
}

// ---------------------------------------------------------------------------
// The sequence of the report file.

const char* const fuel[10] = {"MG", "DS", "JF", "RS", "LG", "CL", "EL", "NG", "RN", "HY"};

using Titles = std::vector<std::string>;

// Appends in the order given. This order is what expect_sequence() compares, so a list may not be
// sorted or regrouped for looks.
void add(Titles& t, std::initializer_list<const char*> l) {
    for (const char* s : l) t.emplace_back(s);
}
// prefix + code + suffix for each code.
void add_codes(Titles& t, const std::string& prefix, std::initializer_list<const char*> codes, const std::string& suffix) {
    // Nothing is put between the parts: the blanks before and after the code have to be in the
    // prefix and suffix. An empty suffix ends the title at the code, as in "LDV Stock EL".
    for (const char* c : codes) t.push_back(prefix + c + suffix);
}
// Adds ten titles in the order of the fuel numbers 1 to 10, so fuel[0] is fuel 1. It suits just
// those series that have a row for every fuel; rail, for instance, lists its few fuels by hand.
void add_fuels(Titles& t, const std::string& prefix, const std::string& suffix) {
    for (const char* f : fuel) t.push_back(prefix + f + suffix);
}
// "prefix" + fuel number in 2 columns + blank + mode, fuels inner.
void add_grid(Titles& t, const std::string& prefix, int modes) {
    // The prefix carries no blank of its own, since the number's two columns supply it: fuel 4 of
    // mode 3 gives "Passenger Consumption 4 3", while fuel 10 of mode 5 gives "Passenger
    // Consumption10 5". All ten fuels of a mode come before the next mode.
    for (int m = 1; m <= modes; ++m)
        for (int f = 1; f <= 10; ++f)
            t.push_back(prefix + (f < 10 ? " " : "") + std::to_string(f) + " " + std::to_string(m));
}

// The 104 titles that open each region and year of the main section: 58 for light-duty vehicles,
// 15 each for 2/3 wheelers and buses, 5 for rail and 11 for air. They are written out here and not
// read from passenger_series(), since a list taken from the table under test would agree with any
// mistake in it.
Titles passenger_titles() {
    Titles t;
    add(t, {"Implicit Demand - LDV PKT (Passenger km)", "Provisional LDV VKT - from Travel Demand (Vehicle km)",
            "Load Factor - LDV", "Vehicle Stocks per capita (million per capita)", "Vehicle Stocks (million)",
            "Benched Vehicle Stocks (million)", "Sales (million)", "Used imports (million)",
            "Provisional LDV VKT - from Stocks (Vehicle km)", "Energy per passenger mile - LDV (thousand btus) ",
            "UnMet VKT (Vehicle km)", "UnMet VKT % (Percent)", "Average age - LDV", "LDV Consumption (tbtus)"});
    add_fuels(t, "LDV Consumption ", " (tbtus)");
    add(t, {"LDV Fuel Economy Standard (MPG)", "LDV New MPG - Across all technologies (MPG)"});
    // With auto, the braces make a std::initializer_list<const char*>, the type add_codes() takes.
    // Its strings are literals and its array lives as long as techs, so it can be passed twice.
    const auto techs = {"ICE or hybrid MG", "ICE or hybrid DS", "ICE NG", "ICE LG", "Other", "El", "HY Fuel Cell", "PHEV"};
    add_codes(t, "LDV New MPG ", techs, " (MPG)");
    add_codes(t, "LDV Average MPG ", techs, " (MPG)");
    // Prices go by fuel, not by technology: RS comes third, NG stands before LG, and there is no
    // PHEV. The cases show which price slot each row reads, because the fixture's price is 11
    // times the slot: RS 44 from slot 4, NG 88 from slot 8, HY 110 from slot 10.
    add_codes(t, "Fuel Price ", {"MG", "DS", "RS", "NG", "LG", "Other", "El", "HY"}, " ($/mmbtu)");
    // Not the same list as techs, though it looks so: electric vehicles are "EL" here and "El" in
    // the MPG titles. Reusing techs would make the comparison fail at this title.
    add_codes(t, "LDV Share New Vehicle Sales ",
              {"ICE or hybrid MG", "ICE or hybrid DS", "ICE NG", "ICE LG", "Other", "EL", "HY Fuel Cell", "PHEV"},
              " (Percent)");
    // Both modes have the same 15 rows, five of their own and ten by fuel, and the rows of the 2/3
    // wheelers all come before those of the buses.
    for (const char* mode : {"2/3 Wheeler", "Bus"}) {
        const std::string m = mode;
        t.push_back("Implicit Demand - " + m + " PKT (Passenger Kilometers)");
        t.push_back("Provisional " + m + " VKT - from Travel Demand (Vehicle Kilometers)");
        t.push_back("Load Factor - " + m);
        t.push_back("Energy per passenger mile - " + m + " (thousand btus) ");
        t.push_back(m + " Consumption (tbtus)");
        add_fuels(t, m + " Consumption ", " (tbtus)");
    }
    // Rail has rows for DS and EL alone, and no travel or load factor rows like those of the road
    // modes. The title of its total has two blanks before the unit, which must stay.
    add(t, {"Implicit Demand - Rail PKT (Passenger Kilometers)", "Energy per passenger mile - Rail (thousand btus) ",
            "Passenger Rail Consumption  (tbtus)", "Passenger Rail Consumption DS (tbtus)",
            "Passenger Rail Consumption EL (tbtus)", "Air Consumption (tbtus)"});
    add_fuels(t, "Air Consumption ", " (tbtus)");
    return t;
}

// The 97 freight titles, which follow the passenger titles of the same region and year: 4 of
// travel demand, 36 of truck demand and consumption, 30 of truck efficiency, 5 of freight rail and
// 11 each of domestic and international marine.
Titles freight_titles() {
    Titles t;
    add(t, {"Freight Travel Demand-Truck (billion Ton-Miles)", "Freight Travel Demand-Rail (billion Ton-Miles)",
            "Freight Travel Demand-Dom. Water (billion Ton-Miles)", "Freight Travel Demand-Total (billion Ton-Miles)"});
    // Twelve titles per size class: demand, total consumption, then consumption by fuel.
    for (const char* size : {"Light", "Medium", "Heavy"}) {
        const std::string s = size;
        t.push_back("Implicit Demand - " + s + " Truck (billion Ton-Miles)");
        t.push_back(s + " Truck Consumption (tbtus)");
        add_fuels(t, s + " Truck Consumption ", " (tbtus)");
    }
    // A second pass over the sizes, because the efficiencies of the three classes stand together
    // after the last consumption row and not beside their own class. The suffix is a single blank
    // that ends each title, as in "Light Truck Efficiency (btu/Ton-Mile) DS ".
    for (const char* size : {"Light", "Medium", "Heavy"}) add_fuels(t, std::string(size) + " Truck Efficiency (btu/Ton-Mile) ", " ");
    add(t, {"Implicit Demand - Freight Rail (billion Ton-Miles)", "Freight Rail Consumption (tbtus)",
            "Freight Rail Consumption DS (tbtus)", "Freight Rail Consumption EL (tbtus)",
            "Freight Rail Consumption NG (tbtus)", "Dom. Marine Consumption (tbtus)"});
    add_fuels(t, "Dom. Marine Consumption ", " (tbtus)");
    t.push_back("Intl. Marine Consumption (tbtus)");
    add_fuels(t, "Intl. Marine Consumption ", " (tbtus)");
    return t;
}

// Fuel totals, pipeline gas, the totals by service, the commodity groups and the
// international marine records; the crude balance from 2021.
Titles totals_titles(int y) {
    // The list depends on the year, so expected_sequence() asks for it anew in each one: 23
    // totals, 90 commodity rows, 1 + 24 rows of international marine, and 4 of the crude balance
    // once it starts. That gives 138 titles in 2020 and 142 in 2021.
    Titles t;
    add(t, {"Total Motor Gas (MG) (tbtus)", "Total Diesel (DS) (tbtus)", "Total Jet Fuel (JF) (tbtus)",
            "Total Residual Fuel (RS) (tbtus)", "Total Liquid Petroleum Gas (LG) (tbtus)", "Total Coal (CL) (tbtus)",
            "Total Electricity (EL) (tbtus)", "Total Natural Gas (NG) (tbtus)", "Total Renwables (RN) (tbtus)",
            "Total Hydrogen (HY) (tbtus)", "Total Fuel Consumption by Fuel (tbtus)", "Pipeline Natural Gas (tbtus)",
            "Total Passenger LDV (tbtus)", "Total Passenger 2/3 Wheelers (tbtus)", "Total Passenger Bus (tbtus)",
            "Total Passenger Rai (tbtus)", "Total Passenger Air (tbtus)", "Total Freight Heavy Truck (tbtus)",
            "Total Freight Other Truck (tbtus)", "Total Freight Rail (tbtus)",
            "Total Freight Domestic Maritime (tbtus)", "Total Freight International Maritime (tbtus)",
            "Total Fuel Consumption by Service (tbtus)"});
    // Ten rows for each of nine groups. Rail and marine alternate by fuel, but MG and RS have a
    // marine row alone, so the two cannot be made by one loop over the fuels.
    for (int cm = 1; cm <= 9; ++cm) {
        const std::string n = " CM= " + std::to_string(cm);
        for (const char* s :
             {"Implicit Demand - Freight Rail (billion Ton-Miles)", "Freight Travel Demand-Dom. Water (billion Ton-Miles)",
              "Dom. Marine Consumption MG (tbtus)", "Freight Rail Consumption DS (tbtus)",
              "Dom. Marine Consumption DS (tbtus)", "Dom. Marine Consumption RS (tbtus)",
              "Freight Rail Consumption EL (tbtus)", "Dom. Marine Consumption EL (tbtus)",
              "Freight Rail Consumption NG (tbtus)", "Dom. Marine Consumption NG (tbtus)"})
            t.push_back(s + n);
    }
    // The same title comes back in the loop below with a group number. This one has no suffix and
    // shows the total as stored, 2310.5 in the fixture, where the six group entries add up to
    // 2310.
    t.emplace_back("Freight Travel Demand-Intl. Marine (billion Ton-Miles)");
    for (int cm = 1; cm <= 6; ++cm) {
        const std::string n = " CM= " + std::to_string(cm);
        for (const char* s : {"Freight Travel Demand-Intl. Marine (billion Ton-Miles)", "Intl. Marine Consumption DS (tbtus)",
                              "Intl. Marine Consumption RS (tbtus)", "Intl. Marine Consumption NG (tbtus)"})
            t.push_back(s + n);
    }
    // The first year with these rows is 2021 itself. Being the last titles of the stretch, they
    // lengthen a year's list without shifting the rows before them; what follows, the next year or
    // the world's rows, moves by four.
    if (y >= 2021)
        add(t, {"Crude Production (million tons)", "Liquids Consumption (million tons)", "Crude Imports (million tons)",
                "Crude Exports (million tons)"});
    return t;
}

// Twelve rows for region 17. Blanks and brackets are part of the match, such as the blank that
// opens " Total Petroleum (tbtus)" and the closing brackets of the RN title.
const Titles world_titles = {"Motor Gas (MG) (tbtus)", "Diesel (DS) (tbtus)", "Jet Fuel (JF) (tbtus)",
                             "Residual Fuel (RS) (tbtus)", "Liquid Petroleum Gas (LG) (tbtus)", "Coal (CL) (tbtus)",
                             "Electricity (EL) (tbtus)", "Natural Gas (NG) (tbtus)", "Renwables (RN (tbtus))",
                             "Hydrogen (HY) (tbtus)", "Total Fuel Consumption by Fuel (tbtus)",
                             " Total Petroleum (tbtus)"};

// Six technologies with six rows each, 36 titles. The technologies run MG, DS, LG, NG, PHEV, EL
// here but MG, DS, NG, LG, EL, PHEV in choice_titles(), so the two lists cannot be shared.
Titles utility_titles() {
    Titles t;
    for (const char* c : {"MG", "DS", "LG", "NG", "PHEV", "EL"})
        for (const char* s : {"Utils - Vehicle Cost - ", "Utils - Fuel Cost - ", "Utils - Make/Model Availability - ",
                              "Utils - Fuel Availability - ", "Utils - Total by Fuel - ", "Utils - Constant - "})
            t.push_back(std::string(s) + c);
    return t;
}

Titles choice_titles() {
    Titles t;
    // Held as std::string and not as const char*, for two reasons: s + c needs one side to be a
    // string, and the == below must compare characters, not addresses.
    for (const std::string c : {"MG", "DS", "NG", "LG", "EL", "PHEV"}) {
        for (const char* s : {"Choice - Vehicle Cost (2012$) - ", "Choice - Fuel Cost per mile (2012$) - ",
                              "Choice - Fuel economy - ", "Choice - Miles per year - "})
            t.push_back(s + c);
        // A subsidy and a payback against the MG vehicle are listed for these two technologies and
        // no others, which makes 6 x 4 + 2 x 2 = 28 titles. In the fixture the payback is the
        // extra vehicle cost over the yearly saving: 5000 / (0.12 x 12400) = 3.360 years for EL.
        if (c == "EL" || c == "PHEV") {
            t.push_back("Choice - Subsidy per vehicle (2012$) - " + c);
            t.push_back("Choice - Payback v. MG (years) - " + c);
        }
    }
    return t;
}

const Titles ldv_history_titles = {"Historical Vehicle Stocks (million)", "Historical Sales (million)",
                                   "Historical LDV Kilometers per Vehicle (Kilometers per vehicle)"};
// Four rows a year up to 2009. The projection table repeats these titles and adds three more, so a
// record's year tells which of the two it came from.
const Titles macro_history_titles = {"Population (million)", "GDP (billion)", "Disposable income (billion)",
                                     "Disposable income per capita"};
// The blanks after "(million)" of the employment title and the two tabs after the oil price belong
// to the titles. An editor that expands tabs would break the match.
const Titles macro_projection_titles = {"Population (million)",         "GDP (billion)",
                                        "Disposable income (billion)",  "GDP per capita",
                                        "Disposable income per capita", "Employment (million)     ",
                                        "Oil price (Brent)\t\t"};

// The 195 summary titles: 41 named records, 110 of the two consumption grids, 40 for light-duty
// vehicles by technology and 4 for aircraft.
Titles summary_titles() {
    Titles t;
    add(t, {"Passenger Travel LDV (billion miles)", "Passenger Travel 2/3Wh (billion miles)",
            "Passenger Travel Bus (billion miles)", "Passenger Travel Rail (billion pass-mi)",
            "Passenger Travel Air (billion miles)", "Freight Travel Lt Trk", "Freight Travel Md Trk",
            "Freight Travel Hv Trk", "Freight Travel Rail", "Freight Travel Dom.Mar.", "Freight Travel Int.Mar.",
            "Light Duty Vehicle - Standard MPG", "Light Duty Vehicle - New MPG", "Light Duty Vehicle - Stock MPG",
            "Light Truck - Stock MPG [gge]", "Medium Truck - Stock MPG [gge]", "Heavy Truck - Stock MPG [gge]",
            "Truck - Stock MPG [gge]", "Air - Seat miles per gallon", "Rail", "Domestic Marine", "International Marine",
            "Passenger Consumption LDV", "Passenger Consumption 2/3Wh", "Passenger Consumption Bus",
            "Passenger Consumption Rail", "Passenger Consumption Air", "Freight Consumption Lt Truck",
            "Freight Consumption Md Trk", "Freight Consumption Hv Trk", "Freight Consumption Rail",
            "Freight Consumption Dom.Mar.", "Freight Consumption Int.Mar.", "Motor Gasoline Fuel Price",
            "Diesel Fuel Price", "LPG Fuel Price", "Natural Gas Fuel Price", "Electric Fuel Price",
            "Jet Fuel Fuel Price", "Residual Fuel Price", "Coal Fuel Price"});
    // Five passenger modes and six freight modes with ten fuels each: 50 and 60 titles. These
    // numbers match the mode ranges given for shows_mode_consumption().
    add_grid(t, "Passenger Consumption", 5);
    add_grid(t, "Freight Consumption", 6);
    // The short codes of the summary, "LPG" and "Oth", differ from those of the passenger titles.
    // The family is the outer loop, so eight technologies of sales come before the first of stock.
    const auto techs = {"MG", "DS", "NG", "LPG", "Oth", "EL", "HY", "PHEV"};
    for (const char* fam : {"LDV Sales ", "LDV Stock ", "LDV MPG New Sales ", "LDV MPG Stock ", "LDV Miles Travelled "})
        add_codes(t, fam, techs, "");
    add(t, {"Eff New - Narrow body aircraft", "Eff New - Wide body aircraft", "Eff New - Regional Jets",
            "Eff New - Average"});
    return t;
}

// The 59 titles of the truck comparison: 5 of demand, 30 of consumption, 12 of stock MPG and 12 of
// efficiency. The running numbers are part of the titles, so a row added or taken out renumbers
// what follows in its block.
Titles truck_titles() {
    Titles t;
    // Written out because this numbering follows no step: 3 is followed by 3.5 and 4, and the next
    // block starts at 7.
    add(t, {" 1 OLD Implicit Demand - Light Truck (billion Ton-Miles)",
            " 2 OLD Implicit Demand - Medium Truck (billion Ton-Miles)",
            " 3 OLD Implicit Demand - Heavy Truck (billion Ton-Miles)",
            " 3.5 OLD Implicit Demand - Truck (billion Ton-Miles)", " 4 NEW Implicit Demand - Truck (billion Ton-Miles)"});
    // Per size class: the two totals, then OLD and NEW of MG, DS, EL and NG; numbered from 7 in steps of one.
    int n = 7;
    // Returns the current number in two columns and moves on to the next, " 9" and then "10". As
    // it changes n through the reference, it has to be called exactly once per title.
    auto num = [&n] {
        const std::string s = (n < 10 ? " " : "") + std::to_string(n);
        ++n;
        return s;
    };
    // Each class takes ten numbers: light 7 to 16, medium 17 to 26, heavy 27 to 36. Within a class
    // OLD has the odd number and NEW the even one after it, so NG of light trucks is 15 and 16.
    for (const char* size : {"Light", "Medium", "Heavy"}) {
        const std::string s = size;
        t.push_back(num() + " OLD " + s + " Truck Consumption (tbtus)");
        t.push_back(num() + " NEW " + s + " Truck Consumption (tbtus)");
        for (const char* f : {"MG", "DS", "EL", "NG"}) {
            t.push_back(num() + " OLD " + s + " Truck Consumption " + f + " (tbtus)");
            t.push_back(num() + " NEW " + s + " Truck Consumption " + f + " (tbtus)");
        }
    }
    n = 38;  // the fuel economies: even numbers from 38
    // Twelve titles numbered 38, 40 and so on up to 60. For example EL of light trucks is 42 and
    // NG of medium trucks is 52. All have two digits, so the padding of num() is not needed.
    for (const char* size : {"Light", "Medium", "Heavy"})
        for (const char* f : {"MG", "DS", "EL", "NG"}) {
            t.push_back(std::to_string(n) + " NEW " + size + " Truck Stock MPG " + f);
            n += 2;
        }
    // The light and heavy titles end in two blanks and the medium ones in one, which brings all
    // twelve to the same length. Both the numbers and the blanks are compared as they stand.
    add(t, {"137 OLD Light Truck Efficiency (btu/Ton-Mile) MG  ", "139 OLD Light Truck Efficiency (btu/Ton-Mile) DS  ",
            "141 OLD Light Truck Efficiency (btu/Ton-Mile) EL  ", "143 OLD Light Truck Efficiency (btu/Ton-Mile) NG  ",
            "145 OLD Medium Truck Efficiency (btu/Ton-Mile) MG ", "147 OLD Medium Truck Efficiency (btu/Ton-Mile) DS ",
            "149 OLD Medium Truck Efficiency (btu/Ton-Mile) EL ", "149 OLD Medium Truck Efficiency (btu/Ton-Mile) NG ",
            "153 OLD Heavy Truck Efficiency (btu/Ton-Mile) MG  ", "155 OLD Heavy Truck Efficiency (btu/Ton-Mile) DS  ",
            "157 OLD Heavy Truck Efficiency (btu/Ton-Mile) EL  ", "159 OLD Heavy Truck Efficiency (btu/Ton-Mile) NG  "});
    return t;
}

// What expect_sequence() checks of a record: its title, region, region label and year. The value
// is left out, so the same check serves for a run without the fixture.
struct Want {
    std::string title;
    int r;
    std::string label;
    int y;
};

// Every record of the file in order: the six sections, each region outside and its years inside.
std::vector<Want> expected_sequence(int lmyr, bool trucks) {
    // For a run to 2022 with trucks this comes to 130,044 records: 70,796 in the main section, 576
    // utility, 448 choice, 2,016 light-duty history, 3,376 macro and 52,832 summary records.
    std::vector<Want> w;
    // Adds one table for one region and year. Regions count from 1 and region_labels from 0, hence
    // r - 1. Region 17 must not come through here: its rows are pushed by hand with the label
    // "Wor".
    auto pass = [&w](const Titles& t, int r, int y) {
        for (const std::string& s : t) w.push_back({s, r, region_labels[r - 1], y});
    };
    // These lists are the same in every year and region, so they are built once. totals_titles()
    // is missing because its length changes in 2021.
    const Titles passenger = passenger_titles(), freight = freight_titles(), utility = utility_titles(),
                 choice = choice_titles(), summary = summary_titles(), truck = truck_titles();
    // The world's rows follow region 16 inside each year, not once at the end of the section:
    // region 16 in 2010, the world in 2010, region 16 in 2011, and so on.
    for (int r = 1; r <= 16; ++r)
        for (int y = 2010; y <= lmyr; ++y) {
            pass(passenger, r, y);
            pass(freight, r, y);
            pass(totals_titles(y), r, y);
            if (r == 16)
                for (const std::string& s : world_titles) w.push_back({s, 17, "Wor", y});
        }
    // Utility and choice are separate sections, each with its own pass over the regions. Joining
    // the two loops would put a region's choice rows before the next region's utility rows.
    for (int r = 1; r <= 16; ++r)
        for (int y = 2022; y <= lmyr; ++y) pass(utility, r, y);
    for (int r = 1; r <= 16; ++r)
        for (int y = 2022; y <= lmyr; ++y) pass(choice, r, y);
    // The history ends in 2021 whatever the last year of the run is, so this section has 3 x 42 x
    // 16 = 2,016 records in any run.
    for (int r = 1; r <= 16; ++r)
        for (int y = 1980; y <= 2021; ++y) pass(ldv_history_titles, r, y);
    // Both macro tables share one pass over the regions: a region's history from 1980 to 2009 is
    // followed at once by its own projection, and then comes the next region.
    for (int r = 1; r <= 16; ++r) {
        for (int y = 1980; y <= 2009; ++y) pass(macro_history_titles, r, y);
        for (int y = 2010; y <= lmyr; ++y) pass(macro_projection_titles, r, y);
    }
    // The truck rows come after the summary rows of the same region and year and do not form a
    // section of their own. The switch therefore changes the sequence in every year, not just at
    // the end of the file.
    for (int r = 1; r <= 16; ++r)
        for (int y = 2010; y <= lmyr; ++y) {
            pass(summary, r, y);
            if (trucks) pass(truck, r, y);
        }
    return w;
}

void expect_sequence(const std::vector<Rec>& got, const std::vector<Want>& want) {
    // A difference in length does not stop the test, so that the loop below can still find where
    // the two sequences part.
    EXPECT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        const Rec& g = got[i];
        const Want& x = want[i];
        if (g.title != x.title || g.r != x.r || g.label != x.label || g.y != x.y) {
            ADD_FAILURE() << "record " << i << ": \"" << g.title << "\" " << g.r << " " << g.label << " " << g.y
                          << ", expected \"" << x.title << "\" " << x.r << " " << x.label << " " << x.y;
            // One missing or extra record shifts everything behind it, and later differences would
            // merely repeat the first.
            return;
        }
    }
}

// The console lines of the report on the fixture after `change`.
std::vector<std::string> report_console(const std::function<void()>& change) {
    // Starts from a fresh fixture, so that two calls differ by `change` and nothing else. The
    // change goes in after the fixture, which could overwrite it, and before the totals, which
    // have to include it.
    clear_report(Y);
    report_fixture();
    change();
    {
        // This capture has a block of its own and ends before the next begins, so that anything
        // the totals print stays out of the lines returned.
        Console quiet;
        EXPECT_EQ(report_totals(), 0);
    }
    Console con;
    report_records();
    return con.lines();
}

// What the file shows as NaN, Infinity or asterisks is named once per series
// and region, beside what the fixture's own empty regions already give.
TEST_F(ReportSeries, NamesValuesTheFileCannotShowAsNumbers) {
    // The baseline: the lines that the fixture gives unchanged. They are subtracted below, so the
    // expected list holds the effects of the four changes alone.
    const std::vector<std::string> plain = report_console([] {});
    const std::vector<std::string> changed = report_console([] {
        // The standard is shown twice, in the passenger series and in the summary, so one bad
        // value gives two lines. They stand far apart in the list, as the lines come in the order
        // of the sections.
        eff_standard(R, Y) = nan_v;                 // two series of CAN
        // With three decimals, 3e9 needs 14 characters and the field has 12, so it is printed as
        // asterisks.
        sys::hgdp_ppp(Q, 1995) = 3e9f;              // too wide for its field
        // A second bad year of the same series and region, and of another kind. It gets no line of
        // its own: the line for 1995 ends with "and in 1 more year".
        sys::hgdp_ppp(Q, 1996) = inf_v;
        // Fuel 3 is jet fuel, and 7 lies beyond the freight modes 1 to 6 that have rows of their
        // own. The value therefore shows up in sums alone: three totals of JPN and three of the
        // world, six lines in all.
        freightcons(Q, Y, 3, 7) = 2e8f;             // JPN's jet fuel and the world's totals
    });
    std::vector<std::string> added;
    // Keeps the order of the changed run, so the comparison with the list also tests the order of
    // the messages.
    for (const std::string& l : changed)
        if (std::find(plain.begin(), plain.end(), l) == plain.end()) added.push_back(l);
    // JPN's own fuel total is the world's 174167.5 less CAN's 174087.5; the
    // world's sums round to the 16 of single precision near 2e8.
    const std::vector<std::string> want = {
        " Report series \"LDV Fuel Economy Standard (MPG)\" of CAN (region 2) printed NaN in 2022.",
        " Report series \"Total Jet Fuel (JF) (tbtus)\" of JPN (region 5) printed 200000000. as ************ in 2022.",
        " Report series \"Total Fuel Consumption by Fuel (tbtus)\" of JPN (region 5) printed 200000080. as ************ "
        "in 2022.",
        " Report series \"Total Fuel Consumption by Service (tbtus)\" of JPN (region 5) printed 200000080. as "
        "************ in 2022.",
        " Report series \"Jet Fuel (JF) (tbtus)\" of Wor (region 17) printed 200017280. as ************ in 2022.",
        " Report series \"Total Fuel Consumption by Fuel (tbtus)\" of Wor (region 17) printed 200174160. as ************ "
        "in 2022.",
        " Report series \" Total Petroleum (tbtus)\" of Wor (region 17) printed 200086432. as ************ in 2022.",
        " Report series \"GDP (billion)\" of JPN (region 5) printed 3.00000000E+09 as ************ in 1995, and in 1 "
        "more year.",
        " Report series \"Light Duty Vehicle - Standard MPG\" of CAN (region 2) printed NaN in 2022.",
    };
    EXPECT_EQ(added, want);
    // The filter above cannot see a baseline line that has vanished or is printed twice. The count
    // can: it has to grow by exactly the nine new lines.
    EXPECT_EQ(changed.size(), plain.size() + want.size());
}

TEST_F(ReportSeries, SequenceOfTheWholeFile) {
    // The fixture's truck switch is on in one region: every region gets the comparison.
    expect_sequence(fixture_report(Y), expected_sequence(Y, true));
    // A second run, cleared of the fixture and its truck switch, so the comparison must be gone.
    // It also ends later: up to 2022 the utility and choice sections have one year each, and
    // regions and years could be swapped there unnoticed. With 2022 to 2025 the nesting is tested
    // too. This run has 147,040 records.
    clear_report(2025);
    // Holds back what the totals and the report print for a run without data. The text is not
    // checked.
    Console con;
    ASSERT_EQ(report_totals(), 0);
    expect_sequence(report_records(), expected_sequence(2025, false));
}

TEST_F(ReportSeries, RecordCountsOfARunTo2050) {
    // 224,304 regional and 492 world records in the main section, 16,704 and 12,992
    // in the utility and choice sections, 2,016 light-duty history records,
    // 1,920 + 4,592 macro records and 127,920 summary records, with 38,704 truck records.
    for (const auto& [trucks, count] : {std::pair{false, 390940u}, std::pair{true, 429644u}}) {
        // Clearing inside the loop gives each pass the same start, with the switches off. The
        // totals are not run, because the number and titles of the records do not depend on
        // values.
        clear_report(2050);
        // One region's switch turns the comparison on for all 16. The count shows it: 59 titles x
        // 41 years x 16 regions = 38,704 more records, where region 9 by itself would add 2,419.
        if (trucks) switchtr(9) = 1;
        const std::vector<Rec> recs = report_records();
        // The main section shows how the numbers arise: a region has 339 titles in each of the 11
        // years to 2020 and 343 in each of the 30 after, 14,019 in all, and 16 x 14,019 = 224,304.
        EXPECT_EQ(recs.size(), count) << (trucks ? "with" : "without") << " the truck comparison";
        // The first record and the last of region 16 in 2050.
        ASSERT_FALSE(recs.empty());
        // front() and back() need at least one record, which the ASSERT before has made sure of.
        EXPECT_EQ(recs.front().title, "Implicit Demand - LDV PKT (Passenger km)");
        // The truck rows close each year of the summary section, so with the switch on the last
        // record of the file is a truck row and not the aircraft average.
        EXPECT_EQ(recs.back().title, trucks ? "159 OLD Heavy Truck Efficiency (btu/Ton-Mile) NG  " : "Eff New - Average");
        EXPECT_EQ(recs.back().r, 16);
        EXPECT_EQ(recs.back().y, 2050);
    }
}

}  // namespace
}  // namespace quor::trn
