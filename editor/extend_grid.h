// Growing the network beyond one edge: every grid line that crosses the edge
// is extrapolated from its last three points there, against a coordinate or
// its arc length, and faired between prismatic, linear and quadratic
// extrapolation.
#pragma once

#include "extend_dialogue.h"
#include "store.h"

namespace fw {

// extend: req.value is the target, the parameter value of the outermost new
// line (for s, its arc length from the edge); the new lines are evenly
// spaced in the parameter.
//
// dextend: req.value is the signed change of the parameter from the edge to
// the outermost new line; the new lines follow a cubic cluster function
// whose spacing at the edge continues the grid's own.  Uses w1 of the store.
//
// Both add req.npts lines at the edge and grow imax or jmax by it; npts = 0
// changes nothing.  They return false, after a message and with the network
// unchanged, when the new count would pass kDim, when the network has fewer
// than 3 points across the edge, or when the parameter does not change at
// the edge of a cross line while the fairing needs its derivative, or
// changes so little there that a new point would not be finite.
bool extend(Store& s, const ExtendRequest& req);
bool dextend(Store& s, const ExtendRequest& req);

}  // namespace fw
