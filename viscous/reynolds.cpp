/*
 * Computes a component's Reynolds number at a run point and stops, naming component and run, when
 * it or a drag area is unusable.
 */
#include "reynolds.h"

#include <cmath>
#include <string>

#include "rio.h"

namespace visc {

namespace {

[[noreturn]] void out_of_range(Comp c, const Point& p) {
  rio::stop(" error ... " + std::string(info(c).word) + " Reynolds number out of range in run " +
            p.run_name());
}

}  // namespace

float reynolds(const zel::Zeltro& z, float v, float len, Comp c, const Point& p) {
  const float rn = v * z.comscl.rho * len / z.comscl.visc;
  // !(rn > 0) also catches NaN, e.g. 0/0 when v and visc are both 0.
  if (!(rn > 0.0f) || std::isinf(rn)) out_of_range(c, p);
  return rn;
}

float finite_drag(float area, Comp c, const Point& p) {
  if (!std::isfinite(area)) out_of_range(c, p);
  return area;
}

}  // namespace visc
