// "transom": rakes the transom edge of a hull into an overhung transom.
#include "commands.h"
#include "dialogue.h"
#include "transom_surface.h"

namespace fw {

bool cmd_transom(Store& s, const Range& r) {
  say(" create overhung transom on hull");
  const int at = Store::at(r.ia, r.ja);
  return transom(s.x + at, s.y + at, s.z + at, kDim, kDim, r.ib - r.ia + 1, r.jb - r.ja + 1, s.w,
                 r.ia);
}

}  // namespace fw
