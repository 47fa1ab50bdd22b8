#include "hidden.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <new>

#include "replace.h"

namespace rio::detail {

namespace {

// The cleanup list: the names of the hidden files that are there.  A slot
// holds a name made in the ordinary course of the run; whoever takes it out
// of the slot (its owner when the file is renamed or removed, or the run's
// end) owns it, so that the signal handler never reads a name that is being
// freed.
constexpr int kSlots = 1024;
std::atomic<char*> slots[kSlots] = {};

// The run's state, one word: the critical sections open (that an ending
// signal or failure must let finish), the signal that came meanwhile, and
// whether the run is ending (its hidden files being removed).
std::atomic<std::uint32_t> state{0};
constexpr std::uint32_t kSections = 0xffff;
constexpr int kSignalShift = 16;
constexpr std::uint32_t kSignal = 0xffu << kSignalShift;
constexpr std::uint32_t kEnding = 1u << 31;

// Whether this thread is inside a critical section (a failure on it must
// not wait for its own section to end).
thread_local bool in_section = false;

// The signals whose default action ends the process and that a user, a
// shell or a batch system sends to end a run: an interrupt, a hang-up, a
// request to quit, a CPU-time limit, a timer, or a signal of the user's own.
// The signals of a fault in the program itself (SIGSEGV, SIGABRT, ...) are
// left to their default, and SIGPIPE and SIGXFSZ are ignored (see run_main).
sigset_t end_signals() {
  sigset_t s;
  sigemptyset(&s);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                        SIGPROF, SIGXCPU, SIGPOLL, SIGPWR, SIGSTKFLT}) {
    sigaddset(&s, sig);
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&s, sig);
  return s;
}

// Removes every file of the cleanup list.  Async-signal-safe: the names are
// taken out of their slots, and freed only where `free_names` (not in a
// handler).
void unlink_all(bool free_names) {
  for (auto& slot : slots) {
    char* name = slot.exchange(nullptr, std::memory_order_acq_rel);
    if (name == nullptr) continue;
    ::unlink(name);
    if (free_names) delete[] name;
  }
}

// Ends the run by `sig`, its hidden files removed: the default action of
// the signal, taken on this thread, ends the process.  The signal may be
// held on this thread (in a section, or in its handler): it is then raised
// and takes effect once it is let through.
void end_by(int sig, bool in_handler) {
  unlink_all(!in_handler);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
  if (in_handler) return;  // the signal is let through when the handler returns
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  ::_exit(128 + sig);  // not reached: the signal has ended the process
}

extern "C" void on_end_signal(int sig) {
  const int saved = errno;
  std::uint32_t cur = state.load(std::memory_order_acquire);
  for (;;) {
    if (cur & kEnding) break;  // already ending: end by this signal all the same
    if (cur & kSections) {
      // A critical section is open: the last one to end takes the signal
      // (the first one noted).
      if ((cur & kSignal) != 0 ||
          state.compare_exchange_weak(cur, cur | (static_cast<std::uint32_t>(sig) << kSignalShift),
                                      std::memory_order_acq_rel)) {
        errno = saved;
        return;
      }
      continue;
    }
    if (state.compare_exchange_weak(cur, cur | kEnding, std::memory_order_acq_rel)) break;
  }
  end_by(sig, true);
  errno = saved;
}

// A text on standard error, without allocating.
void say(const char* text) { write_all(2, text, std::strlen(text)); }

// Marks the run as ending once no critical section but this thread's own is
// open, so that a file being written in place is whole first and no new
// critical section starts.  When another thread is already ending the run
// (a signal), this one waits for the end it brings.
void end_after_critical_sections() {
  const std::uint32_t own = in_section ? 1 : 0;
  std::uint32_t cur = state.load(std::memory_order_acquire);
  for (;;) {
    if (cur & kEnding) {
      for (;;) ::pause();
    }
    if ((cur & kSections) <= own) {
      if (state.compare_exchange_weak(cur, cur | kEnding, std::memory_order_acq_rel)) return;
      continue;
    }
    const timespec pause_for{0, 1000000};  // 1 ms
    ::nanosleep(&pause_for, nullptr);
    cur = state.load(std::memory_order_acquire);
  }
}

