// The side-force table "vpp.data": two records of any text, then pairs of
// heel angle (degrees) and required side force (kgf), one pair per
// free-form read, to the end of the file.  It is read once per run and kept,
// so a file that changes while the tables are written cannot cut them short.
#pragma once

#include <vector>

namespace zel {

struct SideForceTable {
  std::vector<float> heel;   // heel angles, in file order
  std::vector<float> force;  // required side force at each heel, kgf
};

// Reads "vpp.data" into `t`.  Returns false when there is no such file
// (without a message); any other file of that name that cannot be opened
// (a directory, a loop of links) is an unhandled open error.
// A trailing incomplete pair is not counted; a pair that cannot be read as
// two finite numbers is an unhandled read error.
bool read_side_force_table(SideForceTable& t);

// The required side force at heel angle `heel`: linear in the table's heel
// angles, the end segments extended beyond the table.  Needs two pairs.
float required_side_force(const SideForceTable& t, float heel);

}  // namespace zel
