// Re-gridding routines of the intersection programs, called by neither
// program's run: redoi cuts the i-lines of a network at intersection
// positions, redojt re-grids the i-columns along j through intersection
// stations.  Arrays are m by n points, first index fastest, element (i, j)
// at (i - 1) + (j - 1) m; all arithmetic is 32-bit.
#pragma once

#include <cstdint>

namespace intersect {

// Work arrays for one line of up to `len` points.
struct LineWork {
  float* x;
  float* y;
  float* z;
  float* s;
  float* xo;
  float* yo;
  float* zo;
  float* snew;
  std::int32_t len;
};

// For every j-line j = 1 .. n with flag[j-1] != 0 and m >= 2: measures the
// line by chord length s and finds the station sx of its intersection
// position pos[j-1] (a fractional index along i; outside 1 .. m the end
// segment extrapolates).  Direction '-' keeps the start of the line and
// ends it at sx: the points after the anchor (the last break index below
// the position among brk[0 .. nbrk-2], else s = 0) are spread over anchor ..
// sx in proportion to their arc length.  Direction '+' starts the line at sx
// and keeps its end, the anchor being the smallest break index above the
// position among brk[1 .. nbrk-1] (else the line's end).  The points are
// then interpolated at the new stations.  The new stations start as a copy
// of the old ones, so points outside the break groups, or a direction other
// than '+' and '-', stay where they are; break indices outside 1 .. m are
// skipped.  Nothing happens when w.len < m.
void redoi(float* x, float* y, float* z, std::int32_t m, std::int32_t n, const LineWork& w,
           const std::int32_t* flag, const float* pos, char dir, const std::int32_t* brk,
           std::int32_t nbrk);

// What the kept input lines of redojt carry in flagout / valout: alaseam's
// form gives a line below the low mark the flag and value of the entry at
// which the low mark was last lowered (above the high mark: last raised);
// keelseam's form gives them 0.
enum class KeptMarks { carry, zero };

// Intersection entries (flag, value, fractional j position), sorted in
// place by redojt.
struct Entries {
  std::int32_t* flag;
  float* value;
  float* pos;
  std::int32_t nint;
};

// The re-gridded network and the per-line outputs; `cap` is the room of
// each output line array and of the new network's second dimension.
struct RegridOut {
  float* x;
  float* y;
  float* z;
  std::int32_t* flag;
  float* value;
  float* jnew;
  std::int32_t cap;
  std::int32_t mout = 0, nout = 0;
};

// New j stations: the input lines below the low mark, the positions of the
// flagged entries in ascending order, the input lines above the high mark;
// every i-column is then interpolated at them (arc length along the column
// against j, linear, end segments extrapolated).  With no flagged entry:
// nout = n, the first n flags and values copied (as far as there are
// entries), no network written.  `w` needs room for max(n, nout) values.
// False, with nothing written, when the new stations exceed out.cap or w.len.
bool redojt(const float* x, const float* y, const float* z, std::int32_t m, std::int32_t n,
            const LineWork& w, float* jidx, Entries& e, RegridOut& out, KeptMarks kept);

}  // namespace intersect
