// The bulb routines of "truncate", and the nose point that "splitbulb"
// shares with it.
#pragma once

#include <cstdint>

#include "respline_lines.h"

namespace fw {

struct NosePoint {
  float x, y, z;
};

// The nose point of a bulb: the trapezoid mean over j of the first column
// (i = 1), j = 1..nj, nj >= 2.  x, y, z point at the block's first point,
// leading dimension idim.
NosePoint nose_point(const float* x, const float* y, const float* z, std::int32_t idim,
                 std::int32_t nj);

// Sets every point of the first column, j = 1..nj, to p.
void gather_nose(float* x, float* y, float* z, std::int32_t idim, std::int32_t nj, NosePoint p);

// Cuts the blunt-nosed bulb block of ni by nj points (i from the nose to
// the tail, j around the section) at ptrunc percent of its length from the
// nose: the nose column becomes its mean point and every line j is
// re-spread from the nose to the cut, keeping its relative spacing.
// Writes the nose, tail and cut x and each line's cut length.  A single
// column is only gathered to its nose point.  Refuses a block of fewer than
// 2 lines, a tail at or ahead of the nose (2 or more columns), and a line
// of the cubic method with coincident points or a nose tangent along x:
// it then writes a message, changes nothing and returns false.  jfirst is
// the network's index of line 1, for the messages.
bool truncate(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim,
              std::int32_t ni, std::int32_t nj, WorkVectors& w, float ptrunc,
              std::int32_t jfirst = 1);

}  // namespace fw
