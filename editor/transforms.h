// Point maps of the transformation commands, applied to the store within an
// index range.  A point is always moved as its whole triple.
#pragma once

#include "store.h"

namespace fw {

// 1: yacht to aircraft axes, (x, y, z) := (x, 0 - z, y);
// 2: aircraft to yacht axes, (x, y, z) := (x, z, 0 - y).
void swap_axes(Store& s, const Range& r, int kind);

// Reverses the order of the points along i ('i') or j ('j').
void reverse_points(Store& s, const Range& r, char dir);

// Why a transposition is refused, or kDone.
enum class Transpose { kDone, kTooLarge, kNotSquare };

// Exchanges i and j: of the whole network (exchanging imax and jmax) or,
// while the sub-block is active, inside the square sub-block.
Transpose transpose_points(Store& s);

void scale_points(Store& s, const Range& r, float sx, float sy, float sz);
void translate_points(Store& s, const Range& r, float dx, float dy, float dz);

// Turns the points by `angle` degrees about the axis ('x', 'y' or 'z')
// through the point (p, q) of the plane of rotation: (y, z) for x, (x, z)
// for y, (x, y) for z.
void rotate_points(Store& s, const Range& r, char axis, float p, float q, float angle);

}  // namespace fw
