// Upright anchor: every R and K run is tied to the upright rudder-off run
// KU.  Each anchored quantity is shifted by the difference, or scaled by the
// ratio, between KU and the family's upright base run, both interpolated at
// the run's own speeds.  The base runs are visited last, so every other run
// is anchored against the unchanged base, and the base itself ends equal to
// KU in the anchored quantities.
#include <array>
#include <vector>

#include "correc_steps.h"
#include "hydro_run.h"

namespace zel {
namespace {

enum class Rule { difference, ratio };

// Anchors M quantities of `run` (with their rules) against base and KU.
template <int M>
void anchor_set(Zeltro& z, const RunRef& run, const RunRef& base, const RunRef& ku,
                const std::array<int, M>& qs, const std::array<Rule, M>& rules) {
  std::array<float*, M> b, u;
  for (int m = 0; m < M; ++m) {
    b[static_cast<size_t>(m)] = z.scrtch(1 + m);
    u[static_cast<size_t>(m)] = z.scrtch(7 + m);
  }
  const int n = run.n();
  interp_run<M>(base, qs, run.speed(), n, b);
  interp_run<M>(ku, qs, run.speed(), n, u);
  for (int m = 0; m < M; ++m) {
    const size_t mm = static_cast<size_t>(m);
    float* x = run.q(qs[mm]);
    for (int i = 0; i < n; ++i) {
      if (rules[mm] == Rule::difference) {
        x[i] = (u[mm][i] - b[mm][i]) + x[i];
      } else if (b[mm][i] > 1.0e-6f) {
        x[i] = u[mm][i] * x[i] / b[mm][i];
      }
    }
  }
}

void anchor_group(Zeltro& z, const RunRef& run, const RunRef& base, const RunRef& ku, int j0) {
  constexpr Rule d = Rule::difference;
  anchor_set<6>(z, run, base, ku, group6(j0), {d, d, d, d, d, d});
}

void anchor_run(Zeltro& z, const RunRef& run, const RunRef& base, const RunRef& ku, bool components) {
  constexpr Rule d = Rule::difference, r = Rule::ratio;
  run.line("   upright anchor for");
  anchor_group(z, run, base, ku, q::dy);
  anchor_set<1>(z, run, base, ku, {q::swethl}, {r});
  anchor_set<6>(z, run, base, ku, {q::xwethl, q::sink, q::trim, q::wcrew, q::xcrew, q::wxcrew},
                {r, d, d, d, d, d});
  anchor_set<4>(z, run, base, ku, {q::swetkl, q::swetbl, q::swetbb, q::swetwg}, {r, r, r, r});
  if (components) {
    std::vector<int> groups{q::vhl, q::vkl, q::vbl, q::vwg};
    // A rudder-off run keeps its own rudder groups.
    if (run.fam() == Fam::r) groups.insert(groups.end(), {q::vrd, q::vfr});
    groups.push_back(q::cf);
    for (int j0 : groups) anchor_group(z, run, base, ku, j0);
  }
  anchor_group(z, run, base, ku, q::wl);
}

}  // namespace

void correc_anchor(Zeltro& z) {
  const RunRef ku(z, Fam::ku);
  const RunRef rbase(z, Fam::r, 1, 1), kbase(z, Fam::k, 1, 1);
  const bool viscous = z.comint.ivisc < 0 && z.ivcmps[2] != 0;
  const bool rcomp = viscous && z.ivcmps[0] != 0;
  const bool kcomp = viscous && z.ivcmps[1] != 0;
  // A base run or KU without points cannot be interpolated: it counts as
  // absent, and nothing is anchored against it.
  for (int k = heels(z); k >= 1; --k) {
    for (int l = cases(z); l >= 1; --l) {
      const RunRef r(z, Fam::r, l, k), kk(z, Fam::k, l, k);
      if (r.present() && rbase.usable() && ku.usable()) anchor_run(z, r, rbase, ku, rcomp);
      if (kk.present() && kbase.usable() && ku.usable()) anchor_run(z, kk, kbase, ku, kcomp);
    }
  }
}

}  // namespace zel
