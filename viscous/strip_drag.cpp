/*
 * Computes a strip-summed drag area at every point: each strip's friction coefficient times form
 * factor, weighted by its share of total area, scaled by wetted area.
 */
#include "fin.h"
#include "friction.h"
#include "points.h"
#include "reynolds.h"

namespace visc {

void strip_drag(zel::Zeltro& z, const Strips& st, Comp c, int iopt) {
  const float vmin = z.comscl.vmin;
  const int swet = info(c).swet, adv = info(c).adv;
  const size_t nstrip = st.chord.size();
  each_point(z, [&](const Point& p) {
    const float v = point_speed(p, vmin);
    float cd = 0.0f;
    for (size_t j = 0; j < nstrip; ++j) {
      if (st.area[j] == 0.0f) continue;
      const float rn = reynolds(z, v, st.chord[j], c, p);
      float cf = 0.0f, ff = 0.0f, cds = 0.0f;
      strip(iopt, rn, st.tc[j], cf, ff, cds);
      cd = cd + cf * ff * st.area[j] / st.total;
    }
    // No strips gives zero drag area without calling finite_drag.
    p[adv] = nstrip == 0 ? 0.0f : finite_drag(cd * p[swet], c, p);
  });
}

}  // namespace visc
