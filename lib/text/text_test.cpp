/*
 * Checks that lenchr counts only the space as blank, so a tab or NUL keeps its position, and that
 * blank ignores n below 1 and stops at the text's end.
 */
#include "text.h"

#include <gtest/gtest.h>

TEST(Lenchr, TrailingBlanksOnly) {
  struct Case { std::string text; int want; };
  const Case cases[] = {
      {"abc       ", 3}, {"          ", 0}, {"", 0}, {"abcd\t", 5},
      {"a b  ", 3},      {std::string("x\0  ", 4), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(lenchr(c.text), c.want) << '"' << c.text << '"';
}

TEST(Blank, ClearsOnlyTheFirstN) {
  std::string s(80, 'x');
  blank(s, 60);
  EXPECT_EQ(s, std::string(60, ' ') + std::string(20, 'x'));
  std::string t = "abc";
  blank(t, 0);
  blank(t, -4);
  EXPECT_EQ(t, "abc");
  blank(t, 10);  // longer than the text: stops at its end
  EXPECT_EQ(t, "   ");
}
