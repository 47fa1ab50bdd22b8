// Three-component float vectors for the grid routines; every operation is
// component by component in single precision, dot products summed x, y, z.
#pragma once

#include <cmath>

#include "view.h"

namespace fair {

struct V3 {
  float x, y, z;
};

inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(float s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float norm(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Point (i, j) of a spatial grid.
inline V3 pt(View x, View y, View z, int i, int j) { return {x(i, j), y(i, j), z(i, j)}; }

}  // namespace fair
