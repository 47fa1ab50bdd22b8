// At-rest hydrostatics: the st group of every run loses its value at zero
// speed, so that it keeps only what changes with speed.  A run without a
// point at rest borrows the at-rest values of its heel's base case (R, W, K
// and N only); the base case is visited last within its heel, so the other
// cases read its st group before it is adjusted.
#include <array>

#include "hydro_run.h"
#include "steps.h"

namespace zel {
namespace {

// True when one of the run's points is at rest (speed below 1e-6).
bool has_rest_point(const RunRef& run) {
  const float* v = run.speed();
  for (int i = 0; i < run.n(); ++i) {
    if (v[i] < 1e-6f) return true;
  }
  return false;
}

// The run's st group interpolated to speed 0 over all its points.
std::array<float, 6> st_at_rest(const RunRef& run) {
  std::array<float, 6> r{};
  const float zero = 0.0f;
  interp_run<6>(run, group6(q::st), &zero, 1,
                {&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]});
  return r;
}

void atrest_run(Zeltro& z, const RunRef& run) {
  std::array<float, 6> rest{};
  const char* text = "   at-rest hydrostatics for";
  if (has_rest_point(run)) {
    rest = st_at_rest(run);
  } else {
    const bool upright = run.fam() == Fam::ku || run.fam() == Fam::nu;
    const RunRef base(z, run.fam(), 1, run.k());
    if (!upright && has_rest_point(base)) {
      rest = st_at_rest(base);
    } else {
      text = "   no at-rest hydrostatics for";
    }
  }
  run.line(text);
  for (int m = 0; m < 6; ++m) {
    float* st = run.q(q::st + m);
    for (int i = 0; i < run.n(); ++i) st[i] = st[i] - rest[static_cast<size_t>(m)];
  }
}

}  // namespace

void atrest(Zeltro& z) {
  visit_present_descending(z, [&z](const RunRef& run) { atrest_run(z, run); });
}

}  // namespace zel
