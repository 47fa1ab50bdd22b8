// The files a run of ZELTRO writes, and the inputs it reads only after it
// has begun to write: what is checked before the first table is written,
// so that no output takes the place of a file the run reads.
#pragma once

#include <string>
#include <vector>

#include "records.h"

namespace zel {

// Every file the output steps may write for the runs that were read: the
// force tables and fits, the plot and VPP tables, and the zone files (of
// each run read, and of each heel's polar fits).
std::vector<std::string> output_files(const Zeltro& z);

// The inputs the output steps read: the side-force table "vpp.data" and
// the old copies of the plot and VPP tables.
std::vector<std::string> inputs_of_the_output_steps();

}  // namespace zel
