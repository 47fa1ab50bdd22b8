// plotcast: converts a database network file into one Tecplot ASCII file,
// one ordered I by J zone per network, named after the network's title.
#pragma once

#include <string>
#include <string_view>

#include "netdb.h"

namespace rio {
class Out;
}

namespace cvt {

// Capacities: 201 networks, 400000 points in all.
inline constexpr NetCaps kPlotcastCaps{201, 400000, true};

// The zone name of a network title: the title without trailing blanks, and
// without a leading "NET " or "net " when it is 5 characters or longer.
std::string zone_name(std::string_view title);

// Writes the Tecplot file of the networks with the output title `title`.
void write_tecplot(rio::Out& out, const NetDb& db, std::string_view title);

// The whole program: banner, three questions, input, output.
void plotcast();

}  // namespace cvt
