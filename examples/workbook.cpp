// The example input workbook: the twelve worksheets in the order the input
// loading reads them.
#include <utility>
#include <vector>

#include "examples/scenario.h"
#include "examples/workbook_data.h"

namespace quor::examples {

// Builds one set of drivers and one fleet from them, then derives the worksheets from that shared
// pair, so the scenario changes the workbook only through the truck model switch.
void write_workbook(const std::string& dir, const Scenario& s) {
    using namespace wb;
    const Drivers d = load_drivers(dir);
    const Fleet f = build_fleet(d);
    std::vector<Sheet> sheets;
    sheets.push_back(sheet_pass_ldv(d, f));
    sheets.push_back(sheet_pass_2wbusrail(d, f));
    sheets.push_back(sheet_fr_trkrlwtr(d));
    sheets.push_back(sheet_fr_marine(d));
    // The push order is the sheet order, so these five names must keep their places too.
    for (const char* name : {"Stock", "Sales", "Mileage", "FuelEconomy", "FuelEconomyNew"})
        sheets.push_back(sheet_vehicles(f, name));
    // The only sheet that depends on the scenario.
    sheets.push_back(sheet_fr_trucknew(f, s.truck_model));
    sheets.push_back(sheet_fr_trucktons(d));
    sheets.push_back(sheet_fr_truckecon(d, f));
    write_spreadsheet(dir + "/trninput.xml", std::move(sheets));
}

}  // namespace quor::examples
