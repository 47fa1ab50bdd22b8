#include "tranatx_cut.h"

#include "linemethod.h"
#include "rio.h"

namespace fw {

void tranatx(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, float (&w)[kWork][kDim], float xtran, bool linear) {
  (void)jdim;
  if (nj < 1 || nj > kDim) return;
  const curves::SplineWork work{w[8], w[9], w[10], w[11], w[12]};
  for (std::int32_t i = 0; i < ni; ++i) {
    for (std::int32_t j = 0; j < nj; ++j) {
      const std::int32_t at = i + idim * j;
      w[0][j] = x[at];
      w[1][j] = y[at];
      w[2][j] = z[at];
    }
    const curves::Line line = curves::measure_line(w[0], w[1], w[2], nj, w[3], linear);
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
}

}  // namespace fw
