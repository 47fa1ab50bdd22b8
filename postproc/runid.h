// Run identifiers and the per-run progress lines of ZELTRO.
#pragma once

#include <string>
#include <string_view>

namespace zel {

// Heel code of heel index k (1..9): "00", "05", ... "35".
std::string heel_code(int k);
// Case code of case index l (1..100): "a00" for case 1, then "r01".."r99".
std::string case_code(int l);
// Run identifier, e.g. "r05r12" for family 'r', case 13, heel 2.
std::string run_id(char family, int l, int k);
// The polar-fit zone of a family at heel index k, e.g. "r00t0" for the first
// pass (heel 1 only) and "r05tr" for the second.
std::string polar_id(char family, int k, bool first_pass);

// A progress line or message for run (l, k) of a family: the text without
// its trailing blanks, a blank, the family letter, heel code and case code,
// written with "(4a)".
void run_line(std::string_view text, char family, int l, int k);
// The same for an upright run: the text and " ku" or " nu", with "(2a)".
void upright_line(std::string_view text, std::string_view family);

}  // namespace zel
