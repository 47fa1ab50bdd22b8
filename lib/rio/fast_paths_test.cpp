// The fast number conversions against the exact library conversions, over
// many random values: reading agrees with std::from_chars, writing with
// std::to_chars (both exact, correctly rounded).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "edit_in.h"
#include "edit_out.h"

namespace {

// "d.ddd" + "E+xx" from the exact conversion: one digit before the point.
std::string reference_1p(double v, int d) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, d);
  std::string s(buf, r.ptr);
  std::size_t e = s.find('e');
  int x = std::stoi(s.substr(e + 1));
  std::string mant = s.substr(0, e);
  if (d == 0) mant += ".";
  std::string ex = std::to_string(std::abs(x));
  if (ex.size() < 2) ex.insert(0, "0");
  std::string out = (std::signbit(v) ? "-" : "") + mant;
  out += std::abs(x) <= 99 ? "E" : "";
  out += x < 0 ? "-" : "+";
  return out + ex;
}

TEST(FastPaths, ExponentDigitsAgreeWithExactConversion) {
  std::mt19937_64 rng(2024);
  for (int k = 0; k < 200000; ++k) {
    std::uint64_t b = rng();
    double v = (k & 1) ? static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(b)))
                       : std::bit_cast<double>(b);
    if (!std::isfinite(v) || v == 0) continue;
    int d = static_cast<int>(rng() % 17);
    std::string got;
    rio::detail::put_e(got, v, 0, d, 0, 1, 'E');
    ASSERT_EQ(got, reference_1p(v, d)) << std::hexfloat << v << " d=" << d;
  }
}

// "[-]ddd.ddd" of |v| * 10^k with d decimals from the exact conversion:
// the digits of |v| with d + k decimals, the point moved k places.
std::string reference_f(double v, int d, int k) {
  char buf[1200];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, d + k);
  std::string digs;
  for (const char* p = buf; p < r.ptr; ++p)
    if (*p != '.') digs += *p;
  if (digs.size() < static_cast<std::size_t>(d) + 1)
    digs.insert(digs.begin(), static_cast<std::size_t>(d) + 1 - digs.size(), '0');
  const std::size_t split = digs.size() - static_cast<std::size_t>(d);
  std::string ip = digs.substr(0, split);
  std::size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "0" : ip.substr(nz);
  return (std::signbit(v) ? "-" : "") + ip + "." + digs.substr(split);
}

TEST(FastPaths, FixedDigitsAgreeWithExactConversion) {
  std::mt19937_64 rng(4242);
  for (int n = 0; n < 300000; ++n) {
    std::uint64_t b = rng();
    double v;
    switch (n % 3) {
      case 0:
        v = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
        break;
      case 1:
        v = std::bit_cast<double>(b);
        break;
      default:
        // Table-sized values, some of them exact ties at the last decimal.
        v = static_cast<double>(static_cast<std::int64_t>(b % 20000001) - 10000000) /
            static_cast<double>(std::uint64_t{1} << (rng() % 24));
        break;
    }
    if (!std::isfinite(v) || std::fabs(v) > 1e30) continue;
    int d = static_cast<int>(rng() % 21);
    int k = (n % 5 == 0) ? static_cast<int>(rng() % 7) - 3 : 0;
    if (d + k < 0) continue;
    std::string got;
    rio::detail::put_f(got, v, 0, d, k);
    ASSERT_EQ(got, reference_f(v, d, k)) << std::hexfloat << v << " d=" << d << " k=" << k;
  }
}

