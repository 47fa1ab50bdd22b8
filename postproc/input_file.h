// Inputs that ZELTRO reads when they exist: force-moment files, the
// side-force table and the old plot tables.
#pragma once

#include <string>
#include <string_view>

#include "rio.h"

namespace zel {

// Opens `path` for reading.  A missing file returns false without a word
// (and is never created); a file that exists but cannot be opened (a
// directory, a file without read permission) writes
// " cannot open <path>; the <what> counts as absent" and returns false.
bool open_if_present(rio::In& in, const std::string& path, std::string_view what);

}  // namespace zel
