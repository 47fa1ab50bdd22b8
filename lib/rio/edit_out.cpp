#include "edit_out.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "decimal.h"
#include "rio.h"

namespace rio::detail {
namespace {

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

// NaN and infinities fill their field of w columns with asterisks, as a
// value too large for it does: no output of the suite shows "NaN" or
// "Infinity".  True when v was one of them.
bool put_special(std::string& out, double v, int w) {
  if (std::isfinite(v)) return false;
  stars(out, w == 0 ? 3 : w);
  return true;
}

constexpr char kDigits2[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of a > 0 rounded to ndig significant digits (ties to
// even, from the exact binary value): digits into `dig`, returns the decimal
// exponent x with a ~ d1.d2... * 10^x.  The library's exact conversion only
// for what the integer routine leaves (more than 17 digits, doubles of
// extreme size).
int sci_digits(double a, int ndig, char* dig) {
  std::uint64_t n;
  int x;
  if (!exact_sci(a, ndig, n, x)) return library_sci_digits(a, ndig, dig);
  put_digits(dig, n, ndig);
  return x;
}

// The fw.d field of the value units / 10^d (sign apart), as put_f lays it
// out: leading zeros of the integer part dropped, a lone 0 before the point
// where the width leaves room for it.
void put_fixed(std::string& out, std::uint64_t units, bool neg, int w, int d) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  std::uint64_t n = units;
  while (n >= 100) {
    unsigned two = static_cast<unsigned>(n % 100);
    n /= 100;
    *--p = kDigits2[2 * two + 1];
    *--p = kDigits2[2 * two];
  }
  if (n >= 10) {
    *--p = kDigits2[2 * n + 1];
    *--p = kDigits2[2 * n];
  } else if (n > 0) {
    *--p = static_cast<char>('0' + n);
  }
  const int nd = static_cast<int>(end - p);  // 0 for units == 0
  const int ipl = nd > d ? nd - d : 0;        // integer digits
  int len = (neg ? 1 : 0) + ipl + 1 + d;
  bool lead0 = false;
  if (ipl == 0 && (w == 0 || len + 1 <= w || d == 0)) {
    lead0 = true;
    ++len;
  }
  if (w == 0) w = len;
  if (len > w) {
    stars(out, w);
    return;
  }
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w));
  char* f = out.data() + at;
  std::memset(f, ' ', static_cast<std::size_t>(w - len));
  f += w - len;
  if (neg) *f++ = '-';
  if (lead0) *f++ = '0';
  std::memcpy(f, p, static_cast<std::size_t>(ipl));
  f += ipl;
  *f++ = '.';
  // The d decimals: zeros first where the value has fewer digits than that.
  const int fz = nd > d ? 0 : d - nd;
  std::memset(f, '0', static_cast<std::size_t>(fz));
  f += fz;
  std::memcpy(f, p + ipl, static_cast<std::size_t>(d - fz));
}

// Decimal digits of n > 0.
int digits_of(std::uint64_t n) {
  const int t = ((64 - __builtin_clzll(n)) * 1233) >> 12;
  return t + (n >= static_cast<std::uint64_t>(kPow10.v[t]) ? 1 : 0);
}

// The shape of the fw.d field of the value n / 10^d: its integer digits,
// whether a lone 0 stands before the point (where the width leaves room for
// it, or d is 0), and its length with the sign.
struct FixedShape {
  int ipl;
  bool lead0;
  int len;
};
inline FixedShape fixed_shape(std::uint64_t n, bool neg, int w, int d) {
  const int nd = n == 0 ? 0 : digits_of(n);
  const int ipl = nd > d ? nd - d : 0;
  const int len = (neg ? 1 : 0) + ipl + 1 + d;
  const bool lead0 = ipl == 0 && (len + 1 <= w || d == 0);
  return {ipl, lead0, len + (lead0 ? 1 : 0)};
}

// The layout of fixed_field by way of exact_fixed, for every width.
bool fixed_field_plain(char* dst, double v, int w, int d, int k) {
  if (!std::isfinite(v) || d < 0 || d + k < 0) return false;
  std::uint64_t n;
  if (!exact_fixed(std::fabs(v), d + k, n)) return false;
  const bool neg = std::signbit(v);
  const FixedShape shape = fixed_shape(n, neg, w, d);
  if (shape.len > w) {
    std::memset(dst, '*', static_cast<std::size_t>(w));
    return true;
  }
  const bool lead0 = shape.lead0;
  // Right to left: the d decimals (zeros where the value has fewer
  // digits), the point, the integer digits.
  char* f = dst + w;
  int i = 0;
  for (; i + 2 <= d; i += 2) {
    const unsigned two = static_cast<unsigned>(n % 100);
    n /= 100;
    f -= 2;
    std::memcpy(f, kDigits2 + 2 * two, 2);
  }
  if (i < d) {
    *--f = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  *--f = '.';
  while (n >= 100) {
    const unsigned two = static_cast<unsigned>(n % 100);
    n /= 100;
    f -= 2;
    std::memcpy(f, kDigits2 + 2 * two, 2);
  }
  if (n >= 10) {
    f -= 2;
    std::memcpy(f, kDigits2 + 2 * n, 2);
  } else if (n > 0) {
    *--f = static_cast<char>('0' + n);
  }
  if (lead0) *--f = '0';
  if (neg) *--f = '-';
  std::memset(dst, ' ', static_cast<std::size_t>(f - dst));
  return true;
}

// The fw.d field (w <= 32, d <= 8) of the value n / 10^d with the sign
// given, laid out with few branches on the value: table columns mix signs,
// zeros and magnitudes from one field to the next, and mispredicted
// branches would cost more than the arithmetic.  False, writing nothing,
// where the value has more than 16 digits or 8 before the point.
[[gnu::always_inline]] inline bool fixed_digits(char* dst, std::uint64_t n, bool neg, int w,
                                                int d) {
  if (n >= 10000000000000000u) return false;
  const FixedShape shape = fixed_shape(n, neg, w, d);
  const int ipl = shape.ipl;
  const int len = shape.len;
  if (ipl > 8) return false;
  if (len > w) {
    std::memset(dst, '*', static_cast<std::size_t>(w));
    return true;
  }
  // Left to right, each store free to run past its own characters into
  // ground that a later store writes (or past the field, into the slack).
  std::memset(dst, ' ', 32);
  const int s0 = w - len;
  const int dot = w - d - 1;
  dst[s0] = neg ? '-' : ' ';
  dst[s0 + (neg ? 1 : 0)] = '0';
  std::uint64_t ints, frac;
  if (n < 100000000) {
    const std::uint64_t all = ascii8(n);
    ints = d + ipl == 0 ? 0 : all >> (8 * (8 - d - ipl));
    frac = d == 0 ? 0 : all >> (8 * (8 - d));
  } else {
    const u128 all = static_cast<u128>(ascii8(n % 100000000)) << 64 | ascii8(n / 100000000);
    ints = static_cast<std::uint64_t>(all >> (8 * (16 - d - ipl)));
    frac = static_cast<std::uint64_t>(all >> (8 * (16 - d)));
  }
  std::memcpy(dst + dot - ipl, &ints, 8);
  dst[dot] = '.';
  std::memcpy(dst + dot + 1, &frac, 8);
  return true;
}

}  // namespace

int library_sci_digits(double a, int ndig, char* dig) {
  char buf[1200];
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, ndig - 1);
  char* p = buf;
  int k = 0;
  dig[k++] = *p++;
  if (p < r.ptr && *p == '.') ++p;
  while (p < r.ptr && *p != 'e') dig[k++] = *p++;
  ++p;  // 'e'
  int x = 0;
  std::from_chars(*p == '+' ? p + 1 : p, r.ptr, x);
  return x;
}

