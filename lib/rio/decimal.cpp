#include "decimal.h"

namespace rio::detail::decimal {

const double kPow10Near[kPow10Last - kPow10First + 1] = {
    1e-64, 1e-63, 1e-62, 1e-61, 1e-60, 1e-59, 1e-58, 1e-57, 1e-56, 1e-55, 1e-54, 1e-53, 1e-52,
    1e-51, 1e-50, 1e-49, 1e-48, 1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39,
    1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26,
    1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13,
    1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,
    1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,
    1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,
};

namespace {

// The largest power of five in the table: 5^80 < 2^186 fills three limbs,
// and with a mantissa of 53 bits the product four.
constexpr int kMaxPow5 = 80;

// 5^s for s = 0..kMaxPow5 in three 64-bit limbs, lowest first.
struct Pow5Table {
  std::uint64_t v[kMaxPow5 + 1][3];
  constexpr Pow5Table() : v() {
    std::uint64_t p[3] = {1, 0, 0};
    for (int s = 0; s <= kMaxPow5; ++s) {
      for (int l = 0; l < 3; ++l) v[s][l] = p[l];
      u128 carry = 0;
      for (std::uint64_t& limb : p) {
        const u128 t = static_cast<u128>(limb) * 5 + carry;
        limb = static_cast<std::uint64_t>(t);
        carry = t >> 64;
      }
    }
  }
};
constexpr Pow5Table kPow5;

// The 64 bits of the 256-bit p from bit sh up (sh >= 1) and the fraction
// below them; false when bits from sh + 64 up are set.
bool window(const std::uint64_t p[4], int sh, std::uint64_t& n, Frac& frac) {
  if (sh > 256) {
    n = 0;
    frac = kBelow;  // p < 2^256 <= 2^(sh - 1), and p > 0
    return true;
  }
  const auto limb = [&](int i) { return i >= 0 && i < 4 ? p[i] : std::uint64_t{0}; };
  const int w = sh >> 6;
  const int b = sh & 63;
  n = b == 0 ? limb(w) : (limb(w) >> b) | (limb(w + 1) << (64 - b));
  std::uint64_t over = b == 0 ? limb(w + 1) : limb(w + 1) >> b;
  for (int i = w + 2; i < 4; ++i) over |= p[i];
  if (over != 0) return false;
  const int hb = sh - 1;
  const std::uint64_t hl = p[hb >> 6];
  const bool half = (hl >> (hb & 63)) & 1;
  bool below = (hl & ((std::uint64_t{1} << (hb & 63)) - 1)) != 0;
  for (int i = 0; i < (hb >> 6); ++i) below |= p[i] != 0;
  frac = half ? (below ? kAbove : kHalf) : (below ? kBelow : kZero);
  return true;
}

}  // namespace

bool scaled_wide(std::uint64_t m, int q, int s, std::uint64_t& n, Frac& frac) {
  if (s >= 0) {
    // m * 10^s * 2^q = m * 5^s * 2^t with m * 5^s >= 5^28 > 2^64: only a
    // fraction of it can leave an integer part that fits.
    const int t = q + s;
    if (s > kMaxPow5 || t >= 0) return false;
    const std::uint64_t* f = kPow5.v[s];
    std::uint64_t p[4];
    u128 acc = static_cast<u128>(m) * f[0];
    p[0] = static_cast<std::uint64_t>(acc);
    acc = static_cast<u128>(m) * f[1] + (acc >> 64);
    p[1] = static_cast<std::uint64_t>(acc);
    acc = static_cast<u128>(m) * f[2] + (acc >> 64);
    p[2] = static_cast<std::uint64_t>(acc);
    p[3] = static_cast<std::uint64_t>(acc >> 64);
    return window(p, -t, n, frac);
  }
  // m * 2^q / 10^u.
  const int u = -s;
  if (u > 38) return false;
  u128 num;
  u128 den = kPow10.v[u];
  if (q >= 0) {
    if (64 - std::countl_zero(m) + q > 128) return false;
    num = static_cast<u128>(m) << q;
  } else {
    if (kPow10.bits[u] - q > 127) return false;
    num = m;
    den <<= -q;
  }
  const u128 quo = num / den;
  if ((quo >> 64) != 0) return false;
  const u128 rem = num - quo * den;
  const u128 rest = den - rem;
  n = static_cast<std::uint64_t>(quo);
  frac = rem == 0 ? kZero : rem < rest ? kBelow : rem == rest ? kHalf : kAbove;
  return true;
}

}  // namespace rio::detail::decimal
