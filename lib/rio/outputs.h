// The outputs of a run, told apart by the file they lead to (see
// rio::one_file_among).
#pragma once

#include <sys/stat.h>

#include <string>

namespace rio::detail {

// The symbolic links the system follows in resolving one name before it
// gives up (ELOOP); a chain of links is followed by hand as far.
constexpr int kMaxLinks = 40;

// What tells the file that writing `path` would replace from every other
// file: "<device>:<inode>" of a plain file that is there (links followed),
// or, for a name that leads to no file yet (a dangling link is followed to
// the name it would make, through as many links as the system follows), the
// device and inode of its folder and its last name, so that every path to
// the folder (a link, "..", a second mount of it) gives one key.  Two names are one output file when their keys are equal.  "" for
// a name that is no such output (a device, a FIFO, a folder, a name holding
// a NUL byte): its writing loses nothing, or its open fails.
std::string output_key(const std::string& path);

// The key of an existing file of status `st`, and of the new name `file`
// in the folder of status `folder`.
std::string file_key(const struct stat& st);
std::string new_file_key(const struct stat& folder, const std::string& file);

// Within a run, the files of the outputs open at this moment: `out` (an
// Out's state) notes the file `key` it has opened, until it forgets it at
// its close.  Outside a run, or with a key of "", nothing is noted.
void note_output(const void* out, const std::string& key, const std::string& name);
void forget_output(const void* out);

// The name of the open output whose file is `key`, or "" when there is none.
std::string open_output(const std::string& key);

}  // namespace rio::detail