// The fields written straight into a record agree with the general editors
// at every width, stars and lone zeros included.
TEST(FastPaths, DirectFieldsAgreeWithTheEditors) {
  std::mt19937_64 rng(1312);
  char buf[24 + rio::detail::kFieldSlack + 8];
  for (int n = 0; n < 300000; ++n) {
    const int w = 1 + static_cast<int>(rng() % 24);
    const int d = static_cast<int>(rng() % 10);
    const int k = (n % 7 == 0) ? static_cast<int>(rng() % 5) - 2 : 0;
    std::uint64_t b = rng();
    double v = (n & 1) ? static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(b)))
                       : static_cast<double>(static_cast<std::int64_t>(b % 2000001) - 1000000) /
                             static_cast<double>(std::uint64_t{1} << (rng() % 30));
    if (n % 4 == 0) v = (n & 4) ? 0.0 : -0.0;
    if (n % 9 == 0) v = static_cast<double>(static_cast<float>(v));
    std::string want;
    rio::detail::put_f(want, v, w, d, k);
    if (rio::detail::fixed_field(buf, v, w, d, k)) {
      ASSERT_EQ(std::string(buf, static_cast<std::size_t>(w)), want)
          << std::hexfloat << v << " w=" << w << " d=" << d << " k=" << k;
    } else {
      // Left to put_f: NaN, infinities, and digits beyond 64 bits.
      ASSERT_TRUE(!std::isfinite(v) || d + k < 0 || std::fabs(v) * std::pow(10.0, d + k) > 1e18)
          << std::hexfloat << v;
    }
    {
      const int ed = static_cast<int>(rng() % 10);
      const int ek = (n % 5 == 0) ? static_cast<int>(rng() % 4) - 1 : 1;
      const int ee = (n % 6 == 0) ? static_cast<int>(rng() % 4) : 0;
      want.clear();
      rio::detail::put_e(want, v, w, ed, ee, ek, 'E');
      if (rio::detail::exp_field(buf, v, w, ed, ee, ek, 'E')) {
        ASSERT_EQ(std::string(buf, static_cast<std::size_t>(w)), want)
            << std::hexfloat << v << " w=" << w << " d=" << ed << " k=" << ek << " e=" << ee;
      } else {
        ASSERT_FALSE(std::isfinite(v));
      }
    }
    const std::int64_t iv = (n % 3 == 0) ? static_cast<std::int64_t>(b)
                                         : static_cast<std::int64_t>(b % 200001) - 100000;
    want.clear();
    rio::detail::put_int(want, iv, w, -1);
    rio::detail::int_field(buf, iv, w);
    ASSERT_EQ(std::string(buf, static_cast<std::size_t>(w)), want) << iv << " w=" << w;
    const std::string text(rng() % 30, 'x');
    want.clear();
    rio::detail::put_a(want, text, w);
    rio::detail::text_field(buf, text, w);
    ASSERT_EQ(std::string(buf, static_cast<std::size_t>(w)), want) << text << " w=" << w;
  }
}

// The usual e fields of a float, laid out in advance, agree with the
// general editor: every sign, zeros, subnormals, the largest floats, values
// that round into the next power of ten, NaN and infinities left to it.
TEST(FastPaths, FloatExponentFieldsAgreeWithTheEditor) {
  struct Edit {
    int w, d, k;
  };
  const Edit edits[] = {{16, 8, 1}, {16, 8, 0}, {13, 5, 1}, {13, 5, 0}, {12, 4, 1}, {12, 4, 0}};
  std::mt19937_64 rng(8128);
  char buf[32 + rio::detail::kFieldSlack];
  for (const Edit& e : edits) {
    const rio::detail::FloatField field = rio::detail::float_e_field(e.w, e.d, 0, e.k, 'E');
    ASSERT_NE(field, nullptr) << e.w << "." << e.d;
    for (int n = 0; n < 200000; ++n) {
      const std::uint64_t r = rng();
      float v = std::bit_cast<float>(static_cast<std::uint32_t>(r));
      if (n % 3 == 1) v = std::ldexp(static_cast<float>(r % 100000), static_cast<int>((r >> 32) % 40) - 30);
      if (n % 3 == 2) v = std::nextafter(std::pow(10.0f, static_cast<float>((r >> 32) % 80) - 40.0f), 0.0f);
      if (n % 17 == 0) v = (r & 1) ? -0.0f : 0.0f;
      if (r >> 63) v = -v;
      std::string want;
      rio::detail::put_e(want, v, e.w, e.d, 0, e.k, 'E');
      if (field(buf, v)) {
        ASSERT_EQ(std::string(buf, static_cast<std::size_t>(e.w)), want)
            << std::hexfloat << v << " " << e.w << "." << e.d << " k=" << e.k;
      } else {
        ASSERT_FALSE(std::isfinite(v)) << std::hexfloat << v;
      }
    }
  }
  EXPECT_EQ(rio::detail::float_e_field(16, 8, 2, 1, 'E'), nullptr);
  EXPECT_EQ(rio::detail::float_e_field(16, 8, 0, 1, 'D'), nullptr);
  EXPECT_EQ(rio::detail::float_e_field(16, 8, 0, 2, 'E'), nullptr);
}

