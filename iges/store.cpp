/*
 * Gives the PATCHKIT store its lookups: directory pointers and relative entity numbers map to
 * entry numbers of the table, and an entity's P records become text for free-form reading.
 * ParameterData relies on parameter_span to check the records and on parameter_text to cut them,
 * then opens that text with a locator that turns a failing line back into its P record.
 */
#include "store.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace pk {

void Sections::clear() {
  start.clear();
  global.clear();
  directory.clear();
  parameter.clear();
  terminate.clear();
  source.clear();
}

// Computed in 64 bits so that p = INT_MAX does not overflow; p = 5 and p = 6 both give entry 3,
// and any p < 1 gives 0.
std::int32_t entry_of_pointer(const Deinfo& de, std::int32_t p) {
  const std::int64_t n = (static_cast<std::int64_t>(p) + 1) / 2;
  if (p < 1 || n < 1 || n > de.ient) return 0;
  return static_cast<std::int32_t>(n);
}

std::int32_t nth_of_type(const Deinfo& de, std::int32_t type, std::int32_t irel) {
  if (irel < 1) return 0;
  std::int32_t seen = 0;
  // Only entries 1 to ient count, so entries left over from an earlier file are never matched.
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    if (de.at(n).type == type && ++seen == irel) return n;
  }
  return 0;
}

std::int32_t count_of_type(const Deinfo& de, std::int32_t type) {
  std::int32_t c = 0;
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    if (de.at(n).type == type) ++c;
  }
  return c;
}

RecordSpan parameter_span(const Sections& sec, const DirEntry& e) {
  // Worked in 64 bits so that psq1 + pcnt cannot overflow; with 2 records, psq1 = 3 and pcnt = 0
  // give the empty span 2..2, while psq1 = 2 and pcnt = 2 give last 3 > 2, an error.
  const std::int64_t first = static_cast<std::int64_t>(e.psq1) - 1;
  const std::int64_t last = first + e.pcnt;
  const auto ip = static_cast<std::int64_t>(sec.parameter.size());
  if (first < 0 || e.pcnt < 0 || last > ip) {
    throw rio::IoError((sec.source.empty() ? std::string("parameter section") : sec.source) +
                       ": parameter records " + std::to_string(e.psq1) + " to " +
                       std::to_string(static_cast<std::int64_t>(e.psq1) + e.pcnt - 1) +
                       " of the entity at D " + std::to_string(e.dsq1) +
                       " lie outside the parameter section of " + std::to_string(ip) +
                       " records");
  }
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

std::string parameter_text(const Sections& sec, const DirEntry& e,
                           std::vector<std::int32_t>* records) {
  const RecordSpan span = parameter_span(sec, e);
  constexpr std::size_t kData = 64;  // columns that hold parameter data
  std::string text;
  if (records != nullptr) records->clear();
  for (std::size_t k = span.first; k < span.last; ++k) {
    std::string_view data = std::string_view(sec.parameter[k]).substr(0, kData);
    const std::size_t semi = data.find(';');
    if (semi != std::string_view::npos) data = data.substr(0, semi);
    // A dropped record adds no line and no entry to `records`, so records[i] stays the P record of
    // text line i + 1.
    if (data.empty()) continue;
    text.append(data);
    text.push_back('\n');
    if (records != nullptr) records->push_back(static_cast<std::int32_t>(k + 1));
  }
  return text;
}

ParameterData::ParameterData(const Sections& sec, const DirEntry& e) {
  const std::string file = sec.source.empty() ? std::string("parameter section") : sec.source;
  const RecordSpan span = parameter_span(sec, e);
  std::vector<std::int32_t> records;
  std::string text = parameter_text(sec, e, &records);
  // Read errors name the IGES file, the entity and the P record of the
  // value (or the P records of the entity, where they end too early).
  const std::string where = file + ", entity at D " + std::to_string(e.dsq1);
  // The lambda holds its own copies of where, span and records; a line past the last one, as at an
  // early end of data, names the entity's whole span.
  auto locate = [where, span, records = std::move(records)](long line) {
    if (line >= 1 && static_cast<std::size_t>(line) <= records.size())
      return where + ", parameter record " + std::to_string(records[line - 1]);
    if (span.first == span.last) return where + " (no parameter records)";
    return where + ", parameter records " + std::to_string(span.first + 1) + " to " +
           std::to_string(span.last);
  };
  in_.open_text(file, std::move(text), std::move(locate));
}

}  // namespace pk
