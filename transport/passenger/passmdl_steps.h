// The steps of the passenger model's main year loop, for region r and year y
// (and class vt, technology m2 inside the class and technology loops). passmdl
// calls them in this order:
//
//   pass_salesinit(r)
//   for y = 1980 .. lmyr:
//     pass_salesshares(r, y)
//     for vt = 1, 2:  for m2 = 1 .. 8:
//       pass_vintagestock(r, y, vt, m2)
//       pass_stockeff(r, y, vt, m2)
//       pass_stations(r, y, vt, m2)
//     pass_avgage(r, y)
//     pass_favailcopy(r, y)
//     pass_unmet(r, y)
//     if y >= 2010: pass_fuelcons(r, y)
#pragma once

namespace quor::trn {

// Sales by class and technology of the region emptied for every year, before the year loop.
void pass_salesinit(int r);
// Technology sales shares, sales by technology and new-vehicle fuel economy of the year
// (history tables, or fueleconomy in projection years), then the plug-in hybrid split.
void pass_salesshares(int r, int y);
// Stock by vintage of one class and technology.
void pass_vintagestock(int r, int y, int vt, int m2);
// Vintage fuel economy, stock average fuel economy, stock and stock shares of one class and
// technology, with the fallbacks of the stock fuel economy.
void pass_stockeff(int r, int y, int vt, int m2);
// Purchase subsidy steps, refuelling stations and fuel availability of one class and technology.
void pass_stations(int r, int y, int vt, int m2);
// Average age of the private fleet.
void pass_avgage(int r, int y);
// Class 2 takes the fuel availability of class 1.
void pass_favailcopy(int r, int y);
// Unmet light-duty travel, its shift to bus and rail, and the COVID factors.
void pass_unmet(int r, int y);
// Passenger fuel consumption and miles per vehicle (years from 2010).
void pass_fuelcons(int r, int y);

}  // namespace quor::trn
