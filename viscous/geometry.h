// Component geometry: the network of one component, read from its file
// under the geometry directory and scaled to full size.
#pragma once

#include <vector>

#include "vrec.h"

namespace visc {

constexpr int kMaxNet = 201;  // points in each direction

// x, y, z of imax by jmax points, 1-based (i, j), i fastest.
struct Net {
  int imax = 0;
  int jmax = 0;
  std::vector<float> xs = std::vector<float>(kMaxNet * kMaxNet);
  std::vector<float> ys = std::vector<float>(kMaxNet * kMaxNet);
  std::vector<float> zs = std::vector<float>(kMaxNet * kMaxNet);

  float& x(int i, int j) { return xs[idx(i, j)]; }
  float& y(int i, int j) { return ys[idx(i, j)]; }
  float& z(int i, int j) { return zs[idx(i, j)]; }
  float x(int i, int j) const { return xs[idx(i, j)]; }
  float y(int i, int j) const { return ys[idx(i, j)]; }
  float z(int i, int j) const { return zs[idx(i, j)]; }

 private:
  static size_t idx(int i, int j) {
    return static_cast<size_t>(j - 1) * kMaxNet + static_cast<size_t>(i - 1);
  }
};

// Finds the component's file (its name under geodir, the path kept in
// geopath), reads the network (netio's plain read, header "(2i5)") and
// multiplies every coordinate by xlam.  A file that cannot be opened, a
// header that is blank or no two integers, and points that are no finite
// numbers or end early are an IoError naming the path (nothing is created
// there); a header above 201 points, or negative, writes the component's
// size message and stops.
void read_geometry(Comp c, Vrec& v, float xlam, Net& net);

// Writes the component's option line, e.g. "keel stripping, option    1".
void option_line(Comp c, int iopt);

}  // namespace visc
