// The derivation sections that tinput runs after loading the workbook, in this order.
#pragma once

namespace quor::trn {

void derive_freight_tonnage();   // freight tonnage history and truck capital recovery
void derive_vehicle_history();   // vehicle history tables
void derive_23whl_bus_ldv();     // two/three-wheeler and bus efficiency, LDV history aggregates
void derive_truck_history();     // truck history (only under the truck-switch condition)
void derive_pass_inputs();       // passenger inputs by year
void derive_freight_history();   // freight history and fuel shares by mode
void derive_ldv_split();         // LDV history split, travel totals, bus fuel-share diffusion

}  // namespace quor::trn
