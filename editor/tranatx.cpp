// "tranatx" and "tranxlin": cut an offset-type hull at the transom x, with
// the line method by point count or linearly.
#include "commands.h"
#include "dialogue.h"
#include "tranatx_cut.h"

namespace fw {

namespace {

bool cut_at_transom(Store& s, const Range& r, bool linear) {
  float xtran = 0.0f;
  ask_reals(
      [] {
        say(" assumes offset-type hull network ...");
        say(" each line i=constant passes transom between j=1 and j=jmax");
        say(" enter transom x-value, xtran (999. to backup)");
      },
      {&xtran});
  if (xtran == 999.0f) return false;
  const int at = Store::at(r.ia, r.ja);
  return tranatx(s.x + at, s.y + at, s.z + at, kDim, kDim, r.ib - r.ia + 1, r.jb - r.ja + 1, s.w,
                 xtran, linear, r.ia);
}

}  // namespace

bool cmd_tranatx(Store& s, const Range& r) { return cut_at_transom(s, r, false); }
bool cmd_tranxlin(Store& s, const Range& r) { return cut_at_transom(s, r, true); }

}  // namespace fw
