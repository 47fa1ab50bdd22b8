#include "steps.h"

namespace zel {
void tabout(Zeltro&) {}
}  // namespace zel
