#include "steps.h"

namespace zel {
void addbl(Zeltro&) {}
}  // namespace zel
