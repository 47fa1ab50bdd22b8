/*
 * Works out decimal digits of a double exactly, using 128-bit integer arithmetic on its odd
 * significand and binary exponent. odd_parts splits the value into those parts; fast_sci and
 * fixed_units scale them by powers of ten and round half to even. sci_digits uses the library's
 * conversion wherever fast_sci gives up. put_e and put_f hand these digit routines to the editors'
 * shared layout code.
 */
#include "digits_reference.h"

#include <bit>

#include "decimal.h"
#include "edit_out.h"

namespace rio::detail::reference {
namespace {

// A finite a > 0 as m * 2^q exactly with m odd; false for zero.
bool odd_parts(double a, std::uint64_t& m, int& q) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  int be = static_cast<int>(bits >> 52) & 0x7FF;
  m = bits & ((std::uint64_t{1} << 52) - 1);
  // A zero exponent field is a subnormal: it scales as field 1 and has no implicit leading bit.
  if (be == 0) {
    if (m == 0) return false;
    be = 1;
  } else {
    m |= std::uint64_t{1} << 52;
  }
  // 1075 is the bias 1023 plus the 52 fraction bits. For 1.0: be = 1023 and m = 2^52, so q = -52;
  // stripping 52 trailing zeros then gives m = 1, q = 0.
  q = be - 1075;
  const int tz = __builtin_ctzll(m);
  m >>= tz;
  q += tz;
  return true;
}

// Up to 17 digits when the scaled value fits in 128 bits: a = m * 2^q
// exactly, N = a * 10^s rounded half to even in integer arithmetic, the
// exponent found by trying.  False when the value is out of its reach.
bool fast_sci(double a, int ndig, char* dig, int& xout) {
  if (ndig > 17) return false;
  std::uint64_t m;
  int q;
  if (!odd_parts(a, m, q)) return false;
  const int mbits = 64 - __builtin_clzll(m);
  const int e2 = q + mbits;
  // 78913 / 2^18 is close to log10 2, so this is a first guess at the decimal exponent. The loop
  // corrects it by one at a time, for at most four tries.
  int x = ((e2 - 1) * 78913) >> 18;
  const std::uint64_t lo = static_cast<std::uint64_t>(kPow10.v[ndig - 1]);
  const std::uint64_t hi = static_cast<std::uint64_t>(kPow10.v[ndig]);
  for (int tries = 0; tries < 4; ++tries) {
    int s = ndig - 1 - x;
    u128 n;
    if (s >= 0) {
      if (s > 38 || mbits + kPow10.bits[s] > 127) return false;
      u128 p = static_cast<u128>(m) * kPow10.v[s];
      if (q >= 0) {
        if (mbits + kPow10.bits[s] + q > 127) return false;
        n = p << q;
      } else {
        int sh = -q;
        if (sh >= 127) return false;
        n = p >> sh;
        u128 rem = p & ((static_cast<u128>(1) << sh) - 1);
        u128 half = static_cast<u128>(1) << (sh - 1);
        // The bits shifted out decide the rounding. Above half rounds up; exactly half rounds up
        // only when n is odd.
        if (rem > half || (rem == half && (n & 1))) ++n;
      }
    } else {
      if (-s > 38 || q < 0 || mbits + q > 127) return false;
      u128 p = static_cast<u128>(m) << q;
      u128 div = kPow10.v[-s];
      n = p / div;
      u128 rem = p - n * div;
      if (2 * rem > div || (2 * rem == div && (n & 1))) ++n;
    }
    if (n > hi) {
      ++x;
      continue;
    }
    if (n < lo) {
      --x;
      continue;
    }
    std::uint64_t nn = static_cast<std::uint64_t>(n);
    // Rounding can carry to 10^ndig. For ndig = 2, 9.96 gives n = 100, which becomes 10 with the
    // exponent raised by one.
    if (nn == hi) {
      nn = lo;
      ++x;
    }
    for (int k = ndig - 1; k >= 0; --k) {
      dig[k] = static_cast<char>('0' + nn % 10);
      nn /= 10;
    }
    xout = x;
    return true;
  }
  return false;
}

}  // namespace

int sci_digits(double a, int ndig, char* dig) {
  int fx;
  // Values out of fast_sci's reach, or more than 17 digits, go to the library's conversion.
  if (fast_sci(a, ndig, dig, fx)) return fx;
  return library_sci_digits(a, ndig, dig);
}

bool fixed_units(double a, int p, std::uint64_t& units) {
  if (a == 0) {
    units = 0;
    return true;
  }
  if (p > 38) return false;
  std::uint64_t m;
  int q;
  if (!odd_parts(a, m, q)) return false;
  const int mbits = 64 - __builtin_clzll(m);
  const int pbits = kPow10.bits[p];
  // A product that these bit counts put below one half rounds to zero units.
  if (mbits + pbits + q <= -1) {
    units = 0;
    return true;
  }
  if (mbits + pbits + q > 64 || mbits + pbits > 127) return false;
  u128 prod = static_cast<u128>(m) * kPow10.v[p];
  u128 n;
  if (q >= 0) {
    n = prod << q;
  } else {
    int sh = -q;
    if (sh >= 127) return false;
    n = prod >> sh;
    u128 rem = prod & ((static_cast<u128>(1) << sh) - 1);
    u128 half = static_cast<u128>(1) << (sh - 1);
    if (rem > half || (rem == half && (n & 1))) ++n;
  }
  // The units must fit in 64 bits; a larger result reports failure instead.
  if (n > ~std::uint64_t{0}) return false;
  units = static_cast<std::uint64_t>(n);
  return true;
}

void put_e(std::string& out, double v, int w, int d, int e, int k, char letter) {
  put_e_using(sci_digits, out, v, w, d, e, k, letter);
}

void put_f(std::string& out, double v, int w, int d, int k) {
  put_f_using(fixed_units, out, v, w, d, k);
}

}  // namespace rio::detail::reference
