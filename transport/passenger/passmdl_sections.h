// The passenger model's sections that run once per region before the main year
// loop, in the order passmdl calls them.
#pragma once

namespace quor::trn {

// Initial state of a call: the zeroed tables and the survival tables at 1.0.
void pass_initstate();
// Shapes of the eleven private survival curves and of the commercial curve.
void pass_curveshapes();
// Survival rates of region r by year, age and class.
void pass_survival(int r);
// Passenger-km per person, passenger-km and vehicle-km by mode.
void pass_travel(int r);
// LDV ownership and the stock by class.
void pass_ownership(int r);
// Used vehicle imports and their survivors.
void pass_usedimports(int r);
// LDV stock by age and the sales of the projection years.
void pass_stockage(int r);
// Travel per vehicle by class and technology, and the history vehicle-km.
void pass_vktpervehicle(int r);

}  // namespace quor::trn
