#include "reynolds.h"

#include <cmath>
#include <string>

#include "rio.h"

namespace visc {

float reynolds(const zel::Zeltro& z, float v, float len, Comp c, const Point& p) {
  const float rn = v * z.comscl.rho * len / z.comscl.visc;
  if (!(rn > 1.0f) || std::isinf(rn)) {
    rio::stop(" error ... " + std::string(info(c).word) + " Reynolds number out of range in run " +
         p.run_name());
  }
  return rn;
}

}  // namespace visc
