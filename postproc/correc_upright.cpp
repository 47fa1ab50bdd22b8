// Upright transfer: the upright rudder-off run KU receives what the upright
// rudder-on base run R(1,1) carries for the rudders: the rudder wetted areas
// and, with the solver's viscous groups, either the rudder and front-rudder
// groups or the whole viscous friction group.  Outside the base run's speed
// range (above its last point, below its second) the viscous values follow a
// turbulent friction line instead of the straight-line extrapolation.
#include <array>
#include <cmath>

#include "correc_steps.h"
#include "hydro_run.h"
#include "rio.h"

namespace zel {
namespace {

// A six-quantity group carried from R(1,1) to KU, with the reference area of
// its friction line at a base point (0-based).
struct Carried {
  int j0;  // first quantity of the group
  float (*area)(const RunRef& base, int p);
};

float rudder_area(const RunRef& base, int p) { return base.q(q::swetrd)[p]; }
float front_rudder_area(const RunRef& base, int p) { return base.q(q::swetfr)[p]; }
float total_area(const RunRef& base, int p) {
  return base.q(q::swethl)[p] + base.q(q::swetkl)[p] + base.q(q::swetbl)[p] +
         base.q(q::swetwg)[p] + base.q(q::swetrd)[p] + base.q(q::swetfr)[p];
}

// Replaces KU point i of group g by the Prandtl-Schlichting friction line
// Cf = 0.455 / (log10 Re)^2.58 carried from base point p to KU's speed.
// Where the line has no finite value (a zero or negative speed ratio, a zero
// reference area, an overflowing Reynolds number) the interpolated values
// are kept.
void friction_line(const RunRef& base, const RunRef& ku, const Carried& g, int p, int i) {
  const float f = base.q(g.j0)[p];
  if (f <= 0.0f) {
    for (int m = 0; m < 6; ++m) ku.q(g.j0 + m)[i] = 0.0f;
    return;
  }
  const float s = g.area(base, p);
  const float cf = f / s;
  const float x = std::pow(0.455f / cf, 1.0f / 2.58f);
  const float re = std::pow(10.0f, x);
  const float y = std::log10(re * ku.speed()[i] / base.speed()[p]);
  const float cf2 = 0.455f / std::pow(y, 2.58f);
  std::array<float, 6> out{};
  out[0] = cf2 * s;
  for (int m = 1; m < 6; ++m) out[static_cast<size_t>(m)] = base.q(g.j0 + m)[p] * out[0] / f;
  bool finite = std::isfinite(cf) && std::isfinite(re) && std::isfinite(y);
  for (float v : out) finite = finite && std::isfinite(v);
  if (!finite) return;
  for (int m = 0; m < 6; ++m) ku.q(g.j0 + m)[i] = out[static_cast<size_t>(m)];
}

void warn(float vku, const char* text, float vbase) {
  rio::Out::std_out().write("(a,f10.5,a,f10.5)",
                            {"** WARNING ** upright speed ", vku, text, vbase});
}

// Interpolates the groups of R(1,1) at KU's speeds into KU and replaces the
// points outside the base run's range by the friction line, with one
// warning per such point.
template <std::size_t N>
void carry_groups(const RunRef& base, const RunRef& ku, const std::array<Carried, N>& groups) {
  const int nr = base.n(), nku = ku.n();
  const float* vr = base.speed();
  const float* vku = ku.speed();
  for (const Carried& g : groups) {
    const std::array<float*, 6> out{ku.q(g.j0), ku.q(g.j0 + 1), ku.q(g.j0 + 2),
                                    ku.q(g.j0 + 3), ku.q(g.j0 + 4), ku.q(g.j0 + 5)};
    interp_run<6>(base, group6(g.j0), vku, nku, out);
  }
  const float vmax = vr[nr - 1];
  for (int i = 0; i < nku; ++i) {
    if (!(vku[i] > vmax)) continue;
    warn(vku[i], " > max heeled/yawed speed", vmax);
    if (vmax > 0.0f) {
      for (const Carried& g : groups) friction_line(base, ku, g, nr - 1, i);
    }
  }
  if (nr < 2) return;
  const float vmin = vr[1];
  for (int i = 1; i < nku; ++i) {
    if (!(vmin > vku[i])) continue;
    warn(vku[i], " < min heeled/yawed speed", vmin);
    if (vmin > 0.0f) {
      for (const Carried& g : groups) friction_line(base, ku, g, 1, i);
    }
  }
}

// A wetted area of R(1,1) carried to KU: interpolated, and held at the base
// run's last value above its range.
void carry_area(const RunRef& base, const RunRef& ku, int j) {
  const int nr = base.n(), nku = ku.n();
  interp_run<1>(base, {j}, ku.speed(), nku, {ku.q(j)});
  const float vmax = base.speed()[nr - 1];
  for (int i = 0; i < nku; ++i) {
    if (ku.speed()[i] > vmax) ku.q(j)[i] = base.q(j)[nr - 1];
  }
}

}  // namespace

void correc_upright(Zeltro& z) {
  const RunRef base(z, Fam::r, 1, 1), ku(z, Fam::ku);
  // A base run without points cannot be interpolated: it counts as absent.
  if (!base.usable() || !ku.present()) return;
  if (z.comint.ivisc < 0) {
    if (z.ivcmps[0] != 0) {
      carry_groups<2>(base, ku, {{{q::vrd, rudder_area}, {q::vfr, front_rudder_area}}});
      for (int m = 0; m < 6; ++m) {
        const float* rd = ku.q(q::vrd + m);
        const float* fr = ku.q(q::vfr + m);
        float* cf = ku.q(q::cf + m);
        for (int i = 0; i < ku.n(); ++i) cf[i] = (rd[i] + cf[i]) + fr[i];
      }
    } else {
      carry_groups<1>(base, ku, {{{q::cf, total_area}}});
    }
  }
  carry_area(base, ku, q::swetrd);
  carry_area(base, ku, q::swetfr);
}

}  // namespace zel
