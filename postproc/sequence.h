#pragma once

#include "records.h"

namespace zel {
// Reads the control deck and runs every step of the main sequence.
void run(Zeltro& z);
}  // namespace zel
