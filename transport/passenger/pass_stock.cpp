// The light-duty stock by vintage of each class and technology, its on-road
// fuel economy, the stock and stock shares by technology and the average age.
#include <cstdint>

#include "transport/common/lines.h"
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
    const bool rec = sales > 0.0f && abnorm_on();
    const auto y16 = static_cast<std::int16_t>(y);
    const auto m16 = static_cast<std::int16_t>(m2);
    const auto xs = line<0>(xstockt, 1, r, y, vt, m2);
    if (y == 1980) {
        for (std::int32_t i = 1; i <= 25; ++i) {
            xs(i) = sales;
            if (rec) abnorm_record("stock_debug3", y16, std::int32_t(r), std::int32_t(vt), m16, i, sales, sales);
        }
    } else {
        const auto prev = line<0>(xstockt, 1, r, y - 1, vt, m2);
        const auto surv = line<1>(survann, r, 1, y - 1, vt);
        const auto shrs = line<1>(sales_fuelshr, r, y, vt, m2);
        const auto imps = line<2>(ldv_usedimports, r, y, 1, vt);
        const float shr1980 = shrs(1980);
        const float surv25 = surv_ann25(r);
        // Imports of age i carry the technology mix of the new sales of year y - i.
        auto shr = [&](int i) { return y - i <= 1980 ? shr1980 : shrs(y - i); };
        // The ages first, in a loop without calls so its lines stay in
        // registers; the records after, from the values as stored.
        xs(1) = sales;
        for (int i = 2; i <= 24; ++i) xs(i) = surv(i - 1) * prev(i - 1) + shr(i) * imps(i);
        // The 25-and-older group keeps its survivors, as in the class stock;
        // otherwise the oldest cars would leave the stock by technology only.
        xs(25) = surv(24) * prev(24) + shr(25) * imps(25) + surv25 * prev(25);
        if (rec)
            for (std::int32_t i = 1; i <= 25; ++i) {
                if (i >= 2 && i <= 24) abnorm_record("stock_import_debug", y16, std::int32_t(r), m16, i, xs(i), imps(i), shr(i));
                abnorm_record("stock_debug3", y16, std::int32_t(r), std::int32_t(vt), m16, i, xs(i), sales);
            }
    }

    if (y > sysvar.lhyr_pass) return;
    // History years: the ages scaled to the historical stock.
    auto sum = [&] {
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s = s + xs(i);
        return s;
    };
    const float h = hstock(r, y, 1, vt, m2);
    // The sum is formed again only where the ages changed.
    float s = sum();
    if (s == 0.0f && h > 0.0f) {
        xs(1) = h;
        s = sum();
    } else if (h == 0.0f && s > 0.0f) {
        for (int i = 1; i <= 25; ++i) xs(i) = h;
        s = sum();
    }
    float bench_stock = 0.0f;
    if (s > 0.0f) bench_stock = h / s;
    for (int i = 1; i <= 25; ++i) xs(i) = bench_stock * xs(i);
}

// Each vintage keeps the new-vehicle fuel economy of its year of sale. Every
// class and technology writes its column of the year, so a region reads only
// vintages it wrote itself the year before.
void pass_stockeff(int r, int y, int vt, int m2) {
    const auto fe = line<0>(xfeff, 1, y, vt, m2);
    const auto xs = line<0>(xstockt, 1, r, y, vt, m2);
    const float fnew = hfeff_new(r, y, 1, vt, m2);
    if (y == 1980) {
        for (int i = 1; i <= 25; ++i) fe(i) = fnew;
    } else {
        const auto prev = line<0>(xfeff, 1, y - 1, vt, m2);
        fe(1) = fnew;
        for (int i = 2; i <= 25; ++i) fe(i) = prev(i - 1);
    }
    const auto vr = line<1>(vktratio, r, 1, vt);
    const float cdfy = cdf(y);
    float num = 0.0f, den = 0.0f;
    for (int i = 1; i <= 25; ++i) {
        if (!(fe(i) > 0.0f)) continue;
        const float w = vr(i) * xs(i);
        num = num + w;
        den = den + w / (cdfy * fe(i));
    }
    if (den > 0.0f) xeffavg(r, y, vt, m2) = num / den;

    const auto y16 = static_cast<std::int16_t>(y);
    const auto m16 = static_cast<std::int16_t>(m2);
    if (abnorm_on()) {
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s = s + xs(i);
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
        for (int i = 1; i <= 25; ++i) s = s + xs(i);
        stock_det(r, y, vt, m2) = s;
        vkt_ldv(r, y, vt, m2) = (new_aadtpv(r, y, vt, m2) / 1000.0f) * stock_det(r, y, vt, m2);
        if (vstock_b(r, y, vt) > 0.0f) stock_fuelshr(r, y, vt, m2) = stock_det(r, y, vt, m2) / vstock_b(r, y, vt);
    }
    if (abnorm_on())
        abnorm_record("hist_stockshr_check", y16, std::int32_t(r), std::int32_t(vt), m16, stock_det(r, y, vt, m2),
                    vstock_b(r, y, vt), stock_fuelshr(r, y, vt, m2), vkt_ldv(r, y, vt, m2));

    if (stock_fuelshr(r, y, vt, m2) > 0.0f && xeffavg(r, y, vt, m2) <= 0.0f) xeffavg(r, y, vt, m2) = xeffavg(r, y, vt, 1);
    if (xeffavg(r, y, vt, m2) <= 0.0f) xeffavg(r, y, vt, m2) = cdf(y) * mpgfinal(r, y, vt, m2);
}

void pass_avgage(int r, int y) {
    for (int c = 1; c <= 3; ++c) ldv_avgage(r, y, c) = 0.0f;
    // The private stock of the region and year: ages 1 to 25 of every technology slot.
    const auto xs = plane<0, 4>(xstockt, 1, r, y, 1, 1);
    float s = 0.0f;
    for (int t = 1; t <= 9; ++t)
        for (int i = 1; i <= 25; ++i) s = s + xs(i, t);
    if (!(s > 0.0f)) return;
    float num = 0.0f;
    for (int i = 1; i <= 25; ++i) {
        float si = 0.0f;
        for (int t = 1; t <= 9; ++t) si = si + xs(i, t);
        num = num + static_cast<float>(i) * si;
    }
    ldv_avgage(r, y, 1) = num / s;
}

}  // namespace quor::trn
