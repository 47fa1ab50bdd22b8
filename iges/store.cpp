#include "store.h"

#include <string_view>

namespace pk {

void Sections::clear() {
  start.clear();
  global.clear();
  directory.clear();
  parameter.clear();
  terminate.clear();
  source.clear();
}

std::int32_t entry_of_pointer(const Deinfo& de, std::int32_t p) {
  const std::int64_t n = (static_cast<std::int64_t>(p) + 1) / 2;
  if (p < 1 || n < 1 || n > de.ient) return 0;
  return static_cast<std::int32_t>(n);
}

std::int32_t nth_of_type(const Deinfo& de, std::int32_t type, std::int32_t irel) {
  if (irel < 1) return 0;
  std::int32_t seen = 0;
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

std::string parameter_text(const Sections& sec, const DirEntry& e) {
  const RecordSpan span = parameter_span(sec, e);
  constexpr std::size_t kData = 64;  // columns that hold parameter data
  std::string text;
  for (std::size_t k = span.first; k < span.last; ++k) {
    std::string_view data = std::string_view(sec.parameter[k]).substr(0, kData);
    const std::size_t semi = data.find(';');
    if (semi != std::string_view::npos) data = data.substr(0, semi);
    if (data.empty()) continue;
    text.append(data);
    text.push_back('\n');
  }
  return text;
}

void open_parameters(rio::In& in, const Sections& sec, const DirEntry& e) {
  in.open_text("fort.21", parameter_text(sec, e));
}

}  // namespace pk
