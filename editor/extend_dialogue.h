// The dialogue that "extend" and "dextend" share: the edge, the direction,
// the target (extend) or distance (dextend), the number of new lines and
// the fairing parameter.
#pragma once

#include <cstdint>

#include "store.h"

namespace fw {

// The edge beyond which new grid lines are added.
enum class Edge { imin, imax, jmin, jmax };

// The extrapolation parameter: a coordinate or the arc length along the
// cross lines.  x, y, z are also the coordinate indices 0, 1, 2.
enum class Param { x = 0, y = 1, z = 2, s = 3 };

struct ExtendRequest {
  Edge edge = Edge::imax;
  Param param = Param::x;
  float value = 0.0f;    // the target (extend) or the distance (dextend)
  std::int32_t npts = 0;  // number of new lines, 0 or more
  float fair = 0.0f;     // 0 prismatic, 1 linear, 2 quadratic, blends between
};

// Runs the dialogue; distance selects the questions of dextend (a distance
// other than 0) over those of extend (a target).  Returns false after a
// backup from the first question or when a sub-block is active (both
// commands work on the whole network only); req then means nothing.
bool ask_extend(const Store& s, bool distance, ExtendRequest& req);

}  // namespace fw
