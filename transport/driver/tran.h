// The model run driver: one run of the transport model.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quor::trn {

// The input loading and the models that tran calls; tests pass stand-ins.
struct TranSteps {
    void (*tinput)();
    void (*tranair)(std::string_view tranair_input_file);
    void (*passmdl)();
    void (*freightmdl)();
    void (*newtruckmdl)();
    void (*intlmarinemdl)();
    void (*pass_fr_report)();
};
// The real ones.
const TranSteps& model_steps();

// Prepares GDP per person and fuel prices, loads the input workbook, applies
// the workbook's fuel-price adders, copies the consumption history into the
// forecast block and runs the models once each in their fixed order.
void tran();
void tran(const TranSteps& steps);

// Steps of tran, exposed for tests.
// The restart arrays the models and the report read (prices and adders, the
// deflator, GDP, income, population, employment, the oil price, gross output,
// crude production, coal trade, liquids and the consumption of every sector)
// over the years, regions and sectors read: a value that is not finite, a
// negative price or quantity, or a value that is not positive where the models
// divide by it or take its logarithm (the deflators too), stops the run with an
// input error naming `file`, the array, the region, the year, the sector (or
// other third index) and the value. The arrays whose elements read follow the
// loaded workbook (the gross output of the regions that run the truck stock
// model) are checked after the loading, all others before it.
enum class RestartStage : std::uint8_t { before_loading, after_loading };
void check_restart_inputs(std::string_view file, RestartStage stage);
void price_pass_first();   // GDP per person and the ten prices of the block
void price_pass_second();  // MG, DS, LG, EL and NG again, plus the workbook adders
void history_copy();       // transport consumption history 2005 to lhyr into the forecast block
// The copied years that stay in the block (before 2010, after lmyr): each value
// not a number, infinite or negative is told on the console; returns their count.
std::int32_t check_history_copy();

}  // namespace quor::trn
