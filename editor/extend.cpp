#include "commands.h"

namespace fw {
bool cmd_extend(Store&, const Range&) { return false; }
bool cmd_dextend(Store&, const Range&) { return false; }
}  // namespace fw
