// Stopping ZELTRO from inside the viscous step.  A check that fails writes
// its message to standard output and throws Stop; the step's entry point
// turns that into the program's normal stop (exit status 0), so no table is
// written after it.
#pragma once

#include <string>

namespace visc {

struct Stop {};

// Writes the message with "(a)" and throws Stop.
[[noreturn]] void stop(const std::string& message);

}  // namespace visc
