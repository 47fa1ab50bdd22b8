// Files written over an existing file: the old file stays whole until the
// new one is complete, a failed write (a file-size limit standing in for a
// full disk) leaves it as it was and no stray file beside it, permissions
// and symbolic links are kept; names and records that the layer refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "replace.h"
#include "rio.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Writes `rows` records to `path`, 42 bytes each with the line end.
void write_rows(const std::string& path, int rows) {
  rio::Out out;
  out.open(path);
  for (int i = 0; i < rows; ++i) out.write("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
  out.close();
}

// The diagnostic of the IoError that `body` throws; "" when it throws none.
std::string error_of(const std::function<void()>& body) {
  try {
    body();
  } catch (const rio::IoError& e) {
    return e.what();
  }
  return "";
}

using Child = testkit::ChildEnd;

// Runs `body` under run_main in a child process whose files may not grow
// past 1 KiB (unless `limit` is false), as the user `user` when it is not 0;
// gives its exit status and standard error.
Child run_limited(const std::function<void()>& body, bool limit = true, uid_t user = 0) {
  return testkit::run_child(
      [&] {
        const rlimit lim{1024, 1024};
        if (limit && ::setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(97);
        body();
      },
      user);
}

TEST(Replace, FailedWriteKeepsTheOldFileAndLeavesNoStrayFile) {
  // An old file shorter and one longer than the limit; the new contents
  // pass the limit in the first flush and in a later one.
  struct Case {
    std::size_t old_size;
    int rows;
  };
  for (const Case c : {Case{200, 100}, Case{3000, 100}, Case{3000, 5000}}) {
    const testkit::TempFolder s;
    const std::string path = s / "r.tab";
    std::string old;
    for (std::size_t k = 0; k < c.old_size; ++k) old += static_cast<char>('a' + k % 26);
    put(path, old);
    const Child r = run_limited([&] { write_rows(path, c.rows); });
    EXPECT_EQ(r.status, 1) << c.rows;
    EXPECT_NE(r.err.find(path + ": write error"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(path), old) << c.old_size << " " << c.rows;
    EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"r.tab"});
  }
}

// A folder where no new file may be made (owned by another user, or closed
// to writing) holding a file this user may write: the file is written over
// in place, and only at the close, once every record is in hand.
struct ClosedFolder {
  const testkit::TempFolder s;
  std::string path;
  bool as_root = ::geteuid() == 0;
  static constexpr uid_t kOther = 65534;  // the unprivileged user "nobody"
  explicit ClosedFolder(const std::string& old) {
    path = s / "net.net";
    put(path, old);
    if (as_root) {
      // The file is given to the other user, who may pass through the
      // folder but cannot make files in it; the writing is done as that user.
      if (::chown(path.c_str(), kOther, kOther) != 0 || ::chmod(s.path().c_str(), 0755) != 0)
        ADD_FAILURE() << "chown";
    } else if (::chmod(s.path().c_str(), 0555) != 0) {
      ADD_FAILURE() << "chmod";
    }
  }
  ~ClosedFolder() { ::chmod(s.path().c_str(), 0755); }
  // Runs `body` under run_main in a child process as the user who may write
  // the file but not the folder, with files limited to 1 KiB when `limit`.
  Child run(const std::function<void()>& body, bool limit) const {
    return run_limited(body, limit, as_root ? kOther : 0);
  }
};

TEST(Replace, FileInAClosedFolderKeepsItsOldContentsWhenTheWriteFails) {
  const std::string old(3000, 'o');
  ClosedFolder f(old);
  const Child r = f.run([&] { write_rows(f.path, 100); }, true);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(f.path + ": write error"), std::string::npos) << r.err;
  const std::string now = slurp(f.path);
  EXPECT_TRUE(now == old) << now.size() << " bytes: " << now.substr(0, 80);
  EXPECT_EQ(testkit::names_in(f.s.path()), std::set<std::string>{"net.net"});
}

