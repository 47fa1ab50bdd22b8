// The files a run of ZELTRO writes, and the inputs it reads only after it
// has begun to write: what is checked before the first table is written,
// so that no output takes the place of a file the run reads.
#pragma once

#include <string>
#include <vector>

#include "records.h"

namespace zel {

// Whether the plot and VPP tables are written: the deck's reference area
// is 1 and its output is in force areas.
bool writes_plot_tables(const Zeltro& z);

// Every file the output steps may write for the runs that were read: the
// force tables and fits, the plot and VPP tables (when they are written),
// and the zone files (of each run read, and of each heel's polar fits), of
// the families that have data.
std::vector<std::string> output_files(const Zeltro& z);

// The inputs the output steps read: the side-force table "vpp.data" and
// the old copies of the plot and VPP tables (none when those tables are
// not written).
std::vector<std::string> inputs_of_the_output_steps(const Zeltro& z);

}  // namespace zel
