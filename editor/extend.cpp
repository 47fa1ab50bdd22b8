// "extend" and "dextend": grow the network beyond one of its edges, to a
// target or by a distance.
#include "commands.h"
#include "extend_dialogue.h"
#include "extend_grid.h"

namespace fw {

bool cmd_extend(Store& s, const Range&) {
  ExtendRequest req;
  if (!ask_extend(s, false, req)) return false;
  return extend(s, req);
}

bool cmd_dextend(Store& s, const Range&) {
  ExtendRequest req;
  if (!ask_extend(s, true, req)) return false;
  return dextend(s, req);
}

}  // namespace fw
