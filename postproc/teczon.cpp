#include "steps.h"

namespace zel {
void teczon(Zeltro&) {}
}  // namespace zel
