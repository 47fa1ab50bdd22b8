#include "sequence.h"

#include "steps.h"

namespace zel {
void run(Zeltro& z) {
  stfmin(z);
}
}  // namespace zel