bool fixed_field(char* dst, double v, int w, int d, int k) {
  // The common fields (w <= 32, d <= 8, at most 16 digits, a float's 24
  // bits or a double of moderate size) with few branches on the value.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  const int be = static_cast<int>(bits >> 52) & 0x7FF;
  const int p = d + k;
  if (be == 0x7FF || d < 0 || p < 0 || p > 9 || d > 8 || w > 32 || w <= 0)
    return fixed_field_plain(dst, v, w, d, k);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (be ? std::uint64_t{1} << 52 : 0);
  const int sh = 1075 - (be ? be : 1);  // v = m / 2^sh
  if (sh < 30) return fixed_field_plain(dst, v, w, d, k);
  // n = |v| * 10^p rounded to an integer, ties to even.
  std::uint64_t n;
  if ((m & ((std::uint64_t{1} << 29) - 1)) == 0) {
    // At most 24 significant bits: all in 64 bits.  A shift past 63 leaves
    // a value below one half, as the shift by 63 does.
    const int s2 = sh - 29 > 63 ? 63 : sh - 29;
    const std::uint64_t prod = (m >> 29) * static_cast<std::uint64_t>(kPow10.v[p]);
    n = prod >> s2;
    const std::uint64_t rem = prod & ((std::uint64_t{1} << s2) - 1);
    const std::uint64_t half = std::uint64_t{1} << (s2 - 1);
    n += static_cast<std::uint64_t>((rem > half) | ((rem == half) & (n & 1)));
  } else {
    const int s2 = sh > 127 ? 127 : sh;
    const u128 prod = static_cast<u128>(m) * static_cast<std::uint64_t>(kPow10.v[p]);
    n = static_cast<std::uint64_t>(prod >> s2);
    const u128 rem = prod & ((static_cast<u128>(1) << s2) - 1);
    const u128 half = static_cast<u128>(1) << (s2 - 1);
    n += static_cast<std::uint64_t>((rem > half) | ((rem == half) & (n & 1)));
  }
  return fixed_digits(dst, n, bits >> 63, w, d) || fixed_field_plain(dst, v, w, d, k);
}

