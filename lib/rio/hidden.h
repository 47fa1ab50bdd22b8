// The hidden files of a run, and the signals that end it.
//
// Every hidden file that a run makes (the new contents of an output, before
// they take the target's place) is noted here until it is renamed or
// removed.  The signals that a user or a batch system sends to end a run
// (kEndSignals) remove every noted file and end the program with status
// 128 + the signal number; a signal that arrives while a file is being put
// in place takes effect once that step is done.
#pragma once

#include <signal.h>

#include <string>

namespace rio::detail {

// Installs the handlers of the ending signals (a signal that the program
// was started to ignore stays ignored).
void install_interrupt_handlers();

// Holds the ending signals on this thread, and keeps every other thread from
// noting, placing or removing a hidden file, while it lives.  Not nested.
class Guard {
 public:
  Guard();
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  sigset_t old_;
};

// Makes a new, empty file `path` (read and write, 0666 less the umask;
// EEXIST when the name is taken) that an ending signal removes until it is
// forgotten; its descriptor, or -1 with errno set.
int create_hidden(const std::string& path);

// Removes a file made by create_hidden.
void remove_hidden(const std::string& path);

// With a Guard held: forgets a file made by create_hidden (it has been
// renamed over its target, or removed).
void forget_hidden(const std::string& path);

// Removes every noted file that is still there (after an error or a stop).
void remove_all_hidden();

}  // namespace rio::detail
