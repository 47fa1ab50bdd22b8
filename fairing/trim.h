// Keel and wing trimming at the bulb: the intersection tables are completed
// and smoothed with splines over the arc length of the intersection curve,
// the appendage rows clear of the bulb are kept and the intersection curve
// becomes the new end row.
#pragma once

#include "state.h"

namespace fair {

// Fills the stations without an intersection and smooths the table: the
// intersected stations form the curve, every station gets its parameter
// from the inverse spline of the station numbers and its columns from the
// splines of the curve.  Needs at least three intersected stations (the
// caller checks).
void fill_table(Table& t);

// The keel step: edge checks, edges on the top centreline, fill, checks of
// the completed table, station table, kept rows and the trimmed keel
// network written into its file (put in place at the end of the run).
void trim_keel(Run& run);

// The wing step: edge checks, trailing edges near the tail moved onto the
// bulb, fill, checks, station table, the wing file created; then the second
// pass (stations re-spaced about the leading edge of the intersection
// curve), checks, the table again and the trimmed wing written into the
// file.
void trim_wing(Run& run);

// Number of stations of a table whose iint is not 0.
int intersected(const Table& t);
// True when two neighbouring intersected stations have the same point.
bool repeated_point(const Table& t);

}  // namespace fair
