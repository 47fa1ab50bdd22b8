// Comparison of a plot or VPP table with the same table from an earlier run,
// kept under the table's name with ".old" appended.  The old table is read
// in step with the new one: one old record is skipped for every heading or
// separating record written, and one old row is read for every row written.
// The drag ratios of each row (new over old) go to the table's last two
// columns.
#pragma once

#include <string>

#include "rio.h"

namespace zel {

// ADIRAT and ADTRAT of one row: the ratio of the inviscid and of the total
// drag area to the old table's values.
struct DragRatios {
  float adirat = 1.0f;
  float adtrat = 1.0f;
};

class OldTable {
 public:
  // Opens "<table>.old" for reading when it exists; otherwise there is no
  // old table and every ratio is 1.  Any other old table that cannot be
  // opened (a directory, a loop of links) is an unhandled open error.
  void open(const std::string& table);
  // A heading or separating record was written: skip one old record.
  void skip();
  // A row with this speed, heel, inviscid and total drag area was written:
  // read the next old row and give the two ratios.  A row that does not
  // match prints the mismatch message and gives ratios of 1.
  DragRatios compare(float speed, float heel, float adinv, float adtot);
  void close();

 private:
  // The old table ended early or a record could not be read: the message is
  // printed once and the rest of the table gets ratios of 1.
  void give_up();

  rio::In in_;
  bool active_ = false;
};

}  // namespace zel
