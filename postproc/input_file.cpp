/*
 * Reports an input only when it exists but fails to open; a missing file is silently treated as
 * absent.
 */
#include "input_file.h"

#include "platform.h"

namespace zel {

bool open_if_present(rio::In& in, const std::string& path, std::string_view what) {
  if (in.open_s(path) == rio::kOk) return true;
  if (platform::exists(path)) {
    rio::Out::std_out().write("(4a)", {" cannot open ", path, "; the ", std::string(what) +
                                                                     " counts as absent"});
  }
  return false;
}

}  // namespace zel
