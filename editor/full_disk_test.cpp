// formweld's "output" over its own input when the disk fills part way (a
// 1 KiB file-size limit standing in for it): the run ends with a write
// error naming the file, and the input is left byte for byte as it was,
// with no other file beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rio.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(FullDisk, OutputOverItsOwnInputKeepsTheInput) {
  const fs::path dir = fs::path(testing::TempDir()) / ("formweld_full_" + std::to_string(::getpid()));
  const fs::path io = fs::path(testing::TempDir()) / ("formweld_full_io_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::remove_all(io);
  fs::create_directories(dir);
  fs::create_directories(io);
  // A 10 by 10 network: about 5 kB, well past the limit.
  {
    rio::Out net;
    net.open((dir / "hull.net").string());
    net.write("(2i5,10x,a)", {10, 10, "full disk"});
    for (int k = 0; k < 100; ++k)
      net.write("(1p3e16.8)", {0.1f * static_cast<float>(k % 10), 0.2f * static_cast<float>(k / 10), -0.5f});
    net.close();
  }
  const std::string before = slurp(dir / "hull.net");
  std::ofstream(io / "stdin") << "input\nhull.net\noutput\nhull.net\nquit\ny\n";

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(90);
    // Standard output goes to a device, which no file-size limit reaches.
    if (!std::freopen((io / "stdin").c_str(), "r", stdin)) _exit(91);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(92);
    if (!std::freopen((io / "stderr").c_str(), "w", stderr)) _exit(93);
    const rlimit lim{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(94);
    ::execl(FORMWELD, FORMWELD, static_cast<char*>(nullptr));
    _exit(95);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
  EXPECT_EQ(WEXITSTATUS(st), 1);
  const std::string err = slurp(io / "stderr");
  EXPECT_NE(err.find("hull.net: write error"), std::string::npos) << err;
  EXPECT_EQ(slurp(dir / "hull.net"), before);
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    ++files;
    EXPECT_EQ(e.path().filename(), "hull.net");
  }
  EXPECT_EQ(files, 1);
  fs::remove_all(dir);
  fs::remove_all(io);
}

}  // namespace
