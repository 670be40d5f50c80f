// The light-duty technology choice: the logit that splits new sales among the
// eight technologies, the year-on-year share limits, the sales-weighted
// harmonic averages of fuel economy and the small sort of the standard search.
#pragma once

#include <array>
#include <cstdint>

#include "system/farray.h"

namespace quor::trn {

// A small (3, 8) table by LDV class and technology, indexed from 1, column-major.
struct ClassTech {
    std::array<float, 24> v{};
    float& operator()(int c, int t) { return v[static_cast<std::size_t>((t - 1) * 3 + (c - 1))]; }
    float operator()(int c, int t) const { return v[static_cast<std::size_t>((t - 1) * 3 + (c - 1))]; }
};

// A value per light-duty technology 1..8.
struct TechVec {
    std::array<float, 8> v{};
    float& operator()(int t) { return v[static_cast<std::size_t>(t - 1)]; }
    float operator()(int t) const { return v[static_cast<std::size_t>(t - 1)]; }
};

// Technology shares of new sales of region r and year y for classes 1 and 2,
// from prices p (per gallon-equivalent), price adjustments adj (per vehicle) and
// fuel economies mpgval; records mpgval as the year's new-vehicle fuel economy
// and every cost and utility term. numcall (1 or 2) is not read.
void dologit(std::int32_t r, std::int16_t y, const TechVec& p, const ClassTech& adj, const ClassTech& mpgval,
             std::int32_t numcall);

// Holds each share of classes 1-2 of (r, y) within limit3 of last year's and
// brings each class back to a sum of one.
void limitshares(std::int32_t r, std::int16_t y);

// Sales-weighted harmonic mean fuel economy of classes 1 and 2, blended by the
// private share of sales; writes the record "getavg1_dbg" for each term.
void getaverage1(std::int32_t r, std::int16_t y, const ClassTech& frac, const ClassTech& prcin, float& avgprcout);

// The same average when every technology moves to the fuel economy at which the
// marginal cost of its cost curve (ccoef, mpgbase: (8, 16)) equals prcin.
void getaverage2(std::int32_t r, std::int16_t y, const ClassTech& frac, float prcin, const ArrayView<float, 2>& ccoef,
                 const ArrayView<float, 2>& mpgbase, float& avgprcout);

// Sorts a(1:q) ascending and applies the same moves to idx(1:q); a and idx hold
// qmax entries, those beyond q are untouched.
void rsort(float* a, std::int32_t* idx, std::int32_t q, std::int32_t qmax);

}  // namespace quor::trn
