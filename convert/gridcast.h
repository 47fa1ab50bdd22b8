// gridcast: converts a database network file into one Gridgen file: per
// network its two dimensions "(2i5)", then all x, all y and all z values
// "(1p6e13.5)", each block starting on a new record.
#pragma once

#include <cstdint>

#include "netdb.h"

namespace rio {
class Out;
}

namespace cvt {

// Capacities: 201 networks (npatmx), 100000 points in all (nptsmx).
inline constexpr NetCaps kGridcastCaps{201, 100000, false};

// The panels (grid cells) of the networks: (imax - 1)(jmax - 1) each, none
// for a network without points.
std::int64_t panel_count(const NetDb& db);

void write_gridgen(rio::Out& out, const NetDb& db);

// The whole program: two questions, input, output, the two count lines.
void gridcast();

}  // namespace cvt
