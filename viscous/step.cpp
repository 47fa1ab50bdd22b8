/*
 * Runs the viscous step over every participating point: vmin, the induced-drag increment, then,
 * for a positive ivisc, each component's area, and finally the totals. A positive mode rebuilds
 * cfxcf from the areas; a negative one keeps the solver's values and copies its component columns.
 */
#include "step.h"

#include <cmath>

#include "block.h"
#include "components.h"
#include "points.h"
#include "rio.h"

namespace visc {

namespace q = zel::q;

void add_induced(zel::Zeltro& z) {
  const float pi = std::acos(-1.0f);
  const float bcos = z.comscl.bcos, bsin = z.comscl.bsin, espan = z.comscl.espan;
  const bool positive = z.comint.ivisc > 0;
  each_point(z, [&](const Point& p) {
    const float a = pi * p[q::heel] / 180.0f;
    const float b = bsin * std::sin(a) + bcos * std::cos(a);
    const float side = p[q::dy + q::cfz];
    const float denom = b * b * (2.0f * pi);
    // espan 1 gives an increment of 0; espan 0 or b 0 gives a value that is not finite and the run
    // stops, even at zero side force.
    const float d = (side * side) / denom * (1.0f - espan) / espan;
    if (denom == 0.0f || !std::isfinite(d)) {
      rio::stop(" error ... effective span is zero in run " + p.run_name());
    }
    if (positive) {
      for (int m = q::cfy; m <= q::cmz; ++m) p[q::cf + m] = 0.0f;
      p[q::cf + q::cfx] = d;
      p[q::adv_app] = d;
    } else {
      // assemble replaces this ADV-APP with cfxvap, so in this mode only cfxcf keeps the
      // increment.
      p[q::adv_app] = d;
      p[q::cf + q::cfx] = p[q::cf + q::cfx] + d;
    }
  });
}

void assemble(zel::Zeltro& z) {
  const bool positive = z.comint.ivisc > 0;
  each_point(z, [&](const Point& p) {
    if (positive) {
      p[q::cf + q::cfx] = p[q::adv_hll] + p[q::cf + q::cfx] + p[q::adv_fin] + p[q::adv_blb] +
                          p[q::adv_wng] + p[q::adv_rud] + p[q::adv_frd];
      // ADV-APP collects the increment and the appendages but not ADV-HLL.
      p[q::adv_app] = p[q::adv_app] + p[q::adv_fin] + p[q::adv_blb] + p[q::adv_wng] +
                      p[q::adv_rud] + p[q::adv_frd];
    } else {
      p[q::adv_hll] = p[q::vhl + q::cfx];
      p[q::adv_fin] = p[q::vkl + q::cfx];
      p[q::adv_blb] = p[q::vbl + q::cfx];
      p[q::adv_wng] = p[q::vwg + q::cfx];
      p[q::adv_rud] = p[q::vrd + q::cfx];
      p[q::adv_frd] = p[q::vfr + q::cfx];
      p[q::adv_app] = p[q::vap + q::cfx];
    }
    for (int m = q::cfx; m <= q::cmz; ++m) p[q::t + m] = p[q::cf + m] + p[q::dy + m];
  });
}

void run_step(zel::Zeltro& z, Vrec& v) {
  // Options are checked only in positive mode; a negative mode never uses them.
  if (z.comint.ivisc > 0) check_options(v);
  z.comscl.vmin = min_speed(z);
  add_induced(z);
  if (z.comint.ivisc > 0) {
    vhull(z, v);
    vkeel(z, v);
    vbulb(z, v);
    vwing(z, v);
    vrudr(z, v);
    vfrud(z, v);
  }
  assemble(z);
}

}  // namespace visc
