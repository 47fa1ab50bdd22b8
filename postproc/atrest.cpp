#include "steps.h"

namespace zel {
void atrest(Zeltro&) {}
}  // namespace zel
