// The hidden files of a run, and the signals and failures that end it.
//
// Every hidden file that a run makes (the new contents of an output, before
// they take the target's place) is noted here from just before it is made
// until it is renamed or removed.  The signals that a user or a batch system
// sends to end a run (see end_signals in hidden.cpp) remove every noted file
// and then end the program by the signal itself, so that its parent sees
// death by that signal (a shell: status 128 + N, and a shell loop stops at
// Ctrl-C).  A failure that ends the program through std::terminate (an
// exception that nothing caught, on any thread) removes them too, says what
// failed on standard error and ends with status 1.
//
// The notes are a fixed set of slots that the signal handler takes with
// atomic operations alone: the handler never waits for a lock, never
// allocates and never waits for another thread.  While a thread is inside a
// section that must not be cut (a file being made, or a file being written
// over in place), the handler notes the signal and returns; the last thread
// to leave such a section then ends the run by it.
#pragma once

#include <signal.h>

#include <exception>
#include <string>

namespace rio::detail {

// Installs the handlers of the ending signals (a signal that the program
// was started to ignore stays ignored) and of std::terminate.
void install_interrupt_handlers();

// A section that an ending signal lets finish before it ends the run: the
// ending signals are held on this thread, and one that another thread takes
// meanwhile takes effect when the last such section ends.  Once the run is
// ending, no new section starts (its thread waits to be ended).  Not nested
// on one thread.
class Guard {
 public:
  Guard();
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  sigset_t old_;
};

// Makes a new, empty file `path`, readable and writable by its owner alone
// and without the ACL its folder would give it (EEXIST when the name is
// taken), that an ending signal removes until it is forgotten.  Returns its
// descriptor and its note in `note`, or -1 with errno set (EMFILE when too
// many hidden files are there at once).
int create_hidden(const std::string& path, int& note);

// Removes a file made by create_hidden, and forgets it.
void remove_hidden(int& note);

// Forgets a file made by create_hidden (it has been renamed over its
// target); `note` becomes -1.
void forget_hidden(int& note);

// Removes every noted file that is still there (at the end of a run,
// however it ends).
void remove_all_hidden();

// When an ending signal came while a section could not be cut and no
// section is left, ends the run by it now; otherwise nothing.
void end_by_pending_signal();

// What a failure that no part of the program handled was, for the
// diagnostic line: "not enough memory" for std::bad_alloc, the exception's
// own text otherwise.
std::string failure_text(const std::exception& e);

}  // namespace rio::detail
