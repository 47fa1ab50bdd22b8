// "truncate": cuts a blunt-nosed bulb at a percentage of its body length.
#include "commands.h"
#include "dialogue.h"
#include "truncate_bulb.h"

namespace fw {

bool cmd_truncate(Store& s, const Range& r) {
  for (;;) {
    float ptrunc = 0.0f;
    ask_reals(
        [] {
          say(" assumes blunt-nosed bulb type network");
          say(" enter percent body length to truncate bulb (999. to backup)");
        },
        {&ptrunc});
    if (ptrunc == 999.0f) return false;
    if (!(ptrunc > 0.0f && ptrunc < 100.0f)) continue;
    const int at = Store::at(r.ia, r.ja);
    return truncate(s.x + at, s.y + at, s.z + at, kDim, kDim, r.ib - r.ia + 1, r.jb - r.ja + 1,
                    s.w, ptrunc, r.ja);
  }
}

}  // namespace fw
