// Strip theory for the fins (keel, rudder, front rudder) and the wing: the
// network is turned to no cant and no twist and cut into spanwise strips
// between neighbouring sections j and j + 1.
#pragma once

#include <vector>

#include "geometry.h"
#include "records.h"
#include "vrec.h"

namespace visc {

// How the sections of a network lie.  A fin section runs along one side
// from the leading edge (i = 1) to the trailing edge (i = imax); a wing
// section wraps around the leading edge (i = (imax + 1) / 2) from one
// trailing-edge point to the other.
enum class Shape { fin, wing };

struct Strips {
  std::vector<float> chord;  // c_j
  std::vector<float> area;   // S_j
  std::vector<float> tc;     // thickness ratio
  float total = 0.0f;        // S
};

// Cant and twist removal, then the strips.  A network of one section
// (jmax = 1) has no strips (and total area 0).  A network too small for
// strips (imax below 2 or jmax below 1), with parallel corner diagonals, or
// of total area 0 with strips stops ZELTRO with a message naming the
// component.
Strips cut_strips(Net& net, Shape shape, Comp c);

// The strip drag of every point of every participating run: the area-
// weighted section drag times the point's wetted area of the component.
// A strip of zero area is skipped; without strips the drag area is 0.
void strip_drag(zel::Zeltro& z, const Strips& strips, Comp c, int iopt);

}  // namespace visc
