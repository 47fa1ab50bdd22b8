/*
 * Tests is_word as a whole-field comparison: the field must begin with the word and hold nothing
 * but blanks after it.
 */
#include "dialogue.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(IsWord, ComparesTheWholeBlankPaddedField) {
  struct Case {
    const char* field;
    const char* word;
    bool match;
  };
  // A tab counts as a non-blank, an all-blank field fails, and a field as long as the word matches
  // only when it is the word itself.
  const Case cases[] = {
      {"input     ", "input", true},    {"Input     ", "input", false},
      {" input    ", "input", false},   {"inputs    ", "input", false},
      {"backup    ", "backup", true},   {"backup", "backup", true},
      {"y         ", "y", true},        {"yes       ", "y", false},
      {" y        ", "y", false},       {"          ", "y", false},
      {"transform ", "transform", true}, {"transforms", "transform", false},
      {"y\t        ", "y", false},      {"abc", "abcdef", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_word(c.field, c.word), c.match) << '"' << c.field << '"';
}

}  // namespace
}  // namespace fw