// The same for the usual f fields: ties at the last decimal, values that
// round to zero (with their sign), the lone zero before the point, values
// too large for the field; NaN, infinities and values beyond 64-bit digits
// left to the editor.
TEST(FastPaths, FloatFixedFieldsAgreeWithTheEditor) {
  std::mt19937_64 rng(496);
  char buf[32 + rio::detail::kFieldSlack];
  for (const int w : {5, 10}) {
    for (int d = 0; d <= (w == 5 ? 4 : 8); ++d) {
      const rio::detail::FloatField field = rio::detail::float_f_field(w, d, 0);
      ASSERT_NE(field, nullptr) << w << "." << d;
      for (int n = 0; n < 60000; ++n) {
        const std::uint64_t r = rng();
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(r));
        if (n % 3 == 1) v = static_cast<float>(static_cast<std::int64_t>(r % 2000001) - 1000000) /
                            static_cast<float>(std::uint64_t{1} << ((r >> 32) % 24));
        if (n % 3 == 2) v = std::ldexp(static_cast<float>(r % 1000), static_cast<int>((r >> 32) % 60) - 45);
        if (n % 13 == 0) v = (r & 1) ? -0.0f : 0.0f;
        std::string want;
        rio::detail::put_f(want, v, w, d, 0);
        if (field(buf, v)) {
          ASSERT_EQ(std::string(buf, static_cast<std::size_t>(w)), want)
              << std::hexfloat << v << " f" << w << "." << d;
        } else {
          // Left to put_f, as fixed_field leaves them: NaN, infinities and
          // digits beyond 64 bits.
          ASSERT_TRUE(!std::isfinite(v) || std::fabs(v) * std::pow(10.0, d) > 1e18)
              << std::hexfloat << v;
        }
      }
    }
  }
  EXPECT_EQ(rio::detail::float_f_field(10, 5, 1), nullptr);
  EXPECT_EQ(rio::detail::float_f_field(7, 2, 0), nullptr);
}

// Values in the shape that e editing writes ("d.dddddE+dd"), as lists of
// force files hold them: the reading agrees with the exact conversion, and
// it stops where the value ends.
TEST(FastPaths, EditedExponentFormsAgreeWithExactConversion) {
  std::mt19937_64 rng(555);
  char text[64];
  for (int n = 0; n < 200000; ++n) {
    const int digits = (n & 1) ? 5 : 8;
    const double x = std::ldexp(static_cast<double>(rng() % 1000000) + 1.0,
                                static_cast<int>(rng() % 60) - 50) *
                     ((rng() & 1) ? -1.0 : 1.0);
    const int len = std::snprintf(text, sizeof text, "%.*E%s", digits, x,
                                  (rng() % 3 == 0) ? "" : "  1.0");
    const std::string t(text, static_cast<std::size_t>(len));
    const std::size_t end = t.find(' ') == std::string::npos ? t.size() : t.find(' ');
    float got = -7;
    const char* stop = rio::detail::scan_real(t.data(), t.data() + t.size(), got);
    ASSERT_NE(stop, nullptr) << t;
    ASSERT_EQ(static_cast<std::size_t>(stop - t.data()), end) << t;
    float ref = 0;
    const std::string word = t.substr(0, end);
    const bool neg = word[0] == '-';
    const std::string plain = neg ? word.substr(1) : word;
    auto r = std::from_chars(plain.data(), plain.data() + plain.size(), ref);
    ASSERT_EQ(r.ec, std::errc()) << t;
    if (neg) ref = -ref;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(ref)) << t;
  }
}

