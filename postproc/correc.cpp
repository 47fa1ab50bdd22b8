// The run corrections: six steps in a fixed order, each working in place on
// the run tables and seeing what the earlier steps left.
#include "correc_steps.h"
#include "steps.h"

namespace zel {

void correc(Zeltro& z) {
  if (z.comint.ileak != 0) correc_leak(z);
  if (z.comint.isurf != 0) correc_surf(z);
  correc_upright(z);
  correc_anchor(z);
  correc_wind(z);
  correc_upright_totals(z);
}

}  // namespace zel
