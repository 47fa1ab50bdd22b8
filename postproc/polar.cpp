/*
 * Fits AD = AD0 + K AL^2 by least squares. For each distinct base-case speed of one heel,
 * polar_pass gathers the AD and AL points of every case at that speed and fits them with qpolar.
 */
#include "polar.h"

#include <cmath>

namespace zel {

void qpolar(const float* al, const float* ad, int n, float& ad0, float& k, float& al0,
            float& tr) {
  ad0 = 0.0f;
  k = 0.0f;
  al0 = 0.0f;
  tr = 0.0f;
  if (n < 2) return;
  // a sums AD, b sums AL^2, c sums AL^4 and d sums AL^2 AD. These feed the normal equations n AD0
  // + b K = a and b AD0 + c K = d.
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
  for (int i = 0; i < n; ++i) {
    const float al2 = al[i] * al[i];
    a = a + ad[i];
    b = b + al2;
    c = c + al2 * al2;
    d = d + al2 * ad[i];
  }
  const float fn = static_cast<float>(n);
  const float det = c * fn - b * b;
  if (det == 0.0f) return;
  // For example, AL 0, 1, 2 and AD 1, 3, 9 give det = 26, AD0 = 26/26 = 1 and K = 52/26 = 2.
  ad0 = (c * a - b * d) / det;
  k = (d * fn - b * a) / det;
  if (k > 0.0f) tr = 1.0f / std::sqrt(6.28318f * k);
}

void polar_pass(const RunTable<kNq>& t, int ncase, int k, int m, float sref, PolarWork& w,
                std::vector<PolarRow>& rows) {
  rows.clear();
  const int nbase = t.nrec(1, k);
  if (nbase <= 0) return;
  const int need = m == 0 ? 2 : 3;
  const float rs = std::sqrt(sref);
  for (int i = 1; i <= nbase; ++i) {
    const float vb = t.at(q::speed, i, 1, k);
    w.ad.clear();
    w.al.clear();
    int nruns = 0;
    bool dropped = false;
    for (int l = 1; l <= ncase && !dropped; ++l) {
      const float* sp = t.run(q::speed, l, k);
      bool contributed = false;
      for (int j = 1; j <= t.nrec(l, k); ++j) {
        if (!(std::fabs(sp[j - 1] - vb) < 0.01f)) continue;
        if (l == 1 && j < i) {  // an earlier base point has this speed already
          dropped = true;
          break;
        }
        w.ad.push_back(t.at(q::t + q::cfx, j, l, k));
        w.al.push_back(t.at(q::t + q::cfz, j, l, k));
        contributed = true;
      }
      if (contributed) ++nruns;
    }
    // A speed already seen at an earlier base point was fitted there. Too few contributing cases
    // give no row.
    if (dropped || nruns < need) continue;
    PolarRow r{};
    qpolar(w.al.data(), w.ad.data(), static_cast<int>(w.ad.size()), r.ad0, r.k, r.al0, r.tr);
    r.tr = r.tr * rs;
    r.heel = t.at(q::heel, i, 1, k);
    r.speed = vb;
    rows.push_back(r);
  }
}

}  // namespace zel
