/*
 * Validates and lower-cases direction specs, derives from a pair of them the flags that map file
 * indices to stored positions, and maps a fractional stored position back to file indices; orient
 * and file_pos look only at the first two characters, reading a missing one as a blank.
 */
#include "spec.h"

namespace intersect {

bool valid_spec(std::string_view spec) {
  if (spec.size() < 2) return false;
  const char s = spec[0], l = spec[1];
  return (s == '+' || s == '-') && (l == 'm' || l == 'M' || l == 'n' || l == 'N');
}

std::string lower_spec(std::string_view spec) {
  std::string out(spec.substr(0, 2));
  // A one-character spec is padded with a blank, so "+" gives "+ ".
  out.resize(2, ' ');
  if (out[1] == 'M') out[1] = 'm';
  if (out[1] == 'N') out[1] = 'n';
  return out;
}

Orient orient(std::string_view xsi_spec, std::string_view eta_spec) {
  Orient o;
  o.i_up = xsi_spec.substr(0, 2) == "+m" || eta_spec.substr(0, 2) == "+m";
  o.j_up = xsi_spec.substr(0, 2) == "+n" || eta_spec.substr(0, 2) == "+n";
  const char xl = xsi_spec.size() > 1 ? xsi_spec[1] : ' ';
  const char el = eta_spec.size() > 1 ? eta_spec[1] : ' ';
  o.swap = xl == 'n';
  o.same_letter = xl == el;
  return o;
}

namespace {

// Position along one stored direction with sign `sign`, count `count`.
float along(char sign, std::int32_t count, float pos) {
  // A reversed position mirrors through count + 1: with count 10, position 3 gives 8.
  return sign == '+' ? pos : static_cast<float>(count + 1) - pos;
}

}  // namespace

FilePos file_pos(std::string_view xsi_spec, std::string_view eta_spec, std::int32_t m,
                 std::int32_t n, float p, float q) {
  const char xs = xsi_spec.empty() ? ' ' : xsi_spec[0];
  const char es = eta_spec.empty() ? ' ' : eta_spec[0];
  const float pf = along(xs, m, p);
  const float qf = along(es, n, q);
  if (xsi_spec.size() > 1 && xsi_spec[1] == 'n') return FilePos{qf, pf};
  return FilePos{pf, qf};
}

}  // namespace intersect
