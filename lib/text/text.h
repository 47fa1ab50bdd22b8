// Helpers on fixed-length texts (blank-padded fields with no terminator).
#pragma once

#include <string>
#include <string_view>

// Position (1-based) of the last character that is not a blank; 0 when the
// text is all blanks or empty.  Only the blank (code 32) counts as blank.
int lenchr(std::string_view text);

// Sets characters 1..n of the text to blanks; n <= 0 changes nothing.  Never
// writes past the end of the text.
void blank(std::string& text, int n);
