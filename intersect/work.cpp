#include "work.h"

namespace intersect {

std::unique_ptr<Work> make_work() { return std::make_unique<Work>(); }

std::int64_t panel_count(std::int64_t mt, std::int64_t nt) {
  if (mt < 2 || nt < 2) return 0;
  return (mt - 1) * (nt - 1);
}

Layout layout(std::int64_t after_target, std::int64_t ns, std::int64_t mt, std::int64_t nt) {
  Layout l;
  l.ns = ns;
  l.npt = panel_count(mt, nt);
  l.i = after_target;
  // K follows the four ns-long blocks sxsi, txsi, teta and iint.
  l.k = after_target + 4 * ns;
  return l;
}

}  // namespace intersect
