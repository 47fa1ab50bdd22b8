// No two outputs of a run are one file, whatever names, links or second
// hard links lead to it: a batch program's check refuses them before
// anything is written, and the layer refuses an output opened while another
// output of the run is still open on the same file.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "inputs.h"
#include "outputs.h"
#include "rio.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

struct WithinARun {
  WithinARun() { rio::detail::track_inputs(true); }
  ~WithinARun() { rio::detail::track_inputs(false); }
};

struct PairCase {
  const char* what;
  const char* first;   // the names of the two outputs, in the folder
  const char* second;
  bool one;            // whether they are one file
};

// The folder of every case: a.net and c.net exist (the same text), b.net
// is a second hard link of a.net, view.net a symbolic link to it, new.net
// a symbolic link to the name gone.net, which does not exist, sub a folder
// and to_sub a symbolic link to it.
void lay_out(const testkit::TempFolder& dir) {
  dir.put("a.net", "old\n");
  dir.put("c.net", "old\n");
  fs::create_hard_link(dir / "a.net", dir / "b.net");
  fs::create_symlink("a.net", dir / "view.net");
  fs::create_symlink("gone.net", dir / "new.net");
  fs::create_directory(dir / "sub");
  fs::create_symlink("sub", dir / "to_sub");
}

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.what; }

class OneFile : public testing::TestWithParam<PairCase> {};

