// Exact decimal digits of binary floating-point values, in integer
// arithmetic.  A finite value is m * 2^q exactly; its digits at a decimal
// position are the integer part of m * 2^q * 10^s, rounded half to even on
// the rest of the product.  The products are formed exactly in 128 or 256
// bits (powers of five from tables), so no digit depends on a floating
// operation or on a library conversion.  The common sizes (a float or a
// double of moderate size, up to 17 digits) take one 64 by 64 bit product
// and a shift, inline.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace rio::detail {

__extension__ typedef unsigned __int128 u128;

// 10^k for k = 0..38, and the bits of each.
struct Pow10Table {
  u128 v[39];
  int bits[39];
  constexpr Pow10Table() : v(), bits() {
    u128 p = 1;
    for (int k = 0; k < 39; ++k) {
      v[k] = p;
      bits[k] = 0;
      for (u128 x = p; x != 0; x >>= 1) ++bits[k];
      p *= 10;
    }
  }
};
inline constexpr Pow10Table kPow10;

// The most significant digits exact_sci gives: all that an integer below
// 10^17 holds; every field of the suite asks for fewer.
constexpr int kMaxSciDigits = 17;

// The ndig (1..kMaxSciDigits) significant digits of a finite a > 0, rounded
// half to even: digits in [10^(ndig-1), 10^ndig) and the decimal exponent x
// of the first of them, a ~ d1.d2d3... * 10^x.  False for the values out of
// reach of the products (doubles below about 1e-60 or from 2^128 up, never
// a float); the caller then takes another exact route.
inline bool exact_sci(double a, int ndig, std::uint64_t& digits, int& x);

// a * 10^p rounded half to even to an integer, for a finite a >= 0 and
// p >= 0.  False when the result does not fit in 64 bits or p lies beyond
// the table (p > 80).
inline bool exact_fixed(double a, int p, std::uint64_t& units);

// Eight decimal digits of c < 10^8 as ASCII, the first in the lowest byte
// (memory order), without a division by a variable or a loop.
inline std::uint64_t ascii8(std::uint64_t c) {
  std::uint64_t t = (c / 10000) | ((c % 10000) << 32);
  std::uint64_t y = ((t * 10486) >> 20) & ((std::uint64_t{0x7F} << 32) | 0x7F);
  t = ((t - y * 100) << 16) | y;
  y = ((t * 103) >> 10) & ((std::uint64_t{0xF} << 48) | (std::uint64_t{0xF} << 32) |
                           (std::uint64_t{0xF} << 16) | 0xF);
  t = ((t - y * 10) << 8) | y;
  return t | 0x3030303030303030u;
}

// The n (1..17) decimal digits of v < 10^n, leading zeros included, into
// dst[0..n); the bytes dst[n..n+8) may be written too (scratch).  Whole
// words are stored, no byte count that varies.
inline void put_digits(char* dst, std::uint64_t v, int n) {
  if (n == 17) {
    *dst++ = static_cast<char>('0' + v / 10000000000000000u);
    v %= 10000000000000000u;
    n = 16;
  }
  if (n <= 8) {
    const std::uint64_t w = ascii8(v) >> (8 * (8 - n));
    std::memcpy(dst, &w, 8);
    return;
  }
  const std::uint64_t hi = ascii8(v / 100000000) >> (8 * (16 - n));
  const std::uint64_t lo = ascii8(v % 100000000);
  std::memcpy(dst, &hi, 8);
  std::memcpy(dst + n - 8, &lo, 8);
}

namespace decimal {

// The fraction of a product below its integer part: zero, below one half,
// exactly one half, above one half.
enum Frac : int { kZero, kBelow, kHalf, kAbove };

// 5^s for s = 0..27 (5^27 < 2^63).
struct Pow5Small {
  std::uint64_t v[28];
  constexpr Pow5Small() : v() {
    std::uint64_t p = 1;
    for (std::uint64_t& e : v) {
      e = p;
      p *= 5;
    }
  }
};
inline constexpr Pow5Small kPow5Small;

// A finite a > 0 as m * 2^q exactly, m odd; false for zero.
inline bool split(double a, std::uint64_t& m, int& q) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const int be = static_cast<int>(bits >> 52) & 0x7FF;
  m = bits & ((std::uint64_t{1} << 52) - 1);
  if (be != 0) m |= std::uint64_t{1} << 52;
  if (m == 0) return false;
  q = (be != 0 ? be : 1) - 1075;
  const int tz = std::countr_zero(m);
  m >>= tz;
  q += tz;
  return true;
}

