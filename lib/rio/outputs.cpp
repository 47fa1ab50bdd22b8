#include "outputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "inputs.h"
#include "rio.h"

namespace rio {

namespace detail {

namespace fs = std::filesystem;

std::string output_key(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  fs::path path(name);
  // The last pass looks at the name the links lead to.
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode)) return {};
      return file_key(st);
    }
    if (errno != ENOENT) return {};
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    if (!ec) {
      // A dangling link: the open makes the file it leads to.
      path = to.is_absolute() ? to : path.parent_path() / to;
      continue;
    }
    // No file yet: its folder, as the system finds it (the same folder
    // whatever path, link or mount leads to it), and its last name.
    const fs::path file = path.filename();
    if (file.empty() || file == "." || file == "..") return {};
    struct stat folder {};
    if (::stat((path.has_parent_path() ? path.parent_path() : fs::path(".")).c_str(), &folder) != 0 ||
        !S_ISDIR(folder.st_mode))
      return {};
    return new_file_key(folder, file.string());
  }
  return {};
}

std::string file_key(const struct stat& st) {
  return "i" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

std::string new_file_key(const struct stat& folder, const std::string& file) {
  return "p" + std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" + file;
}

namespace {

struct OpenOutput {
  const void* out;
  std::string key, name;
};

// The outputs open at this moment; several threads may open files at once.
struct OpenOutputs {
  std::mutex lock;
  std::vector<OpenOutput> files;
};
OpenOutputs& open_outputs() {
  static OpenOutputs* const all = new OpenOutputs;  // lives to the very end of the process
  return *all;
}

}  // namespace

void note_output(const void* out, const std::string& key, const std::string& name) {
  if (key.empty() || !tracking()) return;
  OpenOutputs& o = open_outputs();
  const std::lock_guard<std::mutex> hold(o.lock);
  o.files.push_back({out, key, name});
}

void forget_output(const void* out) {
  OpenOutputs& o = open_outputs();
  const std::lock_guard<std::mutex> hold(o.lock);
  std::erase_if(o.files, [&](const OpenOutput& f) { return f.out == out; });
}

std::string open_output(const std::string& key) {
  if (key.empty()) return {};
  OpenOutputs& o = open_outputs();
  const std::lock_guard<std::mutex> hold(o.lock);
  const auto it =
      std::find_if(o.files.begin(), o.files.end(), [&](const OpenOutput& f) { return f.key == key; });
  return it == o.files.end() ? std::string() : it->name;
}

}  // namespace detail

std::pair<std::string, std::string> one_file_among(std::span<const std::string> outputs) {
  std::unordered_map<std::string, const std::string*> seen;
  for (const std::string& out : outputs) {
    const std::string key = detail::output_key(out);
    if (key.empty()) continue;
    const auto [it, first] = seen.try_emplace(key, &out);
    if (!first) return {*it->second, out};
  }
  return {};
}

std::string one_file(std::string_view first, std::string_view second) {
  return " error: the output files " + shown(first) + " and " + shown(second) +
         " are one file; nothing is written";
}

}  // namespace rio
