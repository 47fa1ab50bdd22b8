// One output file, from its open to the moment its new contents take the
// target's place (commit) or are dropped (abandon).  The record writer only
// hands it bytes.
//
// The main path: the new contents are written to a hidden file beside the
// target (".<name>.<pid>.<n>.new"), open to its owner alone until it is
// complete.  It then takes the old file's permissions, owner, ACL and
// extended attributes (a new file those its folder gives a new file), its
// data's write-out to the disk is started, and it takes the target's name in
// one step (over an old file, the two names are exchanged and the old file
// removed).  A reader (one that opened the old file before included), a
// second run writing the same file and any signal find the target exactly
// old or exactly new; only SIGKILL, or a fault that ends the program, may
// leave the hidden file behind.  The old file is only removed, never
// written again, so whoever holds it open keeps reading exactly its old
// contents.  With the write-out started first, a file system that writes
// data before the names that lead to it (ext4 in its default mode) keeps
// old or new through a crash too; where durable() is set, the data is on
// the disk before the file takes the name.
//
// The fallback: where a rename would lose what the old file has (a second
// name, an owner or an attribute this user may not give a new file), and in
// a folder where no new file may be made (the new contents then wait in an
// anonymous file in memory), the old file is written over in place at the
// commit, from the complete new contents, under an exclusive lock of the
// file (waited for with the signals free) and with the ending signals held
// while it is written.  Not a byte is written unless the file-size limit
// and the free space allow all of them; a failure is an error and the old
// file stays as it was.  A reader or SIGKILL may find such a file mixed.
//
// The target: a symbolic link is followed by the kernel (so that its checks
// of links in shared folders apply), stays a link, and the file it leads to
// takes the new contents; a dangling link makes that file.  A name that
// leads to a file this process holds open for writing (the same device and
// inode, whatever the name's spelling or links: standard output's log
// through /dev/stdout, a pipe through /proc/self/fd/1) writes into that
// descriptor at its current place, and nothing is put in place of the file
// behind it.  Another device or FIFO is written as it is.  A target that is
// not a plain file at the commit is an error and is left alone, and so is
// one that is an input of the run (see rio::input_at), whether read before
// the open (the open fails with kInputOfRun) or after it.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace rio::detail {

class Replacement {
 public:
  enum class Kind {
    None,     // not open
    Renamed,  // a hidden file beside the target, renamed over it
    InPlace,  // an anonymous file, written over the target at the commit
    Stream,   // a device, a FIFO or a descriptor of this process, written as it is
  };

  Replacement() = default;
  ~Replacement();  // abandons what is not committed
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Opens `path` for writing; 0, or the errno value of the failure (EINVAL
  // for a name holding a NUL byte, ENOENT for an empty one, EBADF for a
  // descriptor of this process that is not open, EISDIR for a folder).
  int open(const std::string& path);

  Kind kind() const { return kind_; }
  bool is_open() const { return kind_ != Kind::None; }
  // True for a descriptor of this process named as the file: what goes
  // into it keeps its order with what the program writes to standard
  // output.
  bool is_named_stream() const { return stream_of_ >= 0; }

  // Appends n bytes of the new contents; false with errno set on failure.
  bool write(const char* p, std::size_t n);

  // Puts the new contents in place.  On failure throws IoError naming `name`
  // with the reason; what was not put in place is dropped, and the target
  // is as it was.
  void commit(const std::string& name);

  // Drops the new contents: the target stays as it was.
  void abandon();

 private:
  // Abandons, then throws IoError "<name>: <what>: <reason of err>".
  [[noreturn]] void fail(const std::string& name, const std::string& what, int err);
  // Abandons, then throws IoError, when the file of status `now` is an
  // input of the run.
  void refuse_input(const std::string& name, const struct stat& now);
  void put_in_place(const std::string& name);
  // After an exchange of names that brought something other than a plain
  // file (status of the new file `mine`): gives it the target's name back;
  // false when it cannot.
  bool give_back(const struct stat& mine);
  void write_over(const std::string& name);
  bool rename_keeps_all(const struct stat& now, const struct stat& mine);
  void reset();

  Kind kind_ = Kind::None;
  int fd_ = -1;
  int stream_of_ = -1;       // the descriptor named as the file
  int slot_ = -1;            // the hidden file's slot of the cleanup list
  std::string target_;       // the file replaced (links followed)
  std::string temp_;         // the hidden file (Renamed)
  std::size_t written_ = 0;  // bytes of the new contents
  std::size_t sent_ = 0;     // of which their write-out to the disk has started
  bool existed_ = false;     // the target was a plain file at the open
  unsigned old_mode_ = 0;    // and its permissions
};

// For the length of a run (on), what the program started with is read once
// (see Start in replace.cpp): the descriptors it holds open for writing,
// the only ones an output's name may then lead to, and its file-mode mask.
// Off, every open reads them anew.
void note_run_start(bool on);

// True when `path` leads to a file that this process holds open for writing
// (an output named so writes into that descriptor).
bool own_stream(const std::string& path);

// From this call on, every output's new data is on the disk before it takes
// its target's name (or, written in place, before the commit ends), as an
// editor saving a user's only copy of a file does.
void durable();

// Writes n bytes at p to fd; false with errno set when that fails
// (kNoBytesWritten when a write takes none of its bytes).
bool write_all(int fd, const char* p, std::size_t n);
// The errno of a write that took nothing; beyond every errno value.
constexpr int kNoBytesWritten = 0x10001;
// The reason of a failed call for a diagnostic: strerror's text, or "no
// bytes written" for kNoBytesWritten.
std::string reason_of(int err);
// The system call write_all makes, ::write; a test puts another in its
// place to see how a failing system is met.
extern ssize_t (*write_call)(int, const void*, std::size_t);

}  // namespace rio::detail
