#include "components.h"
#include "fin.h"
#include "geometry.h"

namespace visc {

namespace {

// Reads the component's network, cuts it into strips, announces the option
// and writes the strip drag of every point.
void strip_component(zel::Zeltro& z, Vrec& v, Comp c, Shape shape) {
  const int iopt = option(v, c);
  if (iopt == 0) return;
  Net net;
  read_geometry(c, v, z.comscl.xlam, net);
  const Strips strips = cut_strips(net, shape, c);
  option_line(c, iopt);
  strip_drag(z, strips, c, iopt);
}

}  // namespace

void vkeel(zel::Zeltro& z, Vrec& v) { strip_component(z, v, Comp::keel, Shape::fin); }
void vrudr(zel::Zeltro& z, Vrec& v) { strip_component(z, v, Comp::rudr, Shape::fin); }
void vfrud(zel::Zeltro& z, Vrec& v) { strip_component(z, v, Comp::frud, Shape::fin); }
void vwing(zel::Zeltro& z, Vrec& v) { strip_component(z, v, Comp::wing, Shape::wing); }

}  // namespace visc
