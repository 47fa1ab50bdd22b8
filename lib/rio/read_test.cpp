// Fixed-format reads from texts and records, and the rounding of decimals
// of any length (free-form too).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "exact_decimal.h"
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
      {"+0007", 0, 7},   {"    -", 1, 99}, {"  +  ", 1, 99}, {"-    ", 1, 99},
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
      // A sign alone, with or without blanks about it, is a positive zero;
      // a point or an exponent after it makes a zero of that sign.
      {"-         ", "(f10.5)", 0.0f},   {"         +", "(f10.2)", 0.0f},
      {"    -     ", "(e10.3)", 0.0f},   {"  -  ", "(f5.0)", 0.0f},
      {"-", "(f1.0)", 0.0f},             {"    -.    ", "(f10.2)", -0.0f},
      {"   -e5    ", "(f10.2)", -0.0f},  {"  -0      ", "(f10.2)", -0.0f},
  };
  for (const auto& c : cases) {
    float v = -1;
    EXPECT_EQ(rio::read_text_s(c.text, c.format, {v}), 0) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(c.value))
        << c.text << " " << c.format << ": " << v;
    if (c.value != 0.0f) continue;
    // A zero and its sign alike in a double.
    double d = -1;
    EXPECT_EQ(rio::read_text_s(c.text, c.format, {d}), 0) << c.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d),
              std::bit_cast<std::uint64_t>(static_cast<double>(c.value)))
        << c.text << " " << c.format << " (double): " << d;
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

using rio::detail::reference::halfway_above;
using rio::detail::reference::padded_decimal;

std::uint32_t bits_of(float v) { return std::bit_cast<std::uint32_t>(v); }
std::uint64_t bits_of(double v) { return std::bit_cast<std::uint64_t>(v); }

// Reads `text` (a number with a point) free-form, through an f field of
// its width, and through a wider e field (blanks before it, the point
// overriding d): each must give `want`, bit for bit.
template <class T>
void expect_read(const std::string& text, T want, const std::string& what) {
  struct Way {
    const char* name;
    std::string format;
    std::string record;
  };
  const Way ways[] = {{"free-form", "", text},
                      {"f field", "(f" + std::to_string(text.size()) + ".0)", text},
                      {"e field", "(e" + std::to_string(text.size() + 4) + ".5)", "    " + text}};
  for (const Way& way : ways) {
    T v = T(-7);
    const int st = way.format.empty() ? rio::list_text_s(way.record, {v})
                                      : rio::read_text_s(way.record, way.format, {v});
    EXPECT_EQ(st, 0) << what << ", " << way.name;
    EXPECT_EQ(bits_of(v), bits_of(want))
        << what << ", " << way.name << ": got " << v << ", want " << want;
  }
}

