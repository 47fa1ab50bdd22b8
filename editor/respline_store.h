// "respline" on the network store: the point count a direction admits, and
// re-spacing the work range's lines with the points beyond an active
// sub-block moved to make room or to close the gap.
#pragma once

#include <cstdint>

#include "respline_lines.h"
#include "store.h"

namespace fw {

// True when a sub-block does not span every line across the direction, so
// that the new point count is the old one and only the spacing changes.
bool respline_count_fixed(const Store& s, bool along_i);

// True when the work range reaches beyond the network's end in the
// direction: its count cannot change, since the network's new end would
// fall inside the range's new lines.
bool respline_beyond_end(const Store& s, const Range& r, bool along_i);

// The largest point count whose lines and moved points stay inside the
// arrays.
std::int32_t respline_largest_count(const Store& s, const Range& r, bool along_i);

// Gives every line of the work range in the direction npts points (npts
// within the largest count) and updates the network's count and the
// sub-block's end in that direction.
void respline_store(Store& s, const Range& r, bool along_i, std::int32_t npts,
                    const ClusterParams& c);

}  // namespace fw
