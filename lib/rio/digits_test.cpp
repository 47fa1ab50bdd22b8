// The exact digit routine of the output editors: a table of records worked
// out with gfortran and checked by hand (zeros of both signs, subnormals,
// the largest floats, ties at the last digit, a rounding into the next
// power of ten, the asterisk edges of the widths), and a sampled sweep
// against the digit routines the editors used before (lib/rio/reference).
// bench/digits runs the same comparison over every float, with gfortran.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decimal.h"
#include "digits_reference.h"
#include "edit_out.h"
#include "format.h"
#include "rio.h"

namespace {

struct Case {
  const char* format;
  std::uint32_t bits;
  const char* record;
};

// gfortran's records; the ties: 1.001953125 (1.00195312|5, to the even 2),
// 1.005859375 (..37|5, up to the even 8), 1.00390625 and 1.01171875 at
// eight digits, 1.015625 and 1.03125 at six and five, 0.125, 0.375, 2.5
// and 3.5 at the point.
const Case kCases[] = {
    {"(1pe16.8)", 0x00000000u, "  0.00000000E+00"},
    {"(1pe16.8)", 0x80000000u, " -0.00000000E+00"},
    {"(1pe16.8)", 0x00000001u, "  1.40129846E-45"},
    {"(1pe16.8)", 0x007FFFFFu, "  1.17549421E-38"},
    {"(1pe16.8)", 0x00800000u, "  1.17549435E-38"},
    {"(1pe16.8)", 0x7F7FFFFFu, "  3.40282347E+38"},
    {"(1pe16.8)", 0xFF7FFFFFu, " -3.40282347E+38"},
    {"(1pe16.8)", 0x3F804000u, "  1.00195312E+00"},
    {"(1pe16.8)", 0x3F80C000u, "  1.00585938E+00"},
    {"(1pe16.8)", 0x411FFFFFu, "  9.99999905E+00"},
    {"(1pe16.8)", 0x3DCCCCCCu, "  9.99999940E-02"},
    {"(1pe16.8)", 0x41200000u, "  1.00000000E+01"},
    {"(e16.8)", 0x00000000u, "  0.00000000E+00"},
    {"(e16.8)", 0x80000000u, " -0.00000000E+00"},
    {"(e16.8)", 0x00000001u, "  0.14012985E-44"},
    {"(e16.8)", 0x7F7FFFFFu, "  0.34028235E+39"},
    {"(e16.8)", 0x3F808000u, "  0.10039062E+01"},
    {"(e16.8)", 0x3F818000u, "  0.10117188E+01"},
    {"(e16.8)", 0x411FFFFFu, "  0.99999990E+01"},
    {"(1pe13.5)", 0x3F820000u, "  1.01562E+00"},
    {"(1pe13.5)", 0x3F840000u, "  1.03125E+00"},
    {"(1pe13.5)", 0x411FFFFFu, "  1.00000E+01"},
    {"(e13.5)", 0x3F840000u, "  0.10312E+01"},
    {"(e13.5)", 0xBF800000u, " -0.10000E+01"},
    {"(e13.5)", 0x00000001u, "  0.14013E-44"},
    {"(1pe12.5)", 0xBF800000u, "-1.00000E+00"},
    {"(1pe11.5)", 0xBF800000u, "***********"},
    {"(e12.5)", 0xBF800000u, "-0.10000E+01"},
    {"(e11.5)", 0xBF800000u, "-.10000E+01"},
    {"(e11.5)", 0x3F800000u, "0.10000E+01"},
    {"(e10.5)", 0x3F800000u, ".10000E+01"},
    {"(e9.5)", 0x3F800000u, "*********"},
    {"(1pe12.4)", 0x7F7FFFFFu, "  3.4028E+38"},
    {"(1pd16.8)", 0x3F804000u, "  1.00195312D+00"},
    {"(f10.5)", 0x3E000000u, "   0.12500"},
    {"(f5.2)", 0x3E000000u, " 0.12"},
    {"(f5.2)", 0x3EC00000u, " 0.38"},
    {"(f5.2)", 0x80000000u, "-0.00"},
    {"(f5.2)", 0x411FEB85u, " 9.99"},
    {"(f10.5)", 0x7F7FFFFFu, "**********"},
    {"(f10.0)", 0x40200000u, "        2."},
    {"(f10.0)", 0x40600000u, "        4."},
    {"(f5.1)", 0xBD23D70Au, " -0.0"},
    {"(f10.5)", 0x00000001u, "   0.00000"},
};

// The single real edit of a format such as "(1pe16.8)".
struct Edit {
  char letter = 0;
  int w = 0, d = 0, e = 0, k = 0;
};

Edit edit_of(const std::string& text) {
  Edit out;
  for (const auto& ed : rio::detail::parse_format(text).edits) {
    if (ed.op == rio::detail::Op::Scale) out.k = ed.n;
    if (ed.op == rio::detail::Op::Data) {
      out.letter = ed.letter;
      out.w = ed.w;
      out.d = ed.d;
      out.e = ed.e;
    }
  }
  return out;
}

// The field as the editors wrote it with the old digit routines.
std::string old_field(const std::string& text, float v) {
  const Edit f = edit_of(text);
  std::string s;
  if (f.letter == 'f')
    rio::detail::reference::put_f(s, v, f.w, f.d, f.k);
  else
    rio::detail::reference::put_e(s, v, f.w, f.d, f.e, f.k, f.letter == 'd' ? 'D' : 'E');
  return s;
}

TEST(Digits, TableOfRecords) {
  for (const Case& c : kCases) {
    const float v = std::bit_cast<float>(c.bits);
    EXPECT_EQ(rio::write_text(c.format, {v}), c.record) << c.format << " of 0x" << std::hex << c.bits;
    // The same through the general editors (a field written after a tab).
    const std::string text = c.format;
    EXPECT_EQ(rio::write_text("(t1," + text.substr(1), {v}), c.record) << c.format;
    EXPECT_EQ(old_field(c.format, v), c.record) << c.format << " (old routine)";
  }
}

// Random bit patterns, values of few bits (where the ties lie), values at
// the nine-digit ties of decimals and next to powers of ten.
std::vector<float> sample(int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::vector<float> v;
  v.reserve(static_cast<std::size_t>(n));
  while (static_cast<int>(v.size()) < n) {
    const std::uint64_t r = rng();
    float x;
    switch (v.size() % 4) {
      case 0:
        x = std::bit_cast<float>(static_cast<std::uint32_t>(r));
        break;
      case 1:
        x = std::ldexp(static_cast<float>(r % 16384), static_cast<int>((r >> 20) % 60) - 40);
        break;
      case 2: {
        // d.dddddddd5 * 10^e, to the nearest float and its neighbours.
        const double m = 1.0 + static_cast<double>(r % 900000000) / 1e8 + 5e-9;
        x = static_cast<float>(m * std::pow(10.0, static_cast<int>((r >> 40) % 80) - 42));
        if (r & (1u << 20)) x = std::nextafter(x, 0.0f);
        break;
      }
      default: {
        const float p = std::pow(10.0f, static_cast<float>(static_cast<int>(r % 84) - 45));
        x = (r & 256) ? std::nextafter(p, 1e38f) : std::nextafter(p, 0.0f);
        break;
      }
    }
    if (r & (std::uint64_t{1} << 63)) x = -x;
    if (std::isfinite(x)) v.push_back(x);
  }
  return v;
}

TEST(Digits, SampledSweepAgreesWithTheOldRoutine) {
  const std::vector<float> vals = sample(300000, 2718);
  for (const char* fmt : {"(1pe16.8)", "(e16.8)", "(1pe13.5)", "(e13.5)", "(1pe12.4)"}) {
    int bad = 0;
    for (std::size_t k = 0; k < vals.size() && bad < 10; ++k) {
      const std::string got = rio::write_text(fmt, {vals[k]});
      const std::string want = old_field(fmt, vals[k]);
      if (got != want) {
        ++bad;
        ADD_FAILURE() << fmt << " of " << std::hexfloat << vals[k] << ": \"" << got
                      << "\", old \"" << want << "\"";
      }
    }
  }
  for (const char* fmt : {"(f10.5)", "(f5.2)", "(f10.0)"}) {
    for (std::size_t k = 0; k < vals.size(); k += 5)
      ASSERT_EQ(rio::write_text(fmt, {vals[k]}), old_field(fmt, vals[k]))
          << fmt << " of " << std::hexfloat << vals[k];
  }
}

// Doubles and every digit count: the exact routine against the old one
// wherever the old one gave digits of its own.
TEST(Digits, DoublesAgreeWithTheOldRoutine) {
  std::mt19937_64 rng(31337);
  char old[40], now[40];
  for (int n = 0; n < 200000; ++n) {
    const double v = std::fabs(std::bit_cast<double>(rng()));
    if (!std::isfinite(v) || v == 0) continue;
    const int ndig = 1 + static_cast<int>(rng() % rio::detail::kMaxSciDigits);
    std::uint64_t digits;
    int x;
    if (!rio::detail::exact_sci(v, ndig, digits, x)) {
      // Out of reach only for doubles of extreme size.
      ASSERT_TRUE(v < 1e-60 || v >= 0x1p128) << std::hexfloat << v;
      continue;
    }
    rio::detail::put_digits(now, digits, ndig);
    const int xo = rio::detail::reference::sci_digits(v, ndig, old);
    ASSERT_EQ(std::string(now, static_cast<std::size_t>(ndig)),
              std::string(old, static_cast<std::size_t>(ndig)))
        << std::hexfloat << v << " ndig=" << ndig;
    ASSERT_EQ(x, xo) << std::hexfloat << v << " ndig=" << ndig;
    const int p = static_cast<int>(rng() % 30);
    std::uint64_t units, units_old;
    if (rio::detail::reference::fixed_units(v, p, units_old)) {
      ASSERT_TRUE(rio::detail::exact_fixed(v, p, units)) << std::hexfloat << v << " p=" << p;
      ASSERT_EQ(units, units_old) << std::hexfloat << v << " p=" << p;
    }
  }
}

}  // namespace
