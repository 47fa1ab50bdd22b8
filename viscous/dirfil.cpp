/*
 * Turns a directory word and a file name into one path: dir_env takes HOME, QSUB_WORKDIR and
 * QSUB_HOME from the environment, and dirfil cuts trailing blanks, then tries the file-name rules
 * before the directory rules and returns at the first that matches, so the order of the checks is
 * their precedence.
 */
#include "dirfil.h"

#include "platform.h"
#include "text.h"

namespace visc {

namespace {

std::string_view trim(std::string_view s) { return s.substr(0, static_cast<size_t>(lenchr(s))); }

bool begins(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

DirEnv dir_env() {
  return DirEnv{platform::getenv("HOME"), platform::getenv("QSUB_WORKDIR"),
                platform::getenv("QSUB_HOME")};
}

std::string dirfil(std::string_view dir, std::string_view file, const DirEnv& env) {
  const std::string f(trim(file));
  const std::string d(trim(dir));
  const std::string home(trim(env.home));
  const std::string work(trim(env.qsub_workdir));
  const std::string qhome_set(trim(env.qsub_home));
  // An empty QSUB_HOME borrows HOME: with HOME "/home/u", "$QSUB_HOME/b.net" gives
  // "/home/u/b.net".
  const std::string& qhome = qhome_set.empty() ? home : qhome_set;
  const size_t h = f.size();
  const size_t l = d.size();

  // The file name alone decides when it is blank, absolute or begins with
  // an expansion; each "rest" keeps the slash after its prefix.
  if (h == 0) return std::string();
  // Each minimum length asks for a character after the prefix, so a lone "/", "~/" or "$HOME/" is
  // not expanded here and falls through to the directory rules.
  if (h >= 2 && begins(f, "/")) return f;
  if (h >= 3 && begins(f, "~/")) return home + f.substr(1);
  if (h >= 15 && begins(f, "$QSUB_WORKDIR/")) {
    // Unset, the prefix and its slash both go and the name turns relative; set, substr(13) keeps
    // the slash, so "/scr/q1" + "/w.net".
    return work.empty() ? f.substr(14) : work + f.substr(13);
  }
  if (h >= 12 && begins(f, "$QSUB_HOME/")) return qhome + f.substr(10);
  if (h >= 7 && begins(f, "$HOME/")) return home + f.substr(5);

  // Otherwise the directory word comes in front of the name.
  if (l == 1 && d == "/") return "/" + f;
  if (l >= 2 && begins(d, "/")) return d + "/" + f;
  if (l == 1 && d == "~") return home + "/" + f;
  if (l >= 3 && begins(d, "~/")) return home + d.substr(1) + "/" + f;
  if (l == 13 && d == "$QSUB_WORKDIR") return work.empty() ? f : work + "/" + f;
  if (l >= 15 && begins(d, "$QSUB_WORKDIR/")) {
    return work.empty() ? d.substr(14) + "/" + f : work + d.substr(13) + "/" + f;
  }
  if (l == 10 && d == "$QSUB_HOME") return qhome + "/" + f;
  if (l >= 12 && begins(d, "$QSUB_HOME/")) return qhome + d.substr(10) + "/" + f;
  if (l == 5 && d == "$HOME") return home + "/" + f;
  if (l >= 7 && begins(d, "$HOME/")) return home + d.substr(5) + "/" + f;
  // Checked only after every prefix, so "none" and a blank word leave the name as it is.
  if (l == 0 || d == "none") return f;
  return d + "/" + f;
}

}  // namespace visc