TEST(Replace, FileInAClosedFolderKeepsItsOldContentsWhenTheProgramStops) {
  const std::string old(3000, 'o');
  ClosedFolder f(old);
  // Records written, then a stop on the program's own error before the close.
  const Child r = f.run(
      [&] {
        rio::Out out;
        out.open(f.path);
        for (int i = 0; i < 5000; ++i) out.write("(i8)", {i});  // several flushes' worth
        rio::stop(" error ... stopped");
      },
      false);
  EXPECT_EQ(r.status, rio::kStopStatus) << r.err;
  const std::string now = slurp(f.path);
  EXPECT_TRUE(now == old) << now.size() << " bytes: " << now.substr(0, 80);
}

TEST(Replace, FileInAClosedFolderTakesTheNewContents) {
  // Longer and shorter than the old file.
  for (const int rows : {5000, 3}) {
    ClosedFolder f(std::string(3000, 'o'));
    const Child r = f.run([&] { write_rows(f.path, rows); }, false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(f.path).size(), 42u * static_cast<unsigned>(rows));
    EXPECT_EQ(testkit::names_in(f.s.path()), std::set<std::string>{"net.net"});
  }
}

// A long output in a closed folder, with the address space of the process
// limited to far less than the output: its new contents wait outside the
// process's memory, and the file takes them.
TEST(Replace, FileInAClosedFolderTakesALongOutputUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs an address space without limit";
#endif
  ClosedFolder f(std::string(3000, 'o'));
  constexpr int kRows = 1200000;  // 50 MB
  const Child r = f.run(
      [&] {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::getpagesize()) +
                            (rlim_t{24} << 20);
        const rlimit lim{room, room};
        if (::setrlimit(RLIMIT_AS, &lim) != 0) _exit(97);
        write_rows(f.path, kRows);
      },
      false);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(f.path).size(), 42u * kRows);
  EXPECT_EQ(testkit::names_in(f.s.path()), std::set<std::string>{"net.net"});
}

TEST(Replace, FailedWriteOfANewFileLeavesNothing) {
  const testkit::TempFolder s;
  const Child r = run_limited([&] { write_rows(s / "new.tab", 100); });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(testkit::names_in(s.path()).empty());
}

// While it lives, write_all's system call takes no byte of any write (a
// broken device or file system); after a thousand calls it gives up with
// EIO, so that a loop that asks again shows as a wrong reason, not a hang.
struct NothingWritten {
  NothingWritten() {
    calls = 0;
    rio::detail::write_call = [](int, const void*, std::size_t) -> ssize_t {
      if (++calls < 1000) return 0;
      errno = EIO;
      return -1;
    };
  }
  ~NothingWritten() { rio::detail::write_call = ::write; }
  NothingWritten(const NothingWritten&) = delete;
  NothingWritten& operator=(const NothingWritten&) = delete;
  static inline int calls = 0;
};

// A write that the system takes no byte of: a write error naming the file,
// not a loop that never ends; the old file stays.
TEST(Replace, WriteThatTakesNoBytesIsAWriteError) {
  const testkit::TempFolder s;
  const std::string path = s / "k.tab";
  put(path, "old contents\n");
  std::string why;
  {
    const NothingWritten seam;
    why = error_of([&] { write_rows(path, 3); });
    EXPECT_EQ(NothingWritten::calls, 1);
    errno = 0;
    EXPECT_FALSE(rio::detail::write_all(1, "x", 1));
    EXPECT_EQ(errno, rio::detail::kNoBytesWritten);
  }
  EXPECT_EQ(why, path + ": write error: no bytes written");
  EXPECT_EQ(slurp(path), "old contents\n");
  EXPECT_EQ(testkit::names_in(s.path()).size(), 1u);
}

TEST(Replace, UnwindingDoesNotPutAHalfWrittenFileInPlace) {
  const testkit::TempFolder s;
  const std::string path = s / "k.tab";
  put(path, "old contents\n");
  try {
    rio::Out out;
    out.open(path);
    out.write("(a)", {"new contents"});
    throw std::runtime_error("a step fails");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(slurp(path), "old contents\n");
  EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"k.tab"});
  // A plain end of scope puts the file in place.
  {
    rio::Out out;
    out.open(path);
    out.write("(a)", {"new contents"});
  }
  EXPECT_EQ(slurp(path), "new contents\n");
  EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"k.tab"});
}

