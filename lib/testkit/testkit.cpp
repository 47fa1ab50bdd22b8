/*
 * Test helpers: temporary folders removed whole when dropped, a scratch folder made the working
 * directory for a scope, whole-file reads and writes, capture of standard output, and running a
 * body under rio::run_main in a forked child. Output capture and forking flush rio's standard
 * output buffer first and then C stdio, so bytes written earlier land outside the capture and no
 * buffered bytes get written twice.
 */
#include "testkit.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "rio.h"

namespace testkit {

namespace fs = std::filesystem;

// Removes a folder and everything in it, first opening to the user any
// folder inside that a test closed (as a user other than root may not
// empty a folder it may not enter or write).
void remove_tree(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  // Removal failed: open every folder to the owner and try once more.
  if (!ec) return;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::recursive_directory_iterator it(dir, ec);
  // Any error ends the walk; symlinks are skipped so no permissions change outside the tree.
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    if (!it->is_symlink(ec) && it->is_directory(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(dir, ec);
}

TempFolder::TempFolder() {
  std::string tmpl = (fs::temp_directory_path() / "suite-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside tmpl's own buffer, so made points into tmpl.
  const char* made = ::mkdtemp(tmpl.data());
  if (made == nullptr) throw std::runtime_error("cannot make a temporary folder");
  dir_ = made;
}

TempFolder::~TempFolder() { remove_tree(dir_); }

void TempFolder::put(const std::string& name, const std::string& text) const {
  write_file((dir_ / name).string(), text);
}

std::string TempFolder::get(const std::string& name) const {
  return read_file((dir_ / name).string());
}

ScratchDir::ScratchDir() : old_(fs::current_path()) { fs::current_path(path()); }

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error code keeps the destructor from throwing when the old folder is gone.
  fs::current_path(old_, ec);
}

ScratchFile::ScratchFile(const std::string& text) : path_(dir_ / "file") { write_file(path_, text); }

std::string ScratchFile::contents() const { return read_file(path_); }

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string read_fd(int fd) {
  std::string text;
  char buf[65536];
  // pread reads at an explicit offset and leaves the descriptor's own offset unmoved; it stops at
  // end of file or on an error.
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n <= 0) return text;
    text.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> names_in(const std::filesystem::path& dir) {
  std::set<std::string> n;
  for (const auto& e : std::filesystem::directory_iterator(dir)) n.insert(e.path().filename().string());
  return n;
}

std::string captured_stdout(const std::function<void()>& body) {
  rio::Out::std_out().flush();
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  try {
    body();
  } catch (...) {
    // End and discard the capture before rethrowing, so a later capture can start.
    rio::Out::std_out().flush();
    std::fflush(stdout);
    ::testing::internal::GetCapturedStdout();
    throw;
  }
  rio::Out::std_out().flush();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

ChildEnd run_child(const std::function<void()>& body, unsigned user) {
  const TempFolder dir;
  const std::string err_path = dir / "stderr";
  rio::Out::std_out().flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(err_path.c_str(), "w", stderr)) _exit(98);
    // The group is set first, because once the user id is dropped setgid would be refused.
    if (user != 0 && (::setgid(user) != 0 || ::setuid(user) != 0)) _exit(96);
    _exit(rio::run_main(body));
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  // A child killed by a signal reports 128 plus the signal number.
  return ChildEnd{WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st), read_file(err_path)};
}

}  // namespace testkit
