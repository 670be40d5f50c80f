// The input loading: the frame of tinput and the table of the workbook's
// named ranges.
#include "transport/inputs/tinput.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "system/cntl.h"
#include "system/errors.h"
#include "system/io.h"
#include "transport/inputs/derivations.h"
#include "transport/common/freightvars.h"
#include "transport/common/index_check.h"
#include "transport/common/marinevars.h"
#include "transport/common/truck_switch.h"
#include "transport/common/winputs.h"

namespace quor::trn {


// Work tables, with the sizes of the default year settings until tinput sizes them.
Array<float, 2> qvktratio{static_storage<qvktratio, Dim(400), Dim(6)>};
// One row per region and one column per five-year point, 2000 to 2050. derive_vehicle_history
// converts the positive entries in place from litres per 100 km to miles per gallon, so the unit
// depends on how far the run has come: 5 becomes 47.04. The conversion is its own inverse, so a
// second call without a fresh load would turn 47.04 back into 5.
Array<float, 2> qeff_standard{static_storage<qeff_standard, Dim(16), Dim(11)>};
// Entry 1 is 1995 and entry 56 is 2050. derive_vehicle_history takes entry y - 1994, and entry 1
// for the years 1980 to 1994, so entry 1 has to be filled even when the run asks for no result of
// 1995.
Array<float, 1> qcdf{static_storage<qcdf, Dim(56)>};
// The logit constants of the one year lhyr_pass. derive_vehicle_history copies them to that year
// of ldv_constant and compounds the later years from there, which is why this table has no year
// index.
Array<float, 2> ldv_constanttemp{static_storage<ldv_constanttemp, Dim(8), Dim(16)>};
Array<float, 2> qshare_rl_p{static_storage<qshare_rl_p, Dim(16), Dim(11)>};
Array<float, 2> qeff_passrailds{static_storage<qeff_passrailds, Dim(16), Dim(11)>};
Array<float, 2> qeff_passrailel{static_storage<qeff_passrailel, Dim(16), Dim(11)>};
// The year index runs from 1980, but the workbook fills 2019 to 2050 and the earlier years keep
// their zeros. The projection in derive_23whl_bus_ldv takes rates from lhyr_pass + 1 on, so the
// zeros are not used as long as lhyr_pass is 2018 or later.
Array<float, 3> qeff_23whl{static_storage<qeff_23whl, Dim(16), Dim(1980, 2050), Dim(8)>};
Array<float, 3> qeff_bus{static_storage<qeff_bus, Dim(16), Dim(1980, 2050), Dim(8)>};
// Row i is one vehicle segment, described by rt(i), st(i), lt(i) and tt(i), and column j is the
// year 1979 + j, so 1 is 1980 and 42 is 2021. The tables of sales, distance and fuel use share
// this layout; changing 359 or 42 means changing the code columns, the load table and
// derive_vehicle_history together.
Array<float, 2> qstock{static_storage<qstock, Dim(359), Dim(42)>};
Array<float, 2> qsales{static_storage<qsales, Dim(359), Dim(42)>};
Array<float, 2> qmileage{static_storage<qmileage, Dim(359), Dim(42)>};
// Fuel use in litres per 100 km, where zero stands for no value. derive_vehicle_history converts
// the positive entries as it copies them into hfeff and leaves this table as loaded. An entry of
// zero does not overwrite what an earlier row with the same codes has placed.
Array<float, 2> qfeff{static_storage<qfeff, Dim(359), Dim(42)>};
Array<float, 2> qfeff_new{static_storage<qfeff_new, Dim(359), Dim(42)>};
// Region code of each segment row; st, lt and tt below hold its service, type and technology.
// Since the codes become indexes of the history cubes, a row whose st, lt or tt lies outside its
// range is skipped before its region is looked at.
Array<std::int16_t, 1> rt{static_storage<rt, Dim(359)>};
Array<std::int16_t, 1> st{static_storage<st, Dim(359)>};
Array<std::int16_t, 1> lt{static_storage<lt, Dim(359)>};
Array<std::int16_t, 1> tt{static_storage<tt, Dim(359)>};
// The year index starts at 2017, so the 34 columns of the workbook range reach 2050. The region is
// the last index here, while in most of the other work tables it is the first or second.
Array<float, 3> effstandard_mg{static_storage<effstandard_mg, Dim(3), Dim(2017, 2050), Dim(16)>};
Array<float, 3> effstandard_dl{static_storage<effstandard_dl, Dim(3), Dim(2017, 2050), Dim(16)>};
// Sized at each run by its history and last years (size_work_tables): heap storage.
Array<float, 2> qt_tonmiles({Dim(27), Dim(16)});
// The extents given here are those of the default settings: 27 rows are the years 1995 to 2021,
// and 56 rows further down are 1995 to 2050. size_work_tables replaces them, so a pointer or view
// taken before that call must not be kept.
Array<float, 2> qr_tonmiles({Dim(27), Dim(16)});
Array<float, 2> qdm_tonmiles({Dim(27), Dim(16)});
Array<float, 2> qshare_t_h({Dim(27), Dim(16)});
Array<float, 2> qshare_t_m({Dim(27), Dim(16)});
Array<float, 2> qshare_t_l({Dim(27), Dim(16)});
Array<float, 2> qloadfactor_ht({Dim(27), Dim(16)});
Array<float, 2> qloadfactor_mt({Dim(27), Dim(16)});
Array<float, 2> qloadfactor_lt({Dim(27), Dim(16)});
Array<float, 2> qshare_r_f({Dim(27), Dim(48)});
Array<float, 2> qshare_dm_f({Dim(27), Dim(48)});
Array<float, 2> qshare_th_f({Dim(27), Dim(64)});
Array<float, 2> qshare_tm_f({Dim(27), Dim(64)});
Array<float, 2> qshare_tl_f({Dim(27), Dim(64)});
Array<float, 2> qmpg_h_d({Dim(56), Dim(16)});
Array<float, 2> qmpg_h_mg({Dim(56), Dim(16)});
Array<float, 2> qmpg_h_lpg({Dim(56), Dim(16)});
Array<float, 2> qmpg_h_cng({Dim(56), Dim(16)});
Array<float, 2> qmpg_m_d({Dim(56), Dim(16)});
Array<float, 2> qmpg_m_mg({Dim(56), Dim(16)});
Array<float, 2> qmpg_m_lpg({Dim(56), Dim(16)});
Array<float, 2> qmpg_m_cng({Dim(56), Dim(16)});
Array<float, 2> qmpg_l_d({Dim(56), Dim(16)});
Array<float, 2> qmpg_l_mg({Dim(56), Dim(16)});
Array<float, 2> qmpg_l_lpg({Dim(56), Dim(16)});
Array<float, 2> qmpg_l_cng({Dim(56), Dim(16)});

// Has to run before the workbook is loaded, because whole() measures each range against the
// present size of its destination. The tables of fixed size are cleared here, so that nothing from
// an earlier run is left in cells the new one does not fill. The others take their row counts from
// the year settings.
void size_work_tables(const SysVar& s) {
    // The pointers are to const arrays although the elements are written: zero() changes the
    // storage an Array refers to and not the Array itself. The tables resized further down need
    // pointers to non-const arrays.
    for (const Array<float, 2>* a : {&qvktratio, &qeff_standard, &ldv_constanttemp, &qshare_rl_p, &qeff_passrailds,
                                     &qeff_passrailel, &qstock, &qsales, &qmileage, &qfeff, &qfeff_new})
        a->zero();
    qcdf.zero();
    for (const Array<float, 3>* a : {&qeff_23whl, &qeff_bus, &effstandard_mg, &effstandard_dl}) a->zero();
    // Clearing the codes matters as much as clearing the values: service code 0 is outside 1 to
    // 12, so a row that gets no codes is passed over by both vehicle_row and
    // derive_vehicle_history.
    for (const Array<std::int16_t, 1>* a : {&rt, &st, &lt, &tt}) a->zero();

    // Both counts start at 1995. nf is taken from the settings as it stands, 27 for a history to
    // 2021; nm is derived from the last model year, so 2050 gives 56 rows and 2022 gives 28.
    const int nf = s.lhind_frt, nm = s.lmyr - 1994;
    for (Array<float, 2>* a : {&qt_tonmiles, &qr_tonmiles, &qdm_tonmiles, &qshare_t_h, &qshare_t_m, &qshare_t_l,
                               &qloadfactor_ht, &qloadfactor_mt, &qloadfactor_lt})
        a->resize({Dim(nf), Dim(16)});
    // The row counts here and in the load table come from the same settings, yr::lhind_frt and
    // yr::lmyr - 1994. If one side is changed alone, the range either no longer fits and whole()
    // throws, or it is laid over the columns at the wrong places.
    for (Array<float, 2>* a : {&qshare_r_f, &qshare_dm_f}) a->resize({Dim(nf), Dim(48)});
    for (Array<float, 2>* a : {&qshare_th_f, &qshare_tm_f, &qshare_tl_f}) a->resize({Dim(nf), Dim(64)});
    for (Array<float, 2>* a : {&qmpg_h_d, &qmpg_h_mg, &qmpg_h_lpg, &qmpg_h_cng, &qmpg_m_d, &qmpg_m_mg, &qmpg_m_lpg,
                               &qmpg_m_cng, &qmpg_l_d, &qmpg_l_mg, &qmpg_l_lpg, &qmpg_l_cng})
        a->resize({Dim(nm), Dim(16)});
}

// ---------------------------------------------------------------------------
// The domains of the loaded values: which elements a run reads, and what
// each must be. The results are written and reported from 2010 on, so the
// history tables that feed a year's results only (travel, load factors, fuel
// shares and economies by year) are read from 2010; tables whose early years
// build the stock by vintage are read whole. The rules that depend on other
// ranges (the code columns of the vehicle tables, the truck switches, the
// curve numbers) are asked once everything is loaded.
// ---------------------------------------------------------------------------

namespace {

// Short names for the table rows and rules below. above_minus_one belongs to yearly rates of
// change: derive_23whl_bus_ldv divides by 1 + q, so a rate of exactly -1 would divide by zero and
// a lower one would turn the efficiency negative.
constexpr Domain finite = Domain::finite, not_negative = Domain::not_negative, positive = Domain::positive,
                 fraction = Domain::fraction, above_minus_one = Domain::above_minus_one;
// Concerns the check alone. load_workbook does not look at the rules, so a range marked like this
// must still exist in the workbook and is copied to its destination like the others.
constexpr Rule never = unread;
// Accepts each value a 16-bit integer can hold. It suits code columns such as "ST", where a value
// outside the useful range is not an error but leaves the row out.
constexpr Rule any16 = integer(-32768, 32767);

// The two overloads let a rule function give either a bare domain or a Rule that carries its own
// limits or reason. When the condition is false the value goes unchecked, so the condition must
// cover each element that a later step uses.
Rule when(bool read, Rule r) { return read_if(read, r); }
Rule when(bool read, Domain d) { return read_if(read, Rule{d}); }

// Picks the index of dimension d, counted from 0; any d other than 0 or 1 gives k. The rule
// templates use it so that one rule serves ranges that hold the region or the year in different
// dimensions.
int index_at(int d, int i, int j, int k) { return d == 0 ? i : d == 1 ? j : k; }

// The year of element (i, j, k) along dimension D, whose index 1 is year Y0.
template <int D, int Y0>
int year_of(int i, int j, int k) {
    // The indexes count from 1 within the workbook range, not within the destination. With D = 1
    // and Y0 = 1995, j = 23 is the year 2017, even where the destination's own year index starts
    // elsewhere.
    return Y0 + index_at(D, i, j, k) - 1;
}

// A point of the five-year tables (index j is 1995 + 5j): read from 2010, while
// it bounds a stretch of the years up to the last model year.
template <Domain Dm>
Rule five_year_points(int, int j, int) {
    // Point j = 1 is 2000 and j = 11 is 2050. The point y closes the stretch that begins at y - 5,
    // so it is needed as soon as the run goes past that beginning. With a last model year of 2022,
    // the point 2025 is checked because 2020 < 2022, and 2030 is not because 2025 is already
    // later.
    const int y = 1995 + 5 * j;
    return when(y >= 2010 && y - 5 < sysvar.lmyr, Dm);
}

// The regions that run the truck stock model (dimension D is the region).
template <int D, Domain Dm>
Rule truck_regions(int i, int j, int k) {
    // D has to match the shape in the table row: 2 for shapes such as {15, 22, 16}, 1 for {1, 16,
    // 1} and 0 for {16, 1, 3}. A wrong D still compiles and would take some other index for a
    // region number.
    return when(truck_region(index_at(D, i, j, k)), Dm);
}
// The same, for the years From to the last model year of dimension YD (index 1 is Y0).
template <int RD, int YD, int Y0, int From, Domain Dm>
Rule truck_region_years(int i, int j, int k) {
    // For the range "IC_TR_MG", with Y0 1995 and From 2017, j = 22 is 2016 and goes unchecked,
    // while j = 23 is the first one checked. With a last model year of 2030 the last one is j =
    // 36. For "Eff_Standard_MG" the columns start at 2017, so there j = 1 is already checked.
    const int y = year_of<YD, Y0>(i, j, k);
    return when(truck_region(index_at(RD, i, j, k)) && y >= From && y <= sysvar.lmyr, Dm);
}

// A row of the vehicle tables that the history cubes take: service 1 to 12,
// type 1 to 3 and technology 1 to 8; the other rows are left out.
bool vehicle_row(int i) {
    // These limits must stay the same as those in derive_vehicle_history. If that filter took more
    // rows than this one, their values and region codes would reach the cubes unchecked; if it
    // took fewer, the run could stop over a row it does not use.
    const int k = st(i), v = lt(i), m = tt(i);
    return k >= 1 && k <= 12 && v >= 1 && v <= 3 && m >= 1 && m <= 8;
}
// The vehicle tables' stock, sales, distance and fuel use: never negative.
Rule vehicle_values(int i, int, int) { return when(vehicle_row(i), not_negative); }
// The code columns lie along the second index of their {1, 359, 1} shape, while the value tables
// have the row as first index; hence the different parameter here. A region of 17 is an error on a
// row that is taken and is ignored on a row with service 0.
Rule vehicle_region(int, int i, int) { return when(vehicle_row(i), integer(1, 16)); }

// Curves of the light-duty survival tables that a region names: the scale t
// of its curves "TF" to "TL" and of "BF" (which sets both parameters to 2010),
// the shape b of its curves "BF" to "BL".
template <bool Scale>
Rule ldv_curve(int k, int, int) {
    // k is the number of a curve, 1 to 11, and the loop looks for a region that names it. One is
    // enough, since the rule is the same for each region. A curve that no region names may hold
    // anything, zero included, without stopping the run.
    for (int r = 1; r <= 16; ++r) {
        // bf is looked up for both parameters because the curve it names supplies the scale as
        // well as the shape. The scale has one name more than the shape, so tl is tested apart
        // from the three held here.
        const int named[3] = {bf(r), Scale ? tf(r) : bm(r), Scale ? tm(r) : bl(r)};
        if (named[0] == k || named[1] == k || named[2] == k || (Scale && tl(r) == k))
            return Rule{positive, Scale ? "the survival curve divides the age by its scale"
                                        : "the survival curve falls with age only for a positive shape"};
    }
    return never;
}

// Parameter sets of the truck survival curves that a truck region names:
// scale t of "BFTR" and "TFTR" to "TLTR", shape b of "BFTR" to "BLTR",
// location g of "BFTR" and "GFTR" to "GLTR".
template <char P>
Rule truck_curve(int p, int, int) {
    // p is the first index of the parameter table, the number of the set. The second index, 1 to
    // 3, is left aside, so a set that a region names is checked in all three of its columns.
    for (int r = 1; r <= 16; ++r) {
        // The curve numbers of the other regions are not checked by truck_index either. Leaving
        // them out here keeps a stray number in such a region from putting a rule on a set that
        // the truck stock model does not use.
        if (!truck_region(r)) continue;
        // The set named by "BFTR" gives all three parameters, so it counts for P equal to 't', 'b'
        // and 'g' alike. The other names depend on the parameter.
        const int s0 = bftr(r);
        const int s1 = P == 't' ? tftr(r) : P == 'b' ? bmtr(r) : gftr(r);
        const int s2 = P == 't' ? tmtr(r) : P == 'b' ? bltr(r) : gmtr(r);
        // The shape has three names and the others have four. Repeating s0 fills the fourth place
        // without adding a match, so the comparison below can stay the same for each parameter.
        const int s3 = P == 't' ? tltr(r) : P == 'b' ? s0 : gltr(r);
        if (p == s0 || p == s1 || p == s2 || p == s3) {
            if (P == 't') return Rule{positive, "the survival curve divides the age by its scale"};
            if (P == 'b') return Rule{positive, "the survival curve falls with age only for a positive shape"};
            // The location shifts the curve along the age and is not divided by, so zero and
            // negative values are accepted.
            return Rule{finite};
        }
    }
    return never;
}

// Rows (first index) of the bus fuel-share diffusion: 2 electric, 3 natural gas.
template <Domain Dm>
Rule bus_rows(int i, int, int) {
    // The range has a row for each i up to 4; rows 1 and 4 go unchecked. bus_policy_level makes
    // the same choice of rows, and the two should change together.
    return when(i == 2 || i == 3, Dm);
}
// The bus policy level is an index of "InitMaxP" in the years before the policy year.
Rule bus_policy_level(int i, int j, int) {
    if (i != 2 && i != 3) return never;
    // The first projected year is the one after the bus history, 2022 for a history to 2021. A
    // policy year of 2030 leaves years before it, so the level must be 1 to 3, the third extent of
    // "InitMaxP". A policy year of 2022 leaves none, and then any level passes. The same holds
    // when the run ends with the history.
    const int first = sysvar.lhyr_bus + 1;
    return first <= sysvar.lmyr && first < pyearp(i, j) ? integer(1, 3) : any16;
}

// The station curve parameters of the switch value they belong to.
template <int Switch, Domain Dm>
Rule station_curve(int t, int r, int) {
    // The switch is stored as a real, and comparing for equality is exact because the small whole
    // numbers 1, 2 and 3 have exact float values. 1 selects the ranges ending in _L, 2 those in _M
    // and 3 those in _H; with another value, such as 0 or 1.5, none of the three sets is checked
    // for that cell.
    return when(switch_rat(t, r) == static_cast<float>(Switch), Dm);
}

Rule fuel_price_adder(int t, int, int) { return when(t == 1 || t == 2 || t == 3 || t == 4 || t == 6, finite); }
// Row 6 is left out because derive_vehicle_history multiplies technology 6 by the yearly
// atv_coef_bev instead. Its cell in "ATV_COEF" has no influence on ldv_constant.
Rule constant_multiplier(int t, int, int) { return when(t != 6, finite); }
Rule ldv_vehicle_classes(int, int k, int) { return when(k <= 2, not_negative); }
// Column j is the year 1994 + j, so a run to 2022 checks the first 28 of the 56 columns. The
// values scale the plug-in hybrid fuel economy, and a zero there would wipe out the new-vehicle
// figure of its year.
Rule cdf_years(int, int j, int) { return when(1994 + j <= sysvar.lmyr, positive); }
// A share is of use only where its flag in "Exporters" is 1. That range stands next to this one in
// the table, but the order does not matter, as the rules are asked after the whole workbook is
// loaded.
Rule exporter_share(int c, int r, int) { return when(exporters(c, r) == 1, fraction); }
// The last model year is a limit here for a second reason: the rows after it are put back by
// keep_share_b_rows and do not hold workbook values when the check runs. Region 1 is left out.
Rule bunkering_share(int i, int r, int) {
    const int y = 1994 + i;
    return when(r >= 2 && y >= 2010 && y <= sysvar.lmyr, fraction);
}
Rule marine_projection(int k, int, int) {
    // Row k is the kth year after the marine history. With a history to 2021 and a last model year
    // of 2050, the rows 1 to 29 of the 37 are checked; with a last model year of 2021 none is.
    return when(k <= sysvar.lmyr - sysvar.lhyr_intlmarine, Rule{positive, "the marine fuel use is its ton-miles times it"});
}
Rule fa_rows(int i, int, int) { return when(i <= 2, finite); }
// The numbers index the 8 parameter sets of "TCoefTR", "BCoefTR" and "GCoefTR", so the limit must
// follow the first extent of those ranges. The region is the second index of the {1, 16, 1} shape.
Rule truck_index(int, int r, int) { return when(truck_region(r), integer(1, 8)); }

}  // namespace

// Goes through the destinations after loading, with the same views the loader wrote through, and
// not through the workbook. It therefore needs the year settings and table sizes unchanged since
// the load, and has to run before a derivation rewrites a loaded table.
void check_loaded_values() {
    const std::string_view file = inname.trimmed();
    for (const Load& l : tinput_loads()) {
        const Extents3 ext = l.extents(sysvar), start = l.first_index(sysvar);
        // The rule gets indexes that count from 1 along the shape of the range, which is what
        // year_of and the region rules expect. The reference to l is enough, because the lambda is
        // used within this turn of the loop.
        auto rule = [&l](int i, int j, int k) { return l.values.of(i, j, k); };
        // Gives the text by which an error names a value: the range, followed by the element's
        // indexes where element_indexes supplies them. Otherwise the range name stands alone.
        auto where = [&l, &ext](int i, int j, int k) {
            const std::string at = element_indexes(ext, i, j, k);
            return std::string(l.range) + (at.empty() ? "" : " element" + at);
        };
        // A Load has a destination function for one of the two kinds and a null pointer for the
        // other, so the kind must be tested before the call. The same test stands in
        // load_workbook.
        if (l.kind == LoadKind::real)
            check_domains(file, l.real(start, ext), rule, where);
        else
            check_domains(file, l.int16(start, ext), rule, where);
    }
}

// ---------------------------------------------------------------------------
// The load table
// ---------------------------------------------------------------------------

namespace {

// A logic_error and not an input error: what it reports is a mistake in a row of load_table or in
// a table size, which no change to the values in the workbook would cure.
[[noreturn]] void table_fault(const char* what) { throw std::logic_error(std::string("load table: ") + what); }

// Contiguous storage from p seen with the extents of a shape.
template <class T>
ArrayView<T, 3> as_shape(T* p, const Extents3& ext) {
    // Each extent becomes a dimension that counts from 1. The shape is laid over the storage
    // without gaps, so with more than one column its first extent has to equal the destination's;
    // where it does not, as with 6 of the 7 entries of eff_m, the row needs a window.
    return ArrayView<T, 3>(p, std::array<Dim, 3>{Dim(ext[0]), Dim(ext[1]), Dim(ext[2])});
}

// Finds the element type from the pointer that data() gives, so one pair of functions serves real
// and 16-bit arrays. The form below covers plain numbers such as theta_1, which have no data().
template <class M>
struct elem_of {
    using type = std::remove_pointer_t<decltype(std::declval<const M&>().data())>;
};
template <class M>
    requires std::is_arithmetic_v<M>
struct elem_of<M> {
    using type = M;
};

// The destination filled whole from its first element, seen with the shape's extents.
template <auto& A>
ArrayView<typename elem_of<std::remove_cvref_t<decltype(A)>>::type, 3> whole(const Extents3&, const Extents3& ext) {
    using M = std::remove_cvref_t<decltype(A)>;
    using T = typename elem_of<M>::type;
    T* p;
    std::ptrdiff_t n;
    // A single number is treated as an array of one element, which lets ranges of shape {1, 1, 1}
    // go through the same path as the tables.
    if constexpr (std::is_arithmetic_v<M>) {
        p = &A;
        n = 1;
    } else {
        p = A.data();
        n = A.size();
    }
    // The first factor is widened so that the product is formed in the larger type. A shape
    // smaller than the destination is allowed: the truck elasticities fill 1 of 16 elements. A
    // larger one would write past the end, so it is refused before a view exists.
    if (static_cast<std::ptrdiff_t>(ext[0]) * ext[1] * ext[2] > n) table_fault("shape larger than its destination");
    return as_shape(p, ext);
}

// A window of the destination from `start`, with the shape's extents.
template <auto& A>
ArrayView<typename elem_of<std::remove_cvref_t<decltype(A)>>::type, 3> window(const Extents3& start,
                                                                              const Extents3& ext) {
    const auto& v = A.view();
    constexpr int R = std::remove_cvref_t<decltype(v)>::rank;
    static_assert(R <= 3);
    std::array<Dim, R> sub{};
    for (int k = 0; k < 3; ++k) {
        // The shape has three extents whatever the rank of the destination. For a destination of
        // rank 2 the third must be 1, as in {16, 42, 1}; anything larger would have no dimension
        // to go to.
        if (k >= R) {
            if (ext[k] != 1) table_fault("window shape of higher rank than its destination");
            continue;
        }
        // The start is an index of the destination, so a year can be given as it is: start 1980
        // with 42 columns covers 1980 to 2021. An extent of 0 gives an upper bound one below the
        // lower and skips the bounds test, which happens for "ATV_COEF_BEV" if lhyr_pass is 2050
        // and nothing is left to fill.
        sub[k] = Dim(start[k], start[k] + ext[k] - 1);
        if (ext[k] > 0 && (sub[k].lo < v.lo(k) || sub[k].hi > v.hi(k))) table_fault("window outside its destination");
    }
    // Both branches must give a view of rank 3, since the destination functions in the table share
    // one type. if constexpr is needed because only one of the two returns fits the rank at hand.
    if constexpr (R == 3)
        return v.window(sub);
    else
        return as3(v.window(sub));
}

// "Share_bunkering": the copy is made as for 56 years, 1995 to 2050, and only
// the years 1995 to lmyr of share_b keep it: the later years are kept aside
// before the copy and put back after it.
Array<float, 2> share_b_image{static_storage<share_b_image, Dim(1995, 2050), Dim(16)>};

// Copies in storage order, so share_b_image must have the same extents as share_b; otherwise
// keep_share_b_rows would put back values of other years or regions.
void keep_share_b_aside() { std::copy(share_b.data(), share_b.data() + share_b.size(), share_b_image.data()); }

// Runs after the copy of the range. With a last model year of 2040 it puts back 2041 to 2050, and
// with 2050 the inner loop is empty and the copy stays whole.
void keep_share_b_rows() {
    for (int r = 1; r <= 16; ++r)
        for (int y = sysvar.lmyr + 1; y <= 2050; ++y) share_b(y, r) = share_b_image(y, r);
}

// Year settings in shapes and starting indexes.
namespace yr {
// An extent is held as a setting, a coefficient and an offset, and is worked out when extents() or
// first_index() is given the run's settings. That lets the table be a constant although the years
// are known only at run time: yr::lhyr_pass - 1979 is 1 * 2021 - 1979 = 42.
constexpr LoadExtent lhyr_pass{&SysVar::lhyr_pass, 1, 0};
constexpr LoadExtent lhyr_passrl{&SysVar::lhyr_passrl, 1, 0};
constexpr LoadExtent lhyr_intlmarine{&SysVar::lhyr_intlmarine, 1, 0};
constexpr LoadExtent lhind_frt{&SysVar::lhind_frt, 1, 0};
constexpr LoadExtent lhind_intlmarine{&SysVar::lhind_intlmarine, 1, 0};
constexpr LoadExtent lmyr{&SysVar::lmyr, 1, 0};
}  // namespace yr
constexpr LoadExtent operator+(LoadExtent e, int v) { return {e.setting, e.coef, e.offset + v}; }
constexpr LoadExtent operator-(LoadExtent e, int v) { return {e.setting, e.coef, e.offset - v}; }
// Subtracting a setting from a number turns the sign of the coefficient and of the offset already
// gathered. 2050 - yr::lhyr_pass becomes coefficient -1 and offset 2050, which is 29 columns for a
// history to 2021.
constexpr LoadExtent operator-(int v, LoadExtent e) { return {e.setting, -e.coef, v - e.offset}; }

constexpr LoadKind real = LoadKind::real;
constexpr LoadKind int16 = LoadKind::int16;

// One row of the table; the destination's element type must be the kind's.
constexpr Load ld(const char* sheet, const char* range, LoadKind kind, LoadShape shape, Values values, const char* dest,
                  RealDest f, LoadShape start = {1, 1, 1}, void (*before)() = nullptr, void (*keep)() = nullptr) {
    // load_table is constexpr, so reaching this throw stops the compilation. A row that pairs
    // int16 with a real member is thus found when building and not when loading.
    if (kind != LoadKind::real) throw std::logic_error("a range of kind int16 into a real destination");
    return Load{sheet, range, kind, shape, values, dest, f, nullptr, start, before, keep};
}
constexpr Load ld(const char* sheet, const char* range, LoadKind kind, LoadShape shape, Values values, const char* dest,
                  IntDest f, LoadShape start = {1, 1, 1}) {
    // The counterpart for 16-bit destinations. It takes no before and keep functions, so a range
    // that needs its destination saved around the copy has to be real, or this overload has to be
    // extended.
    if (kind != LoadKind::int16) throw std::logic_error("a range of kind real into an int16 destination");
    return Load{sheet, range, kind, shape, values, dest, nullptr, f, start};
}

// Destination: the block member (or work table) named, filled whole from its
// first element, or a window of it whose first element is the row's start.
#define WHOLE(block, m) #block " " #m, &whole<m>
// Expands to two arguments of ld, the description and the destination function. The block name
// goes into the text alone; the member is found by its own name, so the compiler does not notice a
// wrong block.
#define WINDOW(block, m, what) #block " " #m ", " what, &window<m>

// sheet, range, kind, shape (ix, iy, iz), domain of the values, destination [, window start]
constexpr Load load_table[] = {
    // Sheet "Pass_LDV".
    ld("Pass_LDV", "Darg_1", real, {1, 16, 1}, never, WHOLE(winputs, st_dmd_1)),
    ld("Pass_LDV", "Darg_2", real, {1, 16, 1}, not_negative, WHOLE(winputs, st_dmd_2)),
    ld("Pass_LDV", "Darg_3", real, {1, 16, 1}, finite, WHOLE(winputs, st_dmd_3)),
    ld("Pass_LDV", "Darg_4", real, {1, 16, 1}, finite, WHOLE(winputs, st_dmd_4)),
    ld("Pass_LDV", "Theta_1", real, {1, 1, 1}, fraction, WHOLE(winputs, theta_1)),
    ld("Pass_LDV", "Theta_2", real, {1, 1, 1}, fraction, WHOLE(winputs, theta_2)),
    ld("Pass_LDV", "pkt_coefs", real, {4, 6, 16}, finite, WHOLE(winputs, pkt_coefs)),
    ld("Pass_LDV", "TCoef", real, {11, 1, 1}, &ldv_curve<true>, WHOLE(winputs, tcoef)),
    ld("Pass_LDV", "BCoef", real, {11, 1, 1}, &ldv_curve<false>, WHOLE(winputs, bcoef)),
    ld("Pass_LDV", "BF", int16, {1, 16, 1}, integer(1, 11), WHOLE(winputs, bf)),
    ld("Pass_LDV", "BM", int16, {1, 16, 1}, integer(1, 11), WHOLE(winputs, bm)),
    ld("Pass_LDV", "BL", int16, {1, 16, 1}, integer(1, 11), WHOLE(winputs, bl)),
    ld("Pass_LDV", "TF", int16, {1, 16, 1}, integer(1, 11), WHOLE(winputs, tf)),
    ld("Pass_LDV", "TM", int16, {1, 16, 1}, integer(1, 11), WHOLE(winputs, tm)),
    ld("Pass_LDV", "TL", int16, {1, 16, 1}, integer(1, 11), WHOLE(winputs, tl)),
    ld("Pass_LDV", "Coef_ComB", real, {1, 1, 1}, Rule{positive, "the survival curve falls with age only for a positive shape"}, WHOLE(winputs, bcoef_com)),
    ld("Pass_LDV", "Coef_ComT", real, {1, 1, 1}, Rule{positive, "the survival curve divides the age by its scale"}, WHOLE(winputs, tcoef_com)),
    ld("Pass_LDV", "surv_ann25", real, {1, 16, 1}, fraction, WHOLE(winputs, surv_ann25)),
    ld("Pass_LDV", "intercept_imp", real, {1, 16, 1}, finite, WHOLE(winputs, intercept_imp)),
    ld("Pass_LDV", "beta_imp", real, {1, 16, 1}, finite, WHOLE(winputs, beta_imp)),
    ld("Pass_LDV", "qUsedImports", real, {16, 25, 1}, fraction, WHOLE(winputs, usedimports_agedist)),
    ld("Pass_LDV", "USED_IMPORTS", real, {16, yr::lhyr_pass - 1979, 1}, not_negative, WINDOW(winputs, husedimports, "years 1980 to lhyr_pass"), {1, 1980, 1}),
    ld("Pass_LDV", "VKTRatio", real, {400, 6, 1}, &ldv_vehicle_classes, WHOLE(work, qvktratio)),
    ld("Pass_LDV", "Eff_Standard", real, {16, 11, 1}, &five_year_points<not_negative>, WHOLE(work, qeff_standard)),
    ld("Pass_LDV", "PHEVsplit", real, {16, 1, 1}, fraction, WHOLE(winputs, splitf)),
    ld("Pass_LDV", "CDF", real, {1, 56, 1}, &cdf_years, WHOLE(work, qcdf)),
    ld("Pass_LDV", "VKTCon", real, {16, 1, 1}, finite, WHOLE(winputs, vktcon)),
    ld("Pass_LDV", "VKTExp", real, {16, 1, 1}, finite, WHOLE(winputs, vktexp)),
    ld("Pass_LDV", "Com_Shr", real, {16, 1, 1}, never, WHOLE(winputs, com_shr)),
    ld("Pass_LDV", "Ccoef", real, {8, 16, 1}, positive, WHOLE(winputs, ccoef_1)),
    ld("Pass_LDV", "Ccoef_2", real, {8, 16, 1}, positive, WHOLE(winputs, ccoef_2)),
    ld("Pass_LDV", "Pbackyrs", int16, {1, 16, 1}, integer(1, 32767, "the capital recovery divides by 1 less the discount over the years"), WHOLE(winputs, pbackyrs)),
    ld("Pass_LDV", "Discrte", real, {1, 16, 1}, Rule{positive, "the capital recovery divides by 1 less the discount over the years"}, WHOLE(winputs, discrte)),
    ld("Pass_LDV", "Vehcost", real, {8, 16, 1}, not_negative, WHOLE(winputs, vehcost)),
    ld("Pass_LDV", "Adder_EV", real, {1, 56, 1}, &years<1, 1995, 2022, finite>, WHOLE(winputs, qadder_ev)),
    ld("Pass_LDV", "Adder_PHEV", real, {1, 56, 1}, &years<1, 1995, 2022, finite>, WHOLE(winputs, qadder_phev)),
    ld("Pass_LDV", "Coef_veh", real, {1, 16, 1}, finite, WHOLE(winputs, coef_veh)),
    ld("Pass_LDV", "Coef_ful", real, {1, 16, 1}, finite, WHOLE(winputs, coef_ful)),
    ld("Pass_LDV", "Coef_mma", real, {1, 1, 1}, finite, WHOLE(winputs, coef_mma)),
    ld("Pass_LDV", "Coef_FA1", real, {1, 1, 1}, finite, WHOLE(winputs, coef_fa1)),
    ld("Pass_LDV", "Coef_FA2", real, {1, 1, 1}, finite, WHOLE(winputs, coef_fa2)),
    ld("Pass_LDV", "MMA_at", real, {8, 16, 1}, never, WHOLE(winputs, mma_at)),
    ld("Pass_LDV", "mpgbase", real, {8, 16, 1}, positive, WHOLE(winputs, mpgbase_1)),
    ld("Pass_LDV", "mpgbase_2", real, {8, 16, 1}, positive, WHOLE(winputs, mpgbase_2)),
    ld("Pass_LDV", "Tol", real, {1, 1, 1}, not_negative, WHOLE(winputs, tol)),
    ld("Pass_LDV", "Limit", int16, {1, 1, 1}, integer(0, 32767), WHOLE(winputs, limit)),
    ld("Pass_LDV", "PctChg", real, {1, 1, 1}, fraction, WHOLE(winputs, pctchg)),
    ld("Pass_LDV", "Limit2", int16, {1, 1, 1}, integer(0, 32767), WHOLE(winputs, limit2)),
    ld("Pass_LDV", "Tol_2", real, {1, 1, 1}, never, WHOLE(winputs, tol_2)),
    ld("Pass_LDV", "VehAdj", real, {1, 16, 1}, finite, WHOLE(winputs, vehadj)),
    ld("Pass_LDV", "Mpgmax", real, {8, 16, 1}, positive, WHOLE(winputs, mpgmax)),
    ld("Pass_LDV", "STA_RAT", real, {8, 16, 1}, not_negative, WHOLE(winputs, sta_rat)),
    ld("Pass_LDV", "FP_Adder", real, {8, 16, 1}, &fuel_price_adder, WHOLE(winputs, fp_adder)),
    ld("Pass_LDV", "Numstats", real, {8, 16, 1}, not_negative, WHOLE(winputs, numstats)),
    ld("Pass_LDV", "Trig1", real, {8, 16, 1}, fraction, WHOLE(winputs, trig1)),
    ld("Pass_LDV", "Trig2", real, {8, 16, 1}, fraction, WHOLE(winputs, trig2)),
    ld("Pass_LDV", "Stepamt", real, {8, 16, 1}, never, WHOLE(winputs, stepamt)),
    ld("Pass_LDV", "PriSub6", real, {8, 16, 1}, finite, WHOLE(winputs, prisub6)),
    ld("Pass_LDV", "ComSub6", real, {8, 16, 1}, finite, WHOLE(winputs, comsub6)),
    ld("Pass_LDV", "Switch_Rat", real, {8, 16, 1}, finite, WHOLE(winputs, switch_rat)),
    ld("Pass_LDV", "Max_Rat_L", real, {8, 16, 1}, &station_curve<1, not_negative>, WHOLE(winputs, max_rat_l)),
    ld("Pass_LDV", "Max_Rat_M", real, {8, 16, 1}, &station_curve<2, not_negative>, WHOLE(winputs, max_rat_m)),
    ld("Pass_LDV", "Max_Rat_H", real, {8, 16, 1}, &station_curve<3, not_negative>, WHOLE(winputs, max_rat_h)),
    ld("Pass_LDV", "SLP_Rat_L", real, {8, 16, 1}, &station_curve<1, finite>, WHOLE(winputs, slp_rat_l)),
    ld("Pass_LDV", "SLP_Rat_M", real, {8, 16, 1}, &station_curve<2, finite>, WHOLE(winputs, slp_rat_m)),
    ld("Pass_LDV", "SLP_Rat_H", real, {8, 16, 1}, &station_curve<3, finite>, WHOLE(winputs, slp_rat_h)),
    ld("Pass_LDV", "LVL_Rat_L", real, {8, 16, 1}, &station_curve<1, finite>, WHOLE(winputs, lvl_rat_l)),
    ld("Pass_LDV", "LVL_Rat_M", real, {8, 16, 1}, &station_curve<2, finite>, WHOLE(winputs, lvl_rat_m)),
    ld("Pass_LDV", "LVL_Rat_H", real, {8, 16, 1}, &station_curve<3, finite>, WHOLE(winputs, lvl_rat_h)),
    ld("Pass_LDV", "LDV_Date", int16, {8, 16, 1}, any16, WHOLE(winputs, ldv_date)),
    ld("Pass_LDV", "LDV_Constant", real, {8, 16, 1}, finite, WHOLE(work, ldv_constanttemp)),
    ld("Pass_LDV", "ATV_COEF", real, {8, 16, 1}, &constant_multiplier, WHOLE(winputs, atv_coef)),
    // 2050 - lhyr_pass columns whatever lmyr is: the window always runs to 2050.
    ld("Pass_LDV", "ATV_COEF_BEV", real, {16, 2050 - yr::lhyr_pass, 1}, &years<1, 2022, 2022, finite>, WINDOW(winputs, atv_coef_bev, "years lhyr_pass + 1 to 2050"), {1, yr::lhyr_pass + 1, 1}),
    ld("Pass_LDV", "Limit3", real, {8, 1, 1}, fraction, WHOLE(winputs, limit3)),
    ld("Pass_LDV", "covid_ldv", real, {16, 31, 1}, &years<1, 2020, 2020, not_negative>, WHOLE(winputs, covid_ldv)),
    ld("Pass_LDV", "covid_transit", real, {16, 31, 1}, &years<1, 2020, 2020, positive>, WHOLE(winputs, covid_transit)),

    // Sheet "Pass_2WBusRail".
    ld("Pass_2WBusRail", "LF_PASS", real, {16, yr::lhyr_pass - 1999, 4}, &years<1, 2000, 2010, positive>, WINDOW(winputs, lf_pass, "years 2000 to lhyr_pass"), {1, 2000, 1}),
    ld("Pass_2WBusRail", "qallocate", real, {16, 11, 1}, &five_year_points<fraction>, WHOLE(winputs, qallocate)),
    ld("Pass_2WBusRail", "pkt_hist_rail", real, {16, yr::lhyr_passrl - 2004, 1}, &years<1, 2005, 2010, positive>, WINDOW(winputs, pkt_hist_rail, "years 2005 to lhyr_passrl"), {1, 2005, 1}),
    ld("Pass_2WBusRail", "Switch", real, {16, 37, 1}, never, WHOLE(winputs, qswitch)),
    ld("Pass_2WBusRail", "Share_RL_P", real, {16, 11, 1}, &five_year_points<fraction>, WHOLE(work, qshare_rl_p)),
    ld("Pass_2WBusRail", "eff_23whl", real, {16, 32, 8}, &years<1, 2019, 2022, above_minus_one>, WINDOW(work, qeff_23whl, "years 2019 to 2050"), {1, 2019, 1}),
    ld("Pass_2WBusRail", "eff_bus", real, {16, 32, 8}, &years<1, 2019, 2022, above_minus_one>, WINDOW(work, qeff_bus, "years 2019 to 2050"), {1, 2019, 1}),
    ld("Pass_2WBusRail", "eff_passrailDS", real, {16, 11, 1}, &five_year_points<not_negative>, WHOLE(work, qeff_passrailds)),
    ld("Pass_2WBusRail", "eff_passrailEL", real, {16, 11, 1}, &five_year_points<not_negative>, WHOLE(work, qeff_passrailel)),
    ld("Pass_2WBusRail", "InitMaxP", real, {4, 16, 3}, &bus_rows<fraction>, WHOLE(winputs, initmaxp)),
    ld("Pass_2WBusRail", "InitMaxF", real, {5, 16, 3}, fraction, WHOLE(winputs, initmaxf)),
    ld("Pass_2WBusRail", "PolP", int16, {4, 16, 1}, &bus_policy_level, WHOLE(winputs, polp)),
    ld("Pass_2WBusRail", "PYearP", int16, {4, 16, 1}, any16, WHOLE(winputs, pyearp)),
    ld("Pass_2WBusRail", "fiftyptP", real, {4, 16, 1}, &bus_rows<positive>, WHOLE(winputs, fiftyptp)),
    ld("Pass_2WBusRail", "lamdaP", real, {4, 16, 1}, &bus_rows<finite>, WHOLE(winputs, lamdap)),
    ld("Pass_2WBusRail", "MinpP", real, {4, 16, 1}, &bus_rows<fraction>, WHOLE(winputs, minpp)),
    ld("Pass_2WBusRail", "PmultP", real, {4, 16, 1}, &bus_rows<finite>, WHOLE(winputs, pmultp)),
    ld("Pass_2WBusRail", "PolF", int16, {5, 16, 1}, any16, WHOLE(winputs, polf)),
    ld("Pass_2WBusRail", "PYearF", int16, {5, 16, 1}, any16, WHOLE(winputs, pyearf)),
    ld("Pass_2WBusRail", "fiftyptF", real, {5, 16, 1}, positive, WHOLE(winputs, fiftyptf)),
    ld("Pass_2WBusRail", "lamdaF", real, {5, 16, 1}, finite, WHOLE(winputs, lamdaf)),
    ld("Pass_2WBusRail", "MinpF", real, {5, 16, 1}, fraction, WHOLE(winputs, minpf)),
    ld("Pass_2WBusRail", "PmultF", real, {5, 16, 1}, finite, WHOLE(winputs, pmultf)),
    ld("Pass_2WBusRail", "Fa_coef", real, {5, 16, 1}, &fa_rows, WHOLE(winputs, fa_coef)),

    // Sheet "FR_TrkRlWtr".
    ld("FR_TrkRlWtr", "qT_TonMiles", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, not_negative>, WHOLE(work, qt_tonmiles)),
    ld("FR_TrkRlWtr", "qR_TonMiles", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, not_negative>, WHOLE(work, qr_tonmiles)),
    ld("FR_TrkRlWtr", "qDM_TonMiles", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, not_negative>, WHOLE(work, qdm_tonmiles)),
    ld("FR_TrkRlWtr", "MShare_T", real, {9, 16, 1}, fraction, WHOLE(winputs, mshare_t)),
    ld("FR_TrkRlWtr", "MShare_R", real, {9, 16, 1}, fraction, WHOLE(winputs, mshare_r)),
    ld("FR_TrkRlWtr", "MShare_DM", real, {9, 16, 1}, fraction, WHOLE(winputs, mshare_dm)),
    ld("FR_TrkRlWtr", "MSwitch_T", real, {9, 16, 1}, never, WHOLE(winputs, mswitch_t)),
    ld("FR_TrkRlWtr", "MSwitch_R", real, {9, 16, 1}, never, WHOLE(winputs, mswitch_r)),
    ld("FR_TrkRlWtr", "MSwitch_DM", real, {9, 16, 1}, never, WHOLE(winputs, mswitch_dm)),
    ld("FR_TrkRlWtr", "qShare_T_H", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_t_h)),
    ld("FR_TrkRlWtr", "qShare_T_M", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_t_m)),
    ld("FR_TrkRlWtr", "qShare_T_L", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_t_l)),
    ld("FR_TrkRlWtr", "Coef_A", real, {1, 16, 1}, finite, WHOLE(winputs, coef_a)),
    ld("FR_TrkRlWtr", "Coef_B", real, {1, 16, 1}, finite, WHOLE(winputs, coef_b)),
    ld("FR_TrkRlWtr", "Coef_R_A", real, {1, 16, 1}, finite, WHOLE(winputs, coef_r_a)),
    ld("FR_TrkRlWtr", "Coef_R_B", real, {1, 16, 1}, finite, WHOLE(winputs, coef_r_b)),
    ld("FR_TrkRlWtr", "Coef_DM_A", real, {1, 16, 1}, finite, WHOLE(winputs, coef_dm_a)),
    ld("FR_TrkRlWtr", "Coef_DM_B", real, {1, 16, 1}, finite, WHOLE(winputs, coef_dm_b)),
    ld("FR_TrkRlWtr", "Coef_TH_A", real, {1, 16, 1}, finite, WHOLE(winputs, coef_th_a)),
    ld("FR_TrkRlWtr", "Coef_TH_B", real, {1, 16, 1}, finite, WHOLE(winputs, coef_th_b)),
    ld("FR_TrkRlWtr", "Coef_TM_A", real, {1, 16, 1}, finite, WHOLE(winputs, coef_tm_a)),
    ld("FR_TrkRlWtr", "Coef_TM_B", real, {1, 16, 1}, finite, WHOLE(winputs, coef_tm_b)),
    ld("FR_TrkRlWtr", "Coef_TL_A", real, {1, 16, 1}, finite, WHOLE(winputs, coef_tl_a)),
    ld("FR_TrkRlWtr", "Coef_TL_B", real, {1, 16, 1}, finite, WHOLE(winputs, coef_tl_b)),
    ld("FR_TrkRlWtr", "qShare_R_F", real, {yr::lhind_frt, 48, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_r_f)),
    ld("FR_TrkRlWtr", "qShare_DM_F", real, {yr::lhind_frt, 48, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_dm_f)),
    ld("FR_TrkRlWtr", "qShare_TH_F", real, {yr::lhind_frt, 64, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_th_f)),
    ld("FR_TrkRlWtr", "qShare_TM_F", real, {yr::lhind_frt, 64, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_tm_f)),
    ld("FR_TrkRlWtr", "qShare_TL_F", real, {yr::lhind_frt, 64, 1}, &years<0, 1995, 2010, fraction>, WHOLE(work, qshare_tl_f)),
    ld("FR_TrkRlWtr", "LoadFactor_HT", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qloadfactor_ht)),
    ld("FR_TrkRlWtr", "LoadFactor_MT", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qloadfactor_mt)),
    ld("FR_TrkRlWtr", "LoadFactor_LT", real, {yr::lhind_frt, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qloadfactor_lt)),
    ld("FR_TrkRlWtr", "mpg_h_d", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_h_d)),
    ld("FR_TrkRlWtr", "mpg_h_mg", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_h_mg)),
    ld("FR_TrkRlWtr", "mpg_h_lpg", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_h_lpg)),
    ld("FR_TrkRlWtr", "mpg_h_cng", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_h_cng)),
    ld("FR_TrkRlWtr", "mpg_m_d", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_m_d)),
    ld("FR_TrkRlWtr", "mpg_m_mg", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_m_mg)),
    ld("FR_TrkRlWtr", "mpg_m_lpg", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_m_lpg)),
    ld("FR_TrkRlWtr", "mpg_m_cng", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_m_cng)),
    ld("FR_TrkRlWtr", "mpg_l_d", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_l_d)),
    ld("FR_TrkRlWtr", "mpg_l_mg", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_l_mg)),
    ld("FR_TrkRlWtr", "mpg_l_lpg", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_l_lpg)),
    ld("FR_TrkRlWtr", "mpg_l_cng", real, {yr::lmyr - 1994, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(work, qmpg_l_cng)),
    // The six elasticities fill element 1 of their 16-element members.
    ld("FR_TrkRlWtr", "FPElasA_H", real, {1, 1, 1}, finite, WHOLE(winputs, elash_coefa)),
    ld("FR_TrkRlWtr", "FPElasB_H", real, {1, 1, 1}, finite, WHOLE(winputs, elash_coefb)),
    ld("FR_TrkRlWtr", "FPElasA_M", real, {1, 1, 1}, finite, WHOLE(winputs, elasm_coefa)),
    ld("FR_TrkRlWtr", "FPElasB_M", real, {1, 1, 1}, finite, WHOLE(winputs, elasm_coefb)),
    ld("FR_TrkRlWtr", "FPElasA_L", real, {1, 1, 1}, finite, WHOLE(winputs, elasl_coefa)),
    ld("FR_TrkRlWtr", "FPElasB_L", real, {1, 1, 1}, finite, WHOLE(winputs, elasl_coefb)),
    ld("FR_TrkRlWtr", "EFF_DM", real, {56, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(winputs, qeff_dm)),
    ld("FR_TrkRlWtr", "EFF_R", real, {56, 16, 1}, &years<0, 1995, 2010, positive>, WHOLE(winputs, qeff_r)),

    // Sheet "FR_Marine".
    ld("FR_Marine", "HTonMiles", real, {yr::lhyr_intlmarine - 1994, 16, 6}, &years<0, 1995, 2010, not_negative>, WINDOW(marinevars, htonmiles, "years 1995 to lhyr_intlmarine"), {1995, 1, 1}),
    ld("FR_Marine", "Crude_Matrix_H", real, {16, 16, 1}, not_negative, WHOLE(marinevars, crude_matrix_h)),
    ld("FR_Marine", "Crude_Mat_Miles", real, {16, 16, 1}, not_negative, WHOLE(marinevars, crude_mat_miles)),
    ld("FR_Marine", "CoalT_Matrix_H", real, {16, 16, 1}, not_negative, WHOLE(marinevars, coalt_matrix_h)),
    ld("FR_Marine", "CoalM_Matrix_H", real, {16, 16, 1}, not_negative, WHOLE(marinevars, coalm_matrix_h)),
    ld("FR_Marine", "CoalT_Mat_Miles", real, {16, 16, 1}, not_negative, WHOLE(marinevars, coalt_mat_miles)),
    ld("FR_Marine", "CoalM_Mat_Miles", real, {16, 16, 1}, not_negative, WHOLE(marinevars, coalm_mat_miles)),
    ld("FR_Marine", "Htm_Eff", real, {yr::lhind_intlmarine, 6, 1}, &years<0, 1995, 2010, positive>, WINDOW(marinevars, eff_m, "years 1995 to lhyr_intlmarine, entries 1 to 6 of 7"), {1995, 1, 1}),
    ld("FR_Marine", "Ptm_Eff", real, {37, 6, 1}, &marine_projection, WHOLE(marinevars, ptm_eff)),
    ld("FR_Marine", "FuelShare_RS", real, {56, 16, 1}, &years<0, 1995, 2010, fraction>, WHOLE(marinevars, fuelshare_rs)),
    ld("FR_Marine", "FuelShare_LNG", real, {56, 16, 1}, &years<0, 1995, 2010, fraction>, WHOLE(marinevars, fuelshare_lng)),
    ld("FR_Marine", "alpha_DS", real, {16, 1, 1}, finite, WHOLE(marinevars, alpha_fuelshare_ds)),
    ld("FR_Marine", "beta_DS", real, {16, 1, 1}, finite, WHOLE(marinevars, beta_fuelshare_ds)),
    ld("FR_Marine", "alpha_RS", real, {16, 1, 1}, finite, WHOLE(marinevars, alpha_fuelshare_rs)),
    ld("FR_Marine", "beta_RS", real, {16, 1, 1}, finite, WHOLE(marinevars, beta_fuelshare_rs)),
    ld("FR_Marine", "beta_time", real, {16, 1, 1}, finite, WHOLE(marinevars, beta_time)),
    // 56 rows are copied whatever lmyr is; only 1995 to lmyr of share_b keep them.
    ld("FR_Marine", "Share_bunkering", real, {56, 16, 1}, &bunkering_share, "marinevars share_b, years 1995 to lmyr", &whole<share_b>, {1, 1, 1}, &keep_share_b_aside, &keep_share_b_rows),
    ld("FR_Marine", "Felas", real, {1, 1, 1}, finite, WHOLE(marinevars, felas)),
    ld("FR_Marine", "Exporters", int16, {6, 16, 1}, integer(0, 1), WHOLE(marinevars, exporters)),
    ld("FR_Marine", "Share_Marine", real, {6, 16, 1}, &exporter_share, WHOLE(marinevars, share_marine)),

    // Sheet "Stock".
    ld("Stock", "STOCK", real, {359, 42, 1}, &vehicle_values, WHOLE(work, qstock)),
    ld("Stock", "RT", int16, {1, 359, 1}, &vehicle_region, WHOLE(work, rt)),
    ld("Stock", "ST", int16, {1, 359, 1}, any16, WHOLE(work, st)),
    ld("Stock", "LT", int16, {1, 359, 1}, any16, WHOLE(work, lt)),
    ld("Stock", "TT", int16, {1, 359, 1}, any16, WHOLE(work, tt)),

    // Sheet "Sales".
    ld("Sales", "SALES", real, {359, 42, 1}, &vehicle_values, WHOLE(work, qsales)),

    // Sheet "Mileage".
    ld("Mileage", "MILEAGE", real, {359, 42, 1}, &vehicle_values, WHOLE(work, qmileage)),

    // Sheet "FuelEconomy".
    ld("FuelEconomy", "FUELECON", real, {359, 42, 1}, &vehicle_values, WHOLE(work, qfeff)),

    // Sheet "FuelEconomyNew".
    ld("FuelEconomyNew", "FUELECON_NEW", real, {359, 42, 1}, &vehicle_values, WHOLE(work, qfeff_new)),

    // Sheet "FR_TruckNew".
    ld("FR_TruckNew", "SwitchTR", int16, {1, 16, 1}, any16, WHOLE(freightvars, switchtr)),
    ld("FR_TruckNew", "TCoefTR", real, {8, 3, 1}, &truck_curve<'t'>, WHOLE(freightvars, tcoeftr)),
    ld("FR_TruckNew", "BCoefTR", real, {8, 3, 1}, &truck_curve<'b'>, WHOLE(freightvars, bcoeftr)),
    ld("FR_TruckNew", "GCoefTR", real, {8, 3, 1}, &truck_curve<'g'>, WHOLE(freightvars, gcoeftr)),
    ld("FR_TruckNew", "BFTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, bftr)),
    ld("FR_TruckNew", "BMTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, bmtr)),
    ld("FR_TruckNew", "BLTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, bltr)),
    ld("FR_TruckNew", "TFTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, tftr)),
    ld("FR_TruckNew", "TMTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, tmtr)),
    ld("FR_TruckNew", "TLTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, tltr)),
    ld("FR_TruckNew", "GFTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, gftr)),
    ld("FR_TruckNew", "GMTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, gmtr)),
    ld("FR_TruckNew", "GLTR", int16, {1, 16, 1}, &truck_index, WHOLE(freightvars, gltr)),
    ld("FR_TruckNew", "VKTRatTR", real, {34, 3, 16}, &truck_regions<2, not_negative>, WHOLE(freightvars, vktratiotr)),
    ld("FR_TruckNew", "Eff_Standard_MG", real, {3, 34, 16}, &truck_region_years<2, 1, 2017, 2017, not_negative>, WHOLE(work, effstandard_mg)),
    ld("FR_TruckNew", "Eff_Standard_DL", real, {3, 34, 16}, &truck_region_years<2, 1, 2017, 2017, not_negative>, WHOLE(work, effstandard_dl)),

    // Sheet "FR_TruckTons".
    ld("FR_TruckTons", "FR_Tons_TR", real, {15, 22, 16}, &truck_regions<2, not_negative>, WINDOW(freightvars, fr_tons_tr, "first index 1 to 15, years 1995 to 2016"), {1, 1995, 1}),
    ld("FR_TruckTons", "FR_Tons_RL", real, {15, 22, 16}, &truck_regions<2, not_negative>, WINDOW(freightvars, fr_tons_rl, "first index 1 to 15, years 1995 to 2016"), {1, 1995, 1}),
    ld("FR_TruckTons", "FR_Tons_DW", real, {15, 22, 16}, &truck_regions<2, not_negative>, WINDOW(freightvars, fr_tons_dw, "first index 1 to 15, years 1995 to 2016"), {1, 1995, 1}),
    ld("FR_TruckTons", "FR_Tons_PP", real, {15, 22, 16}, &truck_regions<2, not_negative>, WINDOW(freightvars, fr_tons_pp, "first index 1 to 15, years 1995 to 2016"), {1, 1995, 1}),
    ld("FR_TruckTons", "FR_Tons_AR", real, {15, 22, 16}, &truck_regions<2, not_negative>, WINDOW(freightvars, fr_tons_ar, "first index 1 to 15, years 1995 to 2016"), {1, 1995, 1}),
    ld("FR_TruckTons", "FR_CoefA_TPDO", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefa_tpdo)),
    ld("FR_TruckTons", "FR_CoefB_TPDO", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefb_tpdo)),
    ld("FR_TruckTons", "FR_CoefC_TPDO", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefc_tpdo)),
    ld("FR_TruckTons", "FR_CoefD_TPDO", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefd_tpdo)),
    ld("FR_TruckTons", "FR_CoefE_TPDO", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefe_tpdo)),
    ld("FR_TruckTons", "FR_CoefA_TR_shr", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefa_tr_shr)),
    ld("FR_TruckTons", "FR_CoefB_TR_shr", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefb_tr_shr)),
    ld("FR_TruckTons", "FR_CoefC_TR_shr", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefc_tr_shr)),
    ld("FR_TruckTons", "FR_Coefd_TR_Shr", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefd_tr_shr)),
    // The lower bound e of the truck share of tons comes from a range of another name.
    ld("FR_TruckTons", "TempvarE", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefe_tr_shr)),
    ld("FR_TruckTons", "FR_AV_DIST", real, {15, 22, 16}, never, WINDOW(freightvars, fr_av_dist, "first index 1 to 15, years 1995 to 2016"), {1, 1995, 1}),
    ld("FR_TruckTons", "FR_CoefA_TM", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefa_tm)),
    ld("FR_TruckTons", "FR_CoefB_TM", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefb_tm)),
    ld("FR_TruckTons", "FR_CoefC_TM", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefc_tm)),
    ld("FR_TruckTons", "FR_CoefD_TM", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefd_tm)),
    ld("FR_TruckTons", "FR_CoefE_TM", real, {15, 1, 16}, &truck_regions<2, finite>, WHOLE(freightvars, fr_coefe_tm)),

    // Sheet "FR_TruckEcon".
    ld("FR_TruckEcon", "DR_TR", real, {1, 16, 1}, &truck_regions<1, not_negative>, WHOLE(freightvars, dr_tr)),
    ld("FR_TruckEcon", "EL_TR", real, {1, 16, 1}, &truck_regions<1, positive>, WHOLE(freightvars, el_tr)),
    ld("FR_TruckEcon", "LA_TR", real, {1, 16, 1}, &truck_regions<1, finite>, WHOLE(freightvars, la_tr)),
    ld("FR_TruckEcon", "IC_TR_MG", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, ic_tr_mg, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IC_TR_DL", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, ic_tr_dl, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IC_TR_EL", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, ic_tr_el, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IC_TR_NG", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, ic_tr_ng, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IF_TR_MG", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, if_tr_mg, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IF_TR_DL", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, if_tr_dl, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IF_TR_EL", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, if_tr_el, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "IF_TR_NG", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, if_tr_ng, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "AD_TR", real, {16, 56, 3}, &truck_region_years<0, 1, 1995, 2017, not_negative>, WINDOW(freightvars, ad_tr, "years 1995 to 2050"), {1, 1995, 1}),
    ld("FR_TruckEcon", "MINMG_TR", real, {16, 1, 3}, &truck_regions<0, fraction>, WHOLE(freightvars, minmg_tr)),
    ld("FR_TruckEcon", "MAXMG_TR", real, {16, 1, 3}, &truck_regions<0, not_negative>, WHOLE(freightvars, maxmg_tr)),
    ld("FR_TruckEcon", "MINDL_TR", real, {16, 1, 3}, &truck_regions<0, fraction>, WHOLE(freightvars, mindl_tr)),
    ld("FR_TruckEcon", "MAXDL_TR", real, {16, 1, 3}, &truck_regions<0, not_negative>, WHOLE(freightvars, maxdl_tr)),
    ld("FR_TruckEcon", "MINEL_TR", real, {16, 1, 3}, &truck_regions<0, fraction>, WHOLE(freightvars, minel_tr)),
    ld("FR_TruckEcon", "MAXEL_TR", real, {16, 1, 3}, &truck_regions<0, not_negative>, WHOLE(freightvars, maxel_tr)),
    ld("FR_TruckEcon", "MINNG_TR", real, {16, 1, 3}, &truck_regions<0, fraction>, WHOLE(freightvars, minng_tr)),
    ld("FR_TruckEcon", "MAXNG_TR", real, {16, 1, 3}, &truck_regions<0, not_negative>, WHOLE(freightvars, maxng_tr)),
    ld("FR_TruckEcon", "LimitTRShr", real, {16, 1, 1}, &truck_regions<0, fraction>, WHOLE(freightvars, limittrshr)),
};

