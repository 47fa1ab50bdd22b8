#include "answers.h"

#include <cstring>

#include "platform.h"
#include "rio.h"
#include "text.h"

namespace cvt {

std::string trimmed(std::string_view text) {
  return std::string(text.substr(0, static_cast<std::size_t>(lenchr(text))));
}

std::string read_text(int len) {
  std::string t(static_cast<std::size_t>(len), ' ');
  rio::In::std_in().read("(a)", {t});
  return t;
}

bool read_name_or_end(std::string& name) {
  // One character more than a name may hold shows a name that would be cut.
  std::string t(static_cast<std::size_t>(kNameLen + 1), ' ');
  rio::In& in = rio::In::std_in();
  const int st = in.read_s("(a)", {t});
  if (st == rio::kEnd) return false;
  if (st != rio::kOk) throw rio::IoError("standard input: a name cannot be read");
  name = trimmed(t);
  if (name.size() > static_cast<std::size_t>(kNameLen)) {
    throw rio::IoError("standard input: a name longer than " + std::to_string(kNameLen) +
                       " characters");
  }
  return true;
}

std::string read_name() {
  std::string name;
  if (!read_name_or_end(name)) {
    throw rio::IoError("standard input: end of file where a name is expected");
  }
  return name;
}

void ask(std::string_view question) {
  rio::Out::std_out().write("(a,/,a)", {question, " ? "});
}

bool open_if_there(rio::In& in, const std::string& path) {
  const int st = in.open_s(path);
  if (st == rio::kOk) return true;
  if (!platform::exists(path)) return false;
  throw rio::IoError(path + ": cannot open for reading: " + std::strerror(st));
}

}  // namespace cvt
