/*
 * Runs the freight model region by region on work tables that the stages share instead of passing
 * results as arguments. A region's commodity groups come first, then its size classes and price
 * signals, then the years past the freight history, and last energy intensity and fuel
 * consumption.
 */
#include "transport/freight/freightmdl.h"

#include <string_view>

#include "system/io.h"
#include "transport/common/runstate.h"
#include "transport/freight/freight_stages.h"

namespace quor::trn {

namespace freight {

Array<float, 3> tonmiles_t_cm{static_storage<tonmiles_t_cm, Dim(9), Dim(16), Dim(1995, 2050)>};
Array<float, 3> share_ng{static_storage<share_ng, Dim(5), Dim(16), Dim(2001, 2050)>};
Array<float, 3> gw_share_ng{static_storage<gw_share_ng, Dim(5), Dim(16), Dim(2001, 2050)>};
Array<float, 3> mval{static_storage<mval, Dim(5), Dim(16), Dim(2001, 2050)>};
Array<float, 3> pval{static_storage<pval, Dim(5), Dim(16), Dim(2001, 2050)>};
Array<float, 3> qval{static_storage<qval, Dim(5), Dim(16), Dim(2001, 2050)>};
Array<float, 3> growem{static_storage<growem, Dim(7), Dim(16), Dim(2001, 2050)>};
Array<float, 2> gwgdp_p{static_storage<gwgdp_p, Dim(16), Dim(2010, 2050)>};
Array<float, 2> diff_pd_pcng{static_storage<diff_pd_pcng, Dim(16), Dim(2001, 2050)>};
// The five tables from here on have no region axis, so they serve one region at a time; the stages
// of a region must finish before the next region starts.
Array<float, 1> avg_d_ng{static_storage<avg_d_ng, Dim(1995, 2050)>};
Array<float, 1> avg_d{static_storage<avg_d, Dim(1995, 2050)>};
Array<float, 1> avg_cng{static_storage<avg_cng, Dim(1995, 2050)>};
Array<float, 1> avg_mg{static_storage<avg_mg, Dim(1995, 2050)>};
Array<float, 1> avg_lpg{static_storage<avg_lpg, Dim(1995, 2050)>};

void clear_work_tables() {
    // Three loops because the tables differ in rank, and one braced list can hold pointers of a
    // single type only.
    for (const auto* a : {&tonmiles_t_cm, &share_ng, &gw_share_ng, &mval, &pval, &qval, &growem}) a->zero();
    for (const auto* a : {&gwgdp_p, &diff_pd_pcng}) a->zero();
    for (const auto* a : {&avg_d_ng, &avg_d, &avg_cng, &avg_mg, &avg_lpg}) a->zero();
}

}  // namespace freight

namespace {

void progress(std::string_view text) {
    ListLine l;
    l << text;
    console(l);
}

}  // namespace

void freightmdl() {
    using namespace freight;
    clear_work_tables();
    progress("Entered FreightMdl, declared variables");
    for (int r = 1; r <= 16; ++r) {
        for (int cm = 1; cm <= 9; ++cm) {
            history_split(r, cm);
            gross_output(r, cm);
            project_group(r, cm);
        }
        size_class_shares(r);
        price_signals(r);
        // With history ending in 2021 and a last model year of 2050 this covers 2022 to 2050; it
        // is skipped if no year lies past the history. The truck shares that ng_diffusion
        // renormalises must already be set for the year.
        for (int y = sysvar.lhyr_frt + 1; y <= sysvar.lmyr; ++y) {
            fuel_shares(r, y);
            ng_diffusion(r, y);
        }
        energy_intensity(r);
        consumption(r);
    }
    progress("Completed FreightMdl");
}

}  // namespace quor::trn
