// The Reynolds number of a component at one run point.
#pragma once

#include "points.h"
#include "records.h"
#include "vrec.h"

namespace visc {

// V rho len / visc, in that order.  A value at or below 0, or one that is
// not finite, has no friction coefficient: the message names the component
// and the run, and ZELTRO stops.
float reynolds(const zel::Zeltro& z, float v, float len, Comp c, const Point& p);

// A drag area from the friction lines at the point's Reynolds number.  A
// line without a finite value there (the turbulent line at Rn up to 1)
// stops ZELTRO with the same message; otherwise returns `area`.
float finite_drag(float area, Comp c, const Point& p);

}  // namespace visc
