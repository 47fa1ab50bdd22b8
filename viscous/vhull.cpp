#include "components.h"
#include "friction.h"
#include "geometry.h"
#include "points.h"
#include "reynolds.h"

namespace visc {

namespace q = zel::q;

// The hull: a flat-plate friction line at the wetted length of each point,
// with a form factor of 1.04.  The hull network is read (it must exist) but
// its points are not used.
void vhull(zel::Zeltro& z, Vrec& v) {
  const int iopt = v.vint.ihull;
  if (iopt == 0) return;
  Net net;
  read_geometry(Comp::hull, v, z.comscl.xlam, net);
  option_line(Comp::hull, iopt);
  const float vmin = z.comscl.vmin;
  each_point(z, [&](const Point& p) {
    const float rn = reynolds(z, point_speed(p, vmin), p[q::xwethl], Comp::hull, p);
    const float cf = friction_line(iopt, rn);
    p[q::adv_hll] = finite_drag(cf * 1.04f * p[q::swethl], Comp::hull, p);
  });
}

}  // namespace visc
