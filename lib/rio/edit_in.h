// Input conversions: numeric fields of fixed-format records and values of
// free-form records.  Each returns true on success and leaves its output
// unchanged on failure.
#pragma once

#include <cstdint>
#include <string_view>

namespace rio::detail {

// iw field: blanks ignored, an all-blank field is 0; a point, a letter or a
// value outside the 32-bit range is an error.
bool field_int(std::string_view field, std::int32_t& v);

// fw.d / ew.d field: blanks ignored, an all-blank field is 0 and so is a
// field holding only a sign (a positive 0, whatever the sign); without a
// point the last d digits are decimals; the exponent is E, D or Q with an
// optional sign, or a bare sign ("4-1"); without an exponent the value is
// divided by 10^k (scale factor).
bool field_real(std::string_view field, int d, int k, float& v);
bool field_real(std::string_view field, int d, int k, double& v);
// The same where the bytes after the field, up to lim, may be looked at
// (the rest of its record): the digits then go eight at a time.
bool field_real(std::string_view field, int d, int k, float& v, const char* lim);
bool field_real(std::string_view field, int d, int k, double& v, const char* lim);

// Free-form values: an integer is an optional sign and digits only; a real
// is any number form that a fixed field accepts, but not blank.
bool token_int(std::string_view tok, std::int32_t& v);
bool token_real(std::string_view tok, float& v);
// The plain forms only ([sign] digits [. digits] [e|d [sign] digits]) at the
// start of [p, e): where the number stops, or null when it is not one of
// them (the caller then takes the whole word to token_real).
const char* scan_real(const char* p, const char* e, float& v);
const char* scan_real(const char* p, const char* e, double& v);
bool token_real(std::string_view tok, double& v);

}  // namespace rio::detail
