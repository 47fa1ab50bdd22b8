// Deck values that must be finite numbers.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

namespace rio {

// A real of a deck with its name and record as the messages name them, e.g.
// {xlam, "xlam (record 4)"}.
struct DeckValue {
  float v;
  std::string_view name;
};

// Writes " error: <name> must be a finite number" on standard output for
// every value that is not a finite number (NaN, an infinity, a value beyond
// the float range), then stops the program (rio::Stop); returns when all are.
void require_finite(std::span<const DeckValue> values);
inline void require_finite(std::initializer_list<DeckValue> values) {
  require_finite(std::span<const DeckValue>(values.begin(), values.size()));
}

}  // namespace rio