#undef WHOLE
#undef WINDOW

// The order in which the sheets are read. load_workbook goes through this list and picks the
// matching table rows, so a row whose sheet name is missing or spelled differently here would be
// passed over without a message.
constexpr const char* sheets[] = {"Pass_LDV",    "Pass_2WBusRail", "FR_TrkRlWtr",    "FR_Marine",
                                  "Stock",       "Sales",          "Mileage",        "FuelEconomy",
                                  "FuelEconomyNew", "FR_TruckNew", "FR_TruckTons",   "FR_TruckEcon"};

}  // namespace

std::span<const Load> tinput_loads() { return load_table; }
std::span<const char* const> tinput_sheets() { return sheets; }

// Expects the year settings and work tables to be ready, since both the shapes and the
// destinations depend on them. It copies values and records what the workbook lacks; whether the
// values make sense is left to check_loaded_values.
void load_workbook(WorkbookUnit& wb) {
    // Every range is needed: a worksheet or range the workbook lacks stops the
    // run once all are loaded, naming each.
    WorkbookNeeds needs(wb.name());
    for (const char* sheet : sheets) {
        // Has to come before the ranges of the sheet: getrngr and getrngi are given a name and a
        // destination but no sheet, so they rely on the one read last. The result goes to needs
        // and the loop goes on, so that one missing sheet does not hide the next.
        needs.sheet(sheet, readrngxml(wb, sheet));
        for (const Load& l : load_table) {
            // The whole table is searched for each sheet, which leaves the rows free to stand in
            // any order between sheets. Within a sheet they are loaded in table order.
            if (std::string_view(l.sheet) != sheet) continue;
            const Extents3 ext = l.extents(sysvar);
            const Extents3 start = l.first_index(sysvar);
            const std::string name = padded(l.range, 16);
            // Must stay ahead of the copy, which overwrites the destination, just as keep must
            // follow it. At present the pair is set for "Share_bunkering".
            if (l.before) l.before();
            if (l.kind == LoadKind::real)
                getrngr(name, l.real(start, ext));
            else
                getrngi(name, l.int16(start, ext));
            needs.range(l.range);
            if (l.keep) l.keep();
        }
    }
    needs.stop();
}