void int_field(char* dst, std::int64_t v, int w) {
  char buf[24];
  char* const end = buf + sizeof buf;
  char* p = end;
  const bool neg = v < 0;
  std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  while (u >= 100) {
    const unsigned two = static_cast<unsigned>(u % 100);
    u /= 100;
    p -= 2;
    std::memcpy(p, kDigits2 + 2 * two, 2);
  }
  if (u >= 10) {
    p -= 2;
    std::memcpy(p, kDigits2 + 2 * u, 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  if (neg) *--p = '-';
  const int len = static_cast<int>(end - p);
  if (len > w) {
    std::memset(dst, '*', static_cast<std::size_t>(w));
    return;
  }
  std::memset(dst, ' ', static_cast<std::size_t>(w - len));
  std::memcpy(dst + (w - len), p, static_cast<std::size_t>(len));
}

void text_field(char* dst, std::string_view s, int w) {
  const std::size_t n = static_cast<std::size_t>(w);
  if (n > s.size()) {
    std::memset(dst, ' ', n - s.size());
    std::memcpy(dst + (n - s.size()), s.data(), s.size());
  } else {
    std::memcpy(dst, s.data(), n);
  }
}

void put_int(std::string& out, std::int64_t v, int w, int m) {
  char buf[32];
  bool neg = v < 0;
  std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  char* end = std::to_chars(buf, buf + sizeof buf, u).ptr;
  int nd = static_cast<int>(end - buf);
  if (m == 0 && u == 0) nd = 0;
  int zeros = m > nd ? m - nd : 0;
  int len = (neg ? 1 : 0) + zeros + nd;
  if (w == 0) w = len > 0 ? len : 1;
  if (len > w) {
    stars(out, w);
    return;
  }
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out += '-';
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, static_cast<std::size_t>(nd));
}

void put_f(std::string& out, double v, int w, int d, int k) {
  put_f_using(exact_fixed, out, v, w, d, k);
}

void put_f_using(FixedUnits units_of, std::string& out, double v, int w, int d, int k) {
  if (put_special(out, v, w)) return;
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  if (d >= 0 && d + k >= 0) {
    std::uint64_t units;
    if (units_of(a, d + k, units)) {
      put_fixed(out, units, neg, w, d);
      return;
    }
  }
  // Digits of a * 10^k with d decimals: the digits of a with d + k decimals,
  // the point moved k places to the right.
  int prec = d + k;
  if (prec > 700) {  // beyond any field the suite writes
    stars(out, w == 0 ? 1 : w);
    return;
  }
  if (prec < 0) prec = 0;
  char buf[1200];  // up to 309 integer digits and 700 decimals
  std::string_view ip, fp;
  std::string shifted;
  auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, prec);
  std::string_view all(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t dot = all.find('.');
  ip = all.substr(0, dot);
  fp = dot == std::string_view::npos ? std::string_view() : all.substr(dot + 1);
  if (k != 0) {
    std::string digs(ip);
    digs.append(fp);
    int point = static_cast<int>(ip.size()) + k;
    if (point <= 0) {
      digs.insert(0, static_cast<std::size_t>(1 - point), '0');
      point = 1;
    }
    std::string frac = digs.substr(static_cast<std::size_t>(point));
    frac.resize(static_cast<std::size_t>(d), '0');
    shifted = digs.substr(0, static_cast<std::size_t>(point)) + frac;
    ip = std::string_view(shifted).substr(0, static_cast<std::size_t>(point));
    fp = std::string_view(shifted).substr(static_cast<std::size_t>(point));
  }
  // Leading zeros of the integer part go; a lone zero stays when it fits.
  std::size_t nz = 0;
  while (nz < ip.size() && ip[nz] == '0') ++nz;
  ip.remove_prefix(nz);
  bool zero_int = ip.empty();
  int len = (neg ? 1 : 0) + static_cast<int>(ip.size()) + 1 + d;
  bool lead0 = false;
  if (zero_int) {
    if (w == 0 || len + 1 <= w || d == 0) {
      lead0 = true;
      ++len;
    }
  }
  if (w == 0) w = len;
  if (len > w) {
    stars(out, w);
    return;
  }
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (neg) out += '-';
  if (lead0) out += '0';
  out.append(ip);
  out += '.';
  out.append(fp.substr(0, static_cast<std::size_t>(d)));
}

namespace {

// The ew.d field of a finite v into f, which has room for w characters (w
// > 0) or for the whole field (w == 0, at most kEWhole); returns its length.
// The digits come from `digits` (sci_digits but where a check puts another
// routine in its place).
constexpr int kEWhole = 800;
int e_chars(SciDigits digits, char* f, double v, int w, int d, int e, int k, char letter) {
  const int sw = w > 0 ? w : 1;  // the width of a field of stars
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  // Significant digits: d + k with k <= 0 (0.00ddd form), d + 1 with k > 0.
  int ndig = k <= 0 ? d + k : d + 1;
  if (ndig <= 0 || k > d + 1 || d > 700) {
    std::memset(f, '*', static_cast<std::size_t>(sw));
    return sw;
  }
  char dig[720];
  int x;
  if (a == 0) {
    // A zero has all its digits 0 and the exponent 0, whatever the scale
    // factor: the exponent printed, x + 1 - k, comes out 0.
    std::memset(dig, '0', static_cast<std::size_t>(ndig));
    x = k - 1;
  } else {
    x = digits(a, ndig, dig);
  }
  int ex = x + 1 - k;  // printed exponent
  char ebuf[16];
  int en = 0;
  int uex = ex < 0 ? -ex : ex;
  if (e > 0) {
    int lim = 1;
    for (int i = 0; i < e && lim <= 100000000; ++i) lim *= 10;
    if (e < 9 && uex >= lim) {
      std::memset(f, '*', static_cast<std::size_t>(sw));
      return sw;
    }
    ebuf[en++] = letter;
    ebuf[en++] = ex < 0 ? '-' : '+';
    char t[16];
    int tn = static_cast<int>(std::to_chars(t, t + 16, uex).ptr - t);
    for (int i = tn; i < e; ++i) ebuf[en++] = '0';
    for (int i = 0; i < tn; ++i) ebuf[en++] = t[i];
  } else if (uex <= 99) {
    ebuf[en++] = letter;
    ebuf[en++] = ex < 0 ? '-' : '+';
    ebuf[en++] = static_cast<char>('0' + uex / 10);
    ebuf[en++] = static_cast<char>('0' + uex % 10);
  } else if (uex <= 999) {
    ebuf[en++] = ex < 0 ? '-' : '+';
    ebuf[en++] = static_cast<char>('0' + uex / 100);
    ebuf[en++] = static_cast<char>('0' + uex / 10 % 10);
    ebuf[en++] = static_cast<char>('0' + uex % 10);
  } else {
    std::memset(f, '*', static_cast<std::size_t>(sw));
    return sw;
  }
  // Mantissa: k <= 0: "0." then -k zeros then ndig digits; k > 0: k digits,
  // ".", the other d - k + 1.
  int mlen = k <= 0 ? 1 + (-k) + ndig : ndig + 1;
  int len = (neg ? 1 : 0) + mlen + en;
  bool lead0 = false;
  if (k <= 0 && (w == 0 || len + 1 <= w)) {
    lead0 = true;
    ++len;
  }
  if (w == 0) w = len;
  if (len > w) {
    std::memset(f, '*', static_cast<std::size_t>(sw));
    return sw;
  }
  std::memset(f, ' ', static_cast<std::size_t>(w - len));
  f += w - len;
  if (neg) *f++ = '-';
  if (k <= 0) {
    if (lead0) *f++ = '0';
    *f++ = '.';
    for (int i = 0; i < -k; ++i) *f++ = '0';
    std::memcpy(f, dig, static_cast<std::size_t>(ndig));
    f += ndig;
  } else {
    std::memcpy(f, dig, static_cast<std::size_t>(k));
    f += k;
    *f++ = '.';
    std::memcpy(f, dig + k, static_cast<std::size_t>(ndig - k));
    f += ndig - k;
  }
  std::memcpy(f, ebuf, static_cast<std::size_t>(en));
  return w;
}

// The ew.d field (w <= 32, k 0 or 1, an exponent of two digits) of the
// ndig digits n and the printed exponent ex, built in place: both mantissas
// take the digits and a point, "0." takes its zero where the width leaves
// room for it.  Scratch may run past the field (see exp_field).
[[gnu::always_inline]] inline bool e_layout(char* dst, std::uint64_t n, int ex, bool neg, int w,
                                            int ndig, int k, char letter) {
  const int sign = neg ? 1 : 0;
  const int base = ndig + 1 + 4;  // the digits, the point, E+dd
  const bool lead0 = k == 0 && base + sign + 1 <= w;
  const int len = base + sign + (lead0 ? 1 : 0);
  if (len > w) {
    std::memset(dst, '*', static_cast<std::size_t>(w));
    return true;
  }
  // The blanks before the number, and scratch past the field that the
  // stores below may run into.
  std::memset(dst, ' ', 32);
  char* f = dst + (w - len);
  *f = '-';
  f += sign;
  if (k == 0) {
    *f = '0';
    f += lead0 ? 1 : 0;
    *f++ = '.';
    put_digits(f, n, ndig);
    f += ndig;
  } else {
    // d1 d2 ... written one place on, then d1 moved before the point.
    put_digits(f + 1, n, ndig);
    f[0] = f[1];
    f[1] = '.';
    f += ndig + 1;
  }
  const unsigned u = static_cast<unsigned>(ex < 0 ? -ex : ex);
  f[0] = letter;
  f[1] = ex < 0 ? '-' : '+';
  std::memcpy(f + 2, kDigits2 + 2 * u, 2);
  return true;
}

// The ew.d fields of the default exponent form with no scale factor or 1p
// ("0.ddd" and "d.ddd") and up to 17 digits, built in place from the exact
// digits without a scratch copy: the layouts of network files and tables.
// False leaves the field to e_chars, which lays it out alike.
bool e_quick(char* dst, double v, int w, int d, int k, char letter) {
  const int ndig = k == 0 ? d : d + 1;
  if ((k != 0 && k != 1) || ndig < 1 || ndig > kMaxSciDigits || w > 32) return false;
  const bool neg = std::signbit(v);
  const double a = std::fabs(v);
  std::uint64_t n = 0;  // zero: all digits 0 and the exponent 0
  int ex = 0;
  if (a != 0) {
    int x;
    if (!exact_sci(a, ndig, n, x)) return false;
    ex = x + 1 - k;
    if (ex > 99 || ex < -99) return false;
  }
  return e_layout(dst, n, ex, neg, w, ndig, k, letter);
}

// e_quick for a float and an edit known at compile time: the layout is
// fixed but for the sign and the value's digits.
template <int W, int D, int K>
bool e_float(char* dst, float v) {
  static_assert(K == 0 || K == 1);
  constexpr int ndig = K == 0 ? D : D + 1;
  static_assert(ndig >= 1 && ndig <= kMaxSciDigits && W <= 32);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t mag = bits & 0x7FFFFFFFu;
  if (mag >= 0x7F800000u) return false;  // NaN and infinities
  const bool neg = (bits >> 31) != 0;
  std::uint64_t n = 0;  // zero: all digits 0 and the exponent 0
  int ex = 0;
  if (mag != 0) {
    int x;
    if (!exact_sci_float<ndig>(mag, n, x) &&
        !exact_sci(static_cast<double>(std::bit_cast<float>(mag)), ndig, n, x))
      return false;
    ex = x + 1 - K;
  }
  return e_layout(dst, n, ex, neg, W, ndig, K, 'E');
}

// A finite v's ew.d field of w > 0 columns into dst.
void e_field(char* dst, double v, int w, int d, int e, int k, char letter) {
  if (e == 0 && e_quick(dst, v, w, d, k, letter)) return;
  e_chars(sci_digits, dst, v, w, d, e, k, letter);
}

}  // namespace

void put_e_using(SciDigits digits, std::string& out, double v, int w, int d, int e, int k,
                 char letter) {
  if (put_special(out, v, w)) return;
  if (w > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(w));
    e_chars(digits, out.data() + at, v, w, d, e, k, letter);
    return;
  }
  char buf[kEWhole];
  const int n = e_chars(digits, buf, v, w, d, e, k, letter);
  out.append(buf, static_cast<std::size_t>(n));
}

