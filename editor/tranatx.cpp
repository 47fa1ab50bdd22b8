#include "commands.h"

namespace fw {
bool cmd_tranatx(Store&, const Range&) { return false; }
bool cmd_tranxlin(Store&, const Range&) { return false; }
}  // namespace fw
