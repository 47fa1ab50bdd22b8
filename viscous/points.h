// The participating runs of the viscous step and a visit of their points:
// for heel k = 1..nheel and case l = 1..ncase the R run, then the K run,
// each when its file was read and it holds points; then KU when present.
#pragma once

#include <string>

#include "records.h"

namespace visc {

// One point of a participating run.
struct Point {
  zel::RunTable<zel::kNq>* run;  // null for KU
  zel::UpTable<zel::kNq>* up;    // KU, when run is null
  char family;                   // 'r', 'k' or 'u' (KU)
  int i, l, k;                   // point, case, heel (1-based)

  float& operator[](int j) const { return run ? run->at(j, i, l, k) : up->at(j, i); }
  // The run's identifier for messages: "r05r12", or "ku".
  std::string run_name() const;
};

// Calls f(Point) for every point of every participating run, in the
// visiting order above.  Counts beyond the tables' capacity are not
// followed.
template <class F>
void each_point(zel::Zeltro& z, F&& f) {
  auto clamp = [](int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); };
  const int nheel = clamp(z.comint.nheel, zel::kHeels);
  const int ncase = clamp(z.comint.ncase, zel::kCases);
  for (int k = 1; k <= nheel; ++k) {
    for (int l = 1; l <= ncase; ++l) {
      if (z.comlog.hasr(l, k)) {
        const int n = clamp(z.comr.nrec(l, k), zel::kPts);
        for (int i = 1; i <= n; ++i) f(Point{&z.comr, nullptr, 'r', i, l, k});
      }
      if (z.comlog.hask(l, k)) {
        const int n = clamp(z.comk.nrec(l, k), zel::kPts);
        for (int i = 1; i <= n; ++i) f(Point{&z.comk, nullptr, 'k', i, l, k});
      }
    }
  }
  if (z.comlog.hasku) {
    const int n = clamp(z.comku.nrec, zel::kPts);
    for (int i = 1; i <= n; ++i) f(Point{nullptr, &z.comku, 'u', i, 0, 0});
  }
}

// The speed a point is evaluated at: its own when above 1e-6, else vmin.
inline float point_speed(const Point& p, float vmin) {
  const float v = p[zel::q::speed];
  return v > 1.0e-6f ? v : vmin;
}

// The smallest stored speed above 1e-6 over the participating runs, or
// 1.1e6 when there is none.
float min_speed(zel::Zeltro& z);

}  // namespace visc
