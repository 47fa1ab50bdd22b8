// Exact decimal texts of binary values, worked out digit by digit in base
// ten, for checking the readers: the text of the point half-way between a
// float or a double and the next one up, every digit of it, however many,
// and the same lengthened with zeros, or with zeros and a last digit 1.
// For the tests; not linked into the programs.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace rio::detail::reference {

// The exact decimal text of m * 2^q ("ddd.ddd", at least one digit before
// the point, no exponent).
inline std::string exact_decimal(std::uint64_t m, int q) {
  std::vector<int> d;  // base ten, lowest digit first
  for (; m != 0; m /= 10) d.push_back(static_cast<int>(m % 10));
  if (d.empty()) d.push_back(0);
  // m * 2^q = m * 2^q or, for q < 0, m * 5^-q / 10^-q.
  const int factor = q >= 0 ? 2 : 5;
  const int times = q >= 0 ? q : -q;
  for (int t = 0; t < times; ++t) {
    int carry = 0;
    for (int& x : d) {
      const int y = x * factor + carry;
      x = y % 10;
      carry = y / 10;
    }
    if (carry != 0) d.push_back(carry);
  }
  const std::size_t decimals = q >= 0 ? 0 : static_cast<std::size_t>(-q);
  if (d.size() <= decimals) d.resize(decimals + 1, 0);
  std::string s;
  for (std::size_t i = d.size(); i-- > 0;) {
    s += static_cast<char>('0' + d[i]);
    if (i == decimals && i != 0) s += '.';
  }
  return s;
}

// The point half-way between the finite lo >= 0 and the next double (or
// float) up, exactly: (2M + 1) * 2^(E - 1) where lo = M * 2^E, M its
// significand as an integer.
inline std::string halfway_above(double lo) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(lo);
  const int be = static_cast<int>(b >> 52);
  const std::uint64_t frac = b & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = be == 0 ? frac : frac | (std::uint64_t{1} << 52);
  const int e = (be == 0 ? 1 : be) - 1075;
  return exact_decimal(2 * m + 1, e - 1);
}

inline std::string halfway_above(float lo) {
  const std::uint32_t b = std::bit_cast<std::uint32_t>(lo);
  const int be = static_cast<int>(b >> 23);
  const std::uint64_t frac = b & 0x7FFFFFu;
  const std::uint64_t m = be == 0 ? frac : frac | 0x800000u;
  const int e = (be == 0 ? 1 : be) - 150;
  return exact_decimal(2 * m + 1, e - 1);
}

// `head` (a decimal text without an exponent) lengthened with zeros to
// `length` significant digits, the last of them a 1 when `above`: the value
// then lies above `head` by less than any digit of `head` could move it.
// `head` as it is where it has that many digits already.
inline std::string padded_decimal(const std::string& head, int length, bool above) {
  std::string s = head.find('.') == std::string::npos ? head + "." : head;
  int significant = 0;
  for (char c : s)
    if ((c >= '1' && c <= '9') || (c == '0' && significant > 0)) ++significant;
  if (length > significant) {
    s.append(static_cast<std::size_t>(length - significant - 1), '0');
    s += above ? '1' : '0';
  }
  return s;
}

}  // namespace rio::detail::reference
