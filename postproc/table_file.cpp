/*
 * Wraps an output file so that records of numbers are checked for fields of asterisks, and the
 * first one found is reported on standard output at close. write and list both count records, so
 * the reported record number is the line number when each format writes one record. open resets
 * the counters, and close clears the found state after warning.
 */
#include "table_file.h"

#include <algorithm>
#include <cmath>

namespace zel {

void TableFile::open(const std::string& name) {
  out_.open(name);
  name_ = name;
  records_ = 0;
  first_record_ = 0;
  not_finite_ = false;
}

void TableFile::write(std::string_view format, std::span<const rio::Val> items) {
  ++records_;
  const bool numbers = std::none_of(items.begin(), items.end(), [](const rio::Val& v) {
    return v.kind() == rio::Val::Kind::Text;
  });
  const bool finite = std::all_of(items.begin(), items.end(), [](const rio::Val& v) {
    return v.kind() == rio::Val::Kind::Real     ? std::isfinite(v.f())
           : v.kind() == rio::Val::Kind::Double ? std::isfinite(v.d())
                                                : true;
  });
  // Text records pass through unchecked. Once a field of asterisks is found, finite records are
  // written directly, but a non-finite record is still formatted here so its field becomes
  // asterisks and the warning wording changes.
  if (!numbers || (first_record_ != 0 && finite)) {
    out_.write(format, items);
    return;
  }
  // A record of numbers is formatted first, to see whether a field came out
  // as asterisks; a value that is not a finite number fills its field with
  // them too.
  std::string record;
  if (finite) {
    record = rio::write_text(format, items);
  } else {
    const rio::NonFiniteAsStars stars;
    record = rio::write_text(format, items);
    not_finite_ = true;
  }
  const std::size_t star = record.find('*');
  if (first_record_ == 0 && star != std::string::npos) {
    first_record_ = records_;
    // The column is 1-based: in "  1.0*****" the first star is at index 5, giving column 6.
    first_column_ = star + 1;
  }
  out_.write("(a)", {record});
}

void TableFile::list() {
  ++records_;
  out_.list();
}

void TableFile::close() {
  out_.close();
  if (first_record_ == 0) return;
  rio::Out::std_out().write(
      "(3a,i0,a,i0)",
      {" warning ... ", name_,
       not_finite_ ? ": values too large for their fields or not finite numbers are written as "
                     "asterisks, first in record "
                   : ": values too large for their fields are written as asterisks, first in record ",
       first_record_, ", column ", static_cast<std::int64_t>(first_column_)});
  first_record_ = 0;
  not_finite_ = false;
}

}  // namespace zel
