#include "steps.h"

namespace zel {
void static_(Zeltro&) {}
}  // namespace zel
