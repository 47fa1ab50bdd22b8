#include "replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include <system_error>

#include "hidden.h"
#include "inputs.h"
#include "outputs.h"
#include "rio.h"

namespace rio::detail {

namespace {

std::atomic<bool> durable_outputs{false};

// The name that a chain of symbolic links at `path` leads to, read link by
// link (a loop is left to the open to report).
std::string follow_by_hand(std::string path) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    if (to.is_absolute()) {
      path = to.string();
    } else {
      const std::size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + to.string();
    }
  }
  return path;
}

// The name of the file open as `fd` (stat `st`) as the kernel found it, or
// "" when it cannot be told.
std::string name_of(int fd, const struct stat& st) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  std::string name(PATH_MAX, '\0');
  const ssize_t n = ::readlink(link, name.data(), name.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= name.size()) return {};
  name.resize(static_cast<std::size_t>(n));
  struct stat there {};
  if (::stat(name.c_str(), &there) != 0 || there.st_dev != st.st_dev || there.st_ino != st.st_ino)
    return {};
  return name;
}

// The file that writing `path` replaces; 0 or the errno value of the
// failure.  `exists` tells whether the file is there, and `st` is then its
// status (links followed).  A symbolic link is followed by the kernel, whose
// checks (links planted in shared sticky folders) then apply; a dangling
// link leads to the file it would make.
int resolve(const std::string& path, std::string& target, bool& exists, struct stat& st) {
  target = path;
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists) return errno == ENOENT ? 0 : errno;
  if (!S_ISLNK(st.st_mode)) return 0;
  const int pfd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (pfd < 0) {
    if (errno != ENOENT) return errno;  // a loop, a link the kernel will not follow, ...
    exists = false;
    target = follow_by_hand(path);
    return 0;
  }
  const bool known = ::fstat(pfd, &st) == 0;
  const int err = errno;
  if (known) target = name_of(pfd, st);
  ::close(pfd);
  if (!known) return err;
  if (target.empty()) target = follow_by_hand(path);
  return 0;
}

// A descriptor of this process open for writing, and the file it is open on.
struct Held {
  int fd;
  dev_t dev;
  ino_t ino;
};

// The descriptors of this process that are open for writing, read from its
// folder of descriptors.
std::vector<Held> writing_descriptors() {
  std::vector<Held> held;
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return held;
  const int self = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    char* end = nullptr;
    const long fd = std::strtol(e->d_name, &end, 10);
    if (end == e->d_name || *end != '\0' || fd == self || fd > INT_MAX) continue;
    struct stat st {};
    const int flags = ::fcntl(static_cast<int>(fd), F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(static_cast<int>(fd), &st) != 0)
      continue;
    held.push_back({static_cast<int>(fd), st.st_dev, st.st_ino});
  }
  ::closedir(d);
  return held;
}

// Within a run, what the program started with, read once rather than at
// every output: its file-mode mask (which no program changes), and the
// descriptors it holds open for writing (its standard streams and any that
// the shell opened for it; the programs open no other descriptor for
// writing but through this layer, whose own files are never an output's
// target).
struct Start {
  bool known = false;
  std::vector<Held> held;
  mode_t umask = 022;
};
std::mutex start_lock;
Start start;

// The descriptor of this process that is open for writing on the file of
// status `st` (standard output first, else the lowest), or -1.
int own_descriptor(const struct stat& st) {
  std::vector<Held> held;
  bool known;
  {
    const std::lock_guard<std::mutex> hold(start_lock);
    known = start.known;
    if (known) held = start.held;
  }
  if (!known) held = writing_descriptors();
  int found = -1;
  for (const Held& h : held) {
    if (h.dev != st.st_dev || h.ino != st.st_ino) continue;
    if (known) {
      // The descriptor may have been closed since, and its number taken by
      // another file (a hidden file of this layer's own): it counts only
      // while it is still open for writing on the same file.
      struct stat now {};
      const int flags = ::fcntl(h.fd, F_GETFL);
      if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(h.fd, &now) != 0 ||
          now.st_dev != h.dev || now.st_ino != h.ino) {
        continue;
      }
    }
    if (found < 0 || h.fd == 1 || (found != 1 && h.fd < found)) found = h.fd;
  }
  return found;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// True when `folder` is this process's (or this thread's) folder of
