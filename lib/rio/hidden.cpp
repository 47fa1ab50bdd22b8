#include "hidden.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace rio::detail {

namespace {

// Taken by a Guard and by the signal handler: while one holds it, no hidden
// file is noted, put in place or removed anywhere else.
std::atomic_flag busy = ATOMIC_FLAG_INIT;

// The hidden files of this process that are still there.  Changed only
// under `busy` with the signals held, read by the handler under `busy`.
std::vector<std::string>& hidden() {
  static std::vector<std::string>* files = new std::vector<std::string>();
  return *files;
}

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

extern "C" void on_end_signal(int sig) {
  // Waits for a file being put in place to be done with, then removes the
  // hidden files: every output is then either its old or its new self.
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
  sa.sa_handler = on_end_signal;
  sa.sa_mask = end_signals();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sigismember(&sa.sa_mask, sig) != 1) continue;
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &sa, nullptr);
  }
}

Guard::Guard() {
  const sigset_t s = end_signals();
  ::pthread_sigmask(SIG_BLOCK, &s, &old_);
  // Sections under `busy` are short (a rename, a change of the list, or the
  // write over a file in place): a thread that finds it taken gives way.
  while (busy.test_and_set(std::memory_order_acquire)) ::sched_yield();
}

Guard::~Guard() {
  busy.clear(std::memory_order_release);
  ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

int create_hidden(const std::string& path) {
  const Guard g;
  hidden().reserve(hidden().size() + 1);  // no allocation after the file is made
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) hidden().push_back(path);
  return fd;
}

void remove_hidden(const std::string& path) {
  const Guard g;
  ::unlink(path.c_str());
  forget_hidden(path);
}

void forget_hidden(const std::string& path) {
  auto& h = hidden();
  const auto it = std::find(h.begin(), h.end(), path);
  if (it != h.end()) h.erase(it);
}

void remove_all_hidden() {
  const Guard g;
  for (const std::string& f : hidden()) ::unlink(f.c_str());
  hidden().clear();
}

}  // namespace rio::detail
