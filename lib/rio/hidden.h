// The hidden files of a run, and the signals and failures that end it.
//
// Every hidden file that a run makes (the new contents of an output, before
// they take the target's place) has a slot in a cleanup list from just
// before it is made until it is renamed or removed.  The signals that a
// user or a batch system sends to end a run (see end_signals in hidden.cpp)
// remove every file of the list and then end the program by the signal
// itself, so that its parent sees death by that signal (a shell: status
// 128 + N, and a shell loop stops at Ctrl-C).  A failure that ends the
// program through std::terminate (an exception that nothing caught, on any
// thread, out of memory included) removes them too, says what failed on
// standard error and ends with status 1.
//
// The signal handler is async-signal-safe: the cleanup list is a fixed set
// of slots taken with atomic operations alone, so the handler never waits
// for a lock, never allocates and never waits for another thread.  The
// terminate handler allocates nothing either before the files are removed.
// While a thread is inside a critical section (a file being made, or a file
// being written over in place), neither handler cuts it: the signal handler
// notes the signal and returns, and the last thread to leave a critical
// section then ends the run by it; the terminate handler waits until no
// critical section is open.
#pragma once

#include <signal.h>

#include <exception>
#include <string>

namespace rio::detail {

// Installs the handlers of the ending signals (a signal that the program
// was started to ignore stays ignored) and of std::terminate.
void install_interrupt_handlers();

// A critical section: an ending signal or a failure on another thread lets
// it finish before it ends the run.  The ending signals are held on this
// thread, and one that another thread takes meanwhile takes effect when the
// last critical section ends.  Once the run is ending, no new critical
// section starts (its thread waits to be ended).  Not nested on one thread.
class CriticalSection {
 public:
  CriticalSection();
  ~CriticalSection();
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

 private:
  sigset_t old_;
};

// Makes a new, empty file `path`, readable and writable by its owner alone
// and without the ACL its folder would give it (EEXIST when the name is
// taken), that an ending signal or failure removes until it is forgotten.
// Returns its descriptor and its slot of the cleanup list in `slot`, or -1
// with errno set (EMFILE when too many hidden files are there at once).
int create_hidden(const std::string& path, int& slot);

// Removes a file made by create_hidden, and forgets it.
void remove_hidden(int& slot);

// Forgets a file made by create_hidden (it has been renamed over its
// target, or something else now stands under its name); `slot` becomes -1.
void forget_hidden(int& slot);

// Removes every file of the cleanup list that is still there (at the end
// of a run, however it ends).
void remove_all_hidden();

// When an ending signal came while a critical section was open and none is
// left, ends the run by it now; otherwise nothing.
void end_by_pending_signal();

// What a failure that no part of the program handled was, for the
// diagnostic line: "not enough memory" for std::bad_alloc, the exception's
// own text otherwise.
std::string failure_text(const std::exception& e);

}  // namespace rio::detail
