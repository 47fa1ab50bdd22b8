/*
 * Checks dirfil against a table of cases, each label numbering the rule it exercises by the order
 * of dirfil's checks (1 to 6 file-name rules, 7 to 18 directory rules), with a fixed DirEnv so
 * that only the last test depends on the process environment, which it sets and reads back through
 * dir_env.
 */
#include "dirfil.h"

#include <gtest/gtest.h>

#include <string>

namespace visc {
namespace {

struct Case {
  const char* what;
  std::string dir, file;
  DirEnv env;
  std::string path;
};

// kHome leaves both QSUB variables empty, so the "unset" and "HOME stands in" cases use it; kNone
// empties HOME too, so "$QSUB_HOME/b.net" keeps only "/b.net".
const DirEnv kHome{"/home/u", "", ""};
const DirEnv kAll{"/home/u", "/scr/q1", "/qh"};
const DirEnv kNone{"", "", ""};

// A case passes only when its rule is the first to match: "~/" as a name is too short for rule 3
// and, with dir "none", comes back unchanged, while "/" as a name falls through to rule 18 and
// gives "geo//".
TEST(Dirfil, EveryRule) {
  const Case cases[] = {
      // File rules.
      {"1 blank name", "geo", "   ", kAll, ""},
      {"1 blank name, blank dir", "", "", kAll, ""},
      {"2 absolute name", "/data", "/abs/wing.net", kAll, "/abs/wing.net"},
      {"2 single slash falls through", "geo", "/", kAll, "geo//"},
      {"3 ~/ name", "geo", "~/g/hull.net", kHome, "/home/u/g/hull.net"},
      {"3 ~/ alone is literal", "none", "~/", kHome, "~/"},
      {"4 $QSUB_WORKDIR/ name, set", "geo", "$QSUB_WORKDIR/w.net", kAll, "/scr/q1/w.net"},
      {"4 $QSUB_WORKDIR/ name, unset", "geo", "$QSUB_WORKDIR/w.net", kHome, "w.net"},
      {"5 $QSUB_HOME/ name, set", "geo", "$QSUB_HOME/b.net", kAll, "/qh/b.net"},
      {"5 $QSUB_HOME/ name, HOME stands in", "geo", "$QSUB_HOME/b.net", kHome, "/home/u/b.net"},
      {"5 $QSUB_HOME/ name, both unset", "geo", "$QSUB_HOME/b.net", kNone, "/b.net"},
      {"6 $HOME/ name", "geo", "$HOME/k.net", kHome, "/home/u/k.net"},
      {"6 $HOME/ alone is literal", "", "$HOME/", kHome, "$HOME/"},
      // Directory rules.
      {"7 root dir", "/", "keel.net", kAll, "/keel.net"},
      {"8 absolute dir", "/data/geo", "hull.net", kAll, "/data/geo/hull.net"},
      {"9 ~ dir", "~", "bulb.net", kHome, "/home/u/bulb.net"},
      {"10 ~/ dir", "~/g", "bulb.net", kHome, "/home/u/g/bulb.net"},
      {"10 ~/ alone is an ordinary word", "~/", "bulb.net", kHome, "~//bulb.net"},
      {"11 $QSUB_WORKDIR dir, set", "$QSUB_WORKDIR", "w.net", kAll, "/scr/q1/w.net"},
      {"11 $QSUB_WORKDIR dir, unset", "$QSUB_WORKDIR", "w.net", kHome, "w.net"},
      {"12 $QSUB_WORKDIR/ dir, set", "$QSUB_WORKDIR/g", "w.net", kAll, "/scr/q1/g/w.net"},
      {"12 $QSUB_WORKDIR/ dir, unset", "$QSUB_WORKDIR/g", "w.net", kHome, "g/w.net"},
      {"12 $QSUB_WORKDIR/ alone", "$QSUB_WORKDIR/", "w.net", kAll, "$QSUB_WORKDIR//w.net"},
      {"13 $QSUB_HOME dir", "$QSUB_HOME", "r.net", kAll, "/qh/r.net"},
      {"13 $QSUB_HOME dir, HOME stands in", "$QSUB_HOME", "r.net", kHome, "/home/u/r.net"},
      {"14 $QSUB_HOME/ dir", "$QSUB_HOME/g", "r.net", kAll, "/qh/g/r.net"},
      {"14 $QSUB_HOME/ dir, HOME stands in", "$QSUB_HOME/g", "bulb.net", kHome,
       "/home/u/g/bulb.net"},
      {"14 $QSUB_HOME/ alone", "$QSUB_HOME/", "r.net", kAll, "$QSUB_HOME//r.net"},
      {"15 $HOME dir", "$HOME", "f.net", kHome, "/home/u/f.net"},
      {"16 $HOME/ dir", "$HOME/g/h", "f.net", kHome, "/home/u/g/h/f.net"},
      {"16 $HOME/ alone is an ordinary word", "$HOME/", "f.net", kHome, "$HOME//f.net"},
      {"17 none", "none", "bulb.net", kAll, "bulb.net"},
      {"17 blank dir", "     ", "bulb.net", kAll, "bulb.net"},
      {"18 relative dir", "geo", "hull.net", kAll, "geo/hull.net"},
      {"18 leading blank of the name kept", "geo", " hull.net", kAll, "geo/ hull.net"},
      {"18 case matters", "$home", "a.net", kHome, "$home/a.net"},
      // Trailing blanks of every text are cut; nothing is cut at 255.
      {"trailing blanks", "geo      ", "hull.net     ", DirEnv{"/home/u   ", "", ""},
       "geo/hull.net"},
      {"env trailing blanks", "~", "a.net", DirEnv{"/home/u   ", "", ""}, "/home/u/a.net"},
      {"long path", "/" + std::string(300, 'd'), "f.net", kAll,
       "/" + std::string(300, 'd') + "/f.net"},
  };
  // The label is printed with any mismatch to name the failing case.
  for (const Case& c : cases) {
    EXPECT_EQ(dirfil(c.dir, c.file, c.env), c.path) << c.what;
  }
}

// setenv and unsetenv change the environment of the whole test process for the rest of its run.
TEST(Dirfil, ReadsTheEnvironment) {
  setenv("HOME", "/home/env", 1);
  setenv("QSUB_WORKDIR", "/w", 1);
  unsetenv("QSUB_HOME");
  const DirEnv env = dir_env();
  EXPECT_EQ(env.home, "/home/env");
  EXPECT_EQ(env.qsub_workdir, "/w");
  EXPECT_EQ(env.qsub_home, "");
  // With QSUB_HOME unset, dir_env gives an empty text, so the $QSUB_HOME directory word takes HOME
  // instead.
  EXPECT_EQ(dirfil("$QSUB_HOME", "x.net", env), "/home/env/x.net");
}

}  // namespace
}  // namespace visc
