#include "commands.h"

namespace fw {
bool cmd_splitbulb(Store&, const Range&) { return false; }
}  // namespace fw
