#include "edit_in.h"

#include "scan.h"

#include <bit>
#include <charconv>
#include <type_traits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace rio::detail {
namespace {

using scan::e_form_after_sign;
using scan::kPow10;
using scan::kPow10f;
using scan::kPow10u;

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// A field without its blanks, in a buffer of its own where it fits (the
// usual widths) and in a string where it does not: a field of any width, up
// to a whole record, is read.
class Squeezed {
 public:
  Squeezed(const Squeezed&) = delete;
  Squeezed& operator=(const Squeezed&) = delete;
  explicit Squeezed(std::string_view in) {
    if (in.size() <= sizeof buf_) {
      std::size_t n = 0;
      for (char c : in)
        if (c != ' ') buf_[n++] = c;
      text_ = std::string_view(buf_, n);
    } else {
      wide_.reserve(in.size());
      for (char c : in)
        if (c != ' ') wide_ += c;
      text_ = wide_;
    }
  }
  std::string_view text() const { return text_; }

 private:
  char buf_[256];
  std::string wide_;
  std::string_view text_;
};

bool int_text(std::string_view s, std::int32_t& v) {
  std::size_t p = 0;
  bool neg = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    neg = s[p] == '-';
    ++p;
  }
  if (p == s.size()) {
    if (p == 0) {
      v = 0;  // all blank
      return true;
    }
    return false;
  }
  std::int64_t acc = 0;
  for (; p < s.size(); ++p) {
    if (!is_digit(s[p])) return false;
    acc = acc * 10 + (s[p] - '0');
    if (acc > 2147483648LL) return false;
  }
  if (neg) acc = -acc;
  if (acc > std::numeric_limits<std::int32_t>::max()) return false;
  v = static_cast<std::int32_t>(acc);
  return true;
}

// Parses a real of Fortran form from s (no blanks).  `d` < 0: no implied
// decimals.  An empty text is `empty_ok` ? 0 : error.
template <class T>
bool real_text(std::string_view s, int d, int k, bool empty_ok, T& v) {
  std::size_t p = 0;
  bool neg = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    neg = s[p] == '-';
    ++p;
  }
  if (p == s.size()) {
    // A field that holds a sign and nothing else (blanks aside) is zero, a
    // positive zero whatever the sign, as the Fortran runtime reads it; a
    // sign alone is not a free-form value.
    if (!empty_ok) return false;
    v = T(0);
    return true;
  }
  // Infinity and NaN.  (A fixed field may also begin with its exponent: a
  // missing mantissa reads as zero there, as in the Fortran runtime.)
  char c0 = lower(s[p]);
  bool exp_first = empty_ok && (c0 == 'e' || c0 == 'd' || c0 == 'q');
  if (!is_digit(s[p]) && s[p] != '.' && !exp_first) {
    std::string_view r = s.substr(p);
    char low[16];
    if (r.size() > 8 && !(r.size() > 4 && lower(r[0]) == 'n')) return false;
    std::size_t n = 0;
    for (char c : r) {
      if (n == sizeof low) break;
      low[n++] = lower(c);
    }
    std::string_view w(low, n);
    if (w == "inf" || w == "infinity") {
      v = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
      return true;
    }
    if (w.substr(0, 3) == "nan" && (w.size() == 3 || (w[3] == '(' && r.back() == ')'))) {
      v = std::numeric_limits<T>::quiet_NaN();
      return true;
    }
    return false;
  }
  // Mantissa digits (without the point and the leading zeros) and the
  // position of the point: the value is buf * 10^exp10.  Past kKeepDigits
  // significant digits only whether one of them is not zero matters: a
  // decimal that lies exactly half-way between two doubles (or floats) has
  // at most 767 significant digits, so the digits kept and that one fact
  // decide the rounding as all the digits would.  A digit 1 appended to
  // those kept stands for the ones dropped when any of them is not zero.
  constexpr std::size_t kKeepDigits = 800;
  char buf[kKeepDigits + 40];
  std::size_t n = 0;
  long exp10 = 0;
  bool seen_point = false;
  bool any_digit = false;
  bool dropped = false;  // a digit other than 0 past kKeepDigits
  for (; p < s.size(); ++p) {
    char c = s[p];
    if (is_digit(c)) {
      any_digit = true;
      if (n == 0 && c == '0') {
        if (seen_point) --exp10;
        continue;
      }
      if (n < kKeepDigits) {
        buf[n++] = c;
        if (seen_point) --exp10;
      } else {
        dropped |= c != '0';
        if (!seen_point) ++exp10;  // digits dropped still count for the magnitude
      }
    } else if (c == '.') {
      if (seen_point) return false;
      seen_point = true;
    } else {
      break;
    }
  }
  if (dropped) {
    buf[n++] = '1';
    --exp10;
  }
  if (!any_digit && !empty_ok) return false;
  bool has_exp = false;
  if (p < s.size()) {
    char c = lower(s[p]);
    if (c == 'e' || c == 'd' || c == 'q') {
      ++p;
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool eneg = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
      eneg = s[p] == '-';
      ++p;
    }
    if (p == s.size()) return false;
    // Exponents beyond 10^12 give an infinity or a zero whatever the
    // mantissa (a record holds fewer digits than that).
    long ev = 0;
    for (; p < s.size(); ++p) {
      if (!is_digit(s[p])) return false;
      if (ev < 1000000000000L) ev = ev * 10 + (s[p] - '0');
    }
    exp10 += eneg ? -ev : ev;
    has_exp = true;
  }
  if (!seen_point && d > 0) exp10 -= d;
  if (!has_exp) exp10 -= k;
  if (n == 0) {
    v = neg ? -T(0) : T(0);
    return true;
  }
  buf[n++] = 'e';
  auto r = std::to_chars(buf + n, buf + sizeof buf - 1, exp10);
  n = static_cast<std::size_t>(r.ptr - buf);
  T out{};
  auto fr = std::from_chars(buf, buf + n, out);
  if (fr.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow zero, as the C library does.
    buf[n] = 0;
    if constexpr (std::is_same_v<T, float>)
      out = std::strtof(buf, nullptr);
    else
      out = std::strtod(buf, nullptr);
  } else if (fr.ec != std::errc() || fr.ptr != buf + n) {
    return false;
  }
  v = neg ? -out : out;
  return true;
}



