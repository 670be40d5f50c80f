// trn_examples DIR [SCENARIO]: writes the example scenario's inputs into DIR.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "examples/scenario.h"
#include "system/errors.h"

namespace quor::examples {

// Matches the name exactly, case included; on false, out keeps whatever it held before.
bool find_scenario(const std::string& name, Scenario& out) {
    if (name == "base") {
        out = Scenario{"base", false};
        return true;
    }
    if (name == "trucks") {
        out = Scenario{"trucks", true};
        return true;
    }
    return false;
}

// The directory must already exist, since opening the stream creates the file but no directories;
// an older control file there is overwritten.
void write_control(const std::string& dir, const Scenario& s) {
    const std::string path = dir + "/FileCntl.txt";
    std::ofstream f(path);
    // The scenario's name also forms ScenName, so "trucks" gives "reftrucks".
    f << "* Control file of the example scenario \"" << s.name << "\"\n"
      << "ScenName = ref" << s.name << "\n"
      << "DateCode = d123126a\n"
      << "TranAbnormDebug = 0   ! 1 writes the diagnostic records\n"
      << "LastMYr = 2050\n"
      << "LastHYr = 2018\n"
      << "RestFile = restart.rlx\n"
      << "TranFile = trninput.xml\n"
      << "TranAir = trnair.xml\n";
    // A failed open leaves the stream failed through all the insertions above, so one test here
    // catches it.
    if (!f) write_error(path);
}

}  // namespace quor::examples

int main(int argc, char** argv) {
    using namespace quor::examples;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: trn_examples DIR [base|trucks]\n");
        return 64;
    }
    Scenario s;
    const std::string name = argc == 3 ? argv[2] : "base";
    // Checked before anything is created, so a misspelt name leaves the disk untouched.
    if (!find_scenario(name, s)) {
        std::fprintf(stderr, "trn_examples: no scenario named '%s' (base, trucks)\n", name.c_str());
        return 64;
    }
    try {
        const std::string dir = argv[1];
        std::filesystem::create_directories(dir);
        write_control(dir, s);
        // Takes no account of the scenario: base and trucks get the same restart data.
        write_restart(dir, s);
        write_workbook(dir, s);
        write_air_workbook(dir, s);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trn_examples: %s\n", e.what());
        // Files written before the failure stay in the directory.
        return 2;
    }
    return 0;
}
