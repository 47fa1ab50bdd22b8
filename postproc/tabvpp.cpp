#include "steps.h"

namespace zel {
void tabvpp(Zeltro&) {}
}  // namespace zel
