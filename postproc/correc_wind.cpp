// Wind axes and totals: the drag and side force of every group of the R and
// K runs are turned from body axes into wind axes by each point's yaw angle,
// and the totals (cf plus dy) and the appendage viscous group (keel, bulb,
// wing, rudder and front rudder) are formed.  KU is upright and unyawed: it
// gets its totals without a rotation.
#include <cmath>

#include "correc_steps.h"
#include "hydro_run.h"

namespace zel {
namespace {

// Rotates the drag and side-force members of the group at j0, point i.
void rotate(const RunRef& run, int j0, int i, float c, float s) {
  float& x = run.q(j0 + q::cfx)[i];
  float& zz = run.q(j0 + q::cfz)[i];
  const float x0 = x, z0 = zz;
  x = z0 * s + x0 * c;
  zz = z0 * c - x0 * s;
}

struct Turn {
  float c, s;
};

Turn turn_at(const RunRef& run, int i) {
  const float pi = std::acos(-1.0f);
  const float psi = pi * run.q(q::yaw)[i] / 180.0f;
  return {std::cos(psi), std::sin(psi)};
}

// t group = cf + dy, member by member.
void form_totals(const RunRef& run, int i) {
  for (int m = 0; m < 6; ++m) run.q(q::t + m)[i] = run.q(q::cf + m)[i] + run.q(q::dy + m)[i];
}

// vap group = keel + bulb + wing + rudder + front rudder, member by member.
void form_appendages(const RunRef& run, int i) {
  for (int m = 0; m < 6; ++m) {
    run.q(q::vap + m)[i] = run.q(q::vkl + m)[i] + run.q(q::vbl + m)[i] + run.q(q::vwg + m)[i] +
                           run.q(q::vrd + m)[i] + run.q(q::vfr + m)[i];
  }
}

void rotate_rest(const RunRef& run) {
  if (!run.present()) return;
  for (int i = 0; i < run.n(); ++i) {
    const Turn t = turn_at(run, i);
    rotate(run, q::cf, i, t.c, t.s);
    form_totals(run, i);
    for (int j0 : {q::vhl, q::vkl, q::vbl, q::vwg, q::vrd, q::vfr}) rotate(run, j0, i, t.c, t.s);
    form_appendages(run, i);
    rotate(run, q::wl, i, t.c, t.s);
  }
}

}  // namespace

void correc_wind(Zeltro& z) {
  for (int k = 1; k <= heels(z); ++k) {
    for (int l = 1; l <= cases(z); ++l) {
      for (Fam f : {Fam::r, Fam::k}) {
        const RunRef run(z, f, l, k);
        if (!run.present()) continue;
        run.line("   wind axes for");
        for (int i = 0; i < run.n(); ++i) {
          const Turn t = turn_at(run, i);
          rotate(run, q::dy, i, t.c, t.s);
        }
      }
    }
  }
  for (int k = 1; k <= heels(z); ++k) {
    for (int l = 1; l <= cases(z); ++l) {
      rotate_rest(RunRef(z, Fam::r, l, k));
      rotate_rest(RunRef(z, Fam::k, l, k));
    }
  }
}

void correc_upright_totals(Zeltro& z) {
  const RunRef ku(z, Fam::ku);
  if (!ku.present()) return;
  for (int i = 0; i < ku.n(); ++i) {
    form_totals(ku, i);
    form_appendages(ku, i);
  }
}

}  // namespace zel
