/*
 * Cuts each i line of a block at the transom x. Each line is copied into w1..w3 and measured, the
 * arc length where its x equals xtran is found, and its nj points are re-placed at stations
 * derived from that arc length. Those stations go into w8, w9..w13 serve as spline work, and the
 * results in w5..w7 are written back over the line. ifirst only shifts the line index shown in
 * messages.
 */
#include "tranatx_cut.h"

#include "linemethod.h"
#include "rio.h"

namespace fw {

namespace {

// Copies line i (0-based) of nj points into w1, w2, w3.
void copy_line(const float* x, const float* y, const float* z, std::int32_t idim, std::int32_t i,
               std::int32_t nj, float (&w)[kWork][kDim]) {
  for (std::int32_t j = 0; j < nj; ++j) {
    const std::int32_t at = i + idim * j;
    w[0][j] = x[at];
    w[1][j] = y[at];
    w[2][j] = z[at];
  }
}

bool strictly_increasing(const float* s, std::int32_t n) {
  for (std::int32_t k = 1; k < n; ++k) {
    if (!(s[k] > s[k - 1])) return false;
  }
  return true;
}

}  // namespace

bool tranatx(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, float (&w)[kWork][kDim], float xtran, bool linear,
             std::int32_t ifirst) {
  (void)jdim;
  // A count outside 1..kDim leaves the block unchanged and still reports success.
  if (nj < 1 || nj > kDim) return true;
  // Under the spline method every line is checked before any is written, so coincident points
  // abort the cut with the whole network untouched.
  if (curves::line_method(nj, linear) == curves::LineMethod::spline) {
    for (std::int32_t i = 0; i < ni; ++i) {
      copy_line(x, y, z, idim, i, nj, w);
      const curves::Line line = curves::measure_line(w[0], w[1], w[2], nj, w[3], linear);
      if (!line.too_short() && !strictly_increasing(line.s, nj)) {
        rio::Out::std_out().write("(a,i5)", {" error ... coincident points on line i =", ifirst + i});
        return false;
      }
    }
  }
  const curves::SplineWork work{w[8], w[9], w[10], w[11], w[12]};
  for (std::int32_t i = 0; i < ni; ++i) {
    copy_line(x, y, z, idim, i, nj, w);
    const curves::Line line = curves::measure_line(w[0], w[1], w[2], nj, w[3], linear);
    // A line too short to measure keeps its points.
    if (line.too_short()) continue;
    const float stran = curves::locate(line, curves::kX, xtran, work);
    rio::Out::std_out().write("(a,f10.5)", {" stran=", stran});
    curves::stretch_stations(line, stran, w[7]);
    curves::evaluate(line, w[7], nj, w[4], w[5], w[6], work);
    for (std::int32_t j = 0; j < nj; ++j) {
      const std::int32_t at = i + idim * j;
      x[at] = w[4][j];
      y[at] = w[5][j];
      z[at] = w[6][j];
    }
  }
  return true;
}

}  // namespace fw
