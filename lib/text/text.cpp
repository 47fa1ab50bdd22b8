/*
 * Implements both helpers by scanning back from the end for lenchr, and by stopping blank at the
 * text's length.
 */
#include "text.h"

int lenchr(std::string_view text) {
  for (int k = static_cast<int>(text.size()); k >= 1; --k) {
    if (text[static_cast<size_t>(k - 1)] != ' ') return k;
  }
  return 0;
}

void blank(std::string& text, int n) {
  const int len = static_cast<int>(text.size());
  for (int k = 1; k <= n && k <= len; ++k) text[static_cast<size_t>(k - 1)] = ' ';
}