// scaled() for what the inline part leaves: 256-bit products (s > 27) and
// divisions (s < 0).
bool scaled_wide(std::uint64_t m, int q, int s, std::uint64_t& n, Frac& frac);

// The integer part n of m * 2^q * 10^s (m odd, at most 53 bits) and the
// fraction below it; false when n would not fit in 64 bits or the product
// is out of reach.
inline bool scaled(std::uint64_t m, int q, int s, std::uint64_t& n, Frac& frac) {
  if (s < 0 || s > 27) return scaled_wide(m, q, s, n, frac);
  // m * 10^s * 2^q = m * 5^s * 2^t, the product in 128 bits.
  const int t = q + s;
  const u128 p = static_cast<u128>(m) * kPow5Small.v[s];
  if (t >= 0) {
    if (t > 63 || (p >> (64 - t)) != 0) return false;
    n = static_cast<std::uint64_t>(p << t);
    frac = kZero;
    return true;
  }
  const int sh = -t;
  if (sh >= 128) {
    n = 0;
    frac = kBelow;  // p < 2^117 < 2^(sh - 1)
    return true;
  }
  const u128 hi = p >> sh;
  if ((hi >> 64) != 0) return false;
  n = static_cast<std::uint64_t>(hi);
  const u128 rem = p - (hi << sh);
  const u128 half = static_cast<u128>(1) << (sh - 1);
  frac = rem == 0 ? kZero : rem < half ? kBelow : rem == half ? kHalf : kAbove;
  return true;
}

inline bool rounds_up(std::uint64_t n, Frac frac) {
  return frac == kAbove || (frac == kHalf && (n & 1) != 0);
}

// floor(e * log10(2)) for |e| <= 1650.
inline int floor_log10_pow2(int e) { return (e * 78913) >> 18; }

}  // namespace decimal

inline bool exact_sci(double a, int ndig, std::uint64_t& digits, int& x) {
  using namespace decimal;
  if (ndig < 1 || ndig > kMaxSciDigits) return false;
  std::uint64_t m;
  int q;
  if (!split(a, m, q)) return false;
  // a lies in [2^(e2-1), 2^e2), so its decimal exponent is x0 or x0 + 1.
  const int e2 = q + 64 - std::countl_zero(m);
  const int x0 = floor_log10_pow2(e2 - 1);
  std::uint64_t n;
  Frac frac;
  if (!scaled(m, q, ndig - 1 - x0, n, frac)) return false;
  const std::uint64_t top = static_cast<std::uint64_t>(kPow10.v[ndig]);
  x = x0;
  if (n >= top) {
    // One digit too many: the last one joins the fraction.
    const std::uint64_t r = n % 10;
    n /= 10;
    frac = r == 0   ? (frac == kZero ? kZero : kBelow)
           : r < 5  ? kBelow
           : r == 5 ? (frac == kZero ? kHalf : kAbove)
                    : kAbove;
    ++x;
  }
  if (rounds_up(n, frac)) ++n;
  if (n == top) {
    n = static_cast<std::uint64_t>(kPow10.v[ndig - 1]);
    ++x;
  }
  digits = n;
  return true;
}

inline bool exact_fixed(double a, int p, std::uint64_t& units) {
  using namespace decimal;
  if (a == 0) {
    units = 0;
    return true;
  }
  std::uint64_t m;
  int q;
  std::uint64_t n;
  Frac frac;
  if (p < 0 || !split(a, m, q) || !scaled(m, q, p, n, frac)) return false;
  if (rounds_up(n, frac)) {
    if (n == ~std::uint64_t{0}) return false;
    ++n;
  }
  units = n;
  return true;
}

}  // namespace rio::detail
