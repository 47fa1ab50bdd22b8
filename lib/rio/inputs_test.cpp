// No output of a run takes the place of a file the run has read, whatever
// name, link or second hard link leads to it: refused at the open, or at the
// close when the file was read after the output was opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "inputs.h"
#include "rio.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

// The inputs are noted for the life of the object, as within a run.
struct WithinARun {
  WithinARun() { rio::detail::track_inputs(true); }
  ~WithinARun() { rio::detail::track_inputs(false); }
};

void read_all(const std::string& path) {
  rio::In in;
  in.open(path);
  std::string rec;
  while (in.record_or_end(rec)) {
  }
}

// Nothing but the files named is left in the folder (no hidden file).
void only(const testkit::TempFolder& dir, std::set<std::string> names) {
  std::set<std::string> there;
  for (const auto& e : fs::directory_iterator(dir.path())) there.insert(e.path().filename());
  EXPECT_EQ(there, names);
}

struct OpenCase {
  const char* what;
  const char* output;  // the name the output is given
  bool link, hard;     // made as a symbolic link or a second hard link of in.net
};

class RefusedAtOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(RefusedAtOpen, EveryNameOfAnInputIsRefusedAndNamed) {
  const OpenCase& c = GetParam();
  testkit::TempFolder dir;
  dir.put("in.net", "old\n");
  if (c.link) fs::create_symlink("in.net", dir / c.output);
  if (c.hard) fs::create_hard_link(dir / "in.net", dir / c.output);
  const WithinARun run;
  read_all(dir / "in.net");
  const std::string out = (dir.path() / c.output).string();
  EXPECT_EQ(rio::input_at(out), dir / "in.net") << c.what;
  rio::Out o;
  EXPECT_EQ(o.open_s(out), rio::kInputOfRun) << c.what;
  try {
    o.open(out);
    ADD_FAILURE() << c.what << ": the open was not refused";
  } catch (const rio::IoError& e) {
    EXPECT_EQ(std::string(e.what()), out + ": cannot open for writing: it is the input file " +
                                         (dir / "in.net") + " of this run");
  }
  EXPECT_EQ(rio::over_input(c.output, dir / "in.net"),
            std::string(" error: the output file ") + c.output + " is the input file " +
                (dir / "in.net") + " of this run; nothing is written");
  EXPECT_EQ(dir.get("in.net"), "old\n");
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedAtOpen,
                         testing::Values(OpenCase{"the same name", "in.net", false, false},
                                         OpenCase{"another spelling", "./in.net", false, false},
                                         OpenCase{"a symbolic link", "view.net", true, false},
                                         OpenCase{"a second hard link", "copy.net", false, true}));

TEST(Inputs, OutsideARunNothingIsAnInput) {
  testkit::TempFolder dir;
  dir.put("in.net", "old\n");
  read_all(dir / "in.net");
  EXPECT_EQ(rio::input_at(dir / "in.net"), "");
  rio::Out o;
  ASSERT_EQ(o.open_s(dir / "in.net"), 0);
  o.write("(a)", {"new"});
  o.close();
  EXPECT_EQ(dir.get("in.net"), "new\n");
}

TEST(Inputs, AnInputStillToComeCountsAsOne) {
  testkit::TempFolder dir;
  dir.put("r.plot.old", "old\n");
  fs::create_symlink("r.plot.old", dir / "r.plot");
  const WithinARun run;
  const std::string later[] = {dir / "vpp.data", dir / "r.plot.old"};
  EXPECT_EQ(rio::input_at(dir / "r.plot", later), dir / "r.plot.old");
  EXPECT_EQ(rio::input_at(dir / "r.plot"), "");
}

// A file read after the output was opened (under another name) is not
// replaced at the close either, whether the close would rename the new
// file over it or, for a file of two names, write it in place.
TEST(Inputs, AFileReadAfterTheOpenIsRefusedAtTheClose) {
  for (const bool two_names : {false, true}) {
    testkit::TempFolder dir;
    dir.put("table", "old\n");
    if (two_names) fs::create_hard_link(dir / "table", dir / "copy");
    fs::create_symlink("table", dir / "view");
    const WithinARun run;
    rio::Out o;
    ASSERT_EQ(o.open_s(dir / "table"), 0);
    o.write("(a)", {"new"});
    read_all(dir / "view");
    try {
      o.close();
      ADD_FAILURE() << "the close did not refuse (two names: " << two_names << ")";
    } catch (const rio::IoError& e) {
      EXPECT_EQ(std::string(e.what()), (dir / "table") +
                                           ": cannot put the new file in place: it is the input "
                                           "file " + (dir / "view") + " of this run");
    }
    EXPECT_EQ(dir.get("table"), "old\n");
    if (two_names) {
      only(dir, {"table", "copy", "view"});
    } else {
      only(dir, {"table", "view"});
    }
  }
}

TEST(Inputs, StandardInputIsNamedAsSuch) {
  EXPECT_EQ(rio::over_input("deck", "standard input"),
            " error: the output file deck is this run's standard input; nothing is written");
  EXPECT_EQ(rio::over_input(std::string_view("a\0b", 3), "in"),
            " error: the output file a\\0b is the input file in of this run; nothing is written");
}

}  // namespace
