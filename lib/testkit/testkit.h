// Support for the unit tests of every folder: a scratch working directory
// and standard output captured while a piece of code runs.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace testkit {

// A fresh empty directory, made the working directory for the life of the
// object and removed with its files afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // The absolute path of a file of the directory.
  std::string operator/(const std::string& name) const { return (dir_ / name).string(); }
  // Writes a file of the directory with exactly this content.
  void put(const std::string& name, const std::string& text) const;
  // The content of a file of the directory ("" when it does not exist).
  std::string get(const std::string& name) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path old_;
};

// The content of a file ("" when it does not exist), and a file written with
// exactly this content.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
// The names of the entries of a directory.
std::set<std::string> names_in(const std::filesystem::path& dir);

// Standard output written while `body` runs, the record layer's buffer and
// the C stream included.
std::string captured_stdout(const std::function<void()>& body);

// How a child process ended: its exit status (128 + N after signal N) and
// what it wrote on standard error.
struct ChildEnd {
  int status;
  std::string err;
};

// Runs `body` under rio::run_main in a child process, as the user and group
// `user` when it is not 0 (which needs root), and waits for it.
ChildEnd run_child(const std::function<void()>& body, unsigned user = 0);

}  // namespace testkit
