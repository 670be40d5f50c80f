// The passenger results block: 32 arrays, zero at program start, written only
// by the transport model. The input loading fills the two/three-wheeler and bus
// efficiencies, the rail efficiencies and the two/three-wheeler travel shares
// before the passenger model runs, and empties passcons at its end.
#pragma once

#include "system/farray.h"

namespace quor::trn {

extern Array<float, 3> vstock_b;          // (16, 1980:2050, 3) LDV stock by class; class 3 = class 1 + class 2
extern Array<float, 4> new_aadtpv;        // (16, 1980:2050, 3, 8) travel per vehicle by class and technology
extern Array<float, 4> xeffavg;           // (16, 1980:2050, 3, 8) stock-average fuel economy by class and technology
extern Array<float, 3> xeffavg23whl;      // (16, 1980:2050, 8) two/three-wheeler stock fuel economy by technology
extern Array<float, 3> xeffavgbus;        // (16, 1980:2050, 8) bus stock fuel economy by technology
extern Array<float, 2> eff_passrailds;    // (16, 1980:2050) passenger rail efficiency, diesel
extern Array<float, 2> eff_passrailel;    // (16, 1980:2050) passenger rail efficiency, electric
extern Array<float, 4> sales_fuelshr;     // (16, 1980:2050, 3, 8) technology shares of new-vehicle sales by class
extern Array<float, 4> stock_fuelshr;     // (16, 1980:2050, 3, 8) technology shares of the stock by class
extern Array<float, 3> vktfuelshr_23whl;  // (16, 1980:2050, 8) two/three-wheeler travel shares by technology
extern Array<float, 3> pkt_byserv;        // (4, 16, 1980:2050) passenger-km by passenger mode 1 to 4
extern Array<float, 4> vkt_ldv;           // (16, 1980:2050, 3, 8) LDV vehicle-km by class and technology
extern Array<float, 3> vkt;               // (4, 16, 1980:2050) vehicle-km by passenger mode 1 to 4
extern Array<float, 3> vsales_b;          // (16, 1980:2050, 3) LDV sales by class
extern Array<float, 3> ldvsales_t;        // (16, 1980:2050, 8) LDV sales by technology
extern Array<float, 3> ldvstock_t;        // (16, 1980:2050, 8) LDV stock by technology
extern Array<float, 3> mpgnew_t;          // (16, 1980:2050, 8) new-LDV fuel economy by technology
extern Array<float, 3> mpgstock_t;        // (16, 1980:2050, 8) stock fuel economy by technology
extern Array<float, 3> unmet;             // (16, 1980:2050, 3) unmet LDV travel by class
extern Array<float, 3> unmetpct;          // (16, 1980:2050, 3) unmet LDV travel as a share
extern Array<float, 4> passcons;          // (16, 1980:2050, 11, 6) fuel use by fuel (11 = total) and passenger mode
extern Array<float, 3> vktfinal;          // (16, 1980:2050, 3) written by nobody; holds 0
extern Array<float, 3> trnqtya;           // (14, 17, 2001:2050) report totals
extern Array<float, 3> ttrnqty;           // (10, 16, 2001:2050) not used; the report sets it to zero
extern Array<float, 4> trnqty;            // (12, 11, 16, 2001:2050) report totals by service and fuel
extern Array<float, 4> mpgfinal;          // (16, 1980:2050, 3, 8) new-vehicle fuel economy by class and technology
extern Array<float, 2> mpgavg;            // (16, 1980:2050) average new-LDV fuel economy
extern Array<float, 3> pkmpercapa;        // (5, 16, 1980:2050) not used
extern Array<float, 3> pkmpercapb;        // (5, 16, 1980:2050) not used
extern Array<float, 3> pkmpercap;         // (5, 16, 1980:2050) passenger-km per person by passenger mode (1 to 4 used)
extern Array<float, 4> sales_bytech;      // (16, 1980:2050, 3, 8) LDV sales by class and technology
extern Array<float, 4> stock_det;         // (16, 1980:2050, 3, 10) LDV stock by class and technology (slots 1 to 8)

}  // namespace quor::trn
