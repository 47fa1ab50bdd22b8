/*
 * Names a point's run for messages and finds the smallest usable speed over the participating
 * runs.
 */
#include "points.h"

#include "runid.h"

namespace visc {

std::string Point::run_name() const { return run ? zel::run_id(family, l, k) : "ku"; }

float min_speed(zel::Zeltro& z) {
  float vmin = 1.1e6f;
  each_point(z, [&](const Point& p) {
    const float v = p[zel::q::speed];
    if (v > 1.0e-6f && v < vmin) vmin = v;
  });
  return vmin;
}

}  // namespace visc
