// A warning on standard error, for a condition that a program passes over
// by its own rules but that a user should not miss.
#pragma once

#include <string_view>

namespace rio {

// Writes the line "warning: <what>" on standard error, in diagnose()'s
// manner (standard output flushed first, a NUL byte shown as "\0").
void warn(std::string_view what);

}  // namespace rio
