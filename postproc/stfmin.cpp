#include "steps.h"

namespace zel {
void stfmin(Zeltro&) {}
}  // namespace zel
