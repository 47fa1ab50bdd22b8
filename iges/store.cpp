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
    if (data.empty()) continue;
    text.append(data);
    text.push_back('\n');
    if (records != nullptr) records->push_back(static_cast<std::int32_t>(k + 1));
  }
  return text;
}

namespace {

// The name of the in-memory text in the record layer's diagnostics, which
// begin "<name>, record <n>: "; ParameterData::fail puts the IGES file and
// the P record in their place.
constexpr std::string_view kTextName = "parameter data";

}  // namespace

ParameterData::ParameterData(const Sections& sec, const DirEntry& e)
    : file_(sec.source.empty() ? std::string("parameter section") : sec.source),
      span_(parameter_span(sec, e)),
      dsq1_(e.dsq1) {
  in_.open_text(std::string(kTextName), parameter_text(sec, e, &records_));
}

void ParameterData::list(std::initializer_list<rio::Var> vars) {
  try {
    in_.list(vars);
  } catch (const rio::IoError& err) {
    fail(err);
  }
}

void ParameterData::list(std::size_t n, const std::function<rio::Var(std::size_t)>& item) {
  try {
    in_.list(n, item);
  } catch (const rio::IoError& err) {
    fail(err);
  }
}

void ParameterData::fail(const rio::IoError& err) const {
  // The layer's "<name>, record <n>: <reason>", n counting the lines of the
  // text.
  const std::string_view msg = err.what();
  const std::string head = std::string(kTextName) + ", record ";
  if (!msg.starts_with(head)) throw err;
  std::uint64_t line = 0;
  const char* const first = msg.data() + head.size();
  const auto [rest, ec] = std::from_chars(first, msg.data() + msg.size(), line);
  const std::string_view tail(rest, static_cast<std::size_t>(msg.data() + msg.size() - rest));
  if (ec != std::errc() || rest == first || line == 0 || !tail.starts_with(": ")) throw err;
  const std::string where = file_ + ", entity at D " + std::to_string(dsq1_);
  if (line > records_.size()) {
    if (span_.first == span_.last) throw rio::IoError(where + ": no parameter records");
    throw rio::IoError(where + ", parameter records " + std::to_string(span_.first + 1) + " to " +
                       std::to_string(span_.last) +
                       ": the parameter data end before every value is read");
  }
  throw rio::IoError(where + ", parameter record " + std::to_string(records_[line - 1]) + ": " +
                     std::string(tail.substr(2)));
}

}  // namespace pk
