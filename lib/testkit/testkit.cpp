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

ScratchDir::ScratchDir() : old_(std::filesystem::current_path()) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "suite-test-XXXXXX").string();
  const char* made = ::mkdtemp(tmpl.data());
  if (made == nullptr) throw std::runtime_error("cannot make a scratch directory");
  dir_ = made;
  std::filesystem::current_path(dir_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
  std::filesystem::remove_all(dir_, ec);
}

void ScratchDir::put(const std::string& name, const std::string& text) const {
  write_file((dir_ / name).string(), text);
}

std::string ScratchDir::get(const std::string& name) const {
  return read_file((dir_ / name).string());
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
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
  const std::string err_path =
      ::testing::TempDir() + "testkit_child_err." + std::to_string(::getpid());
  rio::Out::std_out().flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(err_path.c_str(), "w", stderr)) _exit(98);
    if (user != 0 && (::setgid(user) != 0 || ::setuid(user) != 0)) _exit(96);
    _exit(rio::run_main(body));
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  ChildEnd c{WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st), read_file(err_path)};
  std::remove(err_path.c_str());
  return c;
}

}  // namespace testkit
