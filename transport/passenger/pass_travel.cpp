// Passenger-km per person by mode: history from the travel statistics and load
// factors, projection from a log-linear equation in income per person, the oil
// price, employment and the two previous years, benchmarked to the last
// history year.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "system/io.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;

namespace {

std::int16_t i16(int v) { return static_cast<std::int16_t>(v); }

// The history value of mode k (1 to 3) in year y.
float hist_pkm(int r, int y, int k, float lf) { return lf * totalpassvkt(r, k, y) / sys::pop(r, y) / 1000.0f; }

// The projection equation of mode k (equation row m) in year y, with the lags as they stand.
float equation(int r, int y, int k, int m) {
    const float c1 = pkt_coefs(m, 1, r), c2 = pkt_coefs(m, 2, r), c3 = pkt_coefs(m, 3, r);
    const float c4 = pkt_coefs(m, 4, r), c5 = pkt_coefs(m, 5, r), c6 = pkt_coefs(m, 6, r);
    return std::exp(c1 + c2 * std::log(sys::disinc_ppp(r, y) / sys::pop(r, y)) + c3 * std::log(sys::wptpprc(y)) +
                    c4 * std::log(sys::employment(r, y)) + c5 * std::log(pkmpercap(k, r, y - 1)) +
                    c6 * std::log(pkmpercap(k, r, y - 2)));
}

constexpr int row_of_mode[5] = {0, 3, 2, 1, 4};

}  // namespace

void pass_travel(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lhyr_passrl = sysvar.lhyr_passrl, lmyr = sysvar.lmyr;

    for (int y = 2001; y <= lhyr_pass; ++y)
        for (int k = 1; k <= 4; ++k) {
            if (k <= 3)
                pkmpercap(k, r, y) = hist_pkm(r, y, k, lf_pass(r, y, k));
            else
                pkmpercap(4, r, y) = pkt_hist_rail(r, y);
            pkt_byserv(k, r, y) = sys::pop(r, y) * pkmpercap(k, r, y);
            if (lf_pass(r, y, k) > 0.0f) vkt(k, r, y) = pkt_byserv(k, r, y) / lf_pass(r, y, k);
            if (abnorm_on())
                abnorm_record("check_pkt_hist"sv, i16(y), r, i16(k), pkmpercap(k, r, y), pkt_hist_rail(r, y),
                            totalpassvkt(r, k, y), sys::pop(r, y), vkt(k, r, y));
        }

    // The benchmark to the last history year: the equation is evaluated there
    // (its history values stay as loaded) and its gap to the history, H / E,
    // enters every projection year as a factor (H / E)^(1 - c5 - c6). The lags
    // carry the rest of the gap, so the level the projection settles at lies
    // H / E above the equation's, neither growing nor fading. Where
    // c5 + c6 >= 1 the lags alone carry the level and nothing is added. The
    // bus load factor stays at its history value, so bus passenger-km and
    // vehicle-km both continue the history.
    float bench[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    if (lhyr_pass < lmyr && lhyr_pass - 2 >= 2001) {
        const int y = lhyr_pass;
        for (int k = 1; k <= 3; ++k) {
            const int m = row_of_mode[k];
            const float keep = 1.0f - pkt_coefs(m, 5, r) - pkt_coefs(m, 6, r);
            const float e = equation(r, y, k, m);
            // Without an equation value there is no gap to carry.
            if (keep > 0.0f && !(e <= 0.0f))
                bench[k] = std::exp(keep * std::log(hist_pkm(r, y, k, lf_pass(r, y, k)) / e));
        }
    }

    for (int y = lhyr_passrl; y <= lmyr; ++y)
        for (int k = 1; k <= 4; ++k) {
            if (!(y > lhyr_pass || k == 4)) continue;
            const int m = row_of_mode[k];
            pkmpercap(k, r, y) = equation(r, y, k, m);
            if (abnorm_on())
                abnorm_record("check_pkt_proj"sv, i16(y), r, i16(k), i16(m), pkmpercap(k, r, y),
                            sys::disinc_ppp(r, y) / sys::pop(r, y), sys::wptpprc(y), sys::employment(r, y),
                            pkmpercap(k, r, y - 1), pkmpercap(k, r, y - 2));

            if (y > lhyr_pass && k <= 3) {
                if (k == 3 && abnorm_on())
                    abnorm_record("check_pkt_bench_base"sv, i16(y), r, i16(k), hist_pkm(r, y, k, lf_pass(r, y, k)),
                                pkmpercap(k, r, y), lf_pass(r, y, k));
                pkmpercap(k, r, y) *= bench[k];
                if (k == 3 && abnorm_on())
                    abnorm_record("check_pkt_bench_adj"sv, i16(y), r, i16(k),
                                hist_pkm(r, lhyr_pass, k, lf_pass(r, lhyr_pass, k)), pkmpercap(k, r, y),
                                lf_pass(r, y, k));
            }

            if (pkmpercap(k, r, y) < 0.0f) {
                console(ListLine() << "Passenger km per capita was negative for mode " << i16(k) << " in region " << r
                                   << " in " << i16(y));
                console(ListLine() << "Modes: {1: LDV, 2:2/3-wheeler, 3:bus}");
                pkmpercap(k, r, y) = 0.0f;
            }
            pkt_byserv(k, r, y) = sys::pop(r, y) * pkmpercap(k, r, y);
            if (lf_pass(r, y, k) > 0.0f) vkt(k, r, y) = pkt_byserv(k, r, y) / lf_pass(r, y, k);
        }
}

}  // namespace quor::trn