void put_e(std::string& out, double v, int w, int d, int e, int k, char letter) {
  if (put_special(out, v, w)) return;
  // The field is built whole and appended once.
  char buf[kEWhole + kFieldSlack];
  if (w > kEWhole) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(w));
    e_chars(sci_digits, out.data() + at, v, w, d, e, k, letter);
    return;
  }
  if (w > 0) {
    e_field(buf, v, w, d, e, k, letter);
    out.append(buf, static_cast<std::size_t>(w));
    return;
  }
  const int n = e_chars(sci_digits, buf, v, w, d, e, k, letter);
  out.append(buf, static_cast<std::size_t>(n));
}

namespace {

// fixed_field for a float and an edit known at compile time (no scale
// factor): n = |v| * 10^D in one 64-bit product (24 bits by less than
// 2^27) and a shift, every bound a constant.
template <int W, int D>
bool f_float(char* dst, float v) {
  static_assert(W <= 32 && D <= 8);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
  const std::uint32_t mag = bits & 0x7FFFFFFFu;
  if (mag >= 0x7F800000u) return false;  // NaN and infinities
  const int be = static_cast<int>(mag >> 23);
  const std::uint64_t m = (mag & 0x7FFFFFu) | (be != 0 ? 0x800000u : 0u);
  const int sh = 150 - (be != 0 ? be : 1);  // v = m / 2^sh
  if (sh < 1) return fixed_field(dst, v, W, D, 0);
  // A shift past 63 leaves a value below one half, as the shift by 63 does.
  const int s2 = sh > 63 ? 63 : sh;
  const std::uint64_t prod = m * static_cast<std::uint64_t>(kPow10.v[D]);
  std::uint64_t n = prod >> s2;
  const std::uint64_t rem = prod & ((std::uint64_t{1} << s2) - 1);
  const std::uint64_t half = std::uint64_t{1} << (s2 - 1);
  n += static_cast<std::uint64_t>((rem > half) | ((rem == half) & (n & 1)));
  return fixed_digits(dst, n, (bits >> 31) != 0, W, D) || fixed_field(dst, v, W, D, 0);
}

}  // namespace

