// Output editors: each appends exactly one field to a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rio::detail {

// iw (m >= 0: iw.m, at least m digits).  w == 0: as few columns as needed.
void put_int(std::string& out, std::int64_t v, int w, int m);

// fw.d with scale factor k.  Reals of either kind are passed as double: a
// float converts exactly, and the digits depend only on the value.
void put_f(std::string& out, double v, int w, int d, int k);

// a * 10^p rounded half to even for the digits of an f field, for a finite
// a >= 0; false where the result needs more than 64 bits.
using FixedUnits = bool (*)(double a, int p, std::uint64_t& units);
// put_f with the digits from `units_of` (and the library's conversion where
// it gives none): for checking one digit routine against another.
void put_f_using(FixedUnits units_of, std::string& out, double v, int w, int d, int k);

// ew.d (and dw.d) with e exponent digits (0: the default form) and scale
// factor k; `letter` is the exponent letter written ('E' or 'D').
void put_e(std::string& out, double v, int w, int d, int e, int k, char letter);

// The significant digits of a finite a > 0 for an e field: ndig digits
// into dig, and the decimal exponent of the first.
using SciDigits = int (*)(double a, int ndig, char* dig);
// The digits of the library's exact conversion (to_chars), for what the
// integer routine leaves: more than 17 digits, doubles of extreme size.
int library_sci_digits(double a, int ndig, char* dig);
// put_e with the digits from `digits`, in the general layout: for checking
// one digit routine against another.
void put_e_using(SciDigits digits, std::string& out, double v, int w, int d, int e, int k,
                 char letter);

// gw.d: f form when the value suits it, else e form (as ew.d).
void put_g(std::string& out, double v, int w, int d, int e, int k);

// aw (w < 0: the whole text).
void put_a(std::string& out, std::string_view s, int w);

// Fields of exactly w columns (w > 0) written straight into dst, laid out
// as put_f, put_int (without m) and put_a with that width lay them out.
// fixed_field returns false for the values and edits it leaves to put_f
// (NaN, infinities, digits out of its reach); it may write scratch bytes
// anywhere in the kFieldSlack bytes past the w of the field.
constexpr int kFieldSlack = 40;
bool fixed_field(char* dst, double v, int w, int d, int k);
// ew.d (and dw.d) fields, with the same room for scratch past the field;
// false, writing nothing, for NaN and infinities.
bool exp_field(char* dst, double v, int w, int d, int e, int k, char letter);
// The same for a float in the usual e fields (1pe16.8, e13.5, ...), with
// everything but the value settled in advance: the writer for ew.d with
// e exponent digits, scale factor k and the exponent letter, or null for an
// edit that exp_field alone writes.
using FloatField = bool (*)(char* dst, float v);
FloatField float_e_field(int w, int d, int e, int k, char letter);
// The same for the usual f fields of a float (f10.5, f5.2, ...) with scale
// factor k, as fixed_field lays them out; null for the others.
FloatField float_f_field(int w, int d, int k);
void int_field(char* dst, std::int64_t v, int w);
void text_field(char* dst, std::string_view s, int w);

// Free-form (list-directed) fields, without the separator before them.
void put_list_int(std::string& out, std::int64_t v);
void put_list_real(std::string& out, double v, bool is_double);

}  // namespace rio::detail