TEST(Replace, OldFileStaysWholeUntilTheClose) {
  const testkit::TempFolder s;
  const std::string path = s / "w.tab";
  put(path, "old\n");
  rio::Out out;
  out.open(path);
  for (int i = 0; i < 20000; ++i) out.write("(i8)", {i});  // several flushes
  EXPECT_EQ(slurp(path), "old\n");
  out.close();
  EXPECT_EQ(slurp(path).size(), 20000u * 9u);
  EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"w.tab"});
}

// The old file is written over in place from the new one; when it has gone
// in the meantime the new file takes its name.
TEST(Replace, FileGoneBeforeTheCloseIsMadeAgain) {
  const testkit::TempFolder s;
  const std::string path = s / "gone.tab";
  put(path, "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  rio::Out out;
  out.open(path);
  out.write("(a)", {"new"});
  std::remove(path.c_str());
  out.close();
  EXPECT_EQ(slurp(path), "new\n");
  EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"gone.tab"});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Something else than a plain file takes the name between the open and the
// close (a folder with a file in it, a link): the close is an error naming
// the file, and what is there is left alone, with no hidden file beside it.
TEST(Replace, TargetThatIsNoLongerAPlainFileIsLeftAlone) {
  for (const bool folder : {true, false}) {
    const testkit::TempFolder s;
    const std::string path = s / "B.net";
    put(path, "old\n");
    rio::Out out;
    out.open(path);
    out.write("(a)", {"new"});
    std::remove(path.c_str());
    if (folder) {
      fs::create_directory(path);
      put(path + "/inside", "kept\n");
    } else {
      fs::create_symlink("elsewhere", path);
    }
    EXPECT_EQ(error_of([&] { out.close(); }),
              path + ": cannot put the new file in place: it is no longer a plain file");
    if (folder) {
      EXPECT_EQ(slurp(path + "/inside"), "kept\n");
    } else {
      EXPECT_EQ(fs::read_symlink(path), "elsewhere");
    }
    EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"B.net"});
  }
}

// A disk that fills while a file that is written over in place (one with a
// second name, one of another owner) is replaced from a new file too long to
// keep twice: the write is an error, and the old file keeps its contents,
// both its names and its owner.  The full disk is a small file system
// mounted where only the child process sees it; the file of another owner
// is written by the unprivileged user "nobody".
TEST(Replace, FullDiskKeepsAFileWrittenInPlaceWhole) {
  for (const bool linked : {true, false}) {
    const testkit::TempFolder s;
    const std::string dir = s.path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
          ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k,mode=0777") != 0) {
        _exit(77);
      }
      const std::string a = dir + "/a.tab";
      const std::string b = dir + "/b.tab";
      put(a, "old\n");
      if (::chmod(a.c_str(), 0666) != 0) _exit(90);
      if (linked && ::link(a.c_str(), b.c_str()) != 0) _exit(90);
      // The disk filled, then 22 pages freed: room for the new file (84000
      // bytes, 21 pages), none for a second copy of it.
      const int fd = ::open((dir + "/fill").c_str(), O_WRONLY | O_CREAT, 0644);
      static char page[4096];
      off_t size = 0;
      while (::write(fd, page, sizeof page) == static_cast<ssize_t>(sizeof page)) size += sizeof page;
      if (::ftruncate(fd, size - 22 * static_cast<off_t>(sizeof page)) != 0) _exit(91);
      ::close(fd);
      constexpr uid_t kOther = 65534;
      if (!linked && (::setgid(kOther) != 0 || ::setuid(kOther) != 0)) _exit(90);
      const std::string err = error_of([&] { write_rows(a, 2000); });
      if (err.find(a + ": write error: No space left on device") == std::string::npos) _exit(92);
      struct stat st {};
      if (::stat(a.c_str(), &st) != 0 || st.st_uid != 0) _exit(95);
      if (slurp(a) != "old\n" || (linked && slurp(b) != "old\n")) _exit(94);
      for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != "a.tab" && name != "b.tab" && name != "fill") _exit(96);
      }
      _exit(0);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    const int code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    if (code == 77) GTEST_SKIP() << "no file system of its own may be mounted here";
    EXPECT_EQ(code, 0) << (linked ? "hard link" : "other owner")
                       << ": 92 no write error, 94 contents changed, 95 owner changed, 96 a file "
                          "stayed";
  }
}

