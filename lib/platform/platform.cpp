/*
 * Wraps C library and POSIX calls, turning null pointers and error codes into empty strings and
 * false results.
 */
#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace platform {

std::string getenv(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? std::string(v) : std::string();
}

Date today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // tm_mon counts from 0 and tm_year from 1900, hence the offsets.
  localtime_r(&t, &tm);
  return Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  // A path that stat cannot read gives false; the device and inode pair marks one file however it
  // is spelled.
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool plain_file_exists(const std::string& path) {
  struct stat st {};
  // A path holding a NUL is refused first, since c_str() would cut it short.
  return path.find('\0') == std::string::npos && ::stat(path.c_str(), &st) == 0 &&
         S_ISREG(st.st_mode);
}

bool remove(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace platform
