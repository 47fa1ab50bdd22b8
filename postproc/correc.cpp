#include "steps.h"

namespace zel {
void correc(Zeltro&) {}
}  // namespace zel
