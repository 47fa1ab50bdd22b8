// "splitbulb": splits a bulb at its maximum half-breadth and gives it a
// horizontal trailing edge.
#include "commands.h"
#include "dialogue.h"
#include "splitbulb_sections.h"

namespace fw {

bool cmd_splitbulb(Store& s, const Range& r) {
  say(" split a bulb, with horizontal te, at max half breadth");
  const int at = Store::at(r.ia, r.ja);
  return splitbulb(s.x + at, s.y + at, s.z + at, kDim, kDim, r.ib - r.ia + 1, r.jb - r.ja + 1,
                   s.w, r.ia);
}

}  // namespace fw
