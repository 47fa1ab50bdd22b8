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
[[gnu::always_inline]] inline bool exact_sci(double a, int ndig, std::uint64_t& digits, int& x);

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
[[gnu::always_inline]] inline void put_digits(char* dst, std::uint64_t v, int n) {
  if (n == 17 || n == 9) {
    // The first digit alone, the others in words of eight.
    const std::uint64_t scale = n == 9 ? 100000000u : 10000000000000000u;
    *dst++ = static_cast<char>('0' + v / scale);
    v %= scale;
    --n;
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

// 5^s for s = 0..27 (5^27 < 2^63), and the bits of each.
struct Pow5Small {
  std::uint64_t v[28];
  int bits[28];
  constexpr Pow5Small() : v(), bits() {
    std::uint64_t p = 1;
    for (int s = 0; s < 28; ++s) {
      v[s] = p;
      bits[s] = 64 - std::countl_zero(p);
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

// The digits from hi, the integer part of a value scaled to ndig digits,
// with rem its fraction in units where half is one half: rounded half to
// even, a carry into one more digit (10^ndig) taken into the exponent x.
// False, setting nothing, when hi does not hold exactly ndig digits
// ([lo, top)): the exponent was not the value's.
template <class U>
[[gnu::always_inline]] inline bool round_digits(U hi, U rem, U half, std::uint64_t lo,
                                                std::uint64_t top, std::uint64_t& digits,
                                                int& x) {
  if (hi < lo || hi >= top) return false;
  std::uint64_t n = static_cast<std::uint64_t>(hi);
  n += static_cast<std::uint64_t>((rem > half) | ((rem == half) & (n & 1)));
  if (n == top) {
    n = lo;
    ++x;
  }
  digits = n;
  return true;
}

// floor(e * log10(2)) for |e| <= 1650.
inline int floor_log10_pow2(int e) { return (e * 78913) >> 18; }

// The doubles nearest to 10^k for k = kPow10First..kPow10Last: a value's
// decimal exponent x0 or x0 + 1 told apart by one comparison.  Where the
// nearest double lies below 10^k, a double equal to it is taken one
// too high; the digits then show it and the exponent is mended.
constexpr int kPow10First = -64;
constexpr int kPow10Last = 39;
extern const double kPow10Near[kPow10Last - kPow10First + 1];

// The decimal exponent x of a > 0 from the estimate x0 (x0 <= x <= x0 + 1).
inline int decimal_exponent(double a, int x0) {
  const int k = x0 + 1;
  if (k < kPow10First || k > kPow10Last) return x0;
  return x0 + (a >= kPow10Near[k - kPow10First] ? 1 : 0);
}

}  // namespace decimal

[[gnu::always_inline]] inline bool exact_sci(double a, int ndig, std::uint64_t& digits, int& x) {
  using namespace decimal;
  if (ndig < 1 || ndig > kMaxSciDigits) return false;
  std::uint64_t m;
  int q;
  if (!split(a, m, q)) return false;
  // a lies in [2^(e2-1), 2^e2), so its decimal exponent is x0 or x0 + 1.
  const int e2 = q + 64 - std::countl_zero(m);
  const int x0 = floor_log10_pow2(e2 - 1);
  x = decimal_exponent(a, x0);
  const std::uint64_t lo = static_cast<std::uint64_t>(kPow10.v[ndig - 1]);
  const std::uint64_t top = static_cast<std::uint64_t>(kPow10.v[ndig]);
  const int s = ndig - 1 - x;
  const int t = q + s;
  std::uint64_t n;
  if (s >= 0 && s <= 27 && t < 64 && t > -64 &&
      64 - std::countl_zero(m) + kPow5Small.bits[s] <= 64) {
    // The commonest case (a float, or a double of few bits) in 64 bits, a
    // few operations and no branch on the digits: n = a * 10^s =
    // m * 5^s * 2^t, rounded half to even where t < 0.
    const std::uint64_t p = m * kPow5Small.v[s];
    std::uint64_t hi, rem = 0, half = 1;
    if (t >= 0) {
      hi = p << t;
      if ((hi >> t) != p) hi = top;  // beyond 64 bits: not the exponent
    } else {
      const int sh = -t;
      hi = p >> sh;
      rem = p & ((std::uint64_t{1} << sh) - 1);
      half = std::uint64_t{1} << (sh - 1);
    }
    if (round_digits(hi, rem, half, lo, top, digits, x)) return true;
  } else if (s >= 0 && s <= 27 && t < 0 && t > -128) {
    // The same in 128 bits.
    const int sh = -t;
    const u128 p = static_cast<u128>(m) * kPow5Small.v[s];
    const u128 hi = p >> sh;
    if (round_digits(hi, p - (hi << sh), static_cast<u128>(1) << (sh - 1), lo, top, digits, x))
      return true;
  }
  // Elsewhere: from x0, with the digit too many (when a >= 10^(x0+1))
  // joining the fraction.
  Frac frac;
  x = x0;
  if (!scaled(m, q, ndig - 1 - x0, n, frac)) return false;
  if (n >= top) {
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
    n = lo;
    ++x;
  }
  digits = n;
  return true;
}

// exact_sci for a float (its bits, finite, not zero, the sign cleared) and
// a digit count known at compile time, where it takes a 64-bit product
// (floats from about 1e-9 to below 10^ndig): every bound a constant, one
// product, one shift.  False leaves the value to exact_sci.
template <int ndig>
[[gnu::always_inline]] inline bool exact_sci_float(std::uint32_t bits, std::uint64_t& digits,
                                                   int& x) {
  using namespace decimal;
  static_assert(ndig >= 1 && ndig <= kMaxSciDigits);
  constexpr std::uint64_t lo = static_cast<std::uint64_t>(kPow10.v[ndig - 1]);
  constexpr std::uint64_t top = static_cast<std::uint64_t>(kPow10.v[ndig]);
  const int be = static_cast<int>(bits >> 23);
  std::uint64_t m = bits & 0x7FFFFFu;
  int q = -149;
  if (be != 0) {
    m |= 0x800000u;
    q = be - 150;
  }
  const int e2 = q + 64 - std::countl_zero(m);
  x = decimal_exponent(static_cast<double>(std::bit_cast<float>(bits)), floor_log10_pow2(e2 - 1));
  const int s = ndig - 1 - x;
  if (s < 0 || s > 17) return false;
  // m < 2^24 and 5^17 < 2^40: the product fits in 64 bits.
  const std::uint64_t p = m * kPow5Small.v[s];
  const int t = q + s;
  std::uint64_t hi, rem = 0, half = 1;
  if (t >= 0) {
    if (t > 40) return false;
    hi = p << t;
    if ((hi >> t) != p) return false;
  } else {
    if (t < -63) return false;
    hi = p >> -t;
    rem = p & ((std::uint64_t{1} << -t) - 1);
    half = std::uint64_t{1} << (-t - 1);
  }
  return round_digits(hi, rem, half, lo, top, digits, x);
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
