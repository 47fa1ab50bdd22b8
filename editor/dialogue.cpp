// The dialogue helper: questions on standard output, answers from standard
// input, through the record layer.
#include "dialogue.h"

#include <cmath>
#include <vector>

#include "rio.h"
#include "text.h"

namespace fw {

namespace {

// The success line after a completed command.
constexpr std::string_view kSuccess = " ***********************************  OK";

// A text answer is read into a field this long first, so that an answer
// longer than its own field can be told apart from one that fits.
constexpr int kLongRecord = 65536;

void put_question(const Question& q) {
  if (q) q();
  say(" ? ");
}

// The end of standard input: every question would be asked again forever.
[[noreturn]] void end_of_input() {
  throw rio::IoError("standard input: end of file while reading an answer");
}

// One free-form read of the variables; asked again until it succeeds and
// `usable` accepts the values.
void ask_list(const Question& q, const std::function<void()>& zero,
              std::span<const rio::Var> vars, const std::function<bool()>& usable) {
  for (;;) {
    zero();
    put_question(q);
    const int st = rio::In::std_in().list_s(vars);
    if (st == rio::kOk && usable()) return;
    if (st == rio::kEnd) end_of_input();
    // A value that cannot be read, or no finite number: the record is used
    // up, ask again.
  }
}

}  // namespace

std::string ask_text(const Question& q, int width) {
  std::string field(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
  put_question(q);
  // A record read with "(a)" fails only at the end of the input or on a
  // broken stream; either would repeat the question forever.
  rio::In::std_in().read("(a)", {field});
  return field;
}

bool ask_text_within(const Question& q, int width, std::string& field) {
  std::string record(kLongRecord, ' ');
  put_question(q);
  rio::In::std_in().read("(a)", {record});
  if (lenchr(record) > width) return false;
  field = record.substr(0, static_cast<std::size_t>(width > 0 ? width : 0));
  return true;
}

void ask_ints(const Question& q, std::span<std::int32_t* const> vars) {
  rio::Vars list;
  list.reserve(vars.size());
  for (std::int32_t* v : vars) list.emplace_back(*v);
  ask_list(q, [&] { for (std::int32_t* v : vars) *v = 0; }, list, [] { return true; });
}

void ask_reals(const Question& q, std::span<float* const> vars) {
  rio::Vars list;
  list.reserve(vars.size());
  for (float* v : vars) list.emplace_back(*v);
  // NaN, an infinity or a number beyond the float range is no answer.
  ask_list(q, [&] { for (float* v : vars) *v = 0.0f; }, list, [&] {
    for (const float* v : vars) {
      if (!std::isfinite(*v)) return false;
    }
    return true;
  });
}

bool is_word(std::string_view field, std::string_view word) {
  if (word.size() > field.size()) return false;
  if (field.substr(0, word.size()) != word) return false;
  for (char c : field.substr(word.size())) {
    if (c != ' ') return false;
  }
  return true;
}

void say(std::string_view text) { rio::Out::std_out().write("(a)", {text}); }

void success() { say(kSuccess); }

}  // namespace fw
