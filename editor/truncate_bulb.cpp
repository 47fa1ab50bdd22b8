// Cutting a blunt-nosed bulb at a percentage of its length.
#include "truncate_bulb.h"

#include <cmath>
#include <string_view>

#include "linemethod.h"
#include "rio.h"

namespace fw {

namespace {

// Copies line j (0-based) of ni points into w1, w2, w3, its first point
// replaced by the nose point.
void copy_line(const float* x, const float* y, const float* z, std::int32_t idim,
               std::int32_t ni, std::int32_t j, const NosePoint& nose, WorkVectors& w) {
  const std::int32_t at = idim * j;
  for (std::int32_t i = 0; i < ni; ++i) {
    w[0][i] = x[at + i];
    w[1][i] = y[at + i];
    w[2][i] = z[at + i];
  }
  if (ni >= 1) {
    w[0][0] = nose.x;
    w[1][0] = nose.y;
    w[2][0] = nose.z;
  }
}

bool strictly_increasing(const float* s, std::int32_t n) {
  for (std::int32_t k = 1; k < n; ++k) {
    if (!(s[k] > s[k - 1])) return false;
  }
  return true;
}

// The length of the nose tangent's component square to x, by which the
// nose slopes of y and z are divided.
float cross_slope(const curves::Line& line) {
  const float dy = line.slope_first[curves::kY];
  const float dz = line.slope_first[curves::kZ];
  return std::sqrt(dy * dy + dz * dz);
}

void refuse(std::string_view text, std::int32_t j) {
  rio::Out::std_out().write("(a,i5)", {text, j});
}

// Whether every line can be cut: a line of the cubic method needs distinct
// arc lengths along it and a nose tangent that does not run along x.
bool lines_can_be_cut(const float* x, const float* y, const float* z, std::int32_t idim,
                      std::int32_t ni, std::int32_t nj, const NosePoint& nose, WorkVectors& w,
                      std::int32_t jfirst) {
  if (curves::line_method(ni) != curves::LineMethod::spline) return true;
  for (std::int32_t j = 0; j < nj; ++j) {
    copy_line(x, y, z, idim, ni, j, nose, w);
    const curves::Line line = curves::measure_line(w[0], w[1], w[2], ni, w[3]);
    if (line.too_short()) continue;
    if (!strictly_increasing(line.s, ni)) {
      refuse(" error ... coincident points on line j =", jfirst + j);
      return false;
    }
    const float r = cross_slope(line);
    if (!(r > 0.0f) || !std::isfinite(r)) {
      refuse(" error ... nose tangent along x on line j =", jfirst + j);
      return false;
    }
  }
  return true;
}

}  // namespace

NosePoint nose_point(const float* x, const float* y, const float* z, std::int32_t idim,
                     std::int32_t nj) {
  const float* col[3] = {x, y, z};
  float mean[3];
  for (int c = 0; c < 3; ++c) {
    float sum = 0.0f;
    for (std::int32_t j = 0; j < nj; ++j) sum = sum + col[c][idim * j];
    const float ends = col[c][0] + col[c][idim * (nj - 1)];
    mean[c] = (sum - 0.5f * ends) / static_cast<float>(nj - 1);
  }
  return NosePoint{mean[0], mean[1], mean[2]};
}

void gather_nose(float* x, float* y, float* z, std::int32_t idim, std::int32_t nj, NosePoint p) {
  for (std::int32_t j = 0; j < nj; ++j) {
    x[idim * j] = p.x;
    y[idim * j] = p.y;
    z[idim * j] = p.z;
  }
}

bool truncate(float* x, float* y, float* z, std::int32_t idim, std::int32_t /*jdim*/,
              std::int32_t ni, std::int32_t nj, WorkVectors& w, float ptrunc,
              std::int32_t jfirst) {
  rio::Out& out = rio::Out::std_out();
  if (nj < 2 || ni < 1) {
    refuse(" error ... a bulb needs 2 or more lines, nj =", nj);
    return false;
  }
  const NosePoint nose = nose_point(x, y, z, idim, nj);
  float xtail = nose.x;
  if (ni >= 2) {
    const std::int32_t tail = ni - 1;
    xtail = x[tail];
    for (std::int32_t j = 1; j < nj; ++j) {
      if (x[tail + idim * j] < xtail) xtail = x[tail + idim * j];
    }
  }
  // A single column is the nose alone: it is gathered and every line, of
  // no length, is left as it is.
  if (ni >= 2 && !(xtail > nose.x)) {
    out.write("(a)", {" error ... bulb tail is not behind its nose, nothing truncated"});
    return false;
  }
  if (!lines_can_be_cut(x, y, z, idim, ni, nj, nose, w, jfirst)) return false;

  gather_nose(x, y, z, idim, nj, nose);
  const float xtrunc = nose.x + (xtail - nose.x) * ptrunc / 100.0f;
  out.write("(a,f10.5)", {" xnose=", nose.x});
  out.write("(a,f10.5)", {" xtail=", xtail});
  out.write("(a,f10.5)", {" xtrunc=", xtrunc});

  const curves::SplineWork work{w[8], w[9], w[10], w[11], w[12]};
  for (std::int32_t j = 0; j < nj; ++j) {
    copy_line(x, y, z, idim, ni, j, nose, w);
    curves::Line line = curves::measure_line(w[0], w[1], w[2], ni, w[3]);
    if (line.too_short()) continue;
    if (line.method == curves::LineMethod::spline) {
      // The line leaves the nose square to the x axis with a unit tangent.
      const float r = cross_slope(line);
      line.slope_first[curves::kX] = 0.0f;
      line.slope_first[curves::kY] = line.slope_first[curves::kY] / r;
      line.slope_first[curves::kZ] = line.slope_first[curves::kZ] / r;
    }
    const float strunc = curves::locate(line, curves::kX, xtrunc, work);
    out.write("(a,f10.5)", {" strunc=", strunc});
    curves::stretch_stations(line, strunc, w[7]);
    curves::evaluate(line, w[7], ni, w[4], w[5], w[6], work);
    const std::int32_t at = idim * j;
    for (std::int32_t i = 0; i < ni; ++i) {
      x[at + i] = w[4][i];
      y[at + i] = w[5][i];
      z[at + i] = w[6][i];
    }
  }
  return true;
}

}  // namespace fw