TEST(Replace, HardLinkSeesTheNewContents) {
  const testkit::TempFolder s;
  const std::string path = s / "a.tab";
  put(path, std::string(100000, 'o'));
  fs::create_hard_link(path, s.path() / "b.tab");
  write_rows(path, 5000);  // several flushes
  EXPECT_EQ(slurp(s / "b.tab").size(), 5000u * 42u);
  EXPECT_EQ(slurp(s / "b.tab"), slurp(path));
  EXPECT_EQ(testkit::names_in(s.path()), (std::set<std::string>{"a.tab", "b.tab"}));
}

TEST(Replace, PermissionsAreKept) {
  const testkit::TempFolder s;
  for (const mode_t mode : {mode_t{0640}, mode_t{0600}, mode_t{0755}}) {
    const std::string path = s / "n.tab";
    put(path, "old\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    write_rows(path, 3);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(slurp(path).size(), 3u * 42u);
  }
}

TEST(Replace, ReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "a privileged user may write any file";
  const testkit::TempFolder s;
  const std::string path = s / "ro.tab";
  put(path, "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  rio::Out out;
  EXPECT_NE(out.open_s(path), rio::kOk);
  EXPECT_EQ(slurp(path), "old\n");
  EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"ro.tab"});
}

TEST(Replace, SymbolicLinkIsWrittenThroughAndStays) {
  const testkit::TempFolder s;
  fs::create_directories(s.path() / "store");
  put(s / "store/real.net", "old\n");
  // An absolute link, a relative one, and a link to that link.
  fs::create_symlink(s.path() / "store" / "real.net", s.path() / "abs.net");
  fs::create_symlink("store/real.net", s.path() / "rel.net");
  fs::create_symlink("rel.net", s.path() / "chain.net");
  int rows = 1;
  for (const char* link : {"abs.net", "rel.net", "chain.net"}) {
    write_rows(s / link, rows);
    EXPECT_TRUE(fs::is_symlink(s.path() / link)) << link;
    EXPECT_EQ(slurp(s / "store/real.net").size(), 42u * rows) << link;
    ++rows;
  }
  EXPECT_EQ(testkit::names_in(s.path()),
            (std::set<std::string>{"abs.net", "chain.net", "rel.net", "store"}));
  std::set<std::string> stored;
  for (const auto& e : fs::directory_iterator(s.path() / "store"))
    stored.insert(e.path().filename().string());
  EXPECT_EQ(stored, std::set<std::string>{"real.net"});
  // A link to a file not yet there makes the file; the link stays.
  fs::create_symlink("store/later.net", s.path() / "later.net");
  write_rows(s / "later.net", 2);
  EXPECT_TRUE(fs::is_symlink(s.path() / "later.net"));
  EXPECT_EQ(slurp(s / "store/later.net").size(), 84u);
}

// Names that cannot be written are refused at the open and nothing
// appears: a loop of links stays a loop.
TEST(Replace, UnwritableNamesAreRefusedAtTheOpen) {
  const testkit::TempFolder s;
  fs::create_symlink("loop2", s.path() / "loop1");
  fs::create_symlink("loop1", s.path() / "loop2");
  put(s / "plain", "x\n");
  for (const std::string& name : {s / "loop1", std::string(), s / "plain" + "/sub",
                                  s / "none" + "/sub", s.path().string()}) {
    rio::Out out;
    EXPECT_NE(out.open_s(name), rio::kOk) << name;
  }
  EXPECT_EQ(testkit::names_in(s.path()), (std::set<std::string>{"loop1", "loop2", "plain"}));
  EXPECT_TRUE(fs::is_symlink(s.path() / "loop1"));
}

