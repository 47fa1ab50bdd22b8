// Where the values of an entity's parameter data stand in its P records,
// counted as the free-form read of the meshing counts them, so that a value
// found by its number (the n-th value of the entity) is the one the meshing
// reads as its n-th.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rio.h"

namespace pk {

// One value of the data, or the r values of a repeat count (see
// rio::ListValue); `rec` is the index of its record among those given.
using ValueRun = rio::ListValue;

// The values in columns 1-64 of the records, up to the first ";", as
// rio::list_values finds them.
std::vector<ValueRun> value_runs(const std::vector<std::string>& recs);

// The run that gives value k, or null when no run does (k beyond the
// values found, or negative).
inline const ValueRun* run_of(const std::vector<ValueRun>& runs, std::int64_t k) {
  return rio::list_value_at(runs, k);
}

}  // namespace pk