TEST(FastPaths, DecimalReadsAgreeWithExactConversion) {
  std::mt19937_64 rng(77);
  char buf[64];
  for (int k = 0; k < 200000; ++k) {
    // Random decimal texts of 1 to 20 digits with a point and an exponent.
    int nd = 1 + static_cast<int>(rng() % 20);
    std::string t = (rng() & 1) ? "-" : "";
    int point = static_cast<int>(rng() % (nd + 1));
    for (int i = 0; i < nd; ++i) {
      if (i == point) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    int ex = static_cast<int>(rng() % 80) - 40;
    if (rng() & 1) t += "e" + std::to_string(ex);
    float f = 0, ref = 0;
    double d = 0, refd = 0;
    ASSERT_TRUE(rio::detail::token_real(t, f)) << t;
    ASSERT_TRUE(rio::detail::token_real(t, d)) << t;
    std::string plain = t[0] == '-' ? t.substr(1) : t;
    auto r1 = std::from_chars(plain.data(), plain.data() + plain.size(), ref);
    auto r2 = std::from_chars(plain.data(), plain.data() + plain.size(), refd);
    if (r1.ec == std::errc()) {
      if (t[0] == '-') ref = -ref;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(ref)) << t;
    }
    if (r2.ec == std::errc()) {
      if (t[0] == '-') refd = -refd;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(d), std::bit_cast<std::uint64_t>(refd)) << t;
    }
  }
  (void)buf;
}

TEST(FastPaths, FixedFieldReadsAgreeWithExactConversion) {
  std::mt19937_64 rng(99);
  for (int n = 0; n < 200000; ++n) {
    // A field of blanks and a number of 1 to 21 digits, with or without a
    // point and an exponent, read with d implied decimals.
    int nd = 1 + static_cast<int>(rng() % 21);
    bool point = rng() % 4 != 0;
    int at = static_cast<int>(rng() % (nd + 1));
    bool neg = rng() & 1;
    std::string digits, text = neg ? "-" : "";
    int frac = 0;
    for (int i = 0; i < nd; ++i) {
      if (point && i == at) text += '.';
      char c = static_cast<char>('0' + rng() % 10);
      digits += c;
      text += c;
      if (point && i >= at) ++frac;
    }
    if (point && at == nd) text += '.';
    int ex = 0;
    bool has_exp = rng() % 3 == 0;
    if (has_exp) {
      ex = static_cast<int>(rng() % 60) - 30;
      text += (rng() & 1) ? 'E' : 'd';
      text += std::to_string(ex);
    }
    int d = static_cast<int>(rng() % 7);
    std::string field = std::string(rng() % 4, ' ') + text + std::string(rng() % 3, ' ');
    int scale = point ? -frac : -d;
    std::string canon = digits + "e" + std::to_string(ex + scale);
    float ref = 0, got = -1;
    double refd = 0, gotd = -1;
    auto r1 = std::from_chars(canon.data(), canon.data() + canon.size(), ref);
    auto r2 = std::from_chars(canon.data(), canon.data() + canon.size(), refd);
    ASSERT_TRUE(rio::detail::field_real(field, d, 0, got)) << field;
    ASSERT_TRUE(rio::detail::field_real(field, d, 0, gotd)) << field;
    // The same field followed by more digits of its record, which may be
    // looked at but not taken.
    std::string rec = field;
    rec += "98765432109876";
    const std::string_view in_rec(rec.data(), field.size());
    float got_r = -1;
    double gotd_r = -1;
    ASSERT_TRUE(rio::detail::field_real(in_rec, d, 0, got_r, rec.data() + rec.size())) << field;
    ASSERT_TRUE(rio::detail::field_real(in_rec, d, 0, gotd_r, rec.data() + rec.size())) << field;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got_r), std::bit_cast<std::uint32_t>(got)) << field;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(gotd_r), std::bit_cast<std::uint64_t>(gotd)) << field;
    if (r1.ec == std::errc()) {
      if (neg) ref = -ref;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(ref))
          << field << " d=" << d;
    }
    if (r2.ec == std::errc()) {
      if (neg) refd = -refd;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(gotd), std::bit_cast<std::uint64_t>(refd))
          << field << " d=" << d;
    }
  }
}

}  // namespace
