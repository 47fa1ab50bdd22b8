// Where the values of an entity's parameter data stand in its P records,
// counted as the free-form read of the meshing counts them, so that a value
// found by its number (the n-th value of the entity) is the one the meshing
// reads as its n-th.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk {

// One value of the data, or the r values of a repeat count: `count` values
// from value number `value` on (from 0), all alike; its text stands in
// columns [start, last) (0-based) of record `rec` of the records given, and
// the value's own text in columns [first, last) (for r*v those of v, after
// the "r*" that begins at `start`; first == last for a null value: nothing
// between two commas, or r* alone).
struct ValueRun {
  std::size_t rec;
  std::size_t start, first, last;
  std::int64_t value;
  std::int64_t count;

  bool null() const { return first == last; }
};

// The values in columns 1-64 of the records, up to the first ";": blanks,
// tabs, commas and record ends separate them; a comma right after a value
// is its separator, any other comma gives a null value; r*v stands for r
// values v and r* for r null values.  A slash (which ends a free-form
// read), a quote (a quoted text may hold commas and go on in the next
// record) and a repeat count of zero end the values found: those beyond
// are not located.
std::vector<ValueRun> value_runs(const std::vector<std::string>& recs);

// The run that gives value k, or null when no run does (k beyond the
// values found, or negative).
const ValueRun* run_of(const std::vector<ValueRun>& runs, std::int64_t k);

}  // namespace pk
