#include "table_file.h"

#include <algorithm>

namespace zel {

void TableFile::open(const std::string& name) {
  out_.open(name);
  name_ = name;
  records_ = 0;
  first_record_ = 0;
}

void TableFile::write(std::string_view format, std::span<const rio::Val> items) {
  ++records_;
  const bool numbers = std::none_of(items.begin(), items.end(), [](const rio::Val& v) {
    return v.kind() == rio::Val::Kind::Text;
  });
  if (!numbers || first_record_ != 0) {
    out_.write(format, items);
    return;
  }
  // A record of numbers is formatted first, to see whether a field came out
  // as asterisks.
  const std::string record = rio::write_text(format, items);
  const std::size_t star = record.find('*');
  if (star != std::string::npos) {
    first_record_ = records_;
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
       ": values too large for their fields are written as asterisks, first in record ",
       first_record_, ", column ", static_cast<std::int64_t>(first_column_)});
  first_record_ = 0;
}

}  // namespace zel
