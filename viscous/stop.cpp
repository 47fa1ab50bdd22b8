/*
 * Writes the message as one formatted line, then throws Stop.
 */
#include "stop.h"

#include "rio.h"

namespace visc {

void stop(const std::string& message) {
  rio::Out::std_out().write("(a)", {message});
  throw Stop{};
}

}  // namespace visc
