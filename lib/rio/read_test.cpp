// Fixed-format reads from texts and records.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "rio.h"

namespace {

TEST(ReadText, IntegerFields) {
  struct Case {
    const char* text;
    int status;
    std::int32_t value;
  };
  const Case cases[] = {
      {"   12", 0, 12},  {"  -12", 0, -12}, {"     ", 0, 0},  {"", 0, 0},
      {" 1 2 ", 0, 12},  {"  1.5", 1, 99},  {"  1e3", 1, 99}, {"   x1", 1, 99},
      {"+0007", 0, 7},
  };
  for (const auto& c : cases) {
    std::int32_t v = 99;
    EXPECT_EQ(rio::read_text_s(c.text, "(i5)", {v}), c.status) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

TEST(ReadText, RealFields) {
  struct Case {
    const char* text;
    const char* format;
    float value;
  };
  const Case cases[] = {
      {"      12.5", "(f10.5)", 12.5f}, {"     12345", "(f10.2)", 123.45f},
      {"          ", "(f10.5)", 0.0f},  {"  1.5e2   ", "(f10.0)", 150.0f},
      {"  1.5d2   ", "(f10.0)", 150.0f}, {"       4-1", "(f10.0)", 0.4f},
      {"      4.-1", "(f10.0)", 0.4f},  {" 1 2 . 5  ", "(f10.0)", 12.5f},
      {"    -.25  ", "(e10.3)", -0.25f}, {"      15e1", "(f10.1)", 15.0f},
  };
  for (const auto& c : cases) {
    float v = -1;
    EXPECT_EQ(rio::read_text_s(c.text, c.format, {v}), 0) << c.text;
    EXPECT_EQ(v, c.value) << c.text << " " << c.format;
  }
}

TEST(ReadText, SkipsAndTexts) {
  std::string card(80, ' ');
  card.replace(70, 8, "     123");
  std::int32_t n = 0;
  EXPECT_EQ(rio::read_text_s(card, "(70x,i8)", {n}), 0);
  EXPECT_EQ(n, 123);

  std::string name(8, '#');
  std::int32_t opt = -1;
  EXPECT_EQ(rio::read_text_s("    2     file.net", "(i5,5x,a)", {opt, name}), 0);
  EXPECT_EQ(opt, 2);
  EXPECT_EQ(name, "file.net");
  std::string longer(12, '#');
  EXPECT_EQ(rio::read_text_s("ab", "(a)", {longer}), 0);
  EXPECT_EQ(longer, "ab          ");
  std::string three(3, '#');
  EXPECT_EQ(rio::read_text_s("abcdef", "(a5)", {three}), 0);
  EXPECT_EQ(three, "cde");  // aw wider than the variable keeps its right end
}

// A read of one text by a lone a or aw edit gives what the same edit gives
// in a longer format, for every length of record, field and variable.
TEST(ReadText, LoneTextEditAgreesWithLongerFormats) {
  const char* records[] = {"", "a", "abc", "abcdefgh", "abcdefghijklmnopqrstu"};
  const char* lone[] = {"(a)", "(a1)", "(a3)", "(a8)", "(a12)", "(2a)"};
  const char* longer[] = {"(a,0x)", "(a1,0x)", "(a3,0x)", "(a8,0x)", "(a12,0x)", "(2a,0x)"};
  for (const char* rec : records) {
    for (std::size_t f = 0; f < std::size(lone); ++f) {
      for (std::size_t len : {1u, 3u, 8u, 10u}) {
        std::string a(len, '#'), b(len, '#');
        EXPECT_EQ(rio::read_text_s(rec, lone[f], {a}), 0);
        EXPECT_EQ(rio::read_text_s(rec, longer[f], {b}), 0);
        EXPECT_EQ(a, b) << '"' << rec << "\" " << lone[f] << " " << len;
      }
    }
  }
}

}  // namespace
