// The bulb's length and body-of-revolution form factor from its network.
#pragma once

#include "geometry.h"

namespace visc {

struct BulbShape {
  float len;  // overall length L
  float ff;   // form factor 1 + 1.5 r^1.5 + 7 r^3, r = d / L
};

// Re-stations the network's lines (i from the nose, j around one half from
// the top to the bottom centreline, z lateral) onto common stations and
// takes the largest mirrored cross-section.  A network without a length
// (fewer than 2 points along a line, no lines, a line whose ends have the
// same x, or L not positive) stops ZELTRO with a message.
BulbShape bulb_shape(Net& net);

// Area of the whole cross-section at station i: the half-section of the
// line's points together with its mirror image in z = 0.
float section_area(const Net& net, int i);

}  // namespace visc
