// The rational B-spline surface (IGES type 128) being meshed: reading it
// from its parameter data, re-orienting, scaling, reversing and exchanging
// its directions, and evaluating it exactly at (u, v).
#pragma once

#include <cstdint>
#include <vector>

#include "bspline.h"
#include "store.h"

namespace pk {

constexpr std::int32_t kMaxK = 481;         // upper index of the control points
constexpr std::int32_t kMaxDeg = kmax - 1;  // degree in each direction
constexpr std::int32_t kMaxCp = kMaxK + 1;  // control points in each direction
constexpr std::int32_t kMaxKnots = 498;     // room for K + M + 2 knots

// Surface record.  Weights and control points (i, j), i = 1..K1+1 along u,
// j = 1..K2+1 along v, sit at element (j - 1) * kMaxCp + (i - 1).
struct Surface {
  std::int32_t k1 = 0, k2 = 0;  // upper indices of the control points
  std::int32_t m1 = 0, m2 = 0;  // degrees
  std::int32_t prop[5] = {};    // closed, polynomial, periodic flags (unused)
  std::vector<float> s = std::vector<float>(kMaxKnots);  // knots in u
  std::vector<float> t = std::vector<float>(kMaxKnots);  // knots in v
  std::vector<float> w = std::vector<float>(static_cast<std::size_t>(kMaxCp) * kMaxCp);
  std::vector<float> x = std::vector<float>(static_cast<std::size_t>(kMaxCp) * kMaxCp);
  std::vector<float> y = std::vector<float>(static_cast<std::size_t>(kMaxCp) * kMaxCp);
  std::vector<float> z = std::vector<float>(static_cast<std::size_t>(kMaxCp) * kMaxCp);
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;  // parameter range

  std::int32_t ns() const { return k1 + m1 + 2; }  // knots in u
  std::int32_t nt() const { return k2 + m2 + 2; }  // knots in v
  static std::size_t at(std::int32_t i, std::int32_t j) {
    return static_cast<std::size_t>(j - 1) * kMaxCp + static_cast<std::size_t>(i - 1);
  }
};

// True when 0 <= K <= kMaxK and 0 <= M <= kMaxDeg for both directions (a
// negative count or degree is outside the arrays as much as a large one).
bool fits(std::int32_t k1, std::int32_t k2, std::int32_t m1, std::int32_t m2);

// Reads the type-128 entity `e` from its parameter data: the ten integers
// first, with the array-size table and a stop (rio::Stop) when the counts
// do not fit; then the whole surface in one free-form pass.  Parameter data
// that end early or hold a value that is not a number are an unhandled
// read error.
void read_surface(const Sections& sec, const DirEntry& e, Surface& s);

// True when the knots of both directions are finite and non-decreasing and
// every weight is finite and positive, so that the surface has a finite
// value everywhere inside its knot range.
bool is_sound(const Surface& s);

// True when every control point's x, y and z is a finite number.
bool finite_points(const Surface& s);

// Exchanges y and z of every control point when iyzflp is 1, then scales
// x, y and z (not the weights).
void orient(Surface& s, std::int32_t iyzflp, float xscale, float yscale, float zscale);

// Reverses u when iflip is not 0, v when jflip is 1, then exchanges u and
// v when ijflip is 1: control net, knots and parameter range.
void reverse_exchange(Surface& s, std::int32_t iflip, std::int32_t jflip, std::int32_t ijflip);

// The surface prepared for evaluation: per control point the weight and the
// weight times each coordinate, four values side by side, column by column
// (all v of one u index together).
class SurfaceEval {
 public:
  // Takes the surface as it stands (after orient and reverse_exchange).
  void prepare(const Surface& s);

  // The surface point at (u, v): the sum over the control points of
  // W X N(i, u) N(j, v) divided by the same sum of W N N, worked exactly as
  // de Boor's bvalue works each column along v and then the column values
  // along u, so the digits are those of that sequence of calls.  u and v
  // are taken as given (no clamping here); outside the knots the point is
  // not finite.
  void point(float u, float v, float& x, float& y, float& z);

  float clamp_u(float u) const { return clamp_to_knots(u, s_.data(), n1_, k1_); }
  float clamp_v(float v) const { return clamp_to_knots(v, t_.data(), n2_, k2_); }

 private:
  std::int32_t n1_ = 0, k1_ = 0, n2_ = 0, k2_ = 0;  // counts and orders
  std::vector<float> s_, t_;
  std::vector<float> net_;  // 4 values per control point, column by column
  std::int32_t ilo_u_ = 1, ilo_v_ = 1;
};

}  // namespace pk
