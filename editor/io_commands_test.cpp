// "input" and "output" with files that cannot be opened: the message of the
// dialogue on standard output, the file and the reason on standard error,
// and the file name asked again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "commands.h"
#include "testkit.h"

namespace fw {
namespace {

// A folder that the user may not enter (for root: another user in the
// child process, as root enters every folder) and a loop of links: each
// name is refused with its reason and asked again, and the run goes on.
TEST(FileCommands, FilesThatCannotBeOpenedSayWhyAndAreAskedAgain) {
  testkit::ScratchDir d;
  std::filesystem::create_directory(d / "shut");
  d.put("shut/hull.net", "    1    1          t\n1 2 3\n");
  ASSERT_EQ(::symlink("loop.net", (d / "loop.net").c_str()), 0);
  d.put("answers", "loop.net\nshut/hull.net\nbackup\nloop.net\nshut/out.net\nbackup\n");
  const bool as_root = ::geteuid() == 0;
  ASSERT_EQ(::chmod(d.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((d / "answers").c_str(), 0644), 0);
  ASSERT_EQ(::chmod((d / "shut").c_str(), as_root ? 0700 : 0), 0);
  // Opened here, before the child takes another user.
  const int in = ::open((d / "answers").c_str(), O_RDONLY);
  const int out = ::open((d / "shown").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(in, 0);
  ASSERT_GE(out, 0);
  const testkit::ChildEnd r = testkit::run_child(
      [&] {
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) _exit(95);
        auto s = make_store();
        const Range range{};
        if (cmd_input(*s, range) || cmd_output(*s, range)) _exit(94);
      },
      as_root ? 65534 : 0);
  ::close(in);
  ::close(out);
  ::chmod((d / "shut").c_str(), 0700);
  EXPECT_EQ(r.status, 0);
  const std::string q = " enter name of network file (or backup)\n ? \n";
  EXPECT_EQ(d.get("shown"), q + " error reading file\n" + q + " error reading file\n" + q + q +
                                " error writing file\n" + q + " error writing file\n" + q);
  EXPECT_EQ(r.err,
            "error: loop.net: cannot open for reading: Too many levels of symbolic links\n"
            "error: shut/hull.net: cannot open for reading: Permission denied\n"
            "error: loop.net: cannot open for writing: Too many levels of symbolic links\n"
            "error: shut/out.net: cannot open for writing: Permission denied\n");
  EXPECT_EQ(testkit::names_in(d.path() / "shut"), std::set<std::string>{"hull.net"});
}

// "input" replaces exactly what it read: after the network in memory has
// changed since the last input, a file read into the sub-block replaces the
// block's points and the title and code, and every other point keeps its
// changed value; a file whose points cannot be read changes nothing.
TEST(FileCommands, InputReplacesOnlyWhatItRead) {
  testkit::ScratchDir d;
  d.put("base.net", "    3    3    5     base\n"
                    "1 2 3\n4 5 6\n7 8 9\n10 11 12\n13 14 15\n16 17 18\n19 20 21\n22 23 24\n"
                    "25 26 27\n");
  d.put("block.net", "    2    2    7     block\n-1 -2 -3\n-4 -5 -6\n-7 -8 -9\n-10 -11 -12\n");
  d.put("broken.net", "    2    2          broken\n0 0 0\n0 0 0\n0 x 0\n0 0 0\n");
  d.put("answers", "base.net\nblock.net\nbroken.net\nbackup\n");
  const int in = ::open((d / "answers").c_str(), O_RDONLY);
  const int out = ::open((d / "shown").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(in, 0);
  ASSERT_GE(out, 0);
  const testkit::ChildEnd r = testkit::run_child([&] {
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) _exit(95);
    auto s = make_store();
    const Range range{};
    if (!cmd_input(*s, range)) _exit(94);
    // A command doubles every point; then the sub-block (1..2, 2..3).
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        s->X(i, j) *= 2;
        s->Y(i, j) *= 2;
        s->Z(i, j) *= 2;
      }
    s->iblock = 1;
    s->i1 = 1;
    s->i2 = 2;
    s->j1 = 2;
    s->j2 = 3;
    if (!cmd_input(*s, range)) _exit(93);
    const auto after = make_store();
    *after = *s;
    if (cmd_input(*s, range)) _exit(92);  // broken.net, then backup
    int bad = 0;
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        const int n = (i - 1) + 3 * (j - 1);  // the point's place in base.net
        const bool in_block = i <= 2 && j >= 2;
        const int b = (i - 1) + 2 * (j - 2);  // its place in block.net
        const float want = in_block ? -static_cast<float>(3 * b + 1) : 2.0f * static_cast<float>(3 * n + 1);
        if (s->X(i, j) != want || s->Y(i, j) != want + (in_block ? -1.0f : 2.0f) ||
            s->X(i, j) != after->X(i, j) || s->Z(i, j) != after->Z(i, j))
          ++bad;
      }
    if (bad != 0) _exit(91);
    if (s->imax != 3 || s->jmax != 3 || s->klue != 7 || s->title.substr(0, 6) != "block ") _exit(90);
    if (after->title != s->title || after->klue != s->klue) _exit(89);
  });
  ::close(in);
  ::close(out);
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace fw
