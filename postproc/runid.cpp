/*
 * Builds run identifiers from a family letter, the two-character heel code and the three-character
 * case code, and writes progress lines that end in those codes.
 */
#include "runid.h"

#include "records.h"
#include "rio.h"
#include "text.h"

namespace zel {

// Heel 7 starts at offset 12 of kHeelCodes and gives "27".
std::string heel_code(int k) { return std::string(kHeelCodes + 2 * (k - 1), 2); }

std::string case_code(int l) {
  if (l == 1) return "a00";
  // Case 13 gives n = 12 and so "r12".
  const int n = l - 1;
  std::string s = "r00";
  s[1] = static_cast<char>('0' + n / 10);
  s[2] = static_cast<char>('0' + n % 10);
  return s;
}

std::string polar_id(char family, int k, bool first_pass) {
  return std::string(1, family) + heel_code(k) + (first_pass ? "t0" : "tr");
}

std::string run_id(char family, int l, int k) {
  return std::string(1, family) + heel_code(k) + case_code(l);
}

void run_line(std::string_view text, char family, int l, int k) {
  // Run 13 of heel 2 in family r makes the line end in " r05r12".
  const std::string tag = std::string(" ") + family;
  rio::Out::std_out().write("(4a)", {text.substr(0, static_cast<size_t>(lenchr(text))), tag,
                                     heel_code(k), case_code(l)});
}

void upright_line(std::string_view text, std::string_view family) {
  const std::string tag = std::string(" ") + std::string(family);
  rio::Out::std_out().write("(2a)", {text.substr(0, static_cast<size_t>(lenchr(text))), tag});
}

}  // namespace zel
