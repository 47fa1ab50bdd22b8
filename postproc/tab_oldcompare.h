// Comparison of a plot or VPP table with the same table from an earlier run,
// kept under the table's name with ".old" appended.  The old table is read
// in step with the new one: one old record is skipped for every heading or
// separating record written, and one old row is read for every row written.
// The drag ratios of each row (new over old) go to the table's last two
// columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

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
  // match prints the mismatch message and gives ratios of 1.  `row` says
  // where the row comes from ("run r10r05, point 2") for report().
  DragRatios compare(float speed, float heel, float adinv, float adtot, std::string_view row = {});
  void close();

  // What standard error is to say about the old table once the new one is
  // written, "" when every row compared agreed: the old table, the record
  // of the first row that did not agree, its speed or heel and the new
  // table's, the new table's record and row, and how many of the rows
  // compared did not agree; or where and why the comparison ended early.
  //   "k.plot.old, record 13: speed 6.50000, but 4.00000 in k.plot, record
  //   13 (run k00r01, point 2); rows that do not agree: 1 of 6 compared"
  std::string report() const;

 private:
  // The old table ended early or a record could not be read (`why`, from
  // its record on): the message is printed once and the rest of the table
  // gets ratios of 1.
  void give_up(const std::string& why);
  // Reads the old record or row that goes with record `written_` of the
  // new table (holding `row`); false, giving up, when it cannot.
  bool read_old(std::span<const rio::Var> items, std::string_view row);
  // Record `written_` of the new table, and the row it holds when given.
  std::string new_record(std::string_view row) const;

  rio::In in_;
  bool active_ = false;
  std::string table_;  // the new table's name
  long written_ = 0;   // records of the new table so far
  int compared_ = 0;   // rows compared with an old row
  int differ_ = 0;     // of them, rows that did not agree
  std::string first_;  // the first that did not agree, from its record on
  std::string ended_;  // why the comparison ended early, from the record on
};

}  // namespace zel
