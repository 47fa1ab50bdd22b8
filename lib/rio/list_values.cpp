// Where the values of a free-form read stand in its records (see
// rio::list_values).
#include <algorithm>
#include <string_view>

#include "rio.h"

namespace rio {

namespace {

bool separates(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
bool is_quote(char c) { return c == '\'' || c == '"'; }

}  // namespace

std::vector<ListValue> list_values(std::span<const std::string_view> records) {
  std::vector<ListValue> runs;
  std::int64_t next = 0;  // number of the next value
  bool need_sep = false;  // a value was found and its separator not yet seen
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string_view data = records[r];
    std::size_t pos = 0;
    while (pos < data.size()) {
      const char c = data[pos];
      if (c == ' ' || c == '\t') {
        ++pos;
        continue;
      }
      if (c == ',') {
        ++pos;
        if (need_sep) {
          need_sep = false;
        } else {
          runs.push_back({r, pos - 1, pos - 1, pos - 1, next++, 1});
        }
        continue;
      }
      if (c == '/' || is_quote(c)) return runs;
      // A value: an optional repeat count r*, then a word.  The count is
      // taken digit by digit as the free-form read takes it, which stops
      // adding digits once it passes 10^9.
      const std::size_t start = pos;
      std::size_t p = pos;
      while (p < data.size() && data[p] >= '0' && data[p] <= '9') ++p;
      std::int64_t count = 1;
      if (p > pos && p < data.size() && data[p] == '*') {
        count = 0;
        for (std::size_t q = pos; q < p; ++q) {
          count = count * 10 + (data[q] - '0');
          if (count > 1000000000) break;
        }
        if (count == 0) return runs;
        pos = p + 1;
      }
      if (pos < data.size() && is_quote(data[pos])) return runs;
      const std::size_t first = pos;
      while (pos < data.size() && !separates(data[pos])) ++pos;
      runs.push_back({r, start, first, pos, next, count});
      next += count;
      need_sep = true;
    }
  }
  return runs;
}

const ListValue* list_value_at(const std::vector<ListValue>& values, std::int64_t k) {
  if (k < 0) return nullptr;
  // The last run that starts at or before value k.
  const auto after =
      std::upper_bound(values.begin(), values.end(), k,
                       [](std::int64_t v, const ListValue& run) { return v < run.value; });
  if (after == values.begin()) return nullptr;
  const ListValue& run = *(after - 1);
  return k < run.value + run.count ? &run : nullptr;
}

}  // namespace rio
