// Surfing rudder: every rudder-on, wakes-on run gains the drag difference
// between the wakes-off runs without and with rudder (N minus W), taken from
// the first pair of a fixed chain whose two runs are both usable.
#include <array>

#include "correc_steps.h"
#include "hydro_run.h"

namespace zel {

void correc_surf(Zeltro& z) {
  for (int k = heels(z); k >= 1; --k) {
    for (int l = cases(z); l >= 1; --l) {
      const RunRef r(z, Fam::r, l, k);
      if (!r.present()) continue;
      struct Pair {
        int l, k;
        const char* text;
      };
      const std::array<Pair, 3> chain{{
          {l, k, "   heeled and yawed surfing rudder for"},
          {1, k, "   heeled surfing rudder for"},
          {1, 1, "   upright surfing rudder for"},
      }};
      const char* text = "   no surfing rudder for";
      const int n = r.n();
      float* wdrag = z.scrtch(1);
      float* ndrag = z.scrtch(7);
      for (int i = 0; i < n; ++i) wdrag[i] = ndrag[i] = 0.0f;
      for (const Pair& p : chain) {
        const RunRef w(z, Fam::w, p.l, p.k), nn(z, Fam::n, p.l, p.k);
        if (!w.usable() || !nn.usable()) continue;
        interp_run<6>(w, group6(qw::dy), r.speed(), n,
                      {z.scrtch(1), z.scrtch(2), z.scrtch(3), z.scrtch(4), z.scrtch(5),
                       z.scrtch(6)});
        interp_run<6>(nn, group6(qw::dy), r.speed(), n,
                      {z.scrtch(7), z.scrtch(8), z.scrtch(9), z.scrtch(10), z.scrtch(11),
                       z.scrtch(12)});
        text = p.text;
        break;
      }
      r.line(text);
      float* drag = r.q(q::dy + q::cfx);
      for (int i = 0; i < n; ++i) drag[i] = (ndrag[i] - wdrag[i]) + drag[i];
    }
  }
}

}  // namespace zel
