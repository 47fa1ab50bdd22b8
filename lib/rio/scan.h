// Number scanning shared by the fixed-field and free-form readers: the
// powers of ten and the reading of e-edited values at fixed offsets, inline
// so that long free-form lists pay no call per value.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace rio::detail::scan {

inline bool digit(char c) { return c >= '0' && c <= '9'; }

inline constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr float kPow10f[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                      1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
inline constexpr std::uint64_t kPow10u[9] = {1,      10,      100,      1000,     10000,
                                             100000, 1000000, 10000000, 100000000};

// The e editing shape "d.<N digits>E<sign>dd" (as e13.5 and 1pe16.8 write
// it) at p, read at fixed offsets without a loop: where the next value
// starts is then known at once, which lets long lists of such values go
// quickly.  Null where the text is not of that shape or its value needs
// the general route.
template <int N>
inline const char* e_shape(const char* p, const char* e, float& v, bool neg) {
  static_assert(N >= 1 && N <= 8);
  if (e - p < N + 6 || e - p < 10) return nullptr;
  std::uint64_t x;
  std::memcpy(&x, p + 2, 8);
  x ^= 0x3030303030303030u;
  constexpr std::uint64_t kKeep = N == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * N)) - 1;
  const std::uint64_t bad = ((x + 0x7676767676767676u) | x) & 0x8080808080808080u & kKeep;
  const char* q = p + 2 + N;
  if (bad || !digit(p[0]) || !(q[1] == '+' || q[1] == '-') || !digit(q[2]) ||
      !digit(q[3]) || (e - q > 4 && digit(q[4])))
    return nullptr;
  std::uint64_t y = N == 8 ? x : x << (8 * (8 - N));
  y = ((y & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
  y = ((y & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
  y = ((y & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
  const std::uint64_t m = static_cast<std::uint64_t>(p[0] - '0') * kPow10u[N] + y;
  const int ev = (q[2] - '0') * 10 + (q[3] - '0');
  const int e10 = (q[1] == '-' ? -ev : ev) - N;
  if (m <= (std::uint64_t{1} << 24) && e10 >= -10 && e10 <= 10) {
    float f = static_cast<float>(m);
    f = e10 < 0 ? f / kPow10f[-e10] : f * kPow10f[e10];
    v = neg ? -f : f;
    return q + 4;
  }
  // More digits than a float holds: the correctly rounded double first,
  // as scan_plain does (e10 lies within -8-99 .. 99).
  if (e10 < -22 || e10 > 22) return nullptr;
  double r = static_cast<double>(m);
  r = e10 < 0 ? r / kPow10[-e10] : r * kPow10[e10];
  if (r < 1.2e-38 || r > 3.4e38) return nullptr;
  if ((std::bit_cast<std::uint64_t>(r) & 0x1FFFFFFFu) == 0x10000000u) return nullptr;
  v = static_cast<float>(neg ? -r : r);
  return q + 4;
}

// e_shape for the two widths that the layouts use (e13.5 and 1pe16.8 write
// 5 and 8 decimals), at p just after the sign.
inline const char* e_form_after_sign(const char* p, const char* e, float& v, bool neg) {
  if (e - p < 10 || p[1] != '.') return nullptr;
  if (p[7] == 'E' || p[7] == 'e') return e_shape<5>(p, e, v, neg);
  if (e - p >= 11 && (p[10] == 'E' || p[10] == 'e')) return e_shape<8>(p, e, v, neg);
  return nullptr;
}

// The same with the sign, at the start of a value.
inline const char* e_form(const char* p, const char* e, float& v) {
  if (p == e) return nullptr;
  bool neg = false;
  if (*p == '-' || *p == '+') {
    neg = *p == '-';
    ++p;
  }
  return e_form_after_sign(p, e, v, neg);
}

}  // namespace rio::detail::scan
