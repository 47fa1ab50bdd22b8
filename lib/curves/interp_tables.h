// Piecewise-linear interpolation of M ordinate tables over one abscissa
// table, the segment searched once per output point and used for every
// table.  The members of the family (one, three, four and six tables) are
// thin wrappers over this.  Arrays are 0-based here; counts as in the tables.
#pragma once

#include <array>

namespace curves {

template <int M>
void intrp_tables(const float* xin, const std::array<const float*, M>& yin, int nin,
                  const float* xout, const std::array<float*, M>& yout, int nout) {
  if (nin < 1 || nout < 1) return;
  if (xin[nin - 1] == xin[0]) {
    // Equal ends (also a single point): every output is the table's mean.
    for (int m = 0; m < M; ++m) {
      float sum = 0.0f;
      for (int j = 0; j < nin; ++j) sum = sum + yin[m][j];
      const float mean = sum / static_cast<float>(nin);
      for (int k = 0; k < nout; ++k) yout[m][k] = mean;
    }
    return;
  }
  const bool increasing = xin[nin - 1] > xin[0];
  for (int k = 0; k < nout; ++k) {
    const float xo = xout[k];
    int b = nin;  // 1-based segment end
    for (int j = 2; j <= nin; ++j) {
      if (increasing ? (xo <= xin[j - 1]) : (xo >= xin[j - 1])) {
        b = j;
        break;
      }
    }
    const float x0 = xin[b - 2];
    const float dx = xin[b - 1] - x0;
    if (dx == 0.0f) {
      // An end segment of equal abscissae: the mean of its two ordinates.
      for (int m = 0; m < M; ++m) yout[m][k] = (yin[m][b - 2] + yin[m][b - 1]) / 2.0f;
      continue;
    }
    const float r = (xo - x0) / dx;
    for (int m = 0; m < M; ++m) {
      yout[m][k] = r * (yin[m][b - 1] - yin[m][b - 2]) + yin[m][b - 2];
    }
  }
}

}  // namespace curves
