/*
 * Builds the 120-character table header and stores it for the run families that have data.
 * header_line fits the title into a 96-column field, then appends a tag and a fixed-width date;
 * make_headers records today's date in comint.
 */
#include "tabhead.h"

#include <algorithm>

#include "platform.h"
#include "rio.h"

namespace zel {

namespace {
constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr int kTitleField = 96;  // columns 8 to 103
}  // namespace

std::string header_line(std::string_view title, int ntitle, int day, int month, int year2) {
  // A negative ntitle gives a blank field, and a title is cut at 96 characters.
  const auto n = static_cast<std::size_t>(std::clamp(ntitle, 0, kTitleField));
  std::string field(title.substr(0, std::min(n, title.size())));
  field.resize(kTitleField, ' ');
  // The month is clamped to 1..12 before it indexes the three-letter names.
  const int m = std::clamp(month, 1, 12);
  const std::string_view mon = kMonths.substr(static_cast<std::size_t>(3 * (m - 1)), 3);
  return rio::write_text("(a,a,a,1x,i2,1x,a,1x,i2)",
                         {"KORVAN ", field, "QMT/KVL", day, mon, year2});
}

void make_headers(Zeltro& z) {
  const platform::Date d = platform::today();
  Comint& c = z.comint;
  c.iday = d.day;
  c.imonth = d.month;
  c.iyear = d.year % 100;
  const std::string h = header_line(z.comchr.title, c.ntitle, c.iday, c.imonth, c.iyear);
  if (z.comlog.anyr) z.comchr.hdrr = h;
  if (z.comlog.anyk) z.comchr.hdrk = h;
  if (z.comlog.hasku) z.comchr.hdrku = h;
}

}  // namespace zel
