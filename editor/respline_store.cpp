// Re-spacing the work range's lines within the network store.
#include "respline_store.h"

#include <algorithm>

namespace fw {

namespace {

// The store seen along the direction of the lines that are respaced: `n`
// is the lines' point count in the work range, `first`..`last` their index
// range, `count` the network's count in that direction.
struct LineAxis {
  bool along_i;
  std::int32_t first, last, n;
  std::int32_t& count;
  std::int32_t& block_end;
};

LineAxis axis_of(Store& s, const Range& r, bool along_i) {
  if (along_i) return LineAxis{true, r.ia, r.ib, r.ib - r.ia + 1, s.imax, s.i2};
  return LineAxis{false, r.ja, r.jb, r.jb - r.ja + 1, s.jmax, s.j2};
}

void move_point(Store& s, int from, int to) {
  s.x[to] = s.x[from];
  s.y[to] = s.y[from];
  s.z[to] = s.z[from];
}

// Moves the points after the work range along the direction by `shift`
// (room for a larger count when positive, closing the gap when negative),
// for every line across of the work range.
void shift_tail(Store& s, const Range& r, const LineAxis& a, std::int32_t shift) {
  if (shift == 0 || a.last >= a.count) return;
  auto move = [&](std::int32_t k) {
    if (a.along_i) {
      for (std::int32_t j = r.ja; j <= r.jb; ++j) move_point(s, Store::at(k, j), Store::at(k + shift, j));
    } else {
      for (std::int32_t i = r.ia; i <= r.ib; ++i) move_point(s, Store::at(i, k), Store::at(i, k + shift));
    }
  };
  if (shift > 0) {
    for (std::int32_t k = a.count; k > a.last; --k) move(k);
  } else {
    for (std::int32_t k = a.last + 1; k <= a.count; ++k) move(k);
  }
}

}  // namespace

bool respline_count_fixed(const Store& s, bool along_i) {
  if (s.iblock != 1) return false;
  return along_i ? (s.j1 != 1 || s.j2 != s.jmax) : (s.i1 != 1 || s.i2 != s.imax);
}

bool respline_beyond_end(const Store& s, const Range& r, bool along_i) {
  return along_i ? r.ib > s.imax : r.jb > s.jmax;
}

std::int32_t respline_largest_count(const Store& s, const Range& r, bool along_i) {
  if (along_i) return kDim - std::max(s.imax, r.ib) + (r.ib - r.ia + 1);
  return kDim - std::max(s.jmax, r.jb) + (r.jb - r.ja + 1);
}

void respline_store(Store& s, const Range& r, bool along_i, std::int32_t npts,
                    const ClusterParams& c) {
  const LineAxis a = axis_of(s, r, along_i);
  const std::int32_t ni = r.ib - r.ia + 1;
  const std::int32_t nj = r.jb - r.ja + 1;
  if (npts > a.n && s.iblock == 1) shift_tail(s, r, a, npts - a.n);
  if (ni >= 1 && nj >= 1) {
    const int at = Store::at(r.ia, r.ja);
    if (along_i) {
      resplni(s.x + at, s.y + at, s.z + at, kDim, kDim, ni, nj, s.w, npts, c);
    } else {
      resplnj(s.x + at, s.y + at, s.z + at, kDim, kDim, ni, nj, s.w, npts, c);
    }
  }
  if (npts < a.n && s.iblock == 1) shift_tail(s, r, a, npts - a.n);
  a.count = a.count - a.n + npts;
  if (s.iblock == 1) a.block_end = a.first + npts - 1;
}

}  // namespace fw