// descriptors, however it is named (/dev/fd, /proc/self/fd, ...).
bool descriptor_folder(const std::string& folder) {
  struct stat st {}, fds {};
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0) return false;
  for (const char* own : {"/proc/self/fd", "/proc/thread-self/fd"}) {
    if (::stat(own, &fds) == 0 && fds.st_dev == st.st_dev && fds.st_ino == st.st_ino) return true;
  }
  return false;
}

// Makes the hidden file beside `target`; its descriptor (or -1 with errno
// set), its name in `temp` and its slot of the cleanup list in `slot`.
int create_beside(const std::string& target, std::string& temp, int& slot) {
  static std::atomic<unsigned> serial{0};
  const std::string dir = folder_of(target);
  // The target's name, cut so that the new name stays within the usual
  // limit of 255 bytes.
  const std::string base = target.substr(dir.size(), 200);
  for (int tries = 0; tries < 100; ++tries) {
    temp = dir + "." + base + "." + std::to_string(::getpid()) + "." +
           std::to_string(serial.fetch_add(1)) + ".new";
    const int fd = create_hidden(temp, slot);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The process's file-mode mask, read from its status, which leaves the
// mask unchanged for other threads (022 where it cannot be read).
mode_t read_umask() {
  mode_t m = 022;
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
      if (std::strncmp(line, "Umask:", 6) == 0) {
        m = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
        break;
      }
    }
    std::fclose(f);
  }
  return m;
}

// The permissions that the file-mode mask leaves of a new file's 0666.
mode_t new_file_mode() {
  mode_t mask;
  {
    const std::lock_guard<std::mutex> hold(start_lock);
    mask = start.known ? start.umask : read_umask();
  }
  return 0666 & ~mask;
}

