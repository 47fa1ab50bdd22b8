// What the four converters share: reading answers and file names from
// standard input.
#pragma once

#include <string>
#include <string_view>

namespace cvt {

// The longest file name or directory that read_name takes: the longest path
// the system accepts.  A longer one is refused, never cut.
constexpr int kNameLen = 4096;

// Reads one record of standard input "(a)" into a text of `len` characters
// (blank-padded, a longer record cut).  The end of standard input is an
// unhandled read error.
std::string read_text(int len);

// Reads one record of standard input as a file name: the record without its
// trailing blanks (leading blanks kept).  A name longer than kNameLen is an
// unhandled read error rather than a cut name, as is the end of standard
// input.
std::string read_name();
// Reads one record of standard input whole as a name, of any length up to
// the record limit, without its trailing blanks; false at the end of
// standard input.
bool read_whole_name_or_end(std::string& name);

// The question of plotcast and gridcast: its text "(a,/,a)", then " ? ".
void ask(std::string_view question);

// The text cut at its last non-blank character.
std::string trimmed(std::string_view text);

}  // namespace cvt
