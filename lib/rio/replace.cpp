#include "replace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "hidden.h"
#include "rio.h"

namespace rio::detail {

namespace {

// The descriptor that a name of one of this process's streams stands for
// ("/dev/stdout", "/dev/stderr", "/dev/fd/N", "/proc/self/fd/N"), or -1.
int stream_named(const std::string& path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = path.substr(prefix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(digits);
  }
  return -1;
}

// The name that a chain of symbolic links at `path` leads to, read link by
// link (a loop is left to the open to report).
std::string follow_by_hand(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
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

// The file that writing `path` replaces, or the stream it names (`stream`
// >= 0); 0 or the errno value of the failure.  `exists` tells whether the
// file is there, and `st` is then its status.  A symbolic link is followed
// by the kernel, whose checks (links planted in shared sticky folders) then
// apply; a dangling link leads to the file it would make.
int resolve(const std::string& path, std::string& target, int& stream, bool& exists,
            struct stat& st) {
  target = path;
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists) return errno == ENOENT ? 0 : errno;
  if (!S_ISLNK(st.st_mode)) return 0;
  const std::string by_hand = follow_by_hand(path);
  stream = stream_named(by_hand);
  if (stream >= 0) return 0;
  const int pfd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (pfd < 0) {
    if (errno != ENOENT) return errno;  // a loop, a link the kernel will not follow, ...
    exists = false;
    target = by_hand;
    return 0;
  }
  const bool known = ::fstat(pfd, &st) == 0;
  const int err = errno;
  if (known) target = name_of(pfd, st);
  ::close(pfd);
  if (!known) return err;
  if (target.empty()) target = by_hand;
  return 0;
}

// Makes the hidden file beside `target`; its descriptor (or -1 with errno
// set), and its name in `temp`.
int create_beside(const std::string& target, std::string& temp) {
  static std::atomic<unsigned> serial{0};
  const std::size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // The target's name, cut so that the new name stays within the usual
  // limit of 255 bytes.
  const std::string base = target.substr(dir.size(), 200);
  for (int tries = 0; tries < 100; ++tries) {
    temp = dir + "." + base + "." + std::to_string(::getpid()) + "." +
           std::to_string(serial.fetch_add(1)) + ".new";
    const int fd = create_hidden(temp);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
// ACL) of the file `target`; false when it cannot.  `none` tells whether the
// target has none.
bool carry_attributes(const std::string& target, int fd, bool& none) {
  std::map<std::string, std::string> want, have;
  if (!attributes_of(target.c_str(), -1, want) || !attributes_of(nullptr, fd, have)) return false;
  none = want.empty();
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

// Old files put aside.  Where a file system is slow to free the blocks of a
// removed file (ext4 on some virtual disks takes a tenth of a millisecond
// for each), a run that replaces many files would spend most of its time
// removing the old ones.  Within a run (see keep_spares), the old file that
// an exchange of names leaves under the hidden name is instead kept there,
// as the hidden file of the next output of the same folder: its blocks are
// written over, as in place, and it takes that output's permissions, owner
// and attributes like any new file.  Only a file of this user, with one
// name and no attributes, is kept.  Kept files are noted hidden files: an
// ending signal removes them, and so does the end of the run.
struct Spare {
  std::string path, dir;
  dev_t dev;
  ino_t ino;
};
constexpr std::size_t kMaxSpares = 16;  // about as many as threads writing at once
std::mutex spare_lock;
bool spares_kept = false;
std::vector<Spare>& spares() {
  static std::vector<Spare>* s = new std::vector<Spare>();
  return *s;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Opens a kept old file of the folder of `target` (on device `dev`) for the
// new contents; its descriptor and name, or -1 when there is none.
int take_spare(const std::string& target, dev_t dev, std::string& temp) {
  Spare s;
  {
    const std::lock_guard<std::mutex> hold(spare_lock);
    auto& v = spares();
    const std::string dir = folder_of(target);
    const auto it = std::find_if(v.begin(), v.end(),
                                 [&](const Spare& x) { return x.dir == dir && x.dev == dev; });
    if (it == v.end()) return -1;
    s = std::move(*it);
    v.erase(it);
  }
  const int fd = ::open(s.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
      st.st_dev == s.dev && st.st_ino == s.ino && st.st_uid == ::geteuid()) {
    temp = s.path;
    return fd;
  }
  if (fd >= 0) ::close(fd);
  remove_hidden(s.path);
  return -1;
}

// Keeps the old file `path` (status `old`, no attributes) for a later
// output; false when it is not to be kept.
bool keep_spare(const std::string& path, const struct stat& old) {
  if (old.st_nlink != 1 || old.st_uid != ::geteuid()) return false;
  const std::lock_guard<std::mutex> hold(spare_lock);
  if (!spares_kept || spares().size() >= kMaxSpares) return false;
  spares().push_back({path, folder_of(path), old.st_dev, old.st_ino});
  return true;
}

}  // namespace

void keep_spares() {
  const std::lock_guard<std::mutex> hold(spare_lock);
  spares_kept = true;
}

void drop_spares() {
  std::vector<Spare> gone;
  {
    const std::lock_guard<std::mutex> hold(spare_lock);
    gone.swap(spares());
  }
  for (const Spare& s : gone) remove_hidden(s.path);
}

bool write_all(int fd, const char* p, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t k = ::write(fd, p + done, n - done);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(k);
  }
  return true;
}

Replacement::~Replacement() { abandon(); }

void Replacement::reset() {
  kind_ = Kind::None;
  fd_ = stream_of_ = -1;
  target_.clear();
  temp_.clear();
  memory_.clear();
  written_ = 0;
  reused_ = false;
  existed_ = false;
  old_mode_ = 0;
}

int Replacement::open(const std::string& path) {
  abandon();
  // A name holding a NUL byte would name another file.
  if (path.find('\0') != std::string::npos) return EINVAL;
  if (path.empty()) return ENOENT;

  int stream = stream_named(path);
  std::string target;
  bool exists = false;
  struct stat st {};
  if (stream < 0) {
    if (const int err = resolve(path, target, stream, exists, st)) return err;
  }
  if (stream >= 0) {
    // A stream of this process: written where it stands, after what the
    // program has already written to it.
    const int fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return errno;
    kind_ = Kind::Stream;
    fd_ = fd;
    stream_of_ = stream;
    return 0;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or FIFO is written as it is; a directory cannot be opened.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    kind_ = Kind::Stream;
    fd_ = fd;
    return 0;
  }
  if (exists) {
    // A file the user may not write stays so.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    existed_ = true;
    old_mode_ = st.st_mode & 07777;
  }

  target_ = target;
  if (existed_) fd_ = take_spare(target_, st.st_dev, temp_);
  reused_ = fd_ >= 0;
  if (!reused_) fd_ = create_beside(target_, temp_);
  if (fd_ >= 0) {
    kind_ = Kind::Renamed;
    return 0;
  }
  const int err = errno;
  temp_.clear();
  if (existed_ && (err == EACCES || err == EPERM)) {
    // A folder where no new file may be made: the file itself is written
    // over at the commit, from the complete new contents kept until then.
    kind_ = Kind::InPlace;
    return 0;
  }
  reset();
  return err;
}

bool Replacement::write(const char* p, std::size_t n) {
  switch (kind_) {
    case Kind::InPlace:
      memory_.append(p, n);
      return true;
    case Kind::Renamed:
      if (!write_all(fd_, p, n)) return false;
      written_ += n;
      return true;
    case Kind::Stream:
      return write_all(fd_, p, n);
    case Kind::None:
      break;
  }
  errno = EBADF;
  return false;
}

void Replacement::abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) remove_hidden(temp_);
  reset();
}

void Replacement::fail(const std::string& name, const std::string& what, int err) {
  abandon();
  throw IoError(name + ": " + what + ": " + std::strerror(err));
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
// `plain`: the target has no attributes.
bool Replacement::rename_keeps_all(const struct stat& now, const struct stat& mine, bool& plain) {
  plain = false;
  if (now.st_nlink > 1) return false;
  if ((mine.st_uid != now.st_uid || mine.st_gid != now.st_gid) &&
      ::fchown(fd_, now.st_uid, now.st_gid) != 0) {
    return false;
  }
  return carry_attributes(target_, fd_, plain);
}

void Replacement::put_in_place(const std::string& name) {
  // A kept old file may be longer than the new contents written over it.
  if (reused_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0)
    fail(name, "write error", errno);
  struct stat now {}, mine {};
  if (::fstat(fd_, &mine) != 0) fail(name, "cannot put the new file in place", errno);
  const bool there = ::stat(target_.c_str(), &now) == 0 && S_ISREG(now.st_mode);
  bool plain = false;
  if (there && !rename_keeps_all(now, mine, plain)) {
    write_over(name);
    return;
  }
  // The old file's permissions (those it had at the open, when it has gone
  // since); a new file keeps those it was made with.
  if (there || existed_) {
    const unsigned mode = there ? now.st_mode & 07777 : old_mode_;
    if ((mine.st_mode & 07777) != mode && ::fchmod(fd_, mode) != 0)
      fail(name, "cannot keep the file's permissions", errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(name, "write error on close", errno);

  // Over an existing plain file the two names are exchanged and the old
  // file, now under the hidden name, is kept for a later output or removed:
  // an ending signal after the exchange removes it all the same.  Elsewhere
  // (no file there, or a file system that cannot exchange) a plain rename.
  const bool exchanged = there && ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(),
                                              RENAME_EXCHANGE) == 0;
  if (!exchanged && ::rename(temp_.c_str(), target_.c_str()) != 0)
    fail(name, "cannot put the new file in place", errno);
  if (!exchanged || !plain || !keep_spare(temp_, now)) {
    if (exchanged) ::unlink(temp_.c_str());
    const Guard g;
    forget_hidden(temp_);
  }
  reset();
}

void Replacement::write_over(const std::string& name) {
  const std::size_t n = kind_ == Kind::InPlace ? memory_.size() : written_;
  const int to = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (to < 0) fail(name, "write error", errno);
  // Another run writing the file in place is waited for; an ending signal
  // still ends this one meanwhile.
  while (::flock(to, LOCK_EX) != 0) {
    if (errno != EINTR) {
      const int err = errno;
      ::close(to);
      fail(name, "write error", err);
    }
  }
  bool ok;
  int err = 0;
  {
    // From here the file is changed: the signals wait until it is whole.
    const Guard g;
    ok = room_for(to, n);
    if (!ok) {
      // nothing written
    } else if (kind_ == Kind::InPlace) {
      ok = write_all(to, memory_.data(), n);
    } else {
      constexpr std::size_t kPiece = 1 << 16;
      auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
      for (std::size_t at = 0; ok && at < n;) {
        const ssize_t k =
            ::pread(fd_, piece.get(), std::min(kPiece, n - at), static_cast<off_t>(at));
        if (k < 0 && errno == EINTR) continue;
        if (k == 0) errno = EIO;  // the new file is shorter than was written
        ok = k > 0 && write_all(to, piece.get(), static_cast<std::size_t>(k));
        if (ok) at += static_cast<std::size_t>(k);
      }
    }
    ok = ok && ::ftruncate(to, static_cast<off_t>(n)) == 0;
    err = errno;
    if (::close(to) != 0 && ok) {  // also lets go of the lock
      ok = false;
      err = errno;
    }
  }
  if (!ok) fail(name, "write error", err);
  abandon();  // the hidden file, if any, is no longer needed
}

}  // namespace rio::detail
