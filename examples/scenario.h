// The example scenarios: one deterministic generator writes every input file
// of a scenario into a directory.
#pragma once

#include <string>

namespace quor::examples {

struct Scenario {
    std::string name;          // "base" (the default) or "trucks"
    bool truck_model = false;  // switch the truck stock model on in some regions
};

// Look a scenario up by name; false when there is none of that name.
bool find_scenario(const std::string& name, Scenario& out);

// Writers, each deterministic: the same scenario gives the same bytes.
void write_restart(const std::string& dir, const Scenario& s);   // restart.rlx
void write_workbook(const std::string& dir, const Scenario& s);  // trninput.xml
void write_control(const std::string& dir, const Scenario& s);   // FileCntl.txt
void write_air_workbook(const std::string& dir, const Scenario& s);  // trnair.xml

}  // namespace quor::examples
