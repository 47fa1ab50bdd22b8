#include "parameter_values.h"

#include <string_view>

namespace pk {

std::vector<ValueRun> value_runs(const std::vector<std::string>& recs) {
  constexpr std::size_t kData = 64;  // columns that hold parameter data
  std::vector<std::string_view> data;
  for (const std::string& rec : recs) {
    std::string_view d = std::string_view(rec).substr(0, kData);
    const std::size_t semi = d.find(';');
    data.push_back(d.substr(0, semi));
    if (semi != std::string_view::npos) break;  // the end of the entity's data
  }
  return rio::list_values(data);
}

}  // namespace pk
