/*
 * Reports each deck value that is not finite on standard output, then throws Stop if any was.
 */
#include "finite.h"

#include <cmath>

#include "rio.h"

namespace rio {

void require_finite(std::span<const DeckValue> values) {
  bool bad = false;
  for (const DeckValue& d : values) {
    if (std::isfinite(d.v)) continue;
    Out::std_out().write("(3a)", {" error: ", d.name, " must be a finite number"});
    bad = true;
  }
  if (bad) throw Stop{};
}

}  // namespace rio
