// zeltro when the disk fills part way (a 1 KiB file-size limit standing in
// for it) over the tables of an earlier run: the run ends with a write
// error naming the table, the table keeps its old contents byte for byte,
// and no other file is left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
  return n;
}

TEST(FullDisk, TableOfAnEarlierRunIsKept) {
  const fs::path tag = "zeltro_full_" + std::to_string(::getpid());
  const fs::path dir = fs::path(testing::TempDir()) / tag;
  const fs::path io = fs::path(testing::TempDir()) / (tag.string() + "_io");
  fs::remove_all(dir);
  fs::remove_all(io);
  fs::create_directories(io);
  // A small run matrix whose r.tab (about 2 kB) passes the limit.
  const fs::path cased = fs::path(TEST_SOURCE_DIR) / ".." / "tests" / "e2e" / "zeltro" / "force_tables";
  fs::copy(cased / "files", dir, fs::copy_options::recursive);
  fs::copy_file(cased / "stdin", io / "stdin");
  std::string old;
  for (int k = 0; k < 40; ++k) old += "old r.tab of an earlier run, row " + std::to_string(k) + "\n";
  std::ofstream(dir / "r.tab", std::ios::binary) << old;
  const std::set<std::string> before = names(dir);

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(90);
    // Standard output goes to a device, which no file-size limit reaches.
    if (!std::freopen((io / "stdin").c_str(), "r", stdin)) _exit(91);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(92);
    if (!std::freopen((io / "stderr").c_str(), "w", stderr)) _exit(93);
    const rlimit lim{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(94);
    ::execl(ZELTRO, ZELTRO, static_cast<char*>(nullptr));
    _exit(95);
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
  EXPECT_EQ(WEXITSTATUS(st), 1);
  const std::string err = slurp(io / "stderr");
  EXPECT_NE(err.find("r.tab: write error"), std::string::npos) << err;
  EXPECT_EQ(slurp(dir / "r.tab"), old);
  // Tables written whole may have joined the old files; nothing else has.
  for (const std::string& n : names(dir)) {
    EXPECT_TRUE(before.count(n) == 1 || n == "ku.tab" || n == "k.tab") << n;
  }
  fs::remove_all(dir);
  fs::remove_all(io);
}

}  // namespace
