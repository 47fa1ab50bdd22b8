// What the four converters share: reading answers and file names from
// standard input, and opening an input that may be missing.
#pragma once

#include <string>
#include <string_view>

namespace rio {
class In;
}

namespace cvt {

// Width of the text that receives a file name, directory or run name: the
// longest path the system accepts, so that no name is ever cut.
constexpr int kNameLen = 4096;

// Reads one record of standard input "(a)" into a text of `len` characters
// (blank-padded, a longer record cut).  The end of standard input is an
// unhandled read error.
std::string read_text(int len);

// Reads one record of standard input as a file name: the record without its
// trailing blanks (leading blanks kept).  A name longer than kNameLen is an
// unhandled read error rather than a cut name.
std::string read_name();
// The same where the end of standard input is the normal end: false there.
bool read_name_or_end(std::string& name);

// The question of plotcast and gridcast: its text "(a,/,a)", then " ? ".
void ask(std::string_view question);

// Opens `path` for reading; false (and nothing created) when no file of that
// name exists.  A file that exists but cannot be opened is an unhandled open
// error.
bool open_if_there(rio::In& in, const std::string& path);

// The text cut at its last non-blank character.
std::string trimmed(std::string_view text);

}  // namespace cvt
