#include "steps.h"

namespace zel {
void tabplt(Zeltro&) {}
}  // namespace zel
