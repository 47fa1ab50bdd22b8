// The heading block and separating records shared by the plot tables and
// the VPP tables.  Every record written here is matched by one skipped
// record of the table's old copy.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rio.h"
#include "tab_oldcompare.h"

namespace zel {

// Units record of a table: five texts written one after another.
using UnitTexts = std::array<std::string_view, 5>;

// Four empty records, the header line (written whole), an empty record, the
// column headings and the units.  Each record skips one old record.
void write_plot_heading(rio::Out& out, OldTable& old, const std::string& header,
                        const UnitTexts& units);

// One empty record, skipping one old record.
void write_separator(rio::Out& out, OldTable& old);

}  // namespace zel
