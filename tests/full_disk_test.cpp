// The programs when the disk fills part way (a 1 KiB file-size limit stands
// in for it): the run ends with a write error naming the file, the file it
// was replacing keeps its old contents byte for byte, and no other file is
// left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "rio.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) { return testkit::read_file(path.string()); }


// A working folder and a folder for the standard streams, removed afterwards.
struct Folders {
  testkit::TempFolder dir, io;
};

struct Outcome {
  int status;
  std::string err;
};

// Runs `program` in f.dir on `input` with files limited to 1 KiB; its
// standard output goes to a device, which no file-size limit reaches.
Outcome run_limited(const char* program, const Folders& f, const std::string& input) {
  std::ofstream(f.io / "stdin", std::ios::binary) << input;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(f.dir.path().c_str()) != 0) _exit(90);
    if (!std::freopen((f.io / "stdin").c_str(), "r", stdin)) _exit(91);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(92);
    if (!std::freopen((f.io / "stderr").c_str(), "w", stderr)) _exit(93);
    const rlimit lim{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(94);
    ::execl(program, program, static_cast<char*>(nullptr));
    _exit(95);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st), slurp(f.io / "stderr")};
}

TEST(FullDisk, FormweldOutputOverItsOwnInputKeepsTheInput) {
  const Folders f;
  // A 10 by 10 network: about 5 kB, well past the limit.
  {
    rio::Out net;
    net.open(f.dir / "hull.net");
    net.write("(2i5,10x,a)", {10, 10, "full disk"});
    for (int k = 0; k < 100; ++k) {
      net.write("(1p3e16.8)",
                {0.1f * static_cast<float>(k % 10), 0.2f * static_cast<float>(k / 10), -0.5f});
    }
    net.close();
  }
  const std::string before = slurp(f.dir / "hull.net");
  const Outcome r = run_limited(FORMWELD, f, "input\nhull.net\noutput\nhull.net\nquit\ny\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("hull.net: write error"), std::string::npos) << r.err;
  EXPECT_EQ(slurp(f.dir / "hull.net"), before);
  EXPECT_EQ(testkit::names_in(f.dir.path()), std::set<std::string>{"hull.net"});
}

TEST(FullDisk, ZeltroKeepsATableOfAnEarlierRun) {
  const Folders f;
  // A small run matrix whose r.tab (about 2 kB) passes the limit.
  const fs::path cased = fs::path(E2E_DIR) / "zeltro" / "force_tables";
  fs::copy(cased / "files", f.dir.path(), fs::copy_options::recursive);
  std::string old;
  for (int k = 0; k < 40; ++k) old += "old r.tab of an earlier run, row " + std::to_string(k) + "\n";
  std::ofstream(f.dir / "r.tab", std::ios::binary) << old;
  const std::set<std::string> before = testkit::names_in(f.dir.path());
  const Outcome r = run_limited(ZELTRO, f, slurp(cased / "stdin"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("r.tab: write error"), std::string::npos) << r.err;
  EXPECT_EQ(slurp(f.dir / "r.tab"), old);
  // Tables written whole may have joined the old files; nothing else has.
  for (const std::string& n : testkit::names_in(f.dir.path()))
    EXPECT_TRUE(before.count(n) == 1 || n == "ku.tab" || n == "k.tab") << n;
}

}  // namespace
