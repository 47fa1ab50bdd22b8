#include "replace.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace rio::detail {

namespace {

// Taken by a Guard and by the interrupt handler: while one holds it, no
// hidden file is made, put in place or removed anywhere else.
std::atomic_flag busy = ATOMIC_FLAG_INIT;

// The hidden files of this process that are still there.  Changed only
// under `busy` with the interrupts held, read by the handler under `busy`.
std::vector<std::string>& hidden() {
  static std::vector<std::string>* files = new std::vector<std::string>();
  return *files;
}

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t interrupts() {
  sigset_t s;
  sigemptyset(&s);
  for (const int sig : kInterrupts) sigaddset(&s, sig);
  return s;
}

// Sections under `busy` are short (one open, or a change of the list),
// but for the copy over an old file in place: a thread that finds it taken
// gives way to the others until it is free.
void take_busy() {
  while (busy.test_and_set(std::memory_order_acquire)) ::sched_yield();
}

extern "C" void on_interrupt(int sig) {
  // Waits for a file being written over in place to be done with, then
  // removes the hidden files: every output is then either its old or its
  // new self.
  while (busy.test_and_set(std::memory_order_acquire)) {
    const timespec pause{0, 100000};
    ::nanosleep(&pause, nullptr);
  }
  for (const std::string& f : hidden()) ::unlink(f.c_str());
  ::_exit(128 + sig);
}

}  // namespace

void install_interrupt_handlers() {
  hidden();  // made before any handler may look at it
  struct sigaction sa {};
  sa.sa_handler = on_interrupt;
  sa.sa_mask = interrupts();
  for (const int sig : kInterrupts) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

Guard::Guard() {
  const sigset_t s = interrupts();
  ::pthread_sigmask(SIG_BLOCK, &s, &old_);
  take_busy();
}

Guard::~Guard() {
  busy.clear(std::memory_order_release);
  ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

std::string follow_links(std::string path) {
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
  return path;  // a loop of links: left to the open to report
}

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
    int fd;
    int err;
    {
      const Guard g;
      hidden().reserve(hidden().size() + 1);
      fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      err = errno;
      if (fd >= 0) hidden().push_back(temp);
    }
    errno = err;
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

namespace {
void forget(const std::string& temp) {
  auto& h = hidden();
  const auto it = std::find(h.begin(), h.end(), temp);
  if (it != h.end()) h.erase(it);
}
}  // namespace

void remove_hidden(const std::string& temp) {
  const Guard g;
  ::unlink(temp.c_str());
  forget(temp);
}

bool put_in_place(const std::string& temp, const std::string& target) {
  // An interrupt before the rename removes the hidden file (the target
  // stays old), one after it finds the file gone (the target is new).
  if (::rename(temp.c_str(), target.c_str()) != 0) return false;
  const Guard g;
  forget(temp);
  return true;
}

void remove_all_hidden() {
  const Guard g;
  for (const std::string& f : hidden()) ::unlink(f.c_str());
  hidden().clear();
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

bool room_for(int fd, std::size_t n) {
  rlimit lim{};
  if (::getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && n > lim.rlim_cur) {
    errno = EFBIG;
    return false;
  }
#ifdef FALLOC_FL_KEEP_SIZE
  if (n > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(n)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    return false;
  }
#endif
  return true;
}

bool write_over(int from, std::size_t n, const std::string& target, const std::string& temp) {
  const Guard g;
  const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (to < 0) return false;
  bool ok = ::flock(to, LOCK_EX) == 0 && room_for(to, n);
  constexpr std::size_t kPiece = 1 << 16;
  auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
  for (std::size_t at = 0; ok && at < n;) {
    const ssize_t k = ::pread(from, piece.get(), std::min(kPiece, n - at), static_cast<off_t>(at));
    if (k < 0 && errno == EINTR) continue;
    ok = k > 0 && write_all(to, piece.get(), static_cast<std::size_t>(k));
    if (ok) at += static_cast<std::size_t>(k);
  }
  ok = ok && ::ftruncate(to, static_cast<off_t>(n)) == 0;
  const int err = errno;
  const bool closed = ::close(to) == 0;  // also lets go of the lock
  if (!ok || !closed) {
    if (!ok) errno = err;
    return false;
  }
  ::unlink(temp.c_str());
  forget(temp);
  return true;
}

bool write_over(const std::string& target, const char* p, std::size_t n) {
  const Guard g;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::flock(fd, LOCK_EX) == 0 && room_for(fd, n) && write_all(fd, p, n) &&
                  ::ftruncate(fd, static_cast<off_t>(n)) == 0;
  const int err = errno;
  const bool closed = ::close(fd) == 0;  // also lets go of the lock
  if (!ok) errno = err;
  return ok && closed;
}

}  // namespace rio::detail
