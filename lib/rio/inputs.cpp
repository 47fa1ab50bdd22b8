/*
 * Keeps the set of regular files this run reads, keyed by device and inode, so that an output
 * whose path leads to one of them can be refused before anything is written. track_inputs starts
 * or stops the set and adds standard input when it is a regular file. In::open_s adds each file
 * through note_input, and input_at looks a path up in the set and among inputs still to come. Once
 * outputs_may_replace_inputs is called, tracking stays off. A mutex guards the set because several
 * threads read at once.
 */
#include "inputs.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "rio.h"

namespace rio {

namespace detail {

namespace {

constexpr const char* kStdIn = "standard input";

struct FileId {
  dev_t dev;
  ino_t ino;
  bool operator==(const FileId&) const = default;
};

struct FileIdHash {
  std::size_t operator()(const FileId& f) const {
    return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(f.ino) * 0x9e3779b97f4a7c15ull ^
                                      static_cast<std::uint64_t>(f.dev));
  }
};

// The inputs of the run, by file; several threads read at once.
struct Inputs {
  std::mutex lock;
  bool on = false;
  std::unordered_map<FileId, std::string, FileIdHash> files;
};
Inputs& inputs() {
  // Never destroyed, so calls made while static objects are torn down at exit still find it.
  static Inputs* const all = new Inputs;  // lives to the very end of the process
  return *all;
}
// Stored without the lock by outputs_may_replace_inputs, hence atomic.
std::atomic<bool> replaceable{false};

}  // namespace

void track_inputs(bool on) {
  Inputs& in = inputs();
  const std::lock_guard<std::mutex> hold(in.lock);
  in.files.clear();
  // Each call starts an empty set, and replaceable keeps tracking off once outputs may replace
  // inputs.
  in.on = on && !replaceable.load();
  if (!in.on) return;
  struct stat st {};
  // Standard input redirected from a file counts as an input under the name standard input.
  if (::fstat(0, &st) == 0 && S_ISREG(st.st_mode)) in.files[{st.st_dev, st.st_ino}] = kStdIn;
}

bool tracking() {
  Inputs& in = inputs();
  const std::lock_guard<std::mutex> hold(in.lock);
  return in.on;
}

void note_input(dev_t dev, ino_t ino, const std::string& name) {
  Inputs& in = inputs();
  const std::lock_guard<std::mutex> hold(in.lock);
  // try_emplace keeps the first name a file was opened under when it is opened again through
  // another name or link.
  if (in.on) in.files.try_emplace({dev, ino}, name);
}

std::string input_of(dev_t dev, ino_t ino) {
  Inputs& in = inputs();
  const std::lock_guard<std::mutex> hold(in.lock);
  if (!in.on) return {};
  const auto it = in.files.find({dev, ino});
  return it == in.files.end() ? std::string() : it->second;
}

std::string input_words(std::string_view name) {
  if (name == kStdIn) return "this run's standard input";
  return "the input file " + shown(name) + " of this run";
}

}  // namespace detail

// stat follows links, so a link to an input is caught. A path that holds a NUL, cannot be stat'ed
// or is not a regular file gives an empty name. Inputs still to come are matched by device and
// inode and named as the caller spelt them.
std::string input_at(const std::string& path, std::span<const std::string> inputs_to_come) {
  struct stat st {};
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0 ||
      !S_ISREG(st.st_mode)) {
    return {};
  }
  std::string name = detail::input_of(st.st_dev, st.st_ino);
  if (!name.empty()) return name;
  for (const std::string& later : inputs_to_come) {
    struct stat ls {};
    if (later.find('\0') == std::string::npos && ::stat(later.c_str(), &ls) == 0 &&
        ls.st_dev == st.st_dev && ls.st_ino == st.st_ino) {
      return later;
    }
  }
  return {};
}

std::string over_input(std::string_view output, std::string_view input) {
  return " error: the output file " + shown(output) + " is " + detail::input_words(input) +
         "; nothing is written";
}

void refuse_outputs_over_inputs(std::span<const std::string> outputs,
                                std::span<const std::string> inputs_to_come) {
  for (const std::string& out : outputs) {
    const std::string in = input_at(out, inputs_to_come);
    if (!in.empty()) stop(over_input(out, in));
  }
  // Then refuses two outputs that one_file_among reports as one file.
  const auto [first, second] = one_file_among(outputs);
  if (!first.empty()) stop(one_file(first, second));
}

void outputs_may_replace_inputs() {
  detail::replaceable.store(true);
  detail::track_inputs(false);
}

}  // namespace rio
