// The new-truck technology choice: fuel and capital cost of each modelled
// technology give a weight by a power law, the weights shares, which are scaled,
// floored and held within a yearly change; diesel takes the remainder.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/io.h"
#include "system/numeric.h"
#include "transport/common/cfacs.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/runstate.h"
#include "transport/freight/newtruckmdl.h"

namespace quor::trn {

using namespace std::literals;

namespace {

constexpr int base_year = truck::base_year;

// One free-format diagnostic record: label, region, year, size class, technology, reals.
template <class... T>
void abnorm_record(std::string_view label, std::int32_t r, std::int16_t y, std::int32_t s, std::int32_t t, T... reals) {
    ListLine l;
    l << label << r << y << s << t;
    (l << ... << reals);
    abnorm_line(l);
}

// What each modelled technology uses; technologies without an entry take no part.
struct Tech {
    int t;       // technology slot
    int fuel;    // fuel index slot of its price
    const Array<float, 3>* ic;
    const Array<float, 3>* if_;
    const Array<float, 2>* maxshr;
    const Array<float, 2>* minshr;
};

const Tech* techs() {
    static const Tech list[4] = {
        {1, 1, &ic_tr_mg, &if_tr_mg, &maxmg_tr, &minmg_tr},
        {2, 2, &ic_tr_dl, &if_tr_dl, &maxdl_tr, &mindl_tr},
        {3, 8, &ic_tr_ng, &if_tr_ng, &maxng_tr, &minng_tr},
        {6, 7, &ic_tr_el, &if_tr_el, &maxel_tr, &minel_tr},
    };
    return list;
}

// Final shares of one size class whose other technologies add up to more than
// one: diesel gets none, and the excess comes off the technologies that can
// still fall without leaving their yearly band (prior share less the limit, and
// never below 0), each in proportion to the room it has, so no technology
// moves by more than the limit on account of diesel. Only when that room is
// too small is the rest scaled off them all alike.
void keep_within_one(float (&ap)[9], std::int32_t r, std::int16_t y, int s, float limit) {
    constexpr int others[3] = {1, 3, 6};
    ap[2] = 0.0f;
    float sum = 0.0f;
    for (int j = 1; j <= 8; ++j) sum += ap[j];
    const float excess = sum - 1.0f;
    float room[9] = {}, total_room = 0.0f;
    for (const int t : others) {
        const float low = fmax_nan(pctsalestr(y - 1, r, s, t) - limit, 0.0f);
        room[t] = ap[t] > low ? ap[t] - low : 0.0f;
        total_room += room[t];
    }
    if (excess <= total_room) {
        for (const int t : others) ap[t] = ap[t] - excess * (room[t] / total_room);
        return;
    }
    for (const int t : others) ap[t] = ap[t] - room[t];
    sum = 0.0f;
    for (int j = 1; j <= 8; ++j) sum += ap[j];
    for (const int t : others) ap[t] = ap[t] / sum;
}

}  // namespace

void fueleconomytr(std::int32_t r, std::int16_t y) {
    for (int t = 1; t <= 8; ++t)
        for (int s = 1; s <= 3; ++s) mpgfinaltr(r, y, s, t) = 0.0f;
    if (switchtr(r) != 1) return;

    const bool diag = abnorm_on();
    const Tech* const tl = techs();
    float p[9] = {};
    // Indexed (size class, technology); slots that take no part stay 0.
    float fcpm[4][9] = {}, fcpy[4][9] = {}, acc[4][9] = {}, tac[4][9] = {}, fw[4][9] = {}, ifs[4][9] = {},
          sbms[4][9] = {}, apmin[4][9] = {}, apmax[4][9] = {};

    if (diag)
        for (int t = 1; t <= 8; ++t)
            for (int s = 1; s <= 3; ++s) abnorm_record("Shares from prior year "sv, r, y, s, t, pctsalestr(y - 1, r, s, t));

    for (int k = 0; k < 4; ++k) p[tl[k].t] = (opr2(tl[k].fuel, r, y) * convgge) / 42.0f;

    for (int k = 0; k < 4; ++k) {
        const Tech& tc = tl[k];
        const int t = tc.t;
        for (int s = 1; s <= 3; ++s) {
            if (t == 6)
                mpgfinaltr(r, y, s, t) = mpgfinaltr(r, base_year, s, t);
            else
                mpgfinaltr(r, y, s, t) = fmax_nan(mpgfinaltr(r, base_year, s, t), mpgfinaltr(r, y - 1, s, t),
                                                  effstandardtr(r, y, s, t));
            if (diag)
                abnorm_record("checkEffStandard "sv, r, y, s, t, mpgfinaltr(r, y, s, t), mpgfinaltr(r, base_year, s, t),
                       mpgfinaltr(r, y - 1, s, t), effstandardtr(r, y, s, t));
            if (!(mpgfinaltr(r, y, s, t) <= 0.0f)) fcpm[s][t] = p[t] / mpgfinaltr(r, y, s, t);
            if (diag) abnorm_record("FCPM "sv, r, y, s, t, fcpm[s][t], p[t], mpgfinaltr(r, y, s, t));
            fcpy[s][t] = fcpm[s][t] * ad_tr(r, y, s);
            if (diag) abnorm_record("FCPY "sv, r, y, s, t, fcpy[s][t], fcpm[s][t], ad_tr(r, y, s));
            const float ic = (*tc.ic)(r, y, s), if_ = (*tc.if_)(r, y, s);
            acc[s][t] = am_tr(r) * (ic + if_);
            if (diag) abnorm_record("ACC "sv, r, y, s, t, acc[s][t], ic, if_, am_tr(r));
            tac[s][t] = fcpy[s][t] + acc[s][t];
            if (diag) abnorm_record("TAC "sv, r, y, s, t, tac[s][t], acc[s][t], fcpy[s][t]);
            fw[s][t] = std::pow(tac[s][t], la_tr(r));
            if (diag) abnorm_record("FW "sv, r, y, s, t, fw[s][t], tac[s][t], la_tr(r));
        }
    }

    const float limit = limittrshr(r);
    for (int k = 0; k < 4; ++k) {
        const Tech& tc = tl[k];
        const int t = tc.t;
        for (int s = 1; s <= 3; ++s) {
            float w = 0.0f;
            for (int j = 1; j <= 8; ++j) w += fw[s][j];
            ifs[s][t] = fw[s][t] / w;
            if (diag) abnorm_record("IFS "sv, r, y, s, t, ifs[s][t], fw[s][t], w);
            const float maxf = (*tc.maxshr)(r, s), minf = (*tc.minshr)(r, s);
            sbms[s][t] = ifs[s][t] * maxf;
            if (diag) abnorm_record("SBMS "sv, r, y, s, t, sbms[s][t], ifs[s][t], maxf);
            apmin[s][t] = fmax_nan(minf, sbms[s][t]);
            if (diag) abnorm_record("APMIN "sv, r, y, s, t, apmin[s][t], minf, sbms[s][t]);
            const float prior = pctsalestr(y - 1, r, s, t);
            if (apmin[s][t] > 0.0f && prior - apmin[s][t] > limit)
                apmin[s][t] = prior - limit;
            else if (apmin[s][t] > 0.0f && prior - apmin[s][t] < -limit)
                apmin[s][t] = prior + limit;
            if (diag) abnorm_record("Check_LimitTrShr "sv, r, y, s, t, apmin[s][t], prior, limit);
        }
    }

    float one_less[4] = {};  // 1 - the sum of the adjusted shares, by size class
    for (int s = 1; s <= 3; ++s) {
        float a = 0.0f;
        for (int j = 1; j <= 8; ++j) a += apmin[s][j];
        one_less[s] = 1.0f - a;
        for (int k = 0; k < 4; ++k) apmax[s][tl[k].t] = apmin[s][tl[k].t];
        apmax[s][2] = one_less[s] + apmin[s][2];
        if (apmax[s][2] < 0.0f) keep_within_one(apmax[s], r, y, s, limit);
    }
    for (int k = 0; k < 4; ++k) {
        const int t = tl[k].t;
        for (int s = 1; s <= 3; ++s) {
            pctsalestr(y, r, s, t) = apmax[s][t];
            if (diag) abnorm_record("APMAX "sv, r, y, s, t, pctsalestr(y, r, s, t), apmax[s][t], apmin[s][t], one_less[s]);
        }
    }
    for (const int t : {4, 5, 7, 8})
        for (int s = 1; s <= 3; ++s) pctsalestr(y, r, s, t) = 0.0f;
}

}  // namespace quor::trn
