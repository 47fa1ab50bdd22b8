// Leakage: the drag and side force that the dy group of a source run shows
// at speed 0 are subtracted from every point of the runs of the same case
// and heel.  The source is the first usable run of a fixed chain; a run that
// is present but holds no point cannot be interpolated and counts as absent.
#include <array>

#include "correc_steps.h"
#include "hydro_run.h"

namespace zel {
namespace {

struct Source {
  RunRef run;
  const char* text;
};

struct Leak {
  const char* text = "   no leakage for";
  float drag = 0.0f;
  float side = 0.0f;
};

// The zero-speed drag and side force of the first usable source.
template <std::size_t N>
Leak find_leak(const std::array<Source, N>& chain) {
  Leak leak;
  for (const Source& s : chain) {
    if (!s.run.usable()) continue;
    std::array<float, 6> r{};
    const float zero = 0.0f;
    interp_run<6>(s.run, group6(s.run.dy()), &zero, 1,
                  {&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]});
    leak.text = s.text;
    leak.drag = r[q::cfx];
    leak.side = r[q::cfz];
    break;
  }
  return leak;
}

// Writes the message of a present target run and subtracts the pair.
void remove_leak(const RunRef& run, const Leak& leak) {
  if (!run.present()) return;
  run.line(leak.text);
  float* drag = run.q(run.dy() + q::cfx);
  float* side = run.q(run.dy() + q::cfz);
  for (int i = 0; i < run.n(); ++i) {
    drag[i] = drag[i] - leak.drag;
    side[i] = side[i] - leak.side;
  }
}

}  // namespace

void correc_leak(Zeltro& z) {
  for (int k = heels(z); k >= 1; --k) {
    for (int l = cases(z); l >= 1; --l) {
      const RunRef r(z, Fam::r, l, k), w(z, Fam::w, l, k);
      if (r.present() || w.present()) {
        const std::array<Source, 5> chain{{
            {RunRef(z, Fam::w, l, k), "   heeled and yawed rudder-on wakes-off leakage for"},
            {RunRef(z, Fam::w, 1, k), "   heeled rudder-on wakes-off leakage for"},
            {RunRef(z, Fam::w, 1, 1), "   upright rudder-on wakes-off leakage for"},
            {RunRef(z, Fam::r, 1, k), "   heeled rudder-on wakes-on leakage for"},
            {RunRef(z, Fam::r, 1, 1), "   upright rudder-on wakes-on leakage for"},
        }};
        const Leak leak = find_leak(chain);
        remove_leak(r, leak);
        remove_leak(w, leak);
      }
      const RunRef kk(z, Fam::k, l, k), n(z, Fam::n, l, k);
      if (kk.present() || n.present()) {
        const std::array<Source, 4> chain{{
            {RunRef(z, Fam::n, l, k), "   heeled and yawed rudder-off wakes-off leakage for"},
            {RunRef(z, Fam::n, 1, k), "   heeled rudder-off wakes-off leakage for"},
            {RunRef(z, Fam::n, 1, 1), "   upright rudder-off wakes-off leakage for"},
            {RunRef(z, Fam::k, 1, 1), "   upright rudder-off wakes-on leakage for"},
        }};
        const Leak leak = find_leak(chain);
        remove_leak(kk, leak);
        remove_leak(n, leak);
      }
    }
  }
  const RunRef ku(z, Fam::ku), nu(z, Fam::nu);
  if (ku.present() || nu.present()) {
    const std::array<Source, 2> chain{{
        {nu, "   upright rudder-off wakes-off leakage for"},
        {ku, "   upright rudder-off wakes-on leakage for"},
    }};
    const Leak leak = find_leak(chain);
    remove_leak(ku, leak);
    remove_leak(nu, leak);
  }
}

}  // namespace zel
