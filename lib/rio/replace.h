// How an output file takes the place of the file it replaces, and how the
// hidden new files of a run are kept track of.
//
// Every output is written complete to a hidden file beside its target
// (".<name>.<pid>.<n>.new"), which then takes the target's place in one
// step (a rename): a reader, an interrupt or a second run writing the same
// file sees the old contents or the new ones, never a mix.  Where a rename
// would lose what the old file has (a second name, an owner this user may
// not give a file), the old file is written over in place instead, under
// the guard below and a lock on the file.
//
// SIGINT, SIGTERM and SIGHUP end the program with status 128 + the signal
// number once every hidden file of the run has been removed; a signal that
// arrives while a file is being put in place takes effect after that step.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace rio::detail {

// Installs the handlers of the interrupts above (a signal that the program
// was started to ignore stays ignored).
void install_interrupt_handlers();

// Holds the interrupts on this thread, and keeps every other thread from
// making, placing or removing a hidden file, while it lives.  Not nested.
class Guard {
 public:
  Guard();
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  sigset_t old_;
};

// The file that writing `path` replaces: `path` itself, or the file that a
// chain of symbolic links at `path` leads to.
std::string follow_links(std::string path);

// Creates a new, empty hidden file beside `target`; returns its descriptor
// (or -1 with errno set) and sets `temp` to its name.
int create_beside(const std::string& target, std::string& temp);

// Removes a hidden file made by create_beside.
void remove_hidden(const std::string& temp);

// Renames a hidden file over `target`; false with errno set when that fails
// (the hidden file then stays, for the caller to remove).
bool put_in_place(const std::string& temp, const std::string& target);

// Removes every hidden file that is still there (after an error or a stop).
void remove_all_hidden();

// Writes n bytes at p to fd; false with errno set when that fails.
bool write_all(int fd, const char* p, std::size_t n);

// True when n bytes can be written to the file open as fd from its start:
// within the file-size limit, and with the blocks they need reserved where
// the file system can reserve them; false with errno set otherwise.
bool room_for(int fd, std::size_t n);

// Writes the `n` bytes of the hidden file `temp`, open as `from`, over the
// file `target` in place and cuts it to length, holding the interrupts and
// an exclusive lock of the target (a second run writing it waits); not a
// byte is written unless all of them fit.  Then removes the hidden file.
// False with errno set when any of that fails (the hidden file then stays).
bool write_over(int from, std::size_t n, const std::string& target, const std::string& temp);

// Writes the n bytes at p over the file `target` in place and cuts it to
// length, holding the interrupts and an exclusive lock of the file (a second
// run writing it waits); not a byte is written unless all of them fit.
// False with errno set when any of that fails (ENOENT: the file has gone).
bool write_over(const std::string& target, const char* p, std::size_t n);

}  // namespace rio::detail