// A decimal exactly half-way between two floats or doubles rounds to the
// even one; any digit other than 0 after it, however far on and whatever
// digits follow it, rounds it up.  The digits past the hundred and twentieth count as the first ones
// do, and so do those of a half-way point that has hundreds of them (a
// double's may have up to 767).
TEST(ReadText, LongDecimalsRoundOnAllTheirDigits) {
  struct FloatCase {
    std::string head, tail;
    int length;  // significant digits in all
    bool above;
    std::uint32_t want;
  };
  // 1.8816351854411550448276102542877197265625e-7 lies half-way between
  // the floats 0x344A09FE (even) and 0x344A09FF; 1.000000059604644775390625
  // (1 + 2^-24) between 1 and 1 + 2^-23.
  const std::string tie7 = "1.88163518544115504482761025428771972656250";
  const std::string tie1 = "1.000000059604644775390625";
  const FloatCase floats[] = {
      {tie7, "E-7", 126, true, 0x344A09FFu},
      {tie7, "E-7", 126, false, 0x344A09FEu},
      {tie7, "e-7", 121, true, 0x344A09FFu},
      {tie7, "d-7", 1000, true, 0x344A09FFu},
      {tie7, "E-7", 120, true, 0x344A09FFu},
      {"0.000000" + tie7.substr(0, 1) + tie7.substr(2), "", 140, true, 0x344A09FFu},
      {"0.000000" + tie7.substr(0, 1) + tie7.substr(2), "", 140, false, 0x344A09FEu},
      {tie1, "", 122, true, 0x3F800001u},
      {tie1, "", 122, false, 0x3F800000u},
      {"-" + tie1, "", 121, true, 0xBF800001u},
      {"-" + tie1, "", 121, false, 0xBF800000u},
      {tie1, "E0", 3000, true, 0x3F800001u},
      // The digit 1 past the eight hundredth digit and zeros after it: the
      // last digits are zeros, the value still lies above the tie.
      {tie1, std::string(200, '0'), 900, true, 0x3F800001u},
      {"-" + tie1, std::string(2, '0') + "d0", 1500, true, 0xBF800001u},
      {tie7, std::string(1000, '0') + "E-7", 801, true, 0x344A09FFu},
  };
  for (const FloatCase& c : floats) {
    const std::string text = padded_decimal(c.head, c.length, c.above) + c.tail;
    expect_read(text, std::bit_cast<float>(c.want), "float " + text);
  }

  // Doubles: a double with an odd last bit and its neighbours.
  const auto odd = [](double x) { return (bits_of(x) & 1) ? x : std::nextafter(x, 0.0); };
  const auto up = [](double x) {
    return std::nextafter(x, std::numeric_limits<double>::infinity());
  };
  struct DoubleCase {
    const char* what;
    double lo;
    int length;
    bool above;
    double want;
  };
  const double tiny = odd(1e-200), huge = odd(1e300), even = up(odd(1e-100));
  const DoubleCase doubles[] = {
      // 1 + 2^-53 (54 digits) and the smallest subnormal's half, 2^-1075
      // (752 digits): ties to the even 1 and 0.
      {"1 + 2^-53", 1.0, 125, true, up(1.0)},
      {"1 + 2^-53", 1.0, 125, false, 1.0},
      {"2^-1075", 0.0, 1000, true, up(0.0)},
      {"2^-1075", 0.0, 1000, false, 0.0},
      // Ties with hundreds of digits to an odd lower neighbour: up.
      {"about 1e-200", tiny, 900, false, up(tiny)},
      {"about 1e-200", tiny, 900, true, up(tiny)},
      {"about 1e300", huge, 400, false, up(huge)},
      {"about 1e300", huge, 400, true, up(huge)},
      {"about 1e-100, even", even, 900, false, even},
      {"about 1e-100, even", even, 900, true, up(even)},
  };
  for (const DoubleCase& c : doubles) {
    const std::string text = padded_decimal(halfway_above(c.lo), c.length, c.above);
    expect_read(text, c.want, std::string("double ") + c.what + (c.above ? " and a 1" : ""));
  }
}

// However many digits a number has, its exponent scales all of them: a
// long run of zeros before the first significant digit, or after it
// before the point, meets an exponent of as many digits.
TEST(ReadText, ExponentsScaleDigitsOfAnyCount) {
  const std::string zeros(1000000, '0');
  const std::string texts[] = {"0." + zeros + "15E1000001", "15" + zeros + ".0E-1000001",
                               "-0." + zeros + "15D+00001000001"};
  for (const std::string& t : texts) {
    const float want = t[0] == '-' ? -1.5f : 1.5f;
    expect_read(t, want, "float " + t.substr(0, 12) + "..." + t.substr(t.size() - 12));
    expect_read(t, static_cast<double>(want), "double " + t.substr(0, 12) + "...");
  }
}

// Fields wider than any buffer of the reader are read whole: blanks
// anywhere in them, digits and exponent to the last columns.
TEST(ReadText, WideFieldsAreReadWhole) {
  const std::string real = std::string(150, ' ') + "1" + std::string(280, '0') + ". 25 E-280 ";
  float x = -1;
  EXPECT_EQ(rio::read_text_s(real, "(f" + std::to_string(real.size()) + ".3)", {x}), 0);
  EXPECT_EQ(x, 1.0f);
  double y = -1;
  EXPECT_EQ(rio::read_text_s(real, "(e" + std::to_string(real.size()) + ".3)", {y}), 0);
  EXPECT_EQ(y, 1.0);
  const std::string integer = " - " + std::string(300, '0') + " 4 2 ";
  std::int32_t n = -1;
  EXPECT_EQ(rio::read_text_s(integer, "(i" + std::to_string(integer.size()) + ")", {n}), 0);
  EXPECT_EQ(n, -42);
}

}  // namespace