// Gives the new file open as fd what a file newly made in `folder` gets:
// the folder's default ACL (as an access ACL, within 0666), or else 0666
// less the file-mode mask.  False with errno set when it cannot.
bool give_new_file_permissions(int fd, const std::string& folder) {
  const std::string dir = folder.empty() ? std::string(".") : folder;
  std::string acl(4096, '\0');
  ssize_t n = ::getxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size());
  if (n < 0 && errno == ERANGE) {
    n = ::getxattr(dir.c_str(), "system.posix_acl_default", nullptr, 0);
    if (n > 0) {
      acl.resize(static_cast<std::size_t>(n));
      n = ::getxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size());
    }
  }
  // The form the kernel keeps an ACL in: a 4-byte version, then entries of
  // a 2-byte tag, 2-byte permissions and 4-byte id.
  constexpr std::size_t kHead = 4, kEntry = 8;
  if (n < static_cast<ssize_t>(kHead) || (static_cast<std::size_t>(n) - kHead) % kEntry != 0)
    return ::fchmod(fd, new_file_mode()) == 0;
  acl.resize(static_cast<std::size_t>(n));
  constexpr std::uint16_t kUserObj = 0x01, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;
  bool has_mask = false;
  for (std::size_t at = kHead; at < acl.size(); at += kEntry) {
    std::uint16_t tag;
    std::memcpy(&tag, acl.data() + at, 2);
    has_mask = has_mask || tag == kMask;
  }
  for (std::size_t at = kHead; at < acl.size(); at += kEntry) {
    std::uint16_t tag, perm;
    std::memcpy(&tag, acl.data() + at, 2);
    std::memcpy(&perm, acl.data() + at + 2, 2);
    // A new file is made with 0666: its owner's, group's (the mask's) and
    // others' entries are cut to read and write.
    if (tag == kUserObj || tag == kMask || tag == kOther || (tag == kGroupObj && !has_mask))
      perm &= 06;
    std::memcpy(acl.data() + at + 2, &perm, 2);
  }
  return ::fsetxattr(fd, "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

// True when n bytes can be written to the file open as fd from its start:
// within the file-size limit, and with the blocks they need reserved where
// the file system can reserve them; false with errno set otherwise.
bool room_for(int fd, std::size_t n) {
  rlimit lim{};
  if (::getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && n > lim.rlim_cur) {
    errno = EFBIG;
    return false;
  }
  if (n > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(n)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return false;
  }
  return true;
}

// The extended attributes (the ACL among them) of the file `path`, or of
// the file open as `fd` when path is null; false with errno set on failure.
bool attributes_of(const char* path, int fd, std::map<std::string, std::string>& attrs) {
  attrs.clear();
  std::string names;
  for (;;) {
    const ssize_t size = path ? ::listxattr(path, nullptr, 0) : ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without them
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = path ? ::listxattr(path, names.data(), names.size())
                             : ::flistxattr(fd, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return false;  // grown in between: asked again
  }
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    std::string value;
    for (;;) {
      const ssize_t size = path ? ::getxattr(path, name.c_str(), nullptr, 0)
                                : ::fgetxattr(fd, name.c_str(), nullptr, 0);
      if (size < 0) return false;
      value.resize(static_cast<std::size_t>(size));
      const ssize_t got = path ? ::getxattr(path, name.c_str(), value.data(), value.size())
                               : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
      if (got >= 0) {
        value.resize(static_cast<std::size_t>(got));
        break;
      }
      if (errno != ERANGE) return false;
    }
    attrs[name] = std::move(value);
  }
  return true;
}

// Gives the new file open as fd exactly the extended attributes (and so the
// ACL) of the file `target`; false when it cannot.
bool carry_attributes(const std::string& target, int fd) {
  std::map<std::string, std::string> want, have;
  if (!attributes_of(target.c_str(), -1, want) || !attributes_of(nullptr, fd, have)) return false;
  for (const auto& [name, value] : have) {
    if (!want.count(name) && ::fremovexattr(fd, name.c_str()) != 0) return false;
  }
  for (const auto& [name, value] : want) {
    const auto it = have.find(name);
    if (it != have.end() && it->second == value) continue;
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace

void note_run_start(bool on) {
  Start now;
  if (on) now = {true, writing_descriptors(), read_umask()};
  const std::lock_guard<std::mutex> hold(start_lock);
  start = std::move(now);
}

bool own_stream(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && own_descriptor(st) >= 0;
}

void durable() { durable_outputs.store(true); }

ssize_t (*write_call)(int, const void*, std::size_t) = ::write;

bool write_all(int fd, const char* p, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t k = write_call(fd, p + done, n - done);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (k == 0) {
      // Asked again, the system would take nothing again, for ever.
      errno = kNoBytesWritten;
      return false;
    }
    done += static_cast<std::size_t>(k);
  }
  return true;
}

std::string reason_of(int err) {
  return err == kNoBytesWritten ? "no bytes written" : std::strerror(err);
}

Replacement::~Replacement() { abandon(); }

void Replacement::reset() {
  kind_ = Kind::None;
  fd_ = stream_of_ = slot_ = -1;
  target_.clear();
  temp_.clear();
  written_ = sent_ = 0;
  existed_ = false;
  old_mode_ = 0;
}

int Replacement::open(const std::string& path) {
  abandon();
  // A name holding a NUL byte would name another file.
  if (path.find('\0') != std::string::npos) return EINVAL;
  if (path.empty()) return ENOENT;

  std::string target;
  bool exists = false;
  struct stat st {};
  if (const int err = resolve(path, target, exists, st)) return err;
  if (exists) {
    // A file this process already writes (standard output's log, a pipe,
    // a descriptor the shell opened): written where it stands, after what
    // the program has already written to it.
    if (const int own = own_descriptor(st); own >= 0) {
      const int fd = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
      if (fd < 0) return errno;
      kind_ = Kind::Stream;
      fd_ = fd;
      stream_of_ = own;
      return 0;
    }
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) {
      // A device or FIFO is written as it is.
      const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return errno;
      kind_ = Kind::Stream;
      fd_ = fd;
      return 0;
    }
    // What the run has read is never replaced by what it writes.
    if (!input_of(st.st_dev, st.st_ino).empty()) return kInputOfRun;
    // A file the user may not write stays so.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    existed_ = true;
    old_mode_ = st.st_mode & 07777;
  }

  target_ = target;
  fd_ = create_beside(target_, temp_, slot_);
  if (fd_ >= 0) {
    kind_ = Kind::Renamed;
    return 0;
  }
  const int err = errno;
  temp_.clear();
  if (existed_ && (err == EACCES || err == EPERM)) {
    // A folder where no new file may be made: the new contents wait in an
    // anonymous file in memory, and the file itself is written over at the
    // commit.
    fd_ = ::memfd_create("new contents", MFD_CLOEXEC);
    if (fd_ >= 0) {
      kind_ = Kind::InPlace;
      return 0;
    }
  }
  // A name in this process's folder of descriptors: one that is not open.
  const int why = !existed_ && descriptor_folder(folder_of(target_)) ? EBADF : err;
  reset();
  return why;
}

bool Replacement::write(const char* p, std::size_t n) {
  if (kind_ == Kind::None) {
    errno = EBADF;
    return false;
  }
  if (!write_all(fd_, p, n)) return false;
  written_ += n;
  // An output whose data must be on the disk before it takes its name has
  // its write-out started as it goes, a few megabytes at a time, so that
  // little is left to wait for at the commit.
  constexpr std::size_t kWriteOutStep = std::size_t{4} << 20;
  if (kind_ == Kind::Renamed && durable_outputs.load() && written_ - sent_ >= kWriteOutStep) {
    ::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_),
                      SYNC_FILE_RANGE_WRITE);
    sent_ = written_;
  }
  return true;
}

