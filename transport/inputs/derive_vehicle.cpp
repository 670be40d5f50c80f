// Vehicle derivations of the input loading: the history cubes built from the
// workbook's segment tables, the logit technology constants by year, the
// two/three-wheeler and bus stock efficiencies and the light-duty aggregates.
#include <string_view>

#include "system/io.h"
#include "transport/inputs/derivations.h"
#include "transport/inputs/derive_internal.h"
#include "transport/common/freightvars.h"
#include "transport/common/index_check.h"
#include "transport/common/lines.h"
#include "transport/common/marinevars.h"
#include "transport/common/runstate.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"
#include "transport/common/passvars.h"

namespace quor::trn {

using namespace std::literals;

void derive_vehicle_history() {
    const int lhyr_pass = sysvar.lhyr_pass;

    for (int y = lhyr_pass; y <= sysvar.lmyr; ++y) {
        if (y == lhyr_pass) {
            for (int r = 1; r <= 16; ++r)
                for (int i = 1; i <= 8; ++i) ldv_constant(i, r, y) = ldv_constanttemp(i, r);
        } else {
            for (int r = 1; r <= 16; ++r)
                for (int i = 1; i <= 8; ++i)
                    ldv_constant(i, r, y) =
                        (i == 6 ? atv_coef_bev(r, y) : atv_coef(i, r)) * ldv_constant(i, r, y - 1);
        }
    }

    for (int r = 1; r <= 16; ++r) {
        if (abnorm_on())
            abnorm_record("checkmarine"sv, r, alpha_fuelshare_ds(r), beta_fuelshare_ds(r), alpha_fuelshare_rs(r),
                   beta_fuelshare_rs(r), beta_time(r));
        for (int j = 1; j <= 11; ++j)
            if (qeff_standard(r, j) > 0.0f) qeff_standard(r, j) = derive::l100km_to_mpg(qeff_standard(r, j));
    }

    hstock.zero();
    hsales.zero();
    hmileage.zero();
    hfeff.zero();
    hfeff_new.zero();
    hldvsales.zero();
    hldvstock.zero();
    hldvmileage.zero();
    hldvsales_vt.zero();
    eff_standard.zero();
    hldvstock_vt.zero();
    vstockpercap.zero();
    vstock.zero();
    pctsalestr.zero();

    for (int i = 1; i <= 359; ++i) {
        const int k = st(i), v = lt(i), m = tt(i);
        if (k < 1 || k > 12 || v < 1 || v > 3 || m < 1 || m > 8) continue;
        const int r = workbook_index("RT", i, rt(i), 1, 16);
        // The row's years, and the segment's years in the history tables.
        const auto stock = line<1>(qstock, i, 1), sales = line<1>(qsales, i, 1), mileage = line<1>(qmileage, i, 1),
                   feff = line<1>(qfeff, i, 1), feff_new = line<1>(qfeff_new, i, 1);
        const auto h_stock = line<1>(hstock, r, 1980, k, v, m), h_sales = line<1>(hsales, r, 1980, k, v, m),
                   h_mileage = line<1>(hmileage, r, 1980, k, v, m), h_feff = line<1>(hfeff, r, 1980, k, v, m),
                   h_feff_new = line<1>(hfeff_new, r, 1980, k, v, m);
        for (int j = 1; j <= 42; ++j) {
            const int y = 1979 + j;
            h_stock(y) = stock(j);
            h_sales(y) = sales(j) / 1000.0f;
            h_mileage(y) = mileage(j);
            if (feff(j) > 0.0f) h_feff(y) = derive::l100km_to_mpg(feff(j));
            if (feff_new(j) > 0.0f) h_feff_new(y) = derive::l100km_to_mpg(feff_new(j));
        }
    }

    // Gaps: distance from the segment's gasoline vehicles, fuel economy from region 4.
    // Every cell is filled from cells the filling never changes (gasoline's
    // distance stays, region 4's fuel economy stays), so the cells run in
    // memory order, regions innermost.
    for (int m = 1; m <= 8; ++m)
        for (int v = 1; v <= 3; ++v)
            for (int k = 1; k <= 12; ++k)
                for (int y = 1980; y <= lhyr_pass; ++y) {
                    const auto stock = line<0>(hstock, 1, y, k, v, m);
                    const auto mil = line<0>(hmileage, 1, y, k, v, m), mil1 = line<0>(hmileage, 1, y, k, v, 1);
                    const auto fe = line<0>(hfeff, 1, y, k, v, m), fenew = line<0>(hfeff_new, 1, y, k, v, m);
                    for (int r = 1; r <= 16; ++r) {
                        if (!(stock(r) > 0.0f)) continue;
                        if (mil(r) == 0.0f) mil(r) = mil1(r);
                        if (fe(r) == 0.0f) fe(r) = fe(4);
                        if (fenew(r) == 0.0f) fenew(r) = fenew(4);
                    }
                }

    // Plug-in hybrid new-vehicle fuel economy: the table's profile over the years,
    // scaled to the base fuel economy and the yearly factor. Years before the
    // factor table starts take its first year, as the yearly factor series does.
    for (int r = 1; r <= 16; ++r)
        for (int y = 1980; y <= lhyr_pass; ++y) {
            float& p = hfeff_new(r, y, 1, 1, 8);
            const float p_last = hfeff_new(r, lhyr_pass, 1, 1, 8);
            if (p > 0.0f && p_last > 0.0f) {
                const float index_phev = p / p_last;
                const float f = qcdf(y >= 1995 ? y - 1994 : 1);
                p = index_phev * (f * mpgbase_1(8, r));
                if (abnorm_on()) abnorm_record("phevmpgadj"sv, y, r, p, index_phev, f);
            }
        }
}

void derive_23whl_bus_ldv() {
    const int lhyr_pass = sysvar.lhyr_pass;
    const int lmyr = sysvar.lmyr;

    // E: efficiency series, k/v: history segment, q: yearly rate of change of fuel use per distance.
    auto step = [&](const Array<float, 3>& e, int k, int v, const Array<float, 3>& q, int y, int r, int m) {
        float val;
        if (y <= lhyr_pass) {
            const float h = hfeff(r, y, k, v, m);
            val = h > 0.0f ? h : hfeff(r, y, k, v, 1);
        } else if (e(r, y - 1, m) > 0.0f) {
            val = 1.0f / ((1.0f / e(r, y - 1, m)) * (1.0f + q(r, y, m)));
        } else {
            val = e(r, y - 1, 1);
        }
        e(r, y, m) = val;
        return val;
    };
    for (int y = 1980; y <= lmyr; ++y)
        for (int r = 1; r <= 16; ++r)
            for (int m = 1; m <= 8; ++m) {
                abnorm_record("XEFFAvg23Whl"sv, y, r, m, step(xeffavg23whl, 2, 1, qeff_23whl, y, r, m));
                abnorm_record("XEFFAvgBus"sv, y, r, m, step(xeffavgbus, 3, 3, qeff_bus, y, r, m));
            }

    for (int y = 1980; y <= lhyr_pass; ++y) {
        for (int r = 1; r <= 16; ++r) {
            hldvstockp(r, y) = 0.0f;
            hldvsalesp(r, y) = 0.0f;
        }
        for (int v = 1; v <= 2; ++v)
            for (int m = 1; m <= 8; ++m)
                for (int r = 1; r <= 16; ++r) {
                    const float s = hstock(r, y, 1, v, m), n = hsales(r, y, 1, v, m), d = hmileage(r, y, 1, v, m);
                    hldvsales(r, y) += n;
                    hldvstock(r, y) += s;
                    hldvmileage(r, y) += d * s;
                    if (v == 1) {
                        hldvstockp(r, y) += s;
                        hldvsalesp(r, y) += n;
                    }
                }
        for (int r = 1; r <= 16; ++r) {
            if (hldvstock(r, y) > 0.0f) hldvstockp(r, y) /= hldvstock(r, y);
            if (hldvsales(r, y) > 0.0f) hldvsalesp(r, y) /= hldvsales(r, y);
            if (hldvstock(r, y) > 0.0f) hldvmileage(r, y) /= hldvstock(r, y);
        }
    }

    for (int r = 1; r <= 16; ++r)
        for (int y = lhyr_pass + 1; y <= lmyr; ++y) {
            hldvstockp(r, y) = hldvstockp(r, lhyr_pass);
            hldvsalesp(r, y) = hldvsalesp(r, lhyr_pass);
        }
}

}  // namespace quor::trn
