// Added hydrostatics: at every moving point the st group is divided by the
// dynamic pressure, which makes it a force area like the dy group, and the
// quotient is added to the dy group.  Points at rest are left alone, so the
// dynamic pressure is never formed from a zero speed.
#include "hydro_run.h"
#include "steps.h"

namespace zel {
namespace {

void static_run(const Zeltro& z, const RunRef& run) {
  run.line("   adding hydrostatics for");
  const float rho = z.comscl.rho;
  const float* v = run.speed();
  for (int i = 0; i < run.n(); ++i) {
    if (!(v[i] > 1e-6f)) continue;
    const float qdyn = 0.5f * rho * (v[i] * v[i]);
    for (int m = 0; m < 6; ++m) {
      float& st = run.q(q::st + m)[i];
      st = st / qdyn;
      float& dy = run.q(run.dy() + m)[i];
      dy = dy + st;
    }
  }
}

}  // namespace

void static_(Zeltro& z) {
  visit_present_descending(z, [&z](const RunRef& run) { static_run(z, run); });
}

}  // namespace zel