void Replacement::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  remove_hidden(slot_);
  reset();
}

void Replacement::refuse_input(const std::string& name, const struct stat& now) {
  // An input read since the open (a file the run reads after it has begun
  // an output, under another name or through a link): its contents stay.
  const std::string input = input_of(now.st_dev, now.st_ino);
  if (input.empty()) return;
  abandon();
  throw IoError(name + ": cannot put the new file in place: it is " + input_words(input));
}

void Replacement::fail(const std::string& name, const std::string& what, int err) {
  abandon();
  throw IoError(name + ": " + what + ": " + reason_of(err));
}

void Replacement::commit(const std::string& name) {
  switch (kind_) {
    case Kind::None:
      return;
    case Kind::Stream: {
      const int fd = fd_;
      fd_ = -1;
      if (::close(fd) != 0) fail(name, "write error on close", errno);
      reset();
      return;
    }
    case Kind::InPlace:
      write_over(name);
      return;
    case Kind::Renamed:
      put_in_place(name);
      return;
  }
}

// Whether a rename of the new file (status `mine`) over the target (status
// `now`) keeps what the target has: its only name, its owner and group
// (given to the new file), its extended attributes and ACL (copied to it).
bool Replacement::rename_keeps_all(const struct stat& now, const struct stat& mine) {
  if (now.st_nlink > 1) return false;
  if ((mine.st_uid != now.st_uid || mine.st_gid != now.st_gid) &&
      ::fchown(fd_, now.st_uid, now.st_gid) != 0) {
    return false;
  }
  return carry_attributes(target_, fd_);
}