TEST_P(OneFile, TwoOutputsOfOneFileAreNamedInTheirOrder) {
  const PairCase& c = GetParam();
  testkit::TempFolder dir;
  lay_out(dir);
  const std::string outs[] = {dir / "x.tab", dir / c.first, dir / c.second};
  const auto [first, second] = rio::one_file_among(outs);
  if (c.one) {
    EXPECT_EQ(first, outs[1]) << c.what;
    EXPECT_EQ(second, outs[2]) << c.what;
  } else {
    EXPECT_EQ(first, "") << c.what;
    EXPECT_EQ(second, "") << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, OneFile,
    testing::Values(PairCase{"the same new name", "n.net", "n.net", true},
                    PairCase{"a new name and its ./ spelling", "n.net", "./n.net", true},
                    PairCase{"a new name and its sub/../ spelling", "n.net", "sub/../n.net", true},
                    PairCase{"a new name through a linked folder", "sub/n.net", "to_sub/n.net", true},
                    PairCase{"the same existing name", "a.net", "a.net", true},
                    PairCase{"an existing file and its ./ spelling", "a.net", "./a.net", true},
                    PairCase{"a second hard link", "a.net", "b.net", true},
                    PairCase{"a symbolic link", "view.net", "a.net", true},
                    PairCase{"a dangling link and the name it makes", "new.net", "gone.net", true},
                    PairCase{"two new names", "n.net", "m.net", false},
                    PairCase{"one new name in two folders", "n.net", "sub/n.net", false},
                    PairCase{"two files of the same text", "a.net", "c.net", false},
                    PairCase{"a file and a new name", "a.net", "n.net", false}));

TEST(OneFile, DevicesAndFoldersAreNobodysPartner) {
  const std::string outs[] = {"/dev/null", "/dev/null", "/", "/"};
  EXPECT_EQ(rio::one_file_among(outs).first, "");
}

TEST(OneFile, TheRefusalNamesBothAndStopsTheRun) {
  EXPECT_EQ(rio::one_file("keelseam.out", "keelseam.net"),
            " error: the output files keelseam.out and keelseam.net are one file; nothing is "
            "written");
  EXPECT_EQ(rio::one_file(std::string_view("a\0b", 3), "c"),
            " error: the output files a\\0b and c are one file; nothing is written");
  testkit::TempFolder dir;
  lay_out(dir);
  const WithinARun run;
  rio::HeldOutput said;
  EXPECT_THROW(rio::refuse_outputs_over_inputs({dir / "view.net", dir / "b.net"}), rio::Stop);
  EXPECT_EQ(said.take(), rio::one_file(dir / "view.net", dir / "b.net") + "\n");
  EXPECT_NO_THROW(rio::refuse_outputs_over_inputs({dir / "a.net", dir / "c.net"}));
  EXPECT_EQ(said.take(), "");
  EXPECT_EQ(dir.get("a.net"), "old\n");
}

// A chain of dangling links is followed as far as the system follows it:
// the 40th link's name is the file the open makes (so it pairs with that
// name); a 41st link is a loop to the system, and its open fails.
TEST(OneFile, AChainOfDanglingLinksIsFollowedAsFarAsTheSystemFollowsIt) {
  testkit::TempFolder dir;
  const int chain = rio::detail::kMaxLinks + 1;
  for (int k = 1; k <= chain; ++k) {
    const std::string to = k == chain ? "end.net" : "l" + std::to_string(k + 1);
    fs::create_symlink(to, dir / ("l" + std::to_string(k)));
  }
  const std::string forty[] = {dir / "l2", dir / "end.net"};
  const auto [first, second] = rio::one_file_among(forty);
  EXPECT_EQ(first, forty[0]);
  EXPECT_EQ(second, forty[1]);
  const std::string forty_one[] = {dir / "l1", dir / "end.net"};
  EXPECT_EQ(rio::one_file_among(forty_one).first, "");
  rio::Out out;
  EXPECT_NE(out.open_s(dir / "l1"), 0);
  ASSERT_EQ(out.open_s(dir / "l2"), 0);
  out.write("(a)", {"end"});
  out.close();
  EXPECT_EQ(dir.get("end.net"), "end\n");
}

// What `body` answers, run in a child process with a mount namespace of its
// own, so that the mounts it makes vanish with it: 0 or 1, or 77 when this
// machine does not let the test make mounts.
int in_own_mounts(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      _exit(77);
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A folder mounted a second time elsewhere is one folder: two new names,
// one in each path, are one output file.
TEST(OneFile, ANewNameInAFolderSeenThroughTwoMountsIsOneFile) {
  testkit::TempFolder dir;
  fs::create_directory(dir / "A");
  fs::create_directory(dir / "B");
  const std::string outs[] = {dir / "A/t", dir / "B/t"};
  const int paired = in_own_mounts([&] {
    if (mount((dir / "A").c_str(), (dir / "B").c_str(), nullptr, MS_BIND, nullptr) != 0) return 77;
    return rio::one_file_among(outs).first == outs[0] ? 1 : 0;
  });
  if (paired == 77) GTEST_SKIP() << "this machine does not let the test mount a folder";
  EXPECT_EQ(paired, 1);
  EXPECT_TRUE(fs::is_empty(dir / "A"));
}

// Two files of two file systems with one inode number are two files.
TEST(OneFile, FilesOfOneInodeNumberOnTwoFileSystemsAreTwoFiles) {
  testkit::TempFolder dir;
  fs::create_directory(dir / "A");
  fs::create_directory(dir / "B");
  const std::string outs[] = {dir / "A/t", dir / "B/t"};
  const int paired = in_own_mounts([&] {
    for (const char* fsys : {"A", "B"}) {
      if (mount("none", (dir / fsys).c_str(), "tmpfs", 0, nullptr) != 0) return 77;
    }
    testkit::write_file(outs[0], "a\n");
    testkit::write_file(outs[1], "b\n");
    struct stat a {}, b {};
    if (stat(outs[0].c_str(), &a) != 0 || stat(outs[1].c_str(), &b) != 0 || a.st_ino != b.st_ino)
      return 77;
    return rio::one_file_among(outs).first.empty() ? 0 : 1;
  });
  if (paired == 77) GTEST_SKIP() << "this machine gives no two file systems with one inode number";
  EXPECT_EQ(paired, 0);
}

// Two outputs open at once on one file: the second open is refused, the
// first output is written as if there were no second; once the first is
// closed, the file may be written again.
TEST(OneFile, AnOutputOpenOnTheFileRefusesASecond) {
  testkit::TempFolder dir;
  lay_out(dir);
  for (const char* second : {"n.net", "./n.net", "sub/../n.net"}) {
    const WithinARun run;
    rio::Out keel, wing;
    ASSERT_EQ(keel.open_s(dir / "n.net"), 0);
    EXPECT_EQ(wing.open_s(dir / second), rio::kOutputOfRun) << second;
    try {
      wing.open(dir / second);
      ADD_FAILURE() << second << ": the open was not refused";
    } catch (const rio::IoError& e) {
      EXPECT_EQ(std::string(e.what()), (dir / second) + ": cannot open for writing: it is the "
                                                         "output file " + (dir / "n.net") +
                                           " of this run, still open");
    }
    keel.write("(a)", {"keel"});
    keel.close();
    EXPECT_EQ(dir.get("n.net"), "keel\n");
    ASSERT_EQ(wing.open_s(dir / second), 0) << second;
    wing.write("(a)", {"wing"});
    wing.close();
    EXPECT_EQ(dir.get("n.net"), "wing\n");
    fs::remove(dir / "n.net");
  }
  const WithinARun run;
  rio::Out one, two;
  ASSERT_EQ(one.open_s(dir / "view.net"), 0);
  EXPECT_EQ(two.open_s(dir / "b.net"), rio::kOutputOfRun);
  EXPECT_EQ(two.open_s(dir / "c.net"), 0);
}

// Outside a run (and in an editor, whose outputs may replace its inputs)
// nothing is refused.
TEST(OneFile, OutsideARunTwoOutputsMayBeOpenOnOneFile) {
  testkit::TempFolder dir;
  rio::Out one, two;
  ASSERT_EQ(one.open_s(dir / "n.net"), 0);
  EXPECT_EQ(two.open_s(dir / "./n.net"), 0);
}

}  // namespace
