// The light-duty stock by vintage of each class and technology, its on-road
// fuel economy, the stock and stock shares by technology and the average age.
#include <cstdint>

#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

// A technology without sales in a year still keeps its surviving vehicles and
// the used imports assigned to it: its stock ages on as any other. (Dropping
// it would lose vehicles that the class stock still counts.) The diagnostic
// records stay with the years of positive sales.
void pass_vintagestock(int r, int y, int vt, int m2) {
    const float sales = sales_bytech(r, y, vt, m2);
    const bool rec = sales > 0.0f;
    const auto y16 = static_cast<std::int16_t>(y);
    const auto m16 = static_cast<std::int16_t>(m2);
    for (std::int32_t i = 1; i <= 25; ++i) {
        float& x = xstockt(i, r, y, vt, m2);
        if (i == 1 || y == 1980) {
            x = sales;
        } else if (i <= 24) {
            x = survann(r, i - 1, y - 1, vt) * xstockt(i - 1, r, y - 1, vt, m2);
            // Imports of age i carry the technology mix of the new sales of year y - i.
            const float shr = y - i <= 1980 ? sales_fuelshr(r, 1980, vt, m2) : sales_fuelshr(r, y - i, vt, m2);
            x = x + shr * ldv_usedimports(r, y, i, vt);
            if (rec) abnorm_record("stock_import_debug", y16, std::int32_t(r), m16, i, x, ldv_usedimports(r, y, i, vt), shr);
        }
        if (rec) abnorm_record("stock_debug3", y16, std::int32_t(r), std::int32_t(vt), m16, i, x, sales);
    }

    if (y > sysvar.lhyr_pass) return;
    // History years: the ages scaled to the historical stock.
    auto sum = [&] {
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s = s + xstockt(i, r, y, vt, m2);
        return s;
    };
    const float h = hstock(r, y, 1, vt, m2);
    if (sum() == 0.0f && h > 0.0f) xstockt(1, r, y, vt, m2) = h;
    if (h == 0.0f && sum() > 0.0f)
        for (int i = 1; i <= 25; ++i) xstockt(i, r, y, vt, m2) = h;
    float bench_stock = 0.0f;
    const float s = sum();
    if (s > 0.0f) bench_stock = h / s;
    for (int i = 1; i <= 25; ++i) xstockt(i, r, y, vt, m2) = bench_stock * xstockt(i, r, y, vt, m2);
}

// Each vintage keeps the new-vehicle fuel economy of its year of sale. Every
// class and technology writes its column of the year, so a region reads only
// vintages it wrote itself the year before.
void pass_stockeff(int r, int y, int vt, int m2) {
    for (int i = 1; i <= 25; ++i)
        xfeff(i, y, vt, m2) = (i == 1 || y == 1980) ? hfeff_new(r, y, 1, vt, m2) : xfeff(i - 1, y - 1, vt, m2);
    float num = 0.0f, den = 0.0f;
    for (int i = 1; i <= 25; ++i) {
        if (!(xfeff(i, y, vt, m2) > 0.0f)) continue;
        const float w = vktratio(r, i, vt) * xstockt(i, r, y, vt, m2);
        num = num + w;
        den = den + w / (cdf(y) * xfeff(i, y, vt, m2));
    }
    if (den > 0.0f) xeffavg(r, y, vt, m2) = num / den;

    const auto y16 = static_cast<std::int16_t>(y);
    const auto m16 = static_cast<std::int16_t>(m2);
    if (abnorm_on()) {
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s = s + xstockt(i, r, y, vt, m2);
        abnorm_record("avg_eff_check", y16, std::int32_t(r), std::int32_t(vt), m16, xeffavg(r, y, vt, m2), s, cdf(y));
    }

    if (y <= sysvar.lhyr_pass) {
        const float h = hstock(r, y, 1, vt, m2);
        const float p = hldvstockp(r, y), t = hldvstock(r, y);
        if (vt == 1) {
            if (p * t > 0.0f) stock_fuelshr(r, y, 1, m2) = h / (p * t);
        } else {
            if ((1.0f - p) * t > 0.0f) stock_fuelshr(r, y, 2, m2) = h / ((1.0f - p) * t);
        }
        stock_det(r, y, vt, m2) = h;
    } else {
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s = s + xstockt(i, r, y, vt, m2);
        stock_det(r, y, vt, m2) = s;
        vkt_ldv(r, y, vt, m2) = (new_aadtpv(r, y, vt, m2) / 1000.0f) * stock_det(r, y, vt, m2);
        if (vstock_b(r, y, vt) > 0.0f) stock_fuelshr(r, y, vt, m2) = stock_det(r, y, vt, m2) / vstock_b(r, y, vt);
    }
    abnorm_record("hist_stockshr_check", y16, std::int32_t(r), std::int32_t(vt), m16, stock_det(r, y, vt, m2),
                vstock_b(r, y, vt), stock_fuelshr(r, y, vt, m2), vkt_ldv(r, y, vt, m2));

    if (stock_fuelshr(r, y, vt, m2) > 0.0f && xeffavg(r, y, vt, m2) <= 0.0f) xeffavg(r, y, vt, m2) = xeffavg(r, y, vt, 1);
    if (xeffavg(r, y, vt, m2) <= 0.0f) xeffavg(r, y, vt, m2) = cdf(y) * mpgfinal(r, y, vt, m2);
}

void pass_avgage(int r, int y) {
    for (int c = 1; c <= 3; ++c) ldv_avgage(r, y, c) = 0.0f;
    float s = 0.0f;
    for (int t = 1; t <= 9; ++t)
        for (int i = 1; i <= 25; ++i) s = s + xstockt(i, r, y, 1, t);
    if (!(s > 0.0f)) return;
    float num = 0.0f;
    for (int i = 1; i <= 25; ++i) {
        float si = 0.0f;
        for (int t = 1; t <= 9; ++t) si = si + xstockt(i, r, y, 1, t);
        num = num + static_cast<float>(i) * si;
    }
    ldv_avgage(r, y, 1) = num / s;
}

}  // namespace quor::trn