FloatField float_f_field(int w, int d, int k) {
  struct Entry {
    int w, d;
    FloatField field;
  };
  // The f fields of the suite's tables and zone files.
  static constexpr Entry kFields[] = {
      {5, 0, f_float<5, 0>},   {5, 1, f_float<5, 1>},   {5, 2, f_float<5, 2>},
      {5, 3, f_float<5, 3>},   {5, 4, f_float<5, 4>},   {10, 0, f_float<10, 0>},
      {10, 1, f_float<10, 1>}, {10, 2, f_float<10, 2>}, {10, 3, f_float<10, 3>},
      {10, 4, f_float<10, 4>}, {10, 5, f_float<10, 5>}, {10, 6, f_float<10, 6>},
      {10, 7, f_float<10, 7>}, {10, 8, f_float<10, 8>},
  };
  if (k != 0) return nullptr;
  for (const Entry& f : kFields)
    if (f.w == w && f.d == d) return f.field;
  return nullptr;
}

FloatField float_e_field(int w, int d, int e, int k, char letter) {
  struct Entry {
    int w, d, k;
    FloatField field;
  };
  // The e fields of the suite's network files, tables and zone files.
  static constexpr Entry kFields[] = {
      {16, 8, 1, e_float<16, 8, 1>}, {16, 8, 0, e_float<16, 8, 0>},
      {13, 5, 1, e_float<13, 5, 1>}, {13, 5, 0, e_float<13, 5, 0>},
      {12, 4, 1, e_float<12, 4, 1>}, {12, 4, 0, e_float<12, 4, 0>},
  };
  if (e != 0 || letter != 'E') return nullptr;
  for (const Entry& f : kFields)
    if (f.w == w && f.d == d && f.k == k) return f.field;
  return nullptr;
}