void Replacement::put_in_place(const std::string& name) {
  struct stat now {}, mine {};
  if (::fstat(fd_, &mine) != 0) fail(name, "cannot put the new file in place", errno);
  const bool there = ::lstat(target_.c_str(), &now) == 0;
  if (!there && errno != ENOENT) fail(name, "cannot put the new file in place", errno);
  if (there && !S_ISREG(now.st_mode)) {
    // Something else has taken the name since the open (a folder, a link):
    // it is left alone.
    abandon();
    throw IoError(name + ": cannot put the new file in place: it is no longer a plain file");
  }
  if (there) refuse_input(name, now);
  if (there && !rename_keeps_all(now, mine)) {
    write_over(name);
    return;
  }
  // The old file's permissions (those it had at the open, when it has gone
  // since); a new file gets those its folder gives a new file.
  bool ok = true;
  if (there || existed_) {
    const unsigned mode = there ? now.st_mode & 07777 : old_mode_;
    ok = (mine.st_mode & 07777) == mode || ::fchmod(fd_, mode) == 0;
  } else {
    ok = give_new_file_permissions(fd_, folder_of(target_));
  }
  if (!ok) fail(name, "cannot keep the file's permissions", errno);
  // The new data is on its way to the disk (its write-out started with
  // sync_file_range) before the file takes the name: a file system that
  // writes data before the names that lead to it (ext4 in its default mode)
  // then keeps the old file or the new one through a crash.  Where durable()
  // asks for it, the data is on the disk (an fsync of the data, fdatasync).
  if (durable_outputs.load()) {
    if (::fdatasync(fd_) != 0) fail(name, "write error", errno);
  } else {
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(name, "write error on close", errno);
  // One step: whoever opens the name finds the old file or the new one, and
  // whoever holds the old file open keeps it as it was.  Over an old file
  // the two names are exchanged and the old file, now under the hidden
  // name, is removed: the old file's blocks are then freed outside the
  // folder's lock, which spares runs that replace many files of one folder
  // on several threads waiting for each other.
  if (there) {
    bool exchanged = false, foreign = false, restored = true;
    {
      // The exchange, the look at what it brought and the exchange back are
      // one critical section: a signal or a failure on another thread in
      // between must not find the user's folder or link under the hidden
      // name, where the cleanup would remove the link or leave the folder
      // under that name.
      const CriticalSection section;
      exchanged = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(),
                              RENAME_EXCHANGE) == 0;
      struct stat was {};
      foreign = exchanged && ::lstat(temp_.c_str(), &was) == 0 && !S_ISREG(was.st_mode);
      // Something other than a plain file had taken the name since the
      // check above: it gets its name back and is left alone.
      if (foreign) restored = give_back(mine);
    }
    if (foreign) {
      const std::string why = name + ": cannot put the new file in place: it is no longer a plain file";
      if (restored) {
        abandon();
        throw IoError(why);
      }
      // What stands under the hidden name is not this run's: it stays.
      forget_hidden(slot_);
      abandon();
      throw IoError(why + ", and it could not be given its name back: it is now " + temp_);
    }
    if (exchanged) {
      remove_hidden(slot_);
      reset();
      return;
    }
  }
  // No old file, or a file system that cannot exchange names.
  if (::rename(temp_.c_str(), target_.c_str()) != 0)
    fail(name, "cannot put the new file in place", errno);
  forget_hidden(slot_);
  reset();
}

bool Replacement::give_back(const struct stat& mine) {
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0)
    return true;
  // The names cannot be exchanged again: the new file, which now has the
  // target's name, is removed and what took the name is renamed back.
  struct stat at {};
  return ::lstat(target_.c_str(), &at) == 0 && at.st_dev == mine.st_dev &&
         at.st_ino == mine.st_ino && ::unlink(target_.c_str()) == 0 &&
         ::rename(temp_.c_str(), target_.c_str()) == 0;
}

void Replacement::write_over(const std::string& name) {
  const std::size_t n = written_;
  const int to = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (to < 0) fail(name, "write error", errno);
  struct stat now {};
  if (::fstat(to, &now) == 0 && !input_of(now.st_dev, now.st_ino).empty()) {
    ::close(to);
    refuse_input(name, now);
  }
  // Another run writing the file in place is waited for; an ending signal
  // still ends this one meanwhile.
  while (::flock(to, LOCK_EX) != 0) {
    if (errno != EINTR) {
      const int err = errno;
      ::close(to);
      fail(name, "write error", err);
    }
  }
  constexpr std::size_t kPiece = 1 << 16;
  auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
  bool ok;
  int err = 0;
  {
    // From here the file is changed: a critical section, which an ending
    // signal or a failure on another thread lets finish, so that the file
    // is whole.
    const CriticalSection section;
    ok = room_for(to, n);
    for (std::size_t at = 0; ok && at < n;) {
      const ssize_t k = ::pread(fd_, piece.get(), std::min(kPiece, n - at), static_cast<off_t>(at));
      if (k < 0 && errno == EINTR) continue;
      if (k == 0) errno = EIO;  // the new contents are shorter than was written
      ok = k > 0 && write_all(to, piece.get(), static_cast<std::size_t>(k));
      if (ok) at += static_cast<std::size_t>(k);
    }
    ok = ok && ::ftruncate(to, static_cast<off_t>(n)) == 0;
    ok = ok && (!durable_outputs.load() || ::fdatasync(to) == 0);
    err = errno;
    if (::close(to) != 0 && ok) {  // also lets go of the lock
      ok = false;
      err = errno;
    }
  }
  if (!ok) fail(name, "write error", err);
  abandon();  // the new contents, if kept in a hidden file, are no longer needed
}

}  // namespace rio::detail
