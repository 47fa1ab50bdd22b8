#include "commands.h"

namespace fw {
bool cmd_respline(Store&, const Range&) { return false; }
}  // namespace fw