// The order of the steps carries the result: sizes first, then the values, then their check, and
// the derivations last. The derivations use loaded codes as indexes and loaded rates as divisors,
// so they rely on the check having passed.
void tinput() {
    inname = keylist("TranFile").view();
    // Also needed when the year settings are the same as in the run before, because
    // derive_vehicle_history changes qeff_standard in place and the vehicle codes would otherwise
    // remain from the earlier workbook.
    size_work_tables(sysvar);

    const std::string file(inname.trimmed());
    // A blank name cannot be created or read; say which key is missing.
    if (file.empty()) open_error(file, "the control key \"TranFile\" names no input workbook");
    WorkbookUnit wb(file);
    load_workbook(wb);
    wb.close();  // the workbook's text is not held past the loading

    // The bus fuel-share switch by year, from its 37 columns 2014 to 2050.
    for (int r = 1; r <= 16; ++r)
        for (int y = 2014; y <= 2050; ++y) switch_(r, y) = qswitch(r, y - 2013);
    // Must stand before the derivations. After derive_vehicle_history the standards would be
    // judged in miles per gallon and no longer as the workbook gives them, and a bad index would
    // already have been used.
    check_loaded_values();

    derive_freight_tonnage();
    // Has to precede the next call, which reads hstock, hsales, hmileage and hfeff. It also clears
    // hldvsales, hldvstock and hldvmileage, to which that call adds.
    derive_vehicle_history();
    // Adds to the light-duty totals without clearing them, so calling it again without
    // derive_vehicle_history in between would start from the earlier totals. The shares of
    // lhyr_pass are carried on unchanged to the last model year.
    derive_23whl_bus_ldv();
    derive_truck_history();
    derive_pass_inputs();
    derive_freight_history();
    derive_ldv_split();
}

}  // namespace quor::trn