enum class Fast { Done, Slow };

// The common plain forms ([sign] digits [. digits] [e|d [sign] digits]) with
// at most 19 significant digits and a small exponent, converted exactly:
// the mantissa and the power of ten are both exact doubles, so one product
// or quotient is the correctly rounded double (Clinger).  A float is then
// rounded from that double, which is exact unless the double lies exactly
// half-way between two floats; those and everything else take the slow path.
// The value m * 10^e10 (with its sign) when a double holds it exactly
// enough: m below 2^53 and |e10| <= 22 make one correctly rounded double
// operation; for a float, a double result that lies on a float rounding tie
// (or outside the normal float range) is left to the exact conversion.
template <class T>
bool exact_value(std::uint64_t m, int e10, bool neg, T& v) {
  if (m == 0) {
    v = neg ? -T(0) : T(0);
    return true;
  }
  if (m > (std::uint64_t{1} << 53) || e10 < -22 || e10 > 22) return false;
  double x = static_cast<double>(m);
  x = e10 < 0 ? x / kPow10[-e10] : x * kPow10[e10];
  if constexpr (std::is_same_v<T, float>) {
    if (x < 1.2e-38 || x > 3.4e38) return false;
    std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    if ((bits & 0x1FFFFFFFu) == 0x10000000u) return false;
    v = static_cast<float>(neg ? -x : x);
  } else {
    v = neg ? -x : x;
  }
  return true;
}

