// An output file of ZELTRO's tables and zone files.  Its layouts write a
// value too large for its field as asterisks; the file notes the first such
// field and, when it is closed, writes one warning line on standard output
// naming the file and the record and column where that field begins:
//   " warning ... rtr.tab: values too large for their fields are written as
//   asterisks, first in record 12, column 31"
// (one line).  Only records of numbers are checked: a heading or title may
// hold asterisks of its own.  No file holds "NaN" or "Infinity": a value
// that is not a finite number (an overflow of extreme deck or run values)
// fills its field with asterisks too, and the warning then reads "values too
// large for their fields or not finite numbers are written as asterisks".
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "rio.h"

namespace zel {

class TableFile {
 public:
  // Opens `name` for writing (an unhandled error when it cannot be opened).
  void open(const std::string& name);
  // One record with a format that writes exactly one record.
  void write(std::string_view format, std::span<const rio::Val> items);
  void write(std::string_view format, std::initializer_list<rio::Val> items) {
    write(format, std::span<const rio::Val>(items.begin(), items.size()));
  }
  // An empty record.
  void list();
  // Closes the file, then writes the warning when a field was filled with
  // asterisks.
  void close();

 private:
  rio::Out out_;
  std::string name_;
  std::int64_t records_ = 0;
  std::int64_t first_record_ = 0;  // 0: no field of asterisks yet
  std::size_t first_column_ = 0;   // 1-based
  bool not_finite_ = false;        // a value that is not a finite number
};

}  // namespace zel
