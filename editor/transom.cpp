#include "commands.h"

namespace fw {
bool cmd_transom(Store&, const Range&) { return false; }
}  // namespace fw
