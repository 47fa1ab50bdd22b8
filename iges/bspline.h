// B-spline values and knot intervals: de Boor's BVALUE and INTERV.
//
// Array convention as in the curve library: a table argument points to its
// FIRST element, so knot t(m) (counted from 1) is element [m - 1].
#pragma once

#include <cstdint>

namespace pk {

// Largest spline order (degree + 1) that the work arrays hold.
constexpr std::int32_t kmax = 9;

// The three work arrays of bvalue and the interval that interv found last.
// One set serves every call; the saved interval only shortens the search,
// it never changes a result.
struct SplineWork {
  float aj[kmax];
  float dm[kmax];
  float dp[kmax];
  std::int32_t ilo = 1;
};

// For the non-decreasing sequence xt(1..lxt) and the value x:
//   mflag = 0, left = the largest i with xt(i) <= x < xt(i+1), when
//              xt(1) <= x < xt(lxt);
//   mflag = -1, left = 1 when x < xt(1) (and for any x when lxt < 1);
//   mflag = 1, left = lxt when x >= xt(lxt).
// The search starts from the interval (ilo, ilo+1), which it updates.
void interv(const float* xt, std::int32_t lxt, float x, std::int32_t& left, std::int32_t& mflag,
            std::int32_t& ilo);

// Value at x of the jderiv-th derivative of the spline of order k with
// knots t(1..n+k) and coefficients bcoef(1..n).  0 when jderiv >= k, when x
// lies outside t(1) <= x < t(n+k) (so the right end of a clamped sequence
// gives 0), and when the order does not fit the work arrays (k < 1 or
// k > kmax) or n < 1.
float bvalue(const float* t, const float* bcoef, std::int32_t n, std::int32_t k, float x,
             std::int32_t jderiv, SplineWork& w);

// Moves a parameter into the range where a spline of order k with knots
// t(1..n+k) and positive coefficients has a positive value: below t(k),
// where the basis starts to sum to 1, it is raised to t(k); past t(n+1), or
// at or past the last knot, it is lowered to t(n+1), and when that is the
// last knot (where bvalue gives 0) to 1e-6 of the range t(k)..t(n+1) below
// it (and always below the last knot).  A value inside is returned as it
// is; NaN stays NaN.
float clamp_to_knots(float p, const float* t, std::int32_t n, std::int32_t k);

}  // namespace pk