TEST(Replace, DeviceIsWrittenAsItIs) {
  rio::Out out;
  ASSERT_EQ(out.open_s("/dev/null"), rio::kOk);
  out.write("(a)", {"nothing"});
  out.close();
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Names, NulByteIsRefusedAtTheOpen) {
  const testkit::TempFolder s;
  const std::string path = s / "a.net" + std::string(1, '\0') + "b";
  rio::Out out;
  EXPECT_NE(out.open_s(path), rio::kOk);
  const std::string wrote = error_of([&] { out.open(path); });
  EXPECT_NE(wrote.find("a.net\\0b: cannot open for writing"), std::string::npos) << wrote;
  put(s / "a.net", "1\n");
  rio::In in;
  EXPECT_NE(in.open_s(path), rio::kOk);
  const std::string read = error_of([&] { in.open(path); });
  EXPECT_NE(read.find("a.net\\0b: cannot open for reading"), std::string::npos) << read;
  EXPECT_EQ(slurp(s / "a.net"), "1\n");
  EXPECT_EQ(testkit::names_in(s.path()), std::set<std::string>{"a.net"});
}

// Which names are missing inputs, by each rule.  For the inputs read as
// empty (or told apart) when missing, only a name absent from an existing
// folder; for a list of names that passes over each that names no file,
// every name that leads to no file, wherever on its way it ends.  Every
// other name that cannot be opened (a file that exists but cannot be
// opened, a NUL byte, a blank name) is an error naming it and why.
TEST(Names, MissingNamesByEachRule) {
  const testkit::TempFolder s;
  put(s / "plain", "1\n");
  ASSERT_EQ(::symlink("loop", (s / "loop").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (s / "dangling").c_str()), 0);
  fs::create_directory(s / "sub");
  const auto cannot = [](const char* why) {
    return ": cannot open for reading: " + std::string(why);
  };
  const std::string blank = "a blank file name cannot be opened";
  struct Case {
    std::string name;
    std::string in_folder;  // the error under Missing::kInFolder, "" for a missing file
    std::string anywhere;   // the same under Missing::kAnywhere
  };
  const Case cases[] = {
      {s / "absent.net", "", ""},
      {s / "sub/absent.net", "", ""},
      {s / "nofolder/absent.net", cannot("No such file or directory"), ""},
      {s / "nofolder/deeper/absent.net", cannot("No such file or directory"), ""},
      {s / "plain/absent.net", cannot("Not a directory"), ""},
      {s / "dangling", cannot("No such file or directory"), ""},
      {s / "dangling/absent.net", cannot("No such file or directory"), ""},
      {s / std::string(300, 'x'), cannot("File name too long"), ""},
      {s / "loop", cannot("Too many levels of symbolic links"),
       cannot("Too many levels of symbolic links")},
      {s / "sub", cannot("Is a directory"), cannot("Is a directory")},
      {s / "absent.net" + std::string(1, '\0'), "absent.net\\0" + cannot("Invalid argument"),
       "absent.net\\0" + cannot("Invalid argument")},
      {"", blank, blank},
  };
  for (const Case& c : cases) {
    for (const auto rule : {rio::In::Missing::kInFolder, rio::In::Missing::kAnywhere}) {
      const std::string& want = rule == rio::In::Missing::kInFolder ? c.in_folder : c.anywhere;
      rio::In in;
      const std::string err = error_of([&] { EXPECT_FALSE(in.open_if_present(c.name, rule)); });
      if (want.empty()) {
        EXPECT_EQ(err, "") << c.name;
      } else {
        EXPECT_NE(err.find(want), std::string::npos) << c.name << ": " << err;
      }
      EXPECT_FALSE(in.is_open()) << c.name;
    }
    EXPECT_EQ(rio::missing(c.name), c.in_folder.empty()) << c.name;
  }
  rio::In in;
  EXPECT_TRUE(in.open_if_present(s / "plain"));
  EXPECT_TRUE(in.open_if_present(s / "plain", rio::In::Missing::kAnywhere));
  // Nothing was made.
  EXPECT_EQ(testkit::names_in(s.path()),
            (std::set<std::string>{"plain", "loop", "dangling", "sub"}));
}

