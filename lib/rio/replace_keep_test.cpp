// What a replaced file keeps, and names that are not plain files: the ACL and
// extended attributes of the old file (and none that its folder would give a
// new file), a lock another process holds on a file written in place, the
// names of this process's streams, and symbolic links that the kernel
// refuses to follow.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "rio.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;
using testkit::read_file;
using testkit::write_file;

constexpr uid_t kOther = 65534;  // the unprivileged user "nobody"

// Writes `rows` records to `path`, 42 bytes each with the line end.
void write_rows(const std::string& path, int rows) {
  rio::Out out;
  out.open(path);
  for (int i = 0; i < rows; ++i) out.write("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
  out.close();
}

// An access ACL in the form the kernel keeps it as the attribute
// "system.posix_acl_access": a version, then {tag, permissions, id} entries
// in the order of their tags.
std::string acl(std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
  std::string bytes;
  const auto put = [&](auto v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(std::uint32_t{2});
  for (const auto& [tag, perm, id] : entries) {
    put(tag);
    put(perm);
    put(id);
  }
  return bytes;
}
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOtherTag = 0x20;
constexpr std::uint32_t kNoId = 0xffffffff;

// The value of an extended attribute, or "(none)".
std::string attribute(const std::string& path, const char* name) {
  std::string v(4096, '\0');
  const ssize_t n = ::getxattr(path.c_str(), name, v.data(), v.size());
  if (n < 0) return "(none)";
  v.resize(static_cast<std::size_t>(n));
  return v;
}

bool set_attribute(const std::string& path, const char* name, const std::string& value) {
  return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// A file with an ACL that gives another user the right to write it, the
// group only to read it, and an attribute of the user's: a short and a long
// new version keep all of it, and its permissions and owner (the owner when
// the test may give one).
TEST(Keep, AclAndAttributesOfTheOldFileAreKept) {
  const bool root = ::geteuid() == 0;
  for (const int rows : {3, 3300}) {
    testkit::ScratchDir d;
    const std::string path = d / "yacht.dat";
    write_file(path, std::string(1000, 'o'));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    }
    const std::string rights = acl({{kUserObj, 6, kNoId}, {kUser, 6, kOther}, {kGroupObj, 4, kNoId},
                                    {kMask, 6, kNoId}, {kOtherTag, 0, kNoId}});
    if (!set_attribute(path, "system.posix_acl_access", rights) ||
        !set_attribute(path, "user.note", "hull of 2026")) {
      GTEST_SKIP() << "this file system keeps no ACL or attributes";
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string acl_before = attribute(path, "system.posix_acl_access");

    write_rows(path, rows);

    EXPECT_EQ(read_file(path).size(), 42u * static_cast<unsigned>(rows));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << rows;
    EXPECT_EQ(after.st_uid, before.st_uid) << rows;
    EXPECT_EQ(after.st_gid, before.st_gid) << rows;
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl_before) << rows;
    EXPECT_EQ(attribute(path, "user.note"), "hull of 2026") << rows;
    EXPECT_EQ(testkit::names_in(d.path()), std::set<std::string>{"yacht.dat"});
  }
}

// A folder's default ACL that lets another user read and write its new files.
std::string other_may_write() {
  return acl({{kUserObj, 7, kNoId}, {kUser, 6, kOther}, {kGroupObj, 5, kNoId}, {kMask, 7, kNoId},
              {kOtherTag, 5, kNoId}});
}

// A folder whose default ACL gives another user every right: a file of it
// that has no ACL of its own gets none when it is replaced.
TEST(Keep, FolderDefaultAclDoesNotWidenAReplacedFile) {
  testkit::ScratchDir d;
  const std::string path = d / "r.tab";
  write_file(path, "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  const std::string wide = acl({{kUserObj, 7, kNoId}, {kUser, 7, kOther}, {kGroupObj, 5, kNoId},
                                {kMask, 7, kNoId}, {kOtherTag, 5, kNoId}});
  if (!set_attribute(d.path().string(), "system.posix_acl_default", wide))
    GTEST_SKIP() << "this file system keeps no ACL";
  write_rows(path, 5);
  EXPECT_EQ(attribute(path, "system.posix_acl_access"), "(none)");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(read_file(path).size(), 5u * 42u);
}

// The hidden file that holds a 0600 file's new contents until the close, in a
// folder whose default ACL gives another user read and write: it is open to
// its owner alone (no ACL, no right for the group or others), so that the
// other user can neither read the new contents early nor open it to write
// into the file it becomes.  The file then has exactly its old permissions.
TEST(Keep, HiddenFileIsOpenToItsOwnerAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  testkit::ScratchDir d;
  ASSERT_EQ(::chmod(d.path().c_str(), 0755), 0);
  const std::string path = d / "B.net";
  write_file(path, "old\n");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  if (!set_attribute(d.path().string(), "system.posix_acl_default", other_may_write()))
    GTEST_SKIP() << "this file system keeps no ACL";
  rio::Out out;
  out.open(path);
  for (int i = 0; i < 3000; ++i) out.write("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
  out.flush();
  std::string hidden;
  for (const std::string& name : testkit::names_in(d.path()))
    if (name != "B.net") hidden = d / name;
  ASSERT_FALSE(hidden.empty()) << "no hidden file while the output is open";
  struct stat st {};
  ASSERT_EQ(::stat(hidden.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << (st.st_mode & 07777);
  EXPECT_EQ(attribute(hidden, "system.posix_acl_access"), "(none)");
  const testkit::ChildEnd other = testkit::run_child(
      [&] {
        for (const int how : {O_RDONLY, O_WRONLY}) {
          const int fd = ::open(hidden.c_str(), how);
          if (fd >= 0 || errno != EACCES) throw rio::IoError("the other user opened it");
        }
      },
      kOther);
  EXPECT_EQ(other.status, 0) << other.err;
  out.close();
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(attribute(path, "system.posix_acl_access"), "(none)");
  EXPECT_EQ(testkit::names_in(d.path()), std::set<std::string>{"B.net"});
}

// A new output gets what any new file of its folder gets: the folder's
// default ACL where it has one, 0666 less the file-mode mask where not.
TEST(Keep, NewFileGetsWhatItsFolderGivesANewFile) {
  for (const bool with_acl : {false, true}) {
    testkit::ScratchDir d;
    if (with_acl && !set_attribute(d.path().string(), "system.posix_acl_default", other_may_write()))
      GTEST_SKIP() << "this file system keeps no ACL";
    const mode_t was = ::umask(027);
    const int fd = ::open((d / "made.tab").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    write_rows(d / "new.tab", 2);
    ::umask(was);
    struct stat made {}, got {};
    ASSERT_EQ(::stat((d / "made.tab").c_str(), &made), 0);
    ASSERT_EQ(::stat((d / "new.tab").c_str(), &got), 0);
    EXPECT_EQ(got.st_mode & 07777, made.st_mode & 07777) << "with ACL " << with_acl;
    EXPECT_EQ(attribute(d / "new.tab", "system.posix_acl_access"),
              attribute(d / "made.tab", "system.posix_acl_access"))
        << "with ACL " << with_acl;
  }
}

// How a child process ended: its exit status, or kKilledBy + N after death
// by signal N (told apart from an exit with status 128 + N).
constexpr int kKilledBy = 1000;
int status_of(int st) { return WIFEXITED(st) ? WEXITSTATUS(st) : kKilledBy + WTERMSIG(st); }

// Waits up to `seconds` for a child; -1 when it has not ended by then.
int wait_at_most(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int st = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (::waitpid(pid, &st, WNOHANG) == pid) return status_of(st);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// A file written over in place (it has a second name) while another process
// holds a lock on it: the run waits for the lock, a SIGTERM meanwhile ends it
// at once (by SIGTERM itself, its hidden file removed by the handler) and
// leaves the file as it was; once the lock is let go, the run writes the
// file.
TEST(Lock, WaitForAnotherProcesssLockEndsOnASignal) {
  for (const bool terminate : {true, false}) {
    testkit::ScratchDir d;
    const std::string path = d / "a.tab";
    write_file(path, "old\n");
    ASSERT_EQ(::link(path.c_str(), (d / "b.tab").c_str()), 0);
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(held);  // the lock stays the test's alone
      _exit(rio::run_main([&] { write_rows(path, 100); }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(read_file(path), "old\n");
    if (terminate) {
      ::kill(pid, SIGTERM);
      const int status = wait_at_most(pid, 5);
      ::close(held);
      if (status < 0) ::waitpid(pid, nullptr, 0);
      EXPECT_EQ(status, kKilledBy + SIGTERM);
      EXPECT_EQ(read_file(path), "old\n");
    } else {
      ::close(held);
      EXPECT_EQ(wait_at_most(pid, 10), 0);
      EXPECT_EQ(read_file(path).size(), 4200u);
    }
    EXPECT_EQ(read_file(d / "b.tab"), read_file(path));
    EXPECT_EQ(testkit::names_in(d.path()), (std::set<std::string>{"a.tab", "b.tab"}));
  }
}

// What a program writes to standard output, and to a file named after one
// of its streams, when standard output is `out`: a prompt, more than one
// buffer's worth of the file, a line between, the rest, a last line.
void write_around(const std::string& name) {
  rio::Out::std_out().write("(a)", {"prompt"});
  rio::Out file;
  file.open(name);
  for (int i = 0; i < 2000; ++i) file.write("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
  rio::Out::std_out().write("(a)", {"between"});
  for (int i = 2000; i < 4000; ++i) file.write("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
  file.close();
  rio::Out::std_out().write("(a)", {"end"});
}

std::string rows_text(int from, int to) {
  std::string t;
  for (int i = from; i < to; ++i) {
    t += rio::write_text("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
    t += '\n';
  }
  return t;
}

// A file that is standard output, whatever its name's spelling or links
// (/dev/stdout and its variants, a link to one of them, the log's own name),
// goes into standard output in the order the program wrote, whether that is
// a pipe or a log file; the log file stays the same file (nothing is renamed
// over it) and keeps what the shell wrote before.
TEST(Streams, NameOfStandardOutputWritesIntoItInOrder) {
  const std::string want =
      "prompt\n" + rows_text(0, 2000) + "between\n" + rows_text(2000, 4000) + "end\n";
  // A name, and the link to make (its text; "" for none) when the name is
  // a link in the working folder.
  const std::pair<std::string, std::string> names[] = {
      {"/dev/stdout", ""},         {"//dev/stdout", ""},         {"/dev/./stdout", ""},
      {"/dev/fd/1", ""},           {"/proc/self/fd/1", ""},      {"/proc/thread-self/fd/1", ""},
      {"ku.tab", "/dev/stdout"},   {"r.tab", "/proc/self/fd/1"}, {"run.log", ""},
  };
  for (const auto& [name, link_to] : names) {
    for (const bool to_pipe : {true, false}) {
      if (to_pipe && name == "run.log") continue;
      testkit::ScratchDir d;
      if (!link_to.empty()) fs::create_symlink(link_to, d / name);
      const std::string log = d / "run.log";
      int fds[2] = {-1, -1};
      if (to_pipe) {
        ASSERT_EQ(::pipe(fds), 0);
      } else {
        fds[1] = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fds[1], 0);
        ASSERT_EQ(::write(fds[1], "shell\n", 6), 6);
      }
      struct stat before {};
      ASSERT_EQ(::fstat(fds[1], &before), 0);
      rio::Out::std_out().flush();
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::dup2(fds[1], 1);
        _exit(rio::run_main([&] { write_around(name); }));
      }
      ::close(fds[1]);
      std::string got;
      if (to_pipe) {
        char buf[65536];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
      }
      int st = 0;
      ::waitpid(pid, &st, 0);
      EXPECT_EQ(status_of(st), 0) << name;
      if (!to_pipe) {
        got = read_file(log);
        EXPECT_EQ(got.substr(0, 6), "shell\n") << name;
        got.erase(0, 6);
        struct stat after {};
        ASSERT_EQ(::stat(log.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name << ": the log was replaced";
        std::set<std::string> files{"run.log"};
        if (!link_to.empty()) files.insert(name);
        EXPECT_EQ(testkit::names_in(d.path()), files) << name;
      }
      EXPECT_TRUE(got == want) << name << (to_pipe ? " into a pipe" : " into a file") << ": "
                               << got.size() << " bytes, " << want.size() << " wanted";
    }
  }
}

// Another descriptor of the process named as /dev/fd/N: the file opened on
// it by the shell gets the records after what it holds.
TEST(Streams, OtherDescriptorNamedAsAFileIsWrittenWhereItStands) {
  testkit::ScratchDir d;
  const std::string log = d / "extra.log";
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "before\n", 7), 7);
  const std::string name = "/dev/fd/" + std::to_string(fd);
  rio::Out out;
  ASSERT_EQ(out.open_s(name), rio::kOk);
  out.write("(a)", {"record"});
  out.close();
  ASSERT_EQ(::write(fd, "after\n", 6), 6);
  EXPECT_EQ(read_file(log), "before\nrecord\nafter\n");
  EXPECT_EQ(testkit::names_in(d.path()), std::set<std::string>{"extra.log"});
  // The same through a link to its name under /dev/fd, and by its own name.
  fs::create_symlink(name, d / "r.tab");
  for (const std::string& other : {std::string(d / "r.tab"), log}) {
    rio::Out again;
    ASSERT_EQ(again.open_s(other), rio::kOk) << other;
    again.write("(a)", {"more"});
    again.close();
  }
  ::close(fd);
  EXPECT_EQ(read_file(log), "before\nrecord\nafter\nmore\nmore\n");
  // A descriptor that is not open cannot be written.
  rio::Out closed;
  EXPECT_EQ(closed.open_s("/dev/fd/999"), EBADF);
}

// A symbolic link that another user planted in a shared folder with the
// sticky bit (as /tmp), leading to a file of root's: with the kernel's guard
// against such links on, root's run refuses to write through it, and the
// file stays as it was.  Run only where the guard is on already (a test
// never changes a setting of the whole machine).
TEST(Links, LinkPlantedInASharedFolderIsNotFollowedWhereTheKernelForbidsIt) {
  const char* const guard = "/proc/sys/fs/protected_symlinks";
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  if (read_file(guard) != "1\n") GTEST_SKIP() << "the kernel's guard against such links is off";
  testkit::ScratchDir d;
  fs::create_directory(d.path() / "shared");
  ASSERT_EQ(::chmod((d / "shared").c_str(), 01777), 0);
  write_file(d / "victim.tab", "root's file\n");
  const std::string link = d / "shared/out.tab";
  fs::create_symlink(d / "victim.tab", link);
  ASSERT_EQ(::lchown(link.c_str(), kOther, kOther), 0);
  rio::Out out;
  EXPECT_EQ(out.open_s(link), EACCES);
  EXPECT_EQ(read_file(d / "victim.tab"), "root's file\n");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(testkit::names_in(d.path() / "shared"), std::set<std::string>{"out.tab"});
}

}  // namespace