// A failure that ends the program through std::terminate: the hidden files
// are removed and the diagnostic written without allocating anything and
// without the record layer (no memory left, or the layer's own state, may
// be what failed), once every critical section of other threads has ended.
[[noreturn]] void on_terminate() {
  end_after_critical_sections();
  unlink_all(false);
  const char* what = "the program ended on a failure that it could not handle";
  if (const std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
      what = "not enough memory";
    } catch (const std::exception& x) {
      what = x.what();
    } catch (...) {
      what = "an unknown exception";
    }
  }
  say("error: ");
  say(what);
  say("\n");
  ::_exit(1);
}

}  // namespace

void install_interrupt_handlers() {
  struct sigaction sa {};
  sa.sa_handler = on_end_signal;
  sa.sa_mask = end_signals();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sigismember(&sa.sa_mask, sig) != 1) continue;
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
  std::set_terminate(on_terminate);
}

CriticalSection::CriticalSection() {
  const sigset_t s = end_signals();
  ::pthread_sigmask(SIG_BLOCK, &s, &old_);
  std::uint32_t cur = state.load(std::memory_order_acquire);
  for (;;) {
    if (cur & kEnding) {
      // Another thread is ending the run: nothing more is started.
      for (;;) ::pause();
    }
    if (state.compare_exchange_weak(cur, cur + 1, std::memory_order_acq_rel)) break;
  }
  in_section = true;
}

CriticalSection::~CriticalSection() {
  in_section = false;
  std::uint32_t cur = state.load(std::memory_order_acquire);
  int sig = 0;
  for (;;) {
    std::uint32_t next = cur - 1;
    sig = 0;
    if ((next & kSections) == 0 && (next & kSignal) != 0) {
      sig = static_cast<int>((next & kSignal) >> kSignalShift);
      next = (next & ~kSignal) | kEnding;
    }
    if (state.compare_exchange_weak(cur, next, std::memory_order_acq_rel)) break;
  }
  if (sig != 0) end_by(sig, false);
  ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

int create_hidden(const std::string& path, int& slot) {
  slot = -1;
  char* name = new char[path.size() + 1];
  std::memcpy(name, path.c_str(), path.size() + 1);
  const CriticalSection section;
  // In the cleanup list before it is made: a signal from here on removes it.
  for (int k = 0; k < kSlots && slot < 0; ++k) {
    char* none = nullptr;
    if (slots[k].compare_exchange_strong(none, name, std::memory_order_acq_rel)) slot = k;
  }
  if (slot < 0) {
    delete[] name;
    errno = EMFILE;
    return -1;
  }
  const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    delete[] slots[slot].exchange(nullptr, std::memory_order_acq_rel);
    slot = -1;
    errno = err;
    return -1;
  }
  // A folder's default ACL would open the file to others; with the ACL
  // gone, the permissions it was made with are all there is.
  ::fremovexattr(fd, "system.posix_acl_access");
  return fd;
}

void remove_hidden(int& slot) {
  if (slot < 0) return;
  // Taken out and removed in one critical section: a signal in between
  // would leave the file behind.
  const CriticalSection section;
  char* name = slots[slot].exchange(nullptr, std::memory_order_acq_rel);
  slot = -1;
  if (name == nullptr) return;  // the run's end has taken it
  ::unlink(name);
  delete[] name;
}

void forget_hidden(int& slot) {
  if (slot < 0) return;
  delete[] slots[slot].exchange(nullptr, std::memory_order_acq_rel);
  slot = -1;
}

void remove_all_hidden() { unlink_all(true); }

void end_by_pending_signal() {
  std::uint32_t cur = state.load(std::memory_order_acquire);
  while ((cur & kSections) == 0 && (cur & kSignal) != 0 && (cur & kEnding) == 0) {
    if (state.compare_exchange_weak(cur, (cur & ~kSignal) | kEnding, std::memory_order_acq_rel)) {
      const sigset_t s = end_signals();
      ::pthread_sigmask(SIG_BLOCK, &s, nullptr);
      end_by(static_cast<int>((cur & kSignal) >> kSignalShift), false);
    }
  }
}

std::string failure_text(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "not enough memory";
  return e.what();
}

}  // namespace rio::detail
