// FORMWELD's start-up screen and command loop.
#pragma once

#include "store.h"

namespace fw {

// The banner written once when the program starts.
void banner();

// Status lines: title, size, code (when not 0) and the sub-block (while active).
void show_status(const Store& s);

// Serves commands on the store until "quit" is confirmed.
void command_loop(Store& s);

}  // namespace fw