template <class T>
const char* scan_plain(const char* p, const char* e, T& v) {
  bool neg = false;
  if (p < e && (*p == '-' || *p == '+')) {
    neg = *p == '-';
    ++p;
  }
  std::uint64_t m = 0;
  int nd = 0;
  int e10 = 0;
  bool any = false;
  for (; p < e && is_digit(*p); ++p) {
    if (nd == 19) return nullptr;
    m = m * 10 + static_cast<unsigned>(*p - '0');
    if (m) ++nd;
    any = true;
  }
  if (p < e && *p == '.') {
    ++p;
    // Eight decimals at a time where they are all digits.
    while (e - p >= 8 && nd + 8 <= 19) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      if ((((chunk & 0xF0F0F0F0F0F0F0F0u) |
            (((chunk + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) !=
           0x3333333333333333u))
        break;
      chunk -= 0x3030303030303030u;
      chunk = (chunk * 10) + (chunk >> 8);
      chunk = (((chunk & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
               (((chunk >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
              32;
      std::uint64_t before = m;
      m = m * 100000000u + chunk;
      if (before != 0) {
        nd += 8;
      } else if (m != 0) {
        // Leading zeros do not count: the significant digits of the chunk.
        std::uint64_t t = m;
        while (t) {
          ++nd;
          t /= 10;
        }
      }
      e10 -= 8;
      any = true;
      p += 8;
    }
    for (; p < e && is_digit(*p); ++p) {
      if (nd == 19) return nullptr;
      m = m * 10 + static_cast<unsigned>(*p - '0');
      if (m) ++nd;
      --e10;
      any = true;
    }
  }
  if (!any) return nullptr;
  if (p < e && (lower(*p) == 'e' || lower(*p) == 'd')) {
    ++p;
    bool eneg = false;
    if (p < e && (*p == '-' || *p == '+')) {
      eneg = *p == '-';
      ++p;
    }
    int ev = 0;
    int ne = 0;
    for (; p < e && is_digit(*p); ++p) {
      if (++ne > 4) return nullptr;
      ev = ev * 10 + (*p - '0');
    }
    if (ne == 0) return nullptr;
    e10 += eneg ? -ev : ev;
  }
  return exact_value(m, e10, neg, v) ? p : nullptr;
}

// A run of digits in [p, e) appended to m (m * 10^n + the run); their count
// is added to nd.  Eight bytes at a time where eight can be read (up to
// lim >= e; the bytes past e are looked at, never taken): the digit bytes
// are found and combined without a branch per digit.  Past 19 digits m is
// meaningless, and the caller gives up on nd.
inline const char* digit_run(const char* p, const char* e, const char* lim, std::uint64_t& m,
                             int& nd) {
  while (lim - p >= 8) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    x ^= 0x3030303030303030u;  // digit bytes become 0..9
    // The high bit of each byte that is not a digit; a carry out of such a
    // byte can only mark bytes after it.
    const std::uint64_t bad = ((x + 0x7676767676767676u) | x) & 0x8080808080808080u;
    int n = bad ? __builtin_ctzll(bad) >> 3 : 8;
    if (n > e - p) n = static_cast<int>(e - p);
    if (n > 0) {
      std::uint64_t y = n == 8 ? x : x << (8 * (8 - n));  // leading zero digits
      y = ((y & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
      y = ((y & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
      y = ((y & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
      m = m * kPow10u[n] + y;
      nd += n;
      p += n;
    }
    if (n < 8) return p;
  }
  while (p < e && is_digit(*p)) {
    m = m * 10 + static_cast<unsigned>(*p - '0');
    ++nd;
    ++p;
  }
  return p;
}

// The commonest forms in one pass: at most 19 digits in all, at most four
// exponent digits.  `d` > 0: without a point the last d digits are decimals;
// without an exponent the value is divided by 10^k.  A float whose digits
// fit in 24 bits with a power of ten up to 10^10 is one exact float product
// or quotient, correctly rounded; other values go by way of a double as in
// scan_plain.  Null where it cannot decide; the caller then takes the
// general route, which gives the same value.
// Bytes up to lim (>= e) may be looked at.
template <class T>
inline const char* scan_quick(const char* p, const char* e, T& v, int d, int k,
                              const char* lim) {
  bool neg = false;
  if (p < e && (*p == '-' || *p == '+')) {
    neg = *p == '-';
    ++p;
  }
  if constexpr (std::is_same_v<T, float>) {
    // Free-form lists of e-edited values (d = -1, k = 0: nothing implied).
    if (d < 0 && k == 0) {
      if (const char* r = e_form_after_sign(p, e, v, neg)) return r;
    }
  }
  std::uint64_t m = 0;
  int nd = 0;
  p = digit_run(p, e, lim, m, nd);
  int e10 = 0;
  bool point = false;
  if (p < e && *p == '.') {
    point = true;
    ++p;
    const int before = nd;
    p = digit_run(p, e, lim, m, nd);
    e10 = before - nd;
  }
  if (nd == 0 || nd > 19) return nullptr;
  bool has_exp = false;
  if (p < e && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
    ++p;
    bool eneg = false;
    if (p < e && (*p == '-' || *p == '+')) {
      eneg = *p == '-';
      ++p;
    }
    // At most four exponent digits are taken here; a longer exponent is
    // left to the general route before it is gathered into an int.
    int ev = 0;
    const char* xb = p;
    while (p < e && is_digit(*p) && p - xb < 5) {
      ev = ev * 10 + (*p - '0');
      ++p;
    }
    if (p == xb || p - xb > 4) return nullptr;
    e10 += eneg ? -ev : ev;
    has_exp = true;
  }
  if (!point && d > 0) e10 -= d;
  if (!has_exp) e10 -= k;
  if constexpr (std::is_same_v<T, float>) {
    // Zero included: 0 / 10^n is a zero of the sign given.
    if (m <= (std::uint64_t{1} << 24) && e10 >= -10 && e10 <= 10) {
      float f = static_cast<float>(m);
      f = e10 < 0 ? f / kPow10f[-e10] : f * kPow10f[e10];
      v = neg ? -f : f;
      return p;
    }
  }
  return exact_value(m, e10, neg, v) ? p : nullptr;
}

template <class T>
inline const char* scan_any(const char* p, const char* e, T& v) {
  if (const char* q = scan_quick(p, e, v, -1, 0, e)) return q;
  return scan_plain(p, e, v);
}

template <class T>
Fast fast_real(std::string_view s, T& v) {
  const char* e = s.data() + s.size();
  T t;
  if (scan_any(s.data(), e, t) != e) return Fast::Slow;
  v = t;
  return Fast::Done;
}

// A fixed field: blanks around a plain number need no copy.  Bytes up to
// lim (>= the field's end) may be looked at.
template <class T>
bool field_quick(std::string_view field, int d, int k, T& v, const char* lim) {
  const char* b = field.data();
  const char* e = b + field.size();
  while (b < e && *b == ' ') ++b;
  while (e > b && e[-1] == ' ') --e;
  if (b == e) {
    v = T(0);
    return true;
  }
  T t{};
  if (scan_quick(b, e, t, d, k, lim) != e) return false;
  v = t;
  return true;
}

}  // namespace

bool field_int(std::string_view field, std::int32_t& v) {
  return int_text(Squeezed(field).text(), v);
}

bool field_real(std::string_view field, int d, int k, float& v) {
  return field_real(field, d, k, v, field.data() + field.size());
}

bool field_real(std::string_view field, int d, int k, float& v, const char* lim) {
  if (field_quick(field, d, k, v, lim)) return true;
  return real_text(Squeezed(field).text(), d, k, true, v);
}

bool field_real(std::string_view field, int d, int k, double& v) {
  return field_real(field, d, k, v, field.data() + field.size());
}

bool field_real(std::string_view field, int d, int k, double& v, const char* lim) {
  if (field_quick(field, d, k, v, lim)) return true;
  return real_text(Squeezed(field).text(), d, k, true, v);
}

bool token_int(std::string_view tok, std::int32_t& v) {
  if (tok.empty()) return false;
  return int_text(tok, v);
}

const char* scan_real(const char* p, const char* e, float& v) { return scan_any(p, e, v); }
const char* scan_real(const char* p, const char* e, double& v) { return scan_any(p, e, v); }

bool token_real(std::string_view tok, float& v) {
  if (tok.empty()) return false;
  if (fast_real(tok, v) == Fast::Done) return true;
  return real_text(tok, -1, 0, false, v);
}

bool token_real(std::string_view tok, double& v) {
  if (tok.empty()) return false;
  if (fast_real(tok, v) == Fast::Done) return true;
  return real_text(tok, -1, 0, false, v);
}

}  // namespace rio::detail
