// Direction specs and the orientation they give a network file.
//
// A direction spec is a 2-character text: a sign "+" or "-" and a letter
// "m" (the file's first index i) or "n" (its second index j).  A network is
// stored "oriented": its first stored index p runs along the direction the
// user called xsi, its second q along eta, each in the sense of its sign.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace intersect {

// True when the text is a valid spec as typed: sign "+" or "-", then one of
// "m", "M", "n", "N".
bool valid_spec(std::string_view spec);

// The spec with its letter in lower case (the sign as read).
std::string lower_spec(std::string_view spec);

// How file indices (i, j) of an imax-by-jmax file map to stored positions.
struct Orient {
  bool swap = false;  // the xsi spec names "n": p runs along j, q along i
  bool i_up = true;   // file i ascends (either spec is "+m")
  bool j_up = true;   // file j ascends (either spec is "+n")
  bool same_letter = false;  // both specs name one letter: nothing maps
};
Orient orient(std::string_view xsi_spec, std::string_view eta_spec);

// Stored position of file point (i, j) of an imax-by-jmax file: p along
// xsi, q along eta (1-based).
struct Pos {
  std::int64_t p, q;
};
inline Pos stored_pos(const Orient& o, std::int64_t i, std::int64_t j, std::int64_t imax,
                      std::int64_t jmax) {
  const std::int64_t fi = o.i_up ? i : imax + 1 - i;
  const std::int64_t fj = o.j_up ? j : jmax + 1 - j;
  return o.swap ? Pos{fj, fi} : Pos{fi, fj};
}

// A fractional stored position (P along xsi, Q along eta) of a network of
// M stored points along xsi and N along eta, mapped back to the file's own
// i and j positions; each file index takes the sign of the spec that names
// it.  32-bit arithmetic: a reversed position is (count + 1) - P.
struct FilePos {
  float i, j;
};
FilePos file_pos(std::string_view xsi_spec, std::string_view eta_spec, std::int32_t m,
                 std::int32_t n, float p, float q);

}  // namespace intersect
