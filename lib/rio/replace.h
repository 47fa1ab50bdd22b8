// One output file, from its open to the moment its new contents take the
// target's place (commit) or are dropped (abandon).  The record writer only
// hands it bytes.
//
// The main path: the new contents are written to a hidden file beside the
// target (".<name>.<pid>.<n>.new"), which takes the target's place in one
// step when it is complete, with the old file's permissions, owner, ACL and
// extended attributes.  A reader, a second run writing the same file and any
// signal (SIGKILL included) find the target exactly old or exactly new; only
// SIGKILL may leave the hidden file behind.  Over an existing file the step
// is an exchange of the two names followed by the removal of the old file,
// which spares file systems that write a renamed file's data out at once
// (ext4) that wait; a plain rename where the file system cannot exchange.
//
// The fallback: where a rename would lose what the old file has (a second
// name, an owner or an attribute this user may not give a new file), and in
// a folder where no new file may be made, the old file is written over in
// place at the commit, from the complete new contents, under an exclusive
// lock of the file (waited for with the signals free) and with the signals
// held while it is written.  Not a byte is written unless the file-size
// limit and the free space allow all of them; a failure is an error and the
// old file stays as it was.  A reader or SIGKILL may find such a file mixed.
//
// The target: a symbolic link is followed by the kernel (so that its checks
// of links in shared folders apply), stays a link, and the file it leads to
// takes the new contents; a dangling link makes that file.  A device or a
// FIFO is written as it is.  The names of this process's open streams
// (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) write into that
// stream, at its current place, and nothing is put in place of the file
// behind it.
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
    InPlace,  // kept in memory, written over the target at the commit
    Stream,   // a device, a FIFO or a stream of this process, written as it is
  };

  Replacement() = default;
  ~Replacement();  // abandons what is not committed
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Opens `path` for writing; 0, or the errno value of the failure (EINVAL
  // for a name holding a NUL byte, ENOENT for an empty one).
  int open(const std::string& path);

  Kind kind() const { return kind_; }
  bool is_open() const { return kind_ != Kind::None; }
  // True for a stream of this process named as the file (/dev/stdout,
  // /dev/fd/N, ...): what goes into it keeps its order with what the
  // program writes to standard output.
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
  void put_in_place(const std::string& name);
  void write_over(const std::string& name);
  bool rename_keeps_all(const struct stat& now, const struct stat& mine, bool& plain);
  void reset();

  Kind kind_ = Kind::None;
  int fd_ = -1;
  int stream_of_ = -1;       // the descriptor a stream name stands for
  std::string target_;       // the file replaced (links followed)
  std::string temp_;         // the hidden file (Renamed)
  std::string memory_;       // the new contents (InPlace)
  std::size_t written_ = 0;  // bytes written to the hidden file
  bool reused_ = false;      // the hidden file is an old file kept (see keep_spares)
  bool existed_ = false;     // the target was a plain file at the open
  unsigned old_mode_ = 0;    // and its permissions
};

// From this call on, the old files that replacements leave are kept, to be
// written over by later outputs of their folders rather than removed and
// made anew (file systems may be slow to free their blocks), until
// drop_spares removes them: for the length of a run (run_main).
void keep_spares();
void drop_spares();

// Writes n bytes at p to fd; false with errno set when that fails.
bool write_all(int fd, const char* p, std::size_t n);

}  // namespace rio::detail
