#include "commands.h"

namespace fw {
bool cmd_truncate(Store&, const Range&) { return false; }
}  // namespace fw
