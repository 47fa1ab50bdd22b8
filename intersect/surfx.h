// Line-panel intersection search.
//
// For every source xsi-line k (points (1, k) .. (ms, k) of the oriented
// source network) the search finds where the polyline crosses the target
// surface, given as the bilinear panels of panels.h.  Loop order: line k,
// segment i = 1 .. ms - 1 (A = point i, B = point i + 1), panel column
// it = 1 .. mt - 1, panel row jt = 1 .. nt - 1.  All arithmetic is 32-bit.
//
// For a segment and a panel: the signed distances dA = n.(A - C) and
// dB = n.(B - C); no candidate when dA = dB; tau = dA / (dA - dB) must lie
// in [-1e-6, 1 + 1e-6] (the lower bound waived on segment 1 when i1s is on,
// the upper on segment ms - 1 when i2s is on).  The crossing's in-plane
// coordinates are inverted through the panel's bilinear map, giving up to
// two roots in s and two in t, each inside (-1e-6, 1 + 1e-6) (flag +1) or
// outside it on an edge panel whose extrapolation flag is on (flag -1).
// Every (s, t) pair is a candidate, measured by its bilinear residual.
//
// Pick::first_panel (alaseam): the line's result is the best pair of the
// first panel, in loop order, that has a candidate.  Pick::smallest_residual
// (keelseam): the pair of smallest residual over all segments and panels,
// the earliest in loop order among equal residuals.
//
// A pair whose point or positions are not finite numbers (only possible
// with coordinates near the float range) is no candidate.
//
// Every segment-panel test needs only dA, dB and the panel's frame, so the
// distances of each source point to all panel planes are computed once, many
// panels at a time, with the same operations as the one-by-one test; the
// tau window is screened the same way, and only the panels that pass it are
// tested further, in loop order.  The screen computes exactly the values the
// full test computes, so it keeps every candidate the full search takes.
#pragma once

#include <cstdint>

#include "panels.h"
#include "work.h"

namespace intersect {

// An oriented network: m points along xsi by n along eta, first index fastest.
struct Net {
  const float* x;
  const float* y;
  const float* z;
  std::int32_t m, n;
};

// Extrapolation flags: source before the first / beyond the last point of
// each line; target first / last panel column along xsi, first / last row
// along eta.
struct SourceFlags {
  bool i1s = false, i2s = false;
};
struct TargetFlags {
  bool i1t = false, i2t = false, i3t = false, i4t = false;
};

// Outputs, one per source eta-line, element k at index k - 1.  Only iint is
// set for every line (0 when nothing is found); the others are written when
// a candidate is taken and keep their value otherwise.
struct Hits {
  float* xint;
  float* yint;
  float* zint;
  float* sxsi;
  float* txsi;
  float* teta;
  IntCells iint;
};

enum class Pick { first_panel, smallest_residual };

void surfx(const Net& source, SourceFlags sf, std::int32_t mt, std::int32_t nt, TargetFlags tf,
           const Panels& pan, Hits& hits, Pick pick);

}  // namespace intersect
