#include "bulb.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves.h"
#include "rio.h"

namespace visc {

float section_area(const Net& net, int i) {
  const int jmax = net.jmax;
  float area = 0.0f;
  auto edge = [&](float ya, float za, float yb, float zb) {
    area = area + 0.5f * (yb * za - ya * zb);
  };
  // From the mirror image of the first point to the first point, along the
  // line, across to the mirror image of the last point and back along the
  // mirror images.
  edge(net.y(i, 1), -net.z(i, 1), net.y(i, 1), net.z(i, 1));
  for (int j = 1; j < jmax; ++j) edge(net.y(i, j), net.z(i, j), net.y(i, j + 1), net.z(i, j + 1));
  edge(net.y(i, jmax), net.z(i, jmax), net.y(i, jmax), -net.z(i, jmax));
  for (int j = jmax - 1; j >= 1; --j) {
    edge(net.y(i, j + 1), -net.z(i, j + 1), net.y(i, j), -net.z(i, j));
  }
  return std::fabs(area);
}

BulbShape bulb_shape(Net& net) {
  const int imax = net.imax;
  const int jmax = net.jmax;
  if (imax < 2 || jmax < 1) rio::stop(" error ... bulb network too small");
  for (int j = 1; j <= jmax; ++j) {
    if (net.x(imax, j) == net.x(1, j)) rio::stop(" error ... bulb line with equal end x");
  }

  float xnose = net.x(1, 1), xtail = net.x(imax, 1);  // smallest nose x, largest tail x
  float xa = net.x(1, 1), xb = net.x(imax, 1);        // aftmost nose x, foremost tail x
  for (int j = 2; j <= jmax; ++j) {
    xnose = std::min(xnose, net.x(1, j));
    xtail = std::max(xtail, net.x(imax, j));
    xa = std::max(xa, net.x(1, j));
    xb = std::min(xb, net.x(imax, j));
  }
  const float len = xtail - xnose;
  if (!(len > 0.0f)) rio::stop(" error ... bulb length is not positive");

  // Stations: each line's own relative x distribution mapped onto the range
  // all lines share, averaged over the lines.
  std::vector<float> xs(static_cast<size_t>(imax));
  for (int i = 1; i <= imax; ++i) {
    float sum = 0.0f;
    for (int j = 1; j <= jmax; ++j) {
      sum = sum + (xa + (xb - xa) * (net.x(i, j) - net.x(1, j)) / (net.x(imax, j) - net.x(1, j)));
    }
    xs[static_cast<size_t>(i - 1)] = sum / static_cast<float>(jmax);
  }

  // Re-station every line at those x by arc length; each line's new x
  // become the stations of the next.
  std::vector<float> lx(static_cast<size_t>(imax)), ly(lx), lz(lx), s(lx), snew(lx), ny(lx),
      nz(lx);
  for (int j = 1; j <= jmax; ++j) {
    for (int i = 1; i <= imax; ++i) {
      lx[static_cast<size_t>(i - 1)] = net.x(i, j);
      ly[static_cast<size_t>(i - 1)] = net.y(i, j);
      lz[static_cast<size_t>(i - 1)] = net.z(i, j);
    }
    curves::arc3(lx.data(), ly.data(), lz.data(), s.data(), imax);
    curves::intrp1(lx.data(), s.data(), imax, xs.data(), snew.data(), imax);
    curves::intrp3(s.data(), lx.data(), ly.data(), lz.data(), imax, snew.data(), xs.data(),
                   ny.data(), nz.data(), imax);
    for (int i = 1; i <= imax; ++i) {
      net.x(i, j) = xs[static_cast<size_t>(i - 1)];
      net.y(i, j) = ny[static_cast<size_t>(i - 1)];
      net.z(i, j) = nz[static_cast<size_t>(i - 1)];
    }
  }

  float amax = 0.0f;
  for (int i = 1; i <= imax; ++i) amax = std::max(amax, section_area(net, i));
  const float pi = std::acos(-1.0f);
  const float d = std::pow(4.0f * amax / pi, 0.5f);
  const float r = d / len;
  const float ff = 1.0f + 1.5f * std::pow(r, 1.5f) + 7.0f * (r * r * r);
  return BulbShape{len, ff};
}

}  // namespace visc
