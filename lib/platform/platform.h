// The few services of the operating system that the programs use beyond
// record I/O: environment variables, the date, and files by name.
#pragma once

#include <string>

namespace platform {

// Value of an environment variable; an unset variable reads as empty.
std::string getenv(const std::string& name);

struct Date {
  int day;    // 1..31
  int month;  // 1..12
  int year;   // four digits
};
// Today's date on the local clock.
Date today();

// True when both paths name one existing file (however each is spelled:
// links, "." and ".." parts, relative or absolute).
bool same_file(const std::string& a, const std::string& b);
// True when `path` leads (links followed) to a plain file that exists.
bool plain_file_exists(const std::string& path);
// Deletes a file; returns false when it could not be deleted.
bool remove(const std::string& path);

}  // namespace platform
