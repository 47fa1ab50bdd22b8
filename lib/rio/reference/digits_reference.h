// The digit routines that the output editors used before the exact routine
// of decimal.h, kept as they were: a second, independent computation of the
// same digits for the tests and for the full-range check (bench/digits).
// Not linked into the programs.
#pragma once

#include <cstdint>
#include <string>

namespace rio::detail::reference {

// The ndig significant digits of a finite a > 0 rounded half to even into
// dig, and the decimal exponent of the first: integer arithmetic where the
// scaled value fits in 128 bits, the library's exact conversion elsewhere.
int sci_digits(double a, int ndig, char* dig);

// a * 10^p rounded half to even, for a finite a >= 0; false when out of the
// reach of its 128-bit products (the editors then took the library's
// conversion).
bool fixed_units(double a, int p, std::uint64_t& units);

// ew.d and fw.d as the editors wrote them with these digits (the layouts
// are the editors' own).
void put_e(std::string& out, double v, int w, int d, int e, int k, char letter);
void put_f(std::string& out, double v, int w, int d, int k);

}  // namespace rio::detail::reference
