// The example restart file: plausible, smooth, positive series for the sixteen
// regions, written with the project's own restart writer.
//
// Every regional series is its 2015 value grown by a rule of the year alone
// (population and GDP at rates that change smoothly after 2015), so history
// (1980-2030) and forecast (2001-2050) blocks agree where they overlap.
// Units: population in millions, GDP and output in billion 2015 dollars,
// prices in 2015 dollars per million Btu, consumption in trillion Btu,
// liquids in thousand barrels per day, coal in million short tons.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "examples/scenario.h"
#include "system/blocks.h"
#include "system/layout.h"
#include "system/restart.h"
#include "system/text.h"

namespace quor::examples {

namespace {

using namespace quor::sys;

struct Region {
    const char* label;
    float pop;        // 2015 population
    float pop_g;      // yearly growth up to 2015
    float pop_g50;    // yearly growth reached in 2050
    float gdp;        // 2015 GDP at purchasing-power parity
    float gdp_g;      // yearly real growth up to 2015
    float gdp_g50;    // yearly real growth reached in 2050
    float mer;        // market-rate GDP as a share of PPP GDP
    float price;      // end-use price level relative to the USA
    float energy;     // transport energy per dollar of GDP relative to the USA
};

// Growth slows where economies and populations mature, as in the reference
// cases of public long-term outlooks: China's GDP growth halves by 2050,
// India's and Africa's stays high, populations of Japan, China, Korea and
// Europe shrink.
// USA, CAN, MXC, EUR, JPN, ANZ, SKO, RUS, URA, CHI, IND, OAS, MID, AFR, BRZ, CSA
constexpr Region regions[16] = {
    {"USA", 321.0f, 0.0065f, 0.0035f, 18200.0f, 0.022f, 0.018f, 1.00f, 1.00f, 1.00f},
    {"CAN", 35.8f, 0.0090f, 0.0060f, 1620.0f, 0.019f, 0.016f, 0.95f, 1.10f, 1.05f},
    {"MXC", 121.0f, 0.0110f, 0.0040f, 2200.0f, 0.022f, 0.022f, 0.52f, 0.85f, 0.75f},
    {"EUR", 523.0f, 0.0020f, -0.0020f, 20500.0f, 0.016f, 0.012f, 0.88f, 1.80f, 0.55f},
    {"JPN", 127.0f, -0.0030f, -0.0050f, 5200.0f, 0.008f, 0.008f, 0.84f, 1.55f, 0.45f},
    {"ANZ", 28.5f, 0.0130f, 0.0080f, 1280.0f, 0.025f, 0.020f, 1.05f, 1.20f, 0.80f},
    {"SKO", 51.0f, 0.0030f, -0.0040f, 1800.0f, 0.026f, 0.015f, 0.78f, 1.45f, 0.55f},
    {"RUS", 144.0f, -0.0010f, -0.0030f, 3700.0f, 0.012f, 0.012f, 0.40f, 0.60f, 0.70f},
    {"URA", 205.0f, 0.0050f, 0.0020f, 2400.0f, 0.030f, 0.025f, 0.45f, 0.75f, 0.65f},
    {"CHI", 1375.0f, 0.0040f, -0.0050f, 19400.0f, 0.050f, 0.022f, 0.58f, 0.95f, 0.40f},
    {"IND", 1310.0f, 0.0110f, 0.0030f, 8000.0f, 0.062f, 0.040f, 0.28f, 0.90f, 0.35f},
    {"OAS", 1050.0f, 0.0110f, 0.0050f, 9000.0f, 0.045f, 0.032f, 0.42f, 0.85f, 0.45f},
    {"MID", 235.0f, 0.0170f, 0.0100f, 4600.0f, 0.028f, 0.028f, 0.55f, 0.45f, 0.85f},
    {"AFR", 1190.0f, 0.0250f, 0.0180f, 5800.0f, 0.038f, 0.040f, 0.38f, 0.90f, 0.45f},
    {"BRZ", 205.0f, 0.0070f, 0.0010f, 3150.0f, 0.018f, 0.022f, 0.57f, 1.15f, 0.70f},
    {"CSA", 270.0f, 0.0100f, 0.0040f, 3300.0f, 0.024f, 0.025f, 0.50f, 0.95f, 0.75f},
};

// The 2015 value grown at a yearly rate g up to 2015 that moves in a straight
// line to g50 in 2050: the exponent is the integral of that rate.
float grow(float base, float g, float g50, int y) {
    const float t = static_cast<float>(y - 2015);
    const float bend = t > 0.0f ? 0.5f * (g50 - g) / 35.0f * t * t : 0.0f;
    return base * std::exp(g * t + bend);
}

float gdp(int r, int y) { return grow(regions[r - 1].gdp, regions[r - 1].gdp_g, regions[r - 1].gdp_g50, y); }
float population(int r, int y) { return grow(regions[r - 1].pop, regions[r - 1].pop_g, regions[r - 1].pop_g50, y); }
float deflator(int r, int y) { return std::pow(1.021f + 0.001f * static_cast<float>(r % 4), static_cast<float>(y - 2015)); }

// The transport fuels: price (USA 2015), its adder, and USA 2015 consumption
// (the consumption of the fuels of mix2021 is replaced by the regional mix).
struct Fuel {
    const char* price;
    const char* adder;
    const char* fcons;
    const char* hcons;
    float p;
    float a;
    float q;
};
constexpr Fuel fuels[] = {
    {"pmgtr", "amgtr", "qmgtr", "qhmgtr", 21.0f, 0.60f, 16300.0f},
    {"pdstr", "adstr", "qdstr", "qhdstr", 19.5f, 0.55f, 6600.0f},
    {"pjftr", "ajftr", "qjftr", "qhjftr", 13.5f, 0.30f, 3050.0f},
    {"prstr", "arstr", "qrstr", "qhrstr", 9.0f, 0.20f, 540.0f},
    {"plgtr", "algtr", "qlgtr", "qhlgtr", 22.0f, 0.50f, 45.0f},
    {"pcltr", "acltr", "qcltr", "qhcltr", 3.0f, 0.10f, 0.5f},
    {"peltr", "aeltr", "qeltr", "qheltr", 32.0f, 0.80f, 26.0f},
    {"pcngtr", "acngtr", "qngtr", "qhngtr", 14.0f, 0.40f, 750.0f},
    {"pettr", "aettr", "qettr", "qhettr", 24.0f, 0.50f, 1150.0f},
    {"phytr", "ahytr", "qhytr", "qhhytr", 40.0f, 1.00f, 0.1f},
    {"plngtr", "alngtr", "qsptr", "qhsptr", 12.0f, 0.40f, 1.0f},
    {"poptr", "aoptr", "qoptr", "qhoptr", 15.0f, 0.30f, 140.0f},
    {"pobtr", "aobtr", "qobtr", "qhobtr", 26.0f, 0.50f, 3.0f},
};

// Transport use in 2021 by region, trillion Btu: motor gasoline, diesel, jet
// fuel, residual fuel, LPG, electricity, natural gas (pipeline gas included).
// What the models compute for 2021 from the example workbook, at the
// magnitudes of public energy statistics, so the projection goes on from the
// history; jet fuel (bunkers for international flights included) is the
// public figure that the air workbook's traffic and efficiency are solved to
// meet.
constexpr float mix2021[16][7] = {
    {15702.0f, 6140.7f, 3000.0f, 638.9f, 134.2f, 34.07f, 215.3f},  // USA
    {1445.4f, 616.5f, 250.0f, 38.33f, 12.3f, 2.501f, 18.17f},      // CAN
    {1496.2f, 770.1f, 185.0f, 22.27f, 25.91f, 0.5669f, 15.45f},    // MXC
    {5236.6f, 7291.5f, 2050.0f, 1464.1f, 196.2f, 192.9f, 217.5f},  // EUR
    {1608.9f, 843.4f, 220.0f, 138.9f, 29.62f, 67.71f, 17.28f},     // JPN
    {813.3f, 781.7f, 170.0f, 32.46f, 18.21f, 7.635f, 10.52f},      // ANZ
    {575.3f, 673.6f, 160.0f, 304.4f, 74.22f, 21.21f, 40.92f},      // SKO
    {1311.8f, 1088.0f, 480.0f, 102.7f, 41.75f, 307.7f, 65.73f},    // RUS
    {808.9f, 729.7f, 165.0f, 62.63f, 26.96f, 63.47f, 52.81f},      // URA
    {6302.7f, 4956.6f, 1100.0f, 791.3f, 87.48f, 348.6f, 356.0f},   // CHI
    {1704.2f, 1996.9f, 250.0f, 46.56f, 33.91f, 107.9f, 125.1f},    // IND
    {3128.4f, 3083.1f, 760.0f, 1940.4f, 59.88f, 18.62f, 184.2f},   // OAS
    {3237.3f, 1654.3f, 720.0f, 522.4f, 40.36f, 1.119f, 124.8f},    // MID
    {1946.1f, 2306.7f, 300.0f, 196.5f, 39.13f, 6.805f, 37.33f},    // AFR
    {843.6f, 1450.5f, 180.0f, 90.26f, 21.66f, 4.191f, 47.7f},      // BRZ
    {1536.8f, 1326.9f, 200.0f, 188.4f, 33.53f, 2.15f, 118.2f},     // CSA
};

// Jet fuel in 2019 and 2020 by region, trillion Btu, bunkers for
// international flights included: about 15,200 in the world in 2019, a
// little over half of that in 2020.
constexpr float jet2019[16] = {3650.0f, 380.0f, 250.0f, 3250.0f, 420.0f, 330.0f, 380.0f, 560.0f,
                               260.0f, 1650.0f, 400.0f, 1450.0f, 1100.0f, 480.0f, 280.0f, 330.0f};
constexpr float jet2020[16] = {2200.0f, 190.0f, 150.0f, 1650.0f, 230.0f, 170.0f, 180.0f, 400.0f,
                               140.0f, 1150.0f, 220.0f, 650.0f, 650.0f, 270.0f, 170.0f, 170.0f};

// The members that take a region's mix: forecast and history member, the
// column of mix2021 and the part of that column.
struct Mix {
    const char* fcons;
    const char* hcons;
    int col;
    float share;
};
constexpr Mix mix[] = {
    {"qmgtr", "qhmgtr", 0, 1.0f},
    {"qdstr", "qhdstr", 1, 1.0f},
    {"qjftr", "qhjftr", 2, 1.0f},
    {"qrstr", "qhrstr", 3, 540.0f / 681.0f},
    {"qsptr", "qhsptr", 3, 1.0f / 681.0f},
    {"qoptr", "qhoptr", 3, 140.0f / 681.0f},
    {"qlgtr", "qhlgtr", 4, 1.0f},
    {"qeltr", "qheltr", 5, 1.0f},
    {"qngtr", "qhngtr", 6, 1.0f},
};

template <int R>
ArrayView<float, R> view_of(std::string_view name) {
    const auto& m = layout::member(name);
    auto* base = static_cast<unsigned char*>(block_storage(static_cast<layout::BlockId>(m.block))) + m.offset;
    std::array<Dim, R> d{};
    for (int k = 0; k < R; ++k) d[k] = m.dims[k];
    return ArrayView<float, R>(reinterpret_cast<float*>(base), d);
}

// Fill a (region, year) member: value(r, y) from a rule.
template <class F>
void fill2(std::string_view name, F f) {
    auto v = view_of<2>(name);
    for (int y = v.lo(1); y <= v.hi(1); ++y)
        for (int r = 1; r <= 16; ++r) v(r, y) = f(r, y);
}

// Both the forecast member and its history twin.
template <class F>
void fill_both(std::string_view fname, std::string_view hname, F f) {
    fill2(fname, f);
    fill2(hname, f);
}

void macro() {
    for (const auto& [f, h] : {std::pair{"gdp_ppp", "hgdp_ppp"}}) fill_both(f, h, gdp);
    fill_both("gdp_mer", "hgdp_mer", [](int r, int y) { return gdp(r, y) * regions[r - 1].mer; });
    fill_both("pop", "hpop", population);
    fill_both("macgdpd", "hmacgdpd", deflator);
    fill_both("macprcd", "hmacprcd", deflator);
    fill_both("cpi", "hcpi", [](int r, int y) { return 100.0f * deflator(r, y); });
    fill_both("pop_work", "hpop_work", [](int r, int y) { return 0.64f * population(r, y); });
    fill_both("employment", "hemployment", [](int r, int y) { return 0.45f * population(r, y); });
    fill_both("disinc_ppp", "hdisinc_ppp", [](int r, int y) { return 0.68f * gdp(r, y); });
    fill_both("disinc_mer", "hdisinc_mer", [](int r, int y) { return 0.68f * gdp(r, y) * regions[r - 1].mer; });
    // Gross output and value added by 39 sectors: fixed shares of GDP, services
    // growing a little faster than industry; in China industry's share falls
    // faster, as its economy turns to services.
    for (const char* pre : {"macgo_ppp", "macgo_mer", "macva_ppp", "macva_mer", "ngop", "ngom", "nvap", "nvam"}) {
        const bool mer = std::string_view(pre).ends_with("mer") || std::string_view(pre).ends_with("m");
        const bool va = std::string_view(pre).starts_with("macva") || std::string_view(pre).starts_with("nva");
        const bool nominal = pre[0] == 'n';
        for (int hist = 0; hist < 2; ++hist) {
            auto v = view_of<3>(hist ? std::string("h") + pre : std::string(pre));
            for (int s = 1; s <= 39; ++s) {
                const float share = (va ? 0.6f : 1.0f) * (0.018f + 0.0016f * static_cast<float>((s * 7) % 13)) * 1.7f;
                for (int y = v.lo(1); y <= v.hi(1); ++y)
                    for (int r = 1; r <= 16; ++r) {
                        const bool chi = r == 10;
                        const float sg = s > 30 ? 0.004f : s < 10 ? (chi ? -0.012f : -0.003f) : (chi ? -0.006f : 0.0f);
                        v(r, y, s) = share * gdp(r, y) * std::exp(sg * static_cast<float>(y - 2015)) *
                                     (mer ? regions[r - 1].mer : 1.0f) * (nominal ? deflator(r, y) : 1.0f);
                    }
            }
        }
    }
}

void prices() {
    for (int i = 0; i < 10; ++i) {
        const Fuel& f = fuels[i];
        fill2(f.price, [&](int r, int y) { return f.p * regions[r - 1].price * std::exp(0.008f * static_cast<float>(y - 2015)); });
        fill2(f.adder, [&](int r, int) { return f.a * regions[r - 1].price; });
        fill2(std::string("ph") + (f.price + 1), [&](int r, int y) {
            return f.p * regions[r - 1].price * std::exp(0.008f * static_cast<float>(y - 2015));
        });
    }
    for (int i = 10; i < 13; ++i) {
        const Fuel& f = fuels[i];
        fill2(f.price, [&](int r, int) { return f.p * regions[r - 1].price; });
        fill2(f.adder, [&](int r, int) { return f.a * regions[r - 1].price; });
    }
    // Prices of the other sectors, for completeness of the shared blocks.
    for (const auto& m : layout::members) {
        if (m.block != static_cast<int>(layout::BlockId::fprcblk) || m.name.ends_with("tr")) continue;
        if (view_of<2>(m.name)(1, 2015) != 0.0f) continue;
        fill2(m.name, [](int r, int y) { return 12.0f * regions[r - 1].price * std::exp(0.006f * static_cast<float>(y - 2015)); });
    }
}

void consumption() {
    // The other sectors first (the marine model reads them), then transport.
    for (const auto& m : layout::members) {
        const bool f = m.block == static_cast<int>(layout::BlockId::fconblk);
        const bool h = m.block == static_cast<int>(layout::BlockId::hconblk);
        if (!f && !h) continue;
        const float base = 200.0f + 37.0f * static_cast<float>(m.offset / 3200 % 29);
        fill2(m.name, [&](int r, int y) { return base * gdp(r, 2015) / 18200.0f * std::exp(0.01f * static_cast<float>(y - 2015)); });
    }
    for (const Fuel& fu : fuels) {
        auto rule = [&](int r, int y) {
            const Region& g = regions[r - 1];
            const float intensity = std::exp(-0.012f * static_cast<float>(y - 2015));
            return fu.q * g.energy * gdp(r, y) / 18200.0f * intensity;
        };
        fill_both(fu.fcons, fu.hcons, rule);
    }
    // Each region's own fuel mix: its 2021 use, taken along by the same GDP and
    // intensity trend. Residual fuel is split like the USA's (540 : 1 : 140 for
    // residual, LNG and other petroleum).
    for (const Mix& mx : mix) {
        fill_both(mx.fcons, mx.hcons, [&](int r, int y) {
            const float trend = gdp(r, y) / gdp(r, 2021) * std::exp(-0.012f * static_cast<float>(y - 2021));
            return mx.share * mix2021[r - 1][mx.col] * trend;
        });
    }
    // Jet fuel history follows air travel: each region's 2019 and 2020 use,
    // and before 2019 a growth of 3.2 % a year, the air workbook's traffic
    // growth net of its efficiency and load-factor gains.
    for (const char* name : {"qjftr", "qhjftr"}) {
        auto v = view_of<2>(name);
        for (int y = v.lo(1); y <= 2020 && y <= v.hi(1); ++y)
            for (int r = 1; r <= 16; ++r)
                v(r, y) = y == 2020 ? jet2020[r - 1] : jet2019[r - 1] * std::pow(1.032f, static_cast<float>(y - 2019));
    }
    fill_both("qcdtr", "qhcdtr", [](int r, int) { return 0.5f * regions[r - 1].energy; });
    // Liquids consumption in thousand barrels per day.
    fill2("totliqkbpd", [](int r, int y) { return 19500.0f * regions[r - 1].energy * gdp(r, y) / 18200.0f * std::exp(-0.01f * static_cast<float>(y - 2015)); });
}

void world_and_trade() {
    auto year_series = [](std::string_view name, float base, float g) {
        auto v = view_of<1>(name);
        for (int y = v.lo(0); y <= v.hi(0); ++y) v(y) = base * std::exp(g * static_cast<float>(y - 2015));
    };
    year_series("wptprc", 62.0f, 0.012f);
    year_series("wptaprc", 60.0f, 0.012f);
    year_series("wptpprc", 63.0f, 0.012f);
    for (const char* c : {"crudeprice2", "crudeprice3", "crudeprice4", "crudeprice5"}) year_series(c, 58.0f, 0.012f);
    for (const char* c : {"wngprc", "wngaprc", "wngpprc", "hhngprc"}) year_series(c, 3.2f, 0.010f);
    year_series("eurngprc", 7.5f, 0.008f);
    year_series("jpnngprc", 9.5f, 0.008f);
    year_series("wtipprc", 61.0f, 0.012f);
    for (const char* c : {"wclprc", "wclaprc", "wclpprc"}) year_series(c, 2.1f, 0.004f);
    for (const char* c : {"wnuprc", "wnuaprc", "wnupprc"}) year_series(c, 0.7f, 0.002f);
    year_series("crdlkdmd", 96000.0f, 0.006f);
    year_series("othliqdmd", 4000.0f, 0.010f);
    year_series("confrmgas", 1.0f, 0.0f);
    year_series("conngtcf", 1.037f, 0.0f);

    // Crude production by upstream commodity and oil-supply region, million
    // barrels a day: about 95 in all, as world crude and condensate output.
    // The supply regions feed the model regions (1-3 AFR, 4 ANZ, 5 BRZ, 6 CAN,
    // 7 CHI, 8-9 CSA, 10 EUR, 11 IND, 12 JPN, 13-14 MID, 15 MXC, 16 OAS,
    // 17 RUS, 18 none, 19-20 URA, 21 USA); each keeps its side of the trade
    // (net importer or net exporter) through 2050.
    constexpr float crude2021[21] = {3.0f, 2.5f, 1.5f, 0.4f, 2.9f, 4.6f, 4.0f, 1.6f, 1.2f, 3.3f, 0.7f,
                                     0.0f, 20.0f, 7.0f, 1.7f, 2.2f, 10.5f, 0.3f, 1.8f, 0.7f, 11.2f};
    constexpr float crude_g[21] = {0.006f, 0.006f, 0.006f, -0.01f, 0.02f, 0.01f, 0.0f, 0.012f, 0.012f, -0.015f, -0.005f,
                                   0.0f, 0.008f, 0.008f, 0.01f, -0.01f, 0.0f, 0.0f, 0.005f, 0.005f, 0.005f};
    for (int y = 2001; y <= 2050; ++y)
        for (int s = 1; s <= 21; ++s)
            for (int c = 1; c <= 6; ++c) {
                const float part = c == 1 ? 0.85f : 0.03f;  // crude oil, then the other upstream liquids
                svregionalproduction(c, s, y) = part * crude2021[s - 1] * std::exp(crude_g[s - 1] * static_cast<float>(y - 2021));
            }
    // Coal trade by coal type (steam, coking) in million short tons.
    constexpr float exporters[16] = {90, 35, 1, 6, 0, 420, 0, 180, 40, 8, 1, 480, 1, 85, 0, 95};
    constexpr float importers[16] = {10, 8, 15, 190, 195, 0, 140, 20, 30, 290, 230, 160, 20, 25, 25, 15};
    for (int y = 2001; y <= 2050; ++y)
        for (int r = 1; r <= 16; ++r)
            for (int t = 1; t <= 2; ++t) {
                const float split = t == 1 ? 0.7f : 0.3f;
                const float trend = std::exp(-0.004f * static_cast<float>(y - 2015));
                coal_exports_subtype(t, r, y) = exporters[r - 1] * split * trend;
                coal_imports_subtype(t, r, y) = importers[r - 1] * split * trend;
            }
    for (int y = 1980; y <= 2030; ++y)
        for (int r = 1; r <= 16; ++r) {
            hsupngas(r, y) = 0.04f * gdp(r, y);
            hsupcoalsteam(r, y) = 0.03f * gdp(r, y);
            hsupcoalcoke(r, y) = 0.005f * gdp(r, y);
        }
}

void labels() {
    for (int r = 1; r <= 16; ++r) assign_text(rlaba(r), regions[r - 1].label);
    assign_text(rlaba(17), "WLD");
    const char* ds[7] = {"RS", "CM", "IN", "TR", "PG", "DH", "UN"};
    for (int i = 1; i <= 7; ++i) {
        assign_text(dslaba(i), ds[i - 1]);
        assign_text(dslabb(i), std::string("Sector ") + ds[i - 1]);
    }
    const char* df[26] = {"MG", "DS", "JF", "RS", "LG", "CL", "EL", "NG", "RN", "HY", "KS", "SP", "OP",
                          "CD", "PC", "WS", "BM", "GT", "SL", "OR", "NU", "WN", "HE", "ET", "OB", "HT"};
    for (int i = 1; i <= 26; ++i) {
        assign_text(dflaba(i), df[i - 1]);
        assign_text(dflabb(i), std::string("Fuel ") + df[i - 1]);
    }
    for (int i = 1; i <= 15; ++i) assign_text(sflaba(i), df[i - 1]);
    for (int i = 1; i <= 13; ++i) assign_text(sflabu(i), df[i + 9]);
    for (int i = 1; i <= 9; ++i) assign_text(sflabh(i), df[i + 4]);
    const char* sc[7] = {"Resid", "Comm", "Indus", "Trans", "Power", "DistHeat", "Upstream"};
    for (int i = 1; i <= 7; ++i) assign_text(sclab(i), sc[i - 1]);
}

void factors() {
    const float f[16] = {5.800f, 5.253f, 5.774f, 6.287f, 5.670f, 3.836f, 5.800f, 5.800f,
                         1.037f, 1.037f, 19.6f, 24.8f, 24.8f, 22.3f, 20.1f, 6.024f};
    for (int i = 1; i <= 16; ++i) xcnvequ(i) = f[i - 1];
    fraqlyr = 2021;
}

}  // namespace

void write_restart(const std::string& dir, const Scenario&) {
    macro();
    prices();
    consumption();
    world_and_trade();
    labels();
    factors();
    writerestart(dir + "/restart.rlx");
}

}  // namespace quor::examples
