// PATCHKIT's dialogue conventions: a prompt leaves the cursor after its text
// ("(a,$)"); a numeric answer is one free-form read; an answer that cannot be
// read asks the question again (the caller's function writes the whole
// question, from its empty line); a text answer is one record.  The end of
// standard input at any question is an unhandled read error (rio::IoError),
// since the question would otherwise be asked forever.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "rio.h"

namespace pk {

// One record of text on standard output, "(a)".
void say(std::string_view text);
// An empty record.
void blank();
// A prompt: the text with the cursor left after it, "(a,$)".
void prompt(std::string_view text);

// Writes the question (the caller's function) and reads one free-form
// answer into `vars`; unreadable answers ask again.  The variables are
// left as the read left them (a null value keeps the old value).
using Question = std::function<void()>;
void ask_ints(const Question& q, std::span<std::int32_t* const> vars);
inline void ask_ints(const Question& q, std::initializer_list<std::int32_t*> vars) {
  ask_ints(q, std::span<std::int32_t* const>(vars.begin(), vars.size()));
}
// The same for a mixed list of integers and reals, in order.
void ask_values(const Question& q, std::span<const rio::Var> vars);

// Reads one integer free-form; returns false when the answer cannot be read
// as one (the caller decides what comes next).
bool read_int(std::int32_t& v);

// One record of standard input as a name: trailing blanks removed, never
// cut.
std::string read_name();

// An option's file question: an empty line, the heading, an empty line, the
// prompt, then the name as read_name reads it.
std::string ask_name(std::string_view heading, std::string_view prompt_text);

// True, having said so on standard output, when the file `name` is an input
// of this run (the IGES file read, under any name or link): the option then
// writes nothing and the menu goes on.
bool refused_as_input(const std::string& name);

// True, having said so on standard output, when the option would write the
// file `name` over an existing file while no IGES file has been read
// (`read` false): what it would write holds nothing of an IGES file, so
// the file is left as it was and the menu goes on.  A name that is no file
// yet is written all the same.
bool kept_unread(bool read, const std::string& name);

}  // namespace pk