bool exp_field(char* dst, double v, int w, int d, int e, int k, char letter) {
  if (!std::isfinite(v) || w <= 0) return false;
  e_field(dst, v, w, d, e, k, letter);
  return true;
}

void put_g(std::string& out, double v, int w, int d, int e, int k) {
  if (put_special(out, v, w)) return;
  double a = std::fabs(v);
  int trail = e > 0 ? e + 2 : 4;
  int x = 0;
  if (a != 0 && d > 0) {
    char dig[1200];
    if (d > 700) {
      stars(out, w);
      return;
    }
    x = sci_digits(a, d, dig);
  }
  if (a == 0 || (d > 0 && x >= -1 && x <= d - 1)) {
    int dec = a == 0 ? d - 1 : d - 1 - x;
    if (dec < 0) dec = 0;
    int fw = w - trail;
    if (fw <= 0) {
      stars(out, w);
      return;
    }
    std::size_t before = out.size();
    put_f(out, v, fw, dec, 0);
    if (out[before] == '*') {
      out.resize(before);
      stars(out, w);
      return;
    }
    out.append(static_cast<std::size_t>(trail), ' ');
    return;
  }
  put_e(out, v, w, d, e, k, 'E');
}

void put_a(std::string& out, std::string_view s, int w) {
  if (w < 0) {
    out.append(s);
    return;
  }
  if (static_cast<std::size_t>(w) > s.size()) {
    out.append(static_cast<std::size_t>(w) - s.size(), ' ');
    out.append(s);
  } else {
    out.append(s.substr(0, static_cast<std::size_t>(w)));
  }
}

void put_list_int(std::string& out, std::int64_t v) {
  bool wide = v > 2147483647LL || v < -2147483648LL;
  put_int(out, v, wide ? 20 : 11, -1);
}

void put_list_real(std::string& out, double v, bool is_double) {
  // gfortran's list-directed layout: 1pg16.9e2 for single precision,
  // 1pg25.17e3 for double: f form with room for the exponent left blank
  // when 0.1 <= |v| < 10^d (after rounding), else e form with one digit
  // before the point.
  const int d = is_double ? 17 : 9;
  const int w = is_double ? 25 : 16;
  const int e = is_double ? 3 : 2;
  if (std::isnan(v) || std::isinf(v)) {
    put_special(out, v, w);
    return;
  }
  double a = std::fabs(v);
  char dig[32];
  int x = a == 0 ? 0 : sci_digits(a, d, dig);
  if (a == 0 || (x >= -1 && x <= d - 1)) {
    int dec = a == 0 ? d - 1 : d - 1 - x;
    put_f(out, v, w - e - 2, dec, 0);
    out.append(static_cast<std::size_t>(e + 2), ' ');
    return;
  }
  put_e(out, v, w, d - 1, e, 1, 'E');
}

}  // namespace rio::detail

