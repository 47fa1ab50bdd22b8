// Differential tests against the gfortran runtime: the oracle program
// (rio_oracle.f90 beside this file) formats and reads the same values, and
// every record and every value read must agree exactly.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../reference/exact_decimal.h"
#include "rio.h"
#include "testkit.h"

namespace {

// Runs the oracle on one mode, format and list of data lines; returns its
// output lines.
std::vector<std::string> oracle(char mode, const std::string& fmt,
                                const std::vector<std::string>& data) {
  const testkit::TempFolder dir;
  const std::string in = dir / "in.txt";
  const std::string out = dir / "out.txt";
  {
    std::ofstream f(in);
    f << mode << "\n" << fmt << "\n" << data.size() << "\n";
    for (const auto& d : data) f << d << "\n";
  }
  std::string cmd = std::string(RIO_ORACLE) + " < " + in + " > " + out;
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream f(out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  EXPECT_EQ(lines.size(), data.size()) << mode << " " << fmt;
  return lines;
}

std::uint32_t bits_of(float v) { return std::bit_cast<std::uint32_t>(v); }
float float_of(std::uint32_t b) { return std::bit_cast<float>(b); }

// Awkward values: ties, values that round up to the next power of ten,
// signed zeros, subnormals, the extremes, NaN and infinities.
std::vector<float> awkward() {
  std::vector<float> v = {0.0f, -0.0f, 1e-39f, -1e-39f, 1.4e-45f, std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), 9.9999995f, 9.9999999f,
                          -9.9999995f, 0.5f, 0.125f, 0.0625f, 2.5f, 3.5f, -2.5f, 0.05f, 0.15f,
                          0.25f, 0.35f, 0.45f, 99999.995f, 99999.9f, 100000.0f, -99999.99f,
                          9999.99995f, 999.5f, 0.999999f, 0.9999999f, 1.0f, -1.0f, 1e-5f,
                          5e-6f, 4.9999e-6f, -5e-6f, 1e-10f, 1e10f, 1e38f, 123456789.0f,
                          999999999.0f, 99999999.0f, 0.1f, 0.099999994f, 1.0e9f, 1.0e8f};
  for (int e = -45; e <= 38; ++e) {
    float p = std::pow(10.0f, static_cast<float>(e));
    v.push_back(p);
    v.push_back(std::nextafter(p, 0.0f));
    v.push_back(std::nextafter(p, std::numeric_limits<float>::infinity()));
    v.push_back(-p);
  }
  return v;
}

// Random bit patterns, and random values of the sizes that tables hold.
std::vector<float> randoms(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<float> v;
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_real_distribution<float> mag(-8.0f, 8.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int k = 0; k < n; ++k) {
    v.push_back(float_of(bits(rng)));
    v.push_back(unit(rng) * std::pow(10.0f, mag(rng)));
    // Values with few decimals, where ties of the decimal layouts live.
    v.push_back(static_cast<float>(static_cast<int>(unit(rng) * 200000)) / 2048.0f);
  }
  return v;
}

std::vector<float> all_values(unsigned seed) {
  std::vector<float> v = awkward();
  auto r = randoms(2000, seed);
  v.insert(v.end(), r.begin(), r.end());
  return v;
}

// What the layer writes where gfortran wrote `want` for v: the same, but
// NaN and infinities fill their fields with asterisks where gfortran writes
// "NaN" or "Infinity" (no output of the suite holds those).
std::string expected(char mode, float v, const std::string& want) {
  if (std::isfinite(v)) return want;
  const std::size_t lead = mode == 'W' ? 0 : 1;
  return std::string(lead, ' ') + std::string(want.size() - lead, '*');
}

void compare_writes(char mode, const std::string& fmt, const std::vector<float>& vals) {
  std::vector<std::string> data;
  for (float x : vals) data.push_back(std::to_string(static_cast<std::int32_t>(bits_of(x))));
  auto want = oracle(mode, fmt, data);
  const testkit::TempFolder d;
  int bad = 0;
  for (std::size_t k = 0; k < want.size() && bad < 10; ++k) {
    std::string got;
    if (mode == 'W') {
      got = rio::write_text(fmt, {vals[k]});
    } else {
      // A free-form write goes to a file: check it through one.
      const std::string path = d / "list_w.txt";
      rio::Out o;
      o.open(path);
      o.list({vals[k]});
      o.close();
      std::ifstream f(path);
      std::getline(f, got);
    }
    const std::string expect = expected(mode, vals[k], want[k]);
    if (got != expect) {
      ++bad;
      ADD_FAILURE() << fmt << " of " << std::hexfloat << vals[k] << std::defaultfloat << " ("
                    << vals[k] << "): got \"" << got << "\", expected \"" << expect << "\" (gfortran \"" << want[k]
                    << "\")";
    }
  }
}

TEST(Oracle, RealEditsAgreeWithGfortran) {
  const char* formats[] = {"(e16.8)",  "(1pe16.8)", "(e13.5)", "(1pe13.5)", "(f10.5)",
                           "(f10.0)",  "(f10.1)",   "(f10.2)", "(f10.4)",   "(f10.6)",
                           "(f10.7)",  "(f5.1)",    "(f5.2)",  "(f5.3)",    "(e9.3)"};
  auto vals = all_values(12345);
  for (const char* f : formats) compare_writes('W', f, vals);
}

// Values at the ties of nine, eight and six significant digits (a decimal
// ending in 5 one place past them, to the nearest float and its
// neighbours), and random bit patterns.
std::vector<float> near_ties(int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::vector<float> v;
  while (static_cast<int>(v.size()) < n) {
    const std::uint64_t r = rng();
    float x = float_of(static_cast<std::uint32_t>(r));
    if (r & (std::uint64_t{1} << 40)) {
      const int digits = r & (std::uint64_t{1} << 41) ? 8 : 5 + static_cast<int>((r >> 42) % 4);
      const double m = 1.0 + static_cast<double>(r % 900000000) / 1e8;
      const double tie = std::round(m * std::pow(10.0, digits)) + 0.5;
      x = static_cast<float>(tie * std::pow(10.0, static_cast<int>((r >> 48) % 76) - 38 - digits));
      if (r & (std::uint64_t{1} << 62)) x = std::nextafter(x, 0.0f);
      if (r & (std::uint64_t{1} << 63)) x = -x;
    }
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

// The e fields of the network files and tables over a sample of a hundred
// thousand values each (bench/digits takes every float).
TEST(Oracle, SampledExponentFieldsAgreeWithGfortran) {
  const std::vector<float> vals = near_ties(100000, 1618);
  for (const char* f : {"(1pe16.8)", "(e16.8)", "(1pe13.5)"}) compare_writes('W', f, vals);
}

// Every scale factor that the e and d edits allow (-d < k <= d + 1), with
// zeros of both signs first: a zero prints the exponent 0 whatever the
// scale factor.
TEST(Oracle, EveryScaleFactorAgreesWithGfortran) {
  struct Edit {
    const char* text;
    int d;
  };
  const Edit edits[] = {{"e14.5", 5},   {"e12.4e3", 4}, {"d14.5", 5}, {"e16.8", 8},
                        {"e13.5e1", 5}, {"e10.5", 5},   {"e9.3", 3},  {"d12.1", 1}};
  const std::vector<float> vals = {0.0f,  -0.0f,       1.5f,    -0.00123f, 9.9999995f, 0.5f,
                                   1e-39f, -3.4e38f, 123456.7f, 0.099999994f, 1e10f};
  for (const Edit& e : edits)
    for (int k = 1 - e.d; k <= e.d + 1; ++k)
      compare_writes('W', "(" + std::to_string(k) + "p" + e.text + ")", vals);
}

// The lines of a file that the layer writes free-form, one value to a
// record.
template <class T>
std::vector<std::string> written_free_form(const std::vector<T>& vals) {
  const testkit::TempFolder d;
  const std::string path = d / "list.txt";
  {
    rio::Out o;
    o.open(path);
    for (T v : vals) o.list({v});
  }
  std::ifstream f(path);
  std::vector<std::string> lines;
  for (std::string l; std::getline(f, l);) lines.push_back(l);
  return lines;
}

TEST(Oracle, FreeFormRealWritesAgreeWithGfortran) {
  auto vals = all_values(777);
  vals.resize(2500);
  std::vector<std::string> data;
  for (float x : vals) data.push_back(std::to_string(static_cast<std::int32_t>(bits_of(x))));
  auto want = oracle('L', "", data);
  const std::vector<std::string> lines = written_free_form(vals);
  int bad = 0;
  for (std::size_t k = 0; k < want.size() && bad < 10; ++k) {
    const std::string got = k < lines.size() ? lines[k] : "";
    if (got != expected('L', vals[k], want[k])) {
      ++bad;
      ADD_FAILURE() << "free-form write of " << vals[k] << ": got \"" << got << "\", gfortran \""
                    << want[k] << "\"";
    }
  }
}

TEST(Oracle, IntegerEditsAgreeWithGfortran) {
  std::mt19937 rng(99);
  std::vector<std::int32_t> vals = {0, 1, -1, 9, -9, 99, -99, 999, -999, 9999, -9999, 99999,
                                    -99999, 100000, 9999999, -9999999, 99999999, -99999999,
                                    2147483647, -2147483647 - 1};
  std::uniform_int_distribution<std::int32_t> all;
  std::uniform_int_distribution<int> digits(0, 9);
  for (int k = 0; k < 500; ++k) {
    vals.push_back(all(rng));
    vals.push_back(all(rng) % static_cast<std::int32_t>(std::pow(10, digits(rng))));
  }
  std::vector<std::string> data;
  for (auto v : vals) data.push_back(std::to_string(v));
  for (const char* fmt : {"(i5)", "(i8)", "(i2)", "(i3)", "(i7)"}) {
    auto want = oracle('I', fmt, data);
    for (std::size_t k = 0; k < want.size(); ++k)
      EXPECT_EQ(rio::write_text(fmt, {vals[k]}), want[k]) << fmt << " of " << vals[k];
  }
  auto want = oracle('M', "", data);
  const std::vector<std::string> lines = written_free_form(vals);
  for (std::size_t k = 0; k < want.size(); ++k) {
    const std::string got = k < lines.size() ? lines[k] : "";
    EXPECT_EQ(got, want[k]) << "free-form write of " << vals[k];
  }
}

// Reads one line with the layer as the oracle does: status (-1, 0, 1) and
// the value (bits for reals, of a float or, in modes S and G, a double),
// starting from the same sentinel; the line goes through the file `path`.
std::string our_read(const std::string& path, char mode, const std::string& fmt,
                     const std::string& line) {
  {
    std::ofstream f(path);
    f << line << "\n";
  }
  rio::In in;
  in.open(path);
  int st;
  std::int64_t shown;
  if (mode == 'Q') {
    float q[4];
    for (float& x : q) x = float_of(2139095041u);
    st = in.list_s({q[0], q[1], q[2], q[3]});
    if (st > 0) st = 1;
    return rio::write_text("(i2,4(1x,i12))",
                           {st, static_cast<std::int32_t>(bits_of(q[0])),
                            static_cast<std::int32_t>(bits_of(q[1])),
                            static_cast<std::int32_t>(bits_of(q[2])),
                            static_cast<std::int32_t>(bits_of(q[3]))});
  }
  if (mode == 'S' || mode == 'G') {
    double y = std::bit_cast<double>(std::uint64_t{0x7FF0000000000001});
    st = mode == 'S' ? in.list_s({y}) : in.read_s(fmt, {y});
    if (st > 0) st = 1;
    return rio::write_text("(i2,1x,i20)", {st, std::bit_cast<std::int64_t>(y)});
  }
  if (mode == 'R' || mode == 'F') {
    float x = float_of(2139095041u);
    st = mode == 'R' ? in.list_s({x}) : in.read_s(fmt, {x});
    shown = static_cast<std::int32_t>(bits_of(x));
  } else {
    std::int32_t v = -77;
    st = mode == 'N' ? in.list_s({v}) : in.read_s(fmt, {v});
    shown = v;
  }
  if (st > 0) st = 1;
  return rio::write_text("(i2,1x,i12)", {st, shown});
}

void compare_reads(char mode, const std::string& fmt, const std::vector<std::string>& lines) {
  auto want = oracle(mode, fmt, lines);
  const testkit::TempFolder d;
  int bad = 0;
  for (std::size_t k = 0; k < want.size() && bad < 10; ++k) {
    std::string got = our_read(d / "read_one.txt", mode, fmt, lines[k]);
    if (got != want[k]) {
      ++bad;
      ADD_FAILURE() << mode << " " << fmt << " of \"" << lines[k] << "\": got \"" << got
                    << "\", gfortran \"" << want[k] << "\"";
    }
  }
}

std::vector<std::string> real_texts() {
  std::vector<std::string> t = {
      "1.5", "-1.5", "+1.5", ".5", "5.", "-.5", "1.0d0", "1.0D+3", "1.0+5", "1.0-5", "4-1",
      "1e5", "1E-5", "1.5e+05", "0", "-0", "-0.0", "00012.50", "1e-39", "1e-46", "3.4028235e38",
      "1e39", "-1e39", "1.17549435e-38", "9.9999995", "0.1", "3.14159265358979323846",
      "123456789012345678901234567890", "1.5,", "1.5 2.5", "1.5/", "2*3.5", "1.5x", "abc",
      "1.5.5", "1e", "e5", "--1", "1e5.5", "'1.5'", "inf", "-Infinity", "nan", "1.5q2",
      "0.000000000000000000000000000000000000000000000001", "16777217", "0.30000001192092896",
      "1.00000005960464477539", "1.0000000596046448", "7.006492321624085e-46"};
  std::mt19937 rng(4242);
  std::uniform_int_distribution<std::uint32_t> bits;
  char buf[64];
  for (int k = 0; k < 600; ++k) {
    float x = float_of(bits(rng));
    if (!std::isfinite(x)) continue;
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
    t.push_back(buf);
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(x));
    t.push_back(buf);
    t.push_back(rio::write_text("(e16.8)", {x}).substr(0));
  }
  return t;
}

TEST(Oracle, FreeFormReadsAgreeWithGfortran) {
  compare_reads('R', "", real_texts());
  compare_reads('N', "", {"12", "-12", "+7", "0012", "1.5", "1e3", "2147483647", "2147483648",
                          "-2147483648", "-2147483649", "12abc", "3*4", "7,", "7/", "abc",
                          "'12'", "+", "-", "1 2"});
}

// Decimals of many digits, free-form and in fields, into floats and
// doubles: the points half-way between two neighbours, exactly, alone
// (to the even one) or with a digit 1 somewhere after them (up), the
// hundred and twentieth digit and far beyond.
TEST(Oracle, LongDecimalsAgreeWithGfortran) {
  using rio::detail::reference::halfway_above;
  using rio::detail::reference::padded_decimal;
  const std::string tie7 = "1.88163518544115504482761025428771972656250";
  const std::string tie1 = "1.000000059604644775390625";
  std::vector<std::string> floats;
  for (int length : {0, 120, 121, 122, 126, 200, 2000}) {
    for (bool above : {false, true}) {
      floats.push_back(padded_decimal(tie7, length, above) + "E-7");
      floats.push_back("-" + padded_decimal(tie1, length, above));
      floats.push_back(padded_decimal(tie1, length, above) + "d0");
    }
  }
  // A digit 1 past the eight hundredth digit, then zeros.
  floats.push_back(padded_decimal(tie7, 900, true) + std::string(300, '0') + "E-7");
  floats.push_back("-" + padded_decimal(tie1, 1200, true) + std::string(50, '0'));
  std::mt19937_64 rng(31337);
  for (int k = 0; k < 300; ++k) {
    const float lo = float_of(static_cast<std::uint32_t>(rng() % 0x7F7FFFFFu));
    const int length = 100 + static_cast<int>(rng() % 400);
    floats.push_back((k & 1 ? "-" : "") + padded_decimal(halfway_above(lo), length, k % 3 == 0));
  }
  compare_reads('R', "", floats);
  compare_reads('F', "(f3000.0)", floats);
  compare_reads('F', "(e3000.5)", floats);

  std::vector<std::string> doubles;
  for (bool above : {false, true}) {
    doubles.push_back(padded_decimal(halfway_above(1.0), 125, above));
    doubles.push_back(padded_decimal(halfway_above(0.0), 1000, above));
  }
  for (int k = 0; k < 200; ++k) {
    const double lo = std::bit_cast<double>(rng() % 0x7FEFFFFFFFFFFFFFu);
    const int length = 100 + static_cast<int>(rng() % 1100);
    doubles.push_back((k & 1 ? "-" : "") + padded_decimal(halfway_above(lo), length, k % 3 == 0));
  }
  compare_reads('S', "", doubles);
  compare_reads('G', "(f3900.0)", doubles);
}

TEST(Oracle, FreeFormListsAgreeWithGfortran) {
  compare_reads('Q', "", {"1 2 3 4", "1,2,3,4", "1,,3,4", ",2,3,4", "1,2,,", "1 2 / 3 4",
                          "1 2/", "2*5 1 2", "2* 1 2", "4*", "3*1.5 7", "1 2 3 4 5 6",
                          "1\t2\t3\t4", "1 , 2 , 3 , 4", "1,2,3,4,", "1 2 x 4", "1 2 3 4x",
                          "1.0d0 1.0+5 .5 5.", "0*1 2 3 4", "1 2,/", ",,,,"});
}

TEST(Oracle, FixedReadsAgreeWithGfortran) {
  std::vector<std::string> reals = {"     12345", "   1.5e2  ", "       4-1", " 1 2 . 5  ",
                                    "          ", "  1.5d+2  ", "    -.25  ", "       1.5",
                                    "   -123456", "1.23456789", "12345678901234", " 1e-39    ",
                                    "   3.5abc ", "   1.5.5  ", "+.        ",
                                    // A sign alone, blanks about it or not.
                                    "-         ", "         +", "    -     ", "+",
                                    "-", "    -.    ", "   -e5    "};
  auto more = real_texts();
  for (std::size_t k = 0; k < more.size(); k += 3) reals.push_back(more[k]);
  for (const char* fmt : {"(f10.0)", "(f10.5)", "(f10.2)", "(e16.8)", "(2x,f8.3)"})
    compare_reads('F', fmt, reals);
  compare_reads('G', "(f10.2)", reals);
  std::vector<std::string> ints = {"   12", "  -12", "     ", "1 2  ", " 1.5 ", "  1e3", "+0007",
                                   "12345678", "99999", " -0  ", "2147483647", "2147483648",
                                   std::string(70, ' ') + "     123", std::string(70, 'x') + "  -4",
                                   "    -", "  +  ", "-", "+       "};
  for (const char* fmt : {"(i5)", "(i8)", "(i12)", "(70x,i8)"}) compare_reads('J', fmt, ints);
}

}  // namespace
