#include "bulb.h"
#include "components.h"
#include "friction.h"
#include "geometry.h"
#include "points.h"
#include "reynolds.h"

namespace visc {

namespace q = zel::q;

// The bulb: a flat-plate friction line at the bulb's length, times the
// form factor of its shape, times each point's bulb wetted area.
void vbulb(zel::Zeltro& z, Vrec& v) {
  const int iopt = v.vint.ibulb;
  if (iopt == 0) return;
  Net net;
  read_geometry(Comp::bulb, v, z.comscl.xlam, net);
  const BulbShape shape = bulb_shape(net);
  option_line(Comp::bulb, iopt);
  const float vmin = z.comscl.vmin;
  each_point(z, [&](const Point& p) {
    const float rn = reynolds(z, point_speed(p, vmin), shape.len, Comp::bulb, p);
    const float cf = friction_line(iopt, rn);
    p[q::adv_blb] = finite_drag(shape.ff * cf * p[q::swetbl], Comp::bulb, p);
  });
}

}  // namespace visc
