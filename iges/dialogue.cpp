#include "dialogue.h"

#include <cmath>
#include <vector>

#include "platform.h"
#include "rio.h"
#include "text.h"

namespace pk {

void say(std::string_view text) { rio::Out::std_out().write("(a)", {text}); }

void blank() { rio::Out::std_out().list(); }

void prompt(std::string_view text) { rio::Out::std_out().write("(a,$)", {text}); }

namespace {
// One free-form read of standard input; true when it could be read, false
// when the answer was unreadable; the end of input is an unhandled error.
bool read_answer(std::span<const rio::Var> vars) {
  rio::In& in = rio::In::std_in();
  int st = in.list_s(vars);
  if (st == rio::kEnd) throw rio::IoError("standard input: end of file");
  return st == rio::kOk;
}

// True when no real of the answer is NaN, an infinity or beyond the float
// range (read as an infinity).
bool all_finite(std::span<const rio::Var> vars) {
  for (const rio::Var& v : vars) {
    if (v.kind() == rio::Var::Kind::Real && !std::isfinite(v.f())) return false;
    if (v.kind() == rio::Var::Kind::Double && !std::isfinite(v.d())) return false;
  }
  return true;
}
}  // namespace

void ask_values(const Question& q, std::span<const rio::Var> vars) {
  // The values as they stood before the answer: a refused answer leaves
  // none of its values behind, so that a null value afterwards keeps what
  // the run before gave.  (Every variable of these questions is a number.)
  std::vector<double> before;
  before.reserve(vars.size());
  for (const rio::Var& v : vars) {
    switch (v.kind()) {
      case rio::Var::Kind::Int:
        before.push_back(v.i());
        break;
      case rio::Var::Kind::Real:
        before.push_back(v.f());
        break;
      case rio::Var::Kind::Double:
        before.push_back(v.d());
        break;
      case rio::Var::Kind::Text:
        before.push_back(0.0);
        break;
    }
  }
  while (true) {
    q();
    if (!read_answer(vars)) continue;
    if (all_finite(vars)) return;
    // A value that is not a finite number is no answer: ask again.
    for (std::size_t k = 0; k < vars.size(); ++k) {
      switch (vars[k].kind()) {
        case rio::Var::Kind::Int:
          vars[k].i() = static_cast<std::int32_t>(before[k]);
          break;
        case rio::Var::Kind::Real:
          vars[k].f() = static_cast<float>(before[k]);
          break;
        case rio::Var::Kind::Double:
          vars[k].d() = before[k];
          break;
        case rio::Var::Kind::Text:
          break;
      }
    }
  }
}

void ask_ints(const Question& q, std::span<std::int32_t* const> vars) {
  std::vector<rio::Var> v;
  v.reserve(vars.size());
  for (std::int32_t* p : vars) v.emplace_back(*p);
  ask_values(q, v);
}

bool read_int(std::int32_t& v) {
  const rio::Var var(v);
  return read_answer(std::span<const rio::Var>(&var, 1));
}

std::string read_name() {
  // Room for any path the system takes; a longer answer is refused rather
  // than cut.
  constexpr std::size_t kRoom = 4097;
  std::string rec(kRoom, ' ');
  rio::In::std_in().read("(a)", {rec});
  int n = lenchr(rec);
  if (static_cast<std::size_t>(n) == kRoom)
    throw rio::IoError("standard input: file name longer than 4096 characters");
  rec.resize(static_cast<std::size_t>(n));
  return rec;
}

std::string ask_name(std::string_view heading, std::string_view prompt_text) {
  blank();
  say(heading);
  blank();
  prompt(prompt_text);
  return read_name();
}

bool refused_as_input(const std::string& name) {
  const std::string input = rio::input_at(name);
  if (input.empty()) return false;
  // On a record of its own, after the prompt's.
  blank();
  say(rio::over_input(name, input));
  return true;
}

bool kept_unread(bool read, const std::string& name) {
  if (read || !platform::plain_file_exists(name)) return false;
  // On a record of its own, after the prompt's.
  blank();
  say(" no IGES file has been read; " + rio::shown(name) + " is left as it was");
  return true;
}

}  // namespace pk
