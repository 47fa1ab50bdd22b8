// Conversion of run-table points to the output units of the tables, and the
// force-table row.
#pragma once

#include "fmfile.h"
#include "records.h"
#include "rio.h"

namespace zel {

// Converts point i (1-based) of a wide run in place: the centres of lateral
// resistance (worked out from the forces of R and K runs when `clr` is set,
// else 0), the speed times vunit, the force areas divided by sref and the
// moments by lxref sref or lref sref, and all of these but the speed and the
// centres times q = 0.5 rho V^2 when qout is not 0.
void convert_point(const RunSlot& r, int i, const Comscl& s, bool clr);

// The row format of the force tables for the deck's sref and qout.
const char* row_format(const Comscl& s);

// Writes the force-table row of point i of a wide run.
void write_row(rio::Out& out, const char* format, const RunSlot& r, int i);

}  // namespace zel
