#include "points.h"

namespace visc {

std::string Point::run_name() const {
  if (!run) return "ku";
  std::string name(1, family);
  name += std::string(zel::kHeelCodes + 2 * (k - 1), 2);
  if (l == 1) return name + "a00";
  const int n = l - 1;
  name += 'r';
  name += static_cast<char>('0' + n / 10);
  name += static_cast<char>('0' + n % 10);
  return name;
}

float min_speed(zel::Zeltro& z) {
  float vmin = 1.1e6f;
  each_point(z, [&](const Point& p) {
    const float v = p[zel::q::speed];
    if (v > 1.0e-6f && v < vmin) vmin = v;
  });
  return vmin;
}

}  // namespace visc
