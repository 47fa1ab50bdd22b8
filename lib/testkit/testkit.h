// Support for the unit tests of every folder: temporary folders and files
// that leave nothing behind, a scratch working directory, and standard
// output captured while a piece of code runs.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace testkit {

// A fresh empty folder of its own in the temporary directory ($TMPDIR, else
// /tmp), removed with everything in it at the end of the object's life.  The
// working directory stays as it is.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }
  // The absolute path of a file of the folder.
  std::string operator/(const std::string& name) const { return (dir_ / name).string(); }
  // Writes a file of the folder with exactly this content.
  void put(const std::string& name, const std::string& text) const;
  // The content of a file of the folder ("" when it does not exist).
  std::string get(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

// A TempFolder made the working directory for the life of the object.
class ScratchDir : public TempFolder {
 public:
  ScratchDir();
  ~ScratchDir();

 private:
  std::filesystem::path old_;
};

// A file holding exactly `text`, alone in a TempFolder of its own.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& text);

  const std::string& path() const { return path_; }
  // The file's content now.
  std::string contents() const;

 private:
  TempFolder dir_;
  std::string path_;
};

// The content of a file ("" when it does not exist), and a file written with
// exactly this content.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
// The whole content of the file open as `fd`, read from its start (the
// descriptor's own place is left as it was).
std::string read_fd(int fd);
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
