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

}  // namespace
}  // namespace fw
