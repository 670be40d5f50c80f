// The input loading: the input workbook's named ranges into the transport
// input blocks and the work tables below, then the derivation sections.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "rangereader/zentwk1.h"
#include "system/farray.h"
#include "system/text.h"
#include "transport/common/index_check.h"
#include "transport/common/runstate.h"
#include "transport/common/value_domain.h"

namespace quor::trn {

// Loads the workbook named by "TranFile", then runs the derivation sections.
void tinput();


// ---------------------------------------------------------------------------
// Work tables of the loading, read by the derivation sections. The tables
// sized by the year settings (lhind_frt, lmyr - 1994) are resized, and every
// table is emptied, when tinput starts; before that they have the sizes of
// the default settings.
// ---------------------------------------------------------------------------
extern Array<float, 2> qvktratio;         // (400, 6) "VKTRatio"
extern Array<float, 2> qeff_standard;     // (16, 11) "Eff_Standard"
extern Array<float, 1> qcdf;              // (56) "CDF", years 1995 to 2050
extern Array<float, 2> ldv_constanttemp;  // (8, 16) "LDV_Constant"
extern Array<float, 2> qshare_rl_p;       // (16, 11) "Share_RL_P"
extern Array<float, 2> qeff_passrailds;   // (16, 11) "eff_passrailDS"
extern Array<float, 2> qeff_passrailel;   // (16, 11) "eff_passrailEL"
extern Array<float, 3> qeff_23whl;        // (16, 1980:2050, 8) "eff_23whl", years 2019 to 2050 loaded
extern Array<float, 3> qeff_bus;          // (16, 1980:2050, 8) "eff_bus", years 2019 to 2050 loaded
extern Array<float, 2> qstock;            // (359, 42) "STOCK"
extern Array<float, 2> qsales;            // (359, 42) "SALES"
extern Array<float, 2> qmileage;          // (359, 42) "MILEAGE"
extern Array<float, 2> qfeff;             // (359, 42) "FUELECON"
extern Array<float, 2> qfeff_new;         // (359, 42) "FUELECON_NEW"
extern Array<std::int16_t, 1> rt;         // (359) "RT": region of each row of the vehicle tables
extern Array<std::int16_t, 1> st;         // (359) "ST": vehicle-table service of each row
extern Array<std::int16_t, 1> lt;         // (359) "LT": vehicle type of each row
extern Array<std::int16_t, 1> tt;         // (359) "TT": light-duty technology of each row
extern Array<float, 3> effstandard_mg;    // (3, 2017:2050, 16) "Eff_Standard_MG"
extern Array<float, 3> effstandard_dl;    // (3, 2017:2050, 16) "Eff_Standard_DL"
// (lhind_frt, 16) each:
extern Array<float, 2> qt_tonmiles;       // "qT_TonMiles"
extern Array<float, 2> qr_tonmiles;       // "qR_TonMiles"
extern Array<float, 2> qdm_tonmiles;      // "qDM_TonMiles"
extern Array<float, 2> qshare_t_h;        // "qShare_T_H"
extern Array<float, 2> qshare_t_m;        // "qShare_T_M"
extern Array<float, 2> qshare_t_l;        // "qShare_T_L"
extern Array<float, 2> qloadfactor_ht;    // "LoadFactor_HT"
extern Array<float, 2> qloadfactor_mt;    // "LoadFactor_MT"
extern Array<float, 2> qloadfactor_lt;    // "LoadFactor_LT"
// (lhind_frt, 48) each:
extern Array<float, 2> qshare_r_f;        // "qShare_R_F"
extern Array<float, 2> qshare_dm_f;       // "qShare_DM_F"
// (lhind_frt, 64) each:
extern Array<float, 2> qshare_th_f;       // "qShare_TH_F"
extern Array<float, 2> qshare_tm_f;       // "qShare_TM_F"
extern Array<float, 2> qshare_tl_f;       // "qShare_TL_F"
// (lmyr - 1994, 16) each, "mpg_h_d" to "mpg_l_cng":
extern Array<float, 2> qmpg_h_d;
extern Array<float, 2> qmpg_h_mg;
extern Array<float, 2> qmpg_h_lpg;
extern Array<float, 2> qmpg_h_cng;
extern Array<float, 2> qmpg_m_d;
extern Array<float, 2> qmpg_m_mg;
extern Array<float, 2> qmpg_m_lpg;
extern Array<float, 2> qmpg_m_cng;
extern Array<float, 2> qmpg_l_d;
extern Array<float, 2> qmpg_l_mg;
extern Array<float, 2> qmpg_l_lpg;
extern Array<float, 2> qmpg_l_cng;

// Size the work tables by the year settings and empty them all.
void size_work_tables(const SysVar& s = sysvar);

// Every loaded element that a run reads, against the domain its range gives it
// in the load table (shares within 0 to 1, stocks and sales not negative, a
// divisor positive, index codes within their tables, every value finite):
// stops the run with an input error naming the workbook, the range, the
// element and the workbook's value. An element nothing reads is not looked at.
void check_loaded_values();

// ---------------------------------------------------------------------------
// The load table: one entry per named range, in loading order, grouped by
// worksheet in the order the worksheets are read.
// ---------------------------------------------------------------------------
enum class LoadKind { real, int16 };

// An extent or a starting index: `offset` alone, or coef * (year setting) + offset.
struct LoadExtent {
    std::int32_t SysVar::*setting = nullptr;
    int coef = 0;
    int offset = 0;
    constexpr LoadExtent() = default;
    constexpr LoadExtent(int v) : offset(v) {}  // NOLINT: a plain number is a fixed extent
    constexpr LoadExtent(std::int32_t SysVar::*s, int c, int o) : setting(s), coef(c), offset(o) {}
    constexpr int value(const SysVar& s) const { return setting ? coef * (s.*setting) + offset : offset; }
};
using LoadShape = std::array<LoadExtent, 3>;
using Extents3 = std::array<int, 3>;

using RealDest = ArrayView<float, 3> (*)(const Extents3& start, const Extents3& ext);
using IntDest = ArrayView<std::int16_t, 3> (*)(const Extents3& start, const Extents3& ext);

struct Load {
    const char* sheet;
    const char* range;
    LoadKind kind;
    LoadShape shape;   // (ix, iy, iz) passed to the getter
    Values values;     // the domain of the loaded values
    const char* dest;  // the destination in words (block member or work table, window)
    RealDest real = nullptr;
    IntDest int16 = nullptr;
    LoadShape start{};     // first index of a window, per dimension of the destination
    void (*before)() = nullptr;  // runs before the copy, and
    void (*keep)() = nullptr;    // after it (ranges whose copy is kept only in part)

    Extents3 extents(const SysVar& s = sysvar) const {
        return {shape[0].value(s), shape[1].value(s), shape[2].value(s)};
    }
    Extents3 first_index(const SysVar& s = sysvar) const {
        return {start[0].value(s), start[1].value(s), start[2].value(s)};
    }
};

std::span<const Load> tinput_loads();
// The worksheets in reading order.
std::span<const char* const> tinput_sheets();

// Step 3 of tinput: every worksheet in order, each followed by its getter calls.
void load_workbook(WorkbookUnit& wb);

}  // namespace quor::trn
