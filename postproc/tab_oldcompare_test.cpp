/*
 * Drives OldTable through table-driven cases in a scratch directory: each case writes or omits
 * t.plot.old, replays skips and rows, and checks every row's ratios, the mismatch lines on
 * standard output, the final report, and that the old file is unchanged. A separate test checks
 * that a directory in place of the old table is an open error.
 */
#include "tab_oldcompare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tab_testutil.h"

namespace zel {
namespace {

// The mismatch line as it comes out on standard output, with a leading blank.
const std::string kMsg = " error ... test matrix does not agree with old test matrix\n";

// One step against the old table: a skipped heading record, or a row with
// its speed, heel, inviscid and total drag area and the ratios it must get.
struct Step {
  bool skip;
  float speed, heel, adinv, adtot;
  float adirat, adtrat;
  const char* row = "";  // where the row comes from
};
// The ratio fields of a skip are never checked, since skip() returns nothing.
constexpr Step kSkip = {true, 0, 0, 0, 0, 0, 0};

struct Case {
  const char* name;
  std::optional<std::string> old;  // contents of "t.plot.old", none: no file
  std::vector<Step> steps;
  int messages;  // mismatch lines expected on standard output
  std::string report = "";  // what standard error is to say afterwards
};

const std::vector<Case> kCases = {
    {"no old table", std::nullopt, {{false, 5, 0, 0.1f, 0.3f, 1, 1}}, 0},
    {"matching row gives new over old",
     "head\n 5.00  0.0  2.0  1.0  0.5   0.20000   0.60000   9.99\n",
     {kSkip, {false, 5, 0, 0.1f, 0.9f, 0.5f, 1.5f}},
     0},
    {"old values of 1e-6 or less give 99",
     " 5.00 10.0  2.0  1.0  0.5   0.00000  0.000001\n 5.00 10.0 0 0 0 -0.000001 0.0000011\n",
     {{false, 5, 10, 0.1f, 0.3f, 99.0f, 99.0f}, {false, 5, 10, 0.1f, 0.0000022f, 99.0f, 2.0f}},
     0},
    {"ratios are capped at 99.9 and -99.9",
     " 5.00  0.0  0.0  0.0  0.0   0.00100  -0.00100\n",
     {{false, 5, 0, 1.0f, 1.0f, 99.9f, -99.9f}},
     0},
    {"speed and heel just inside the tolerances match",
     " 5.005 10.05 0 0 0 0.2 0.2\n 4.995 9.95 0 0 0 0.2 0.2\n",
     {{false, 5, 10, 0.1f, 0.1f, 0.5f, 0.5f}, {false, 5, 10, 0.1f, 0.1f, 0.5f, 0.5f}},
     0},
    {"a different speed or heel is a mismatch with ratios 1",
     " 5.01 10.0 0 0 0 0.2 0.2\n 5.00 10.1 0 0 0 0.2 0.2\n 5.00 10.0 0 0 0 0.2 0.2\n",
     {{false, 5, 10, 0.1f, 0.1f, 1, 1},
      {false, 5, 10, 0.1f, 0.1f, 1, 1},
      {false, 5, 10, 0.1f, 0.1f, 0.5f, 0.5f}},
     2,
     "t.plot.old, record 1: speed 5.01000, but 5.00000 in t.plot, record 1; rows that do not "
     "agree: 2 of 3 compared"},
    {"the report names the values of the first row that differ",
     " 5.00 10.1 0 0 0 0.2 0.2\n 6.00 12.0 0 0 0 0.2 0.2\n",
     {{false, 5, 10, 0.1f, 0.1f, 1, 1}, {false, 5, 10, 0.1f, 0.1f, 1, 1}},
     2,
     "t.plot.old, record 1: heel 10.10000, but 10.00000 in t.plot, record 1; rows that do not "
     "agree: 2 of 2 compared"},
    {"both values differ",
     "head\n 6.00 12.0 0 0 0 0.2 0.2\n",
     {kSkip, {false, 5, 10, 0.1f, 0.1f, 1, 1, "run r10r05, point 3"}},
     1,
     "t.plot.old, record 2: speed 6.00000 and heel 12.00000, but 5.00000 and 10.00000 in "
     "t.plot, record 2 (run r10r05, point 3); rows that do not agree: 1 of 1 compared"},
    {"rows that differ, then the end of the old table",
     " 5.50 0.0 0 0 0 0.2 0.2\n",
     {{false, 5, 0, 0.1f, 0.1f, 1, 1}, {false, 5, 0, 0.1f, 0.1f, 1, 1, "run ku, point 2"}},
     2,
     "t.plot.old, record 1: speed 5.50000, but 5.00000 in t.plot, record 1; rows that do not "
     "agree: 1 of 1 compared; record 2: end of file, but t.plot, record 2 (run ku, point 2) is "
     "written; no later row is compared"},
    {"an old run of one point more puts every later row out of step",
     " 5.00 0.0 0 0 0 0.2 0.2\n 5.50 0.0 0 0 0 0.2 0.2\n 6.00 0.0 0 0 0 0.2 0.2\n"
     " 7.00 0.0 0 0 0 0.2 0.2\n",
     {{false, 5, 0, 0.1f, 0.1f, 0.5f, 0.5f},
      {false, 6, 0, 0.1f, 0.1f, 1, 1},
      {false, 7, 0, 0.1f, 0.1f, 1, 1}},
     2,
     "t.plot.old, record 2: speed 5.50000, but 6.00000 in t.plot, record 2; rows that do not "
     "agree: 2 of 3 compared"},
    {"an old table that ends early ends the comparison with one message",
     "only record\n",
     {kSkip, kSkip, {false, 5, 0, 0.1f, 0.1f, 1, 1}, kSkip, {false, 5, 0, 0.1f, 0.1f, 1, 1}},
     1,
     "t.plot.old, record 2: end of file, but t.plot, record 2 is written; no later row is "
     "compared"},
    {"an old table that ends before a row",
     " 5.00 0.0 0 0 0 0.2 0.2\n",
     {{false, 5, 0, 0.1f, 0.1f, 0.5f, 0.5f},
      {false, 5, 0, 0.1f, 0.1f, 1, 1},
      {false, 5, 0, 0.1f, 0.1f, 1, 1}},
     1,
     "t.plot.old, record 2: end of file, but t.plot, record 2 is written; no later row is "
     "compared"},
    {"asterisks end the comparison",
     "***** 0.0 0 0 0 0.2 0.2\n 5.00 0.0 0 0 0 0.2 0.2\n",
     {{false, 5, 0, 0.1f, 0.1f, 1, 1}, {false, 5, 0, 0.1f, 0.1f, 1, 1}},
     1,
     "t.plot.old, record 1: cannot read \"*****\" as a real (item 1); no later row is compared"},
    {"run-together fields end the comparison",
     " 5.00 10.0-10.0  0.0   0.20000   0.20000\n 5.00 10.0 0 0 0 0.2 0.2\n",
     {{false, 5, 10, 0.1f, 0.1f, 1, 1}, {false, 5, 10, 0.1f, 0.1f, 1, 1}},
     1,
     "t.plot.old, record 1: cannot read \"10.0-10.0\" as a real (item 2); no later row is "
     "compared"},
};

TEST(OldTable, ComparesRowsInStepWithTheNewTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testkit::ScratchDir dir;
    // With no file at all, every ratio is 1 and nothing is printed or reported.
    if (c.old) testkit::write_file("t.plot.old", *c.old);
    OldTable old;
    const std::string out = testkit::captured_stdout([&] {
      old.open("t.plot");
      int n = 0;
      for (const Step& s : c.steps) {
        // The step index in a failure message tells which step of the case went wrong.
        SCOPED_TRACE(n++);
        if (s.skip) {
          old.skip();
          continue;
        }
        const DragRatios r = old.compare(s.speed, s.heel, s.adinv, s.adtot, s.row);
        EXPECT_FLOAT_EQ(r.adirat, s.adirat);
        EXPECT_FLOAT_EQ(r.adtrat, s.adtrat);
      }
      old.close();
    });
    std::string want;
    for (int m = 0; m < c.messages; ++m) want += kMsg;
    EXPECT_EQ(out, want);
    // The report is read after close(), which leaves the counts and the messages in place.
    EXPECT_EQ(old.report(), c.report);
    // The old table is only read.
    if (c.old) {
      // Neither skipping nor giving up writes to the old file.
      EXPECT_EQ(testkit::read_file("t.plot.old"), *c.old);
    }
  }
}

TEST(OldTable, DirectoryIsAnOpenError) {
  testkit::ScratchDir dir;
  std::filesystem::create_directory("t.plot.old");
  OldTable old;
  try {
    old.open("t.plot");
    ADD_FAILURE() << "a directory was taken as no old table";
  } catch (const rio::IoError& e) {
    // Only a missing file is taken as no old table; anything else that cannot be opened throws.
    EXPECT_EQ(std::string(e.what()), "t.plot.old: cannot open for reading: Is a directory");
  }
}

}  // namespace
}  // namespace zel
