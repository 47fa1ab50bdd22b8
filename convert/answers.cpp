/*
 * Reads the converters' answers and file names from standard input, trimming trailing blanks with
 * lenchr, and writes the question that plotcast and gridcast put before an answer.
 */
#include "answers.h"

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

bool read_whole_name_or_end(std::string& name) {
  if (!rio::In::std_in().record_or_end(name)) return false;
  name.resize(static_cast<std::size_t>(lenchr(name)));
  return true;
}

std::string read_name() {
  std::string name;
  if (!read_whole_name_or_end(name)) {
    throw rio::IoError("standard input: end of file where a name is expected");
  }
  // The length is checked after trailing blanks are dropped, so blanks padding a record never
  // count towards kNameLen.
  if (name.size() > static_cast<std::size_t>(kNameLen)) {
    throw rio::IoError("standard input: a name longer than " + std::to_string(kNameLen) +
                       " characters");
  }
  return name;
}

void ask(std::string_view question) {
  rio::Out::std_out().write("(a,/,a)", {question, " ? "});
}

}  // namespace cvt