// A blank name names no file: every open says so in the same words.
TEST(Names, BlankNameCannotBeOpened) {
  const std::string blank = "a blank file name cannot be opened";
  rio::In in;
  EXPECT_EQ(error_of([&] { in.open(""); }), blank);
  EXPECT_EQ(error_of([&] { in.open_if_present(""); }), blank);
  rio::Out out;
  EXPECT_EQ(error_of([&] { out.open(""); }), blank);
  EXPECT_EQ(rio::cannot_open("", "the hull geometry file", ENOENT), blank);
  EXPECT_EQ(rio::cannot_open(std::string("a\0b", 3), "the hull geometry file", EACCES),
            "a\\0b: cannot open the hull geometry file: Permission denied");
}

// A folder the user may not enter: its files are not missing, they cannot
// be opened.
TEST(Names, FileInAFolderThatMayNotBeEnteredIsAnError) {
  const testkit::TempFolder s;
  fs::create_directory(s / "shut");
  // Closed to the other user (root may enter any folder), or to all.
  const bool as_root = ::geteuid() == 0;
  ASSERT_EQ(::chmod((s / "shut").c_str(), as_root ? 0700 : 0), 0);
  ::chmod(s.path().c_str(), 0755);
  const std::string name = s / "shut/absent.net";
  const Child r = run_limited(
      [&] {
        rio::In in;
        if (rio::missing(name)) throw rio::IoError("taken for missing");
        // Nor is it missing for a list of names that passes over those
        // that lead to no file.
        try {
          in.open_if_present(name, rio::In::Missing::kAnywhere);
        } catch (const rio::IoError& e) {
          rio::diagnose(e.what());
        }
        in.open_if_present(name);
      },
      false, as_root ? 65534 : 0);
  ::chmod((s / "shut").c_str(), 0700);
  EXPECT_EQ(r.status, 1);
  const std::string line = "error: " + name + ": cannot open for reading: Permission denied\n";
  EXPECT_EQ(r.err, line + line);
}

TEST(Records, LongestRecordReadsAndALongerOneIsAReadError) {
  const testkit::TempFolder s;
  const std::string path = s / "long.txt";
  put(path, "first\n" + std::string(rio::kMaxRecord, 'x') + "\n" +
                std::string(rio::kMaxRecord + 1, 'y') + "\nlast\n");
  rio::In in;
  in.open(path);
  std::string rec(8, ' ');
  in.read("(a)", {rec});
  EXPECT_EQ(rec, "first   ");
  in.read("(a)", {rec});
  EXPECT_EQ(rec, "xxxxxxxx");
  const std::string err = error_of([&] { in.read_s("(a)", {rec}); });
  EXPECT_NE(err.find(path + ", record 3: read error"), std::string::npos) << err;
}

TEST(Records, WholeRecordsAreReadUncut) {
  const testkit::TempFolder s;
  const std::string path = s / "whole.txt";
  const std::string longest(rio::kMaxRecord, 'x');
  put(path, "  first  \r\n" + longest + "\n\n" + std::string(rio::kMaxRecord + 1, 'y') +
                "\nlast");
  rio::In in;
  in.open(path);
  std::string rec = "left over";
  ASSERT_TRUE(in.record_or_end(rec));
  EXPECT_EQ(rec, "  first  ");  // blanks kept, the line end and its CR not
  ASSERT_TRUE(in.record_or_end(rec));
  EXPECT_EQ(rec, longest);
  ASSERT_TRUE(in.record_or_end(rec));
  EXPECT_EQ(rec, "");
  const std::string err = error_of([&] { in.record_or_end(rec); });
  EXPECT_NE(err.find(path + ", record 4: read error"), std::string::npos) << err;
  rio::In tail;
  tail.open_text("tail", "a\nlast");
  ASSERT_TRUE(tail.record_or_end(rec));
  ASSERT_TRUE(tail.record_or_end(rec));
  EXPECT_EQ(rec, "last");  // a last record without a line end
  EXPECT_FALSE(tail.record_or_end(rec));
  EXPECT_EQ(rec, "last");
}

TEST(Records, EndlessDeviceEndsQuicklyWithAReadError) {
  const auto t0 = std::chrono::steady_clock::now();
  rio::In in;
  ASSERT_EQ(in.open_s("/dev/zero"), rio::kOk);
  std::int32_t n = 0;
  const std::string err = error_of([&] { in.list_s({n}); });
  EXPECT_NE(err.find("/dev/zero, record 1: read error"), std::string::npos) << err;
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
}

}  // namespace
