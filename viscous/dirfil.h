// Building a file's path from a directory word and a file name, expanding a
// leading "~", $HOME, $QSUB_WORKDIR and $QSUB_HOME.  Used for ZELTRO's
// geometry files and collect's run files.
#pragma once

#include <string>
#include <string_view>

namespace visc {

// The environment values that a path may use; trailing blanks do not count
// and an unset variable is empty.
struct DirEnv {
  std::string home;
  std::string qsub_workdir;
  std::string qsub_home;
};

// The values of HOME, QSUB_WORKDIR and QSUB_HOME now.
DirEnv dir_env();

// The path of `file` under the directory word `dir` (both fixed-length
// texts; trailing blanks are cut, leading blanks kept).  The result has no
// trailing blanks and is never cut; a blank file name gives an empty path.
std::string dirfil(std::string_view dir, std::string_view file, const DirEnv& env);

}  // namespace visc
