// The header line of ZELTRO's table and zone files: "KORVAN ", the title,
// "QMT/KVL" and the date, 120 characters in all.
#pragma once

#include <string>
#include <string_view>

#include "records.h"

namespace zel {

// The 120-character header line for a title of which the first `ntitle`
// characters count, dated day (1..31), month (1..12) and two-digit year.
std::string header_line(std::string_view title, int ntitle, int day, int month, int year2);

// Reads the system date into iday, imonth and iyear (the year modulo 100)
// and builds hdrr when anyr is set, hdrk when anyk is set and hdrku when
// hasku is set; a header whose family has no data is left as it was.
void make_headers(Zeltro& z);

}  // namespace zel
