// The dialogue conventions every FORMWELD command follows: a question is its
// text records followed by a record " ? "; a text answer is one record read
// into a blank-cleared fixed-width field; a numeric answer is one free-form
// read.  An answer that cannot be read asks the same question again from
// its first record.  The end of standard input is an unhandled read error
// (rio::IoError): the question would otherwise be asked forever.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace fw {

// Writes the question's own records (the caller's function), then " ? ".
using Question = std::function<void()>;

// One record of text answer, `width` characters, blank-padded or cut.
std::string ask_text(const Question& q, int width = 10);

// One record of text answer for a field of `width` characters that must not
// be cut (a file name): returns false, leaving `field` as it was, when the
// record without its trailing blanks is longer than the field; otherwise
// sets `field` to the record, blank-padded to `width`.
bool ask_text_within(const Question& q, int width, std::string& field);

// Numeric answers: every variable is set to 0 first, then one free-form read
// fills them (a slash or empty value leaves 0).  A real answer that is NaN,
// an infinity or beyond the float range is asked again like an unreadable
// one.
void ask_ints(const Question& q, std::span<std::int32_t* const> vars);
void ask_reals(const Question& q, std::span<float* const> vars);
inline void ask_ints(const Question& q, std::initializer_list<std::int32_t*> vars) {
  ask_ints(q, std::span<std::int32_t* const>(vars.begin(), vars.size()));
}
inline void ask_reals(const Question& q, std::initializer_list<float*> vars) {
  ask_reals(q, std::span<float* const>(vars.begin(), vars.size()));
}

// A text answer compared as a whole field with a word.
bool is_word(std::string_view field, std::string_view word);
inline bool is_backup(std::string_view field) { return is_word(field, "backup"); }

// Writes one record of text on standard output with the layout "(a)".
void say(std::string_view text);

// The success line written after a command has run to its end.
void success();

}  // namespace fw
