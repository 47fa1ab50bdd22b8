// The answers of alaseam and keelseam, read from standard input in a fixed
// order: source file name, source xsi and eta specs, the two source flags
// (one free-form read), target file name, target xsi and eta specs, the four
// target flags (one free-form read).  alaseam first writes the line
// " intersect source and target", then a question before each answer but
// the flags; keelseam reads the same answers without a word.
//
// A spec is read "(a)" into 2 characters.  An invalid spec writes
// " invalid spec for dxs = " and the two characters read, and asks the same
// question again; two valid specs naming one letter write
// " inconsistent specs for dxs=" .. " and des=" .. and ask both again.  The
// messages are written by both programs.  The end of standard input or a
// flag that is not an integer is an unhandled read error.  A file name
// longer than its 80-character field stops the program with
// " error ... source file name is longer than 80 characters" (or target).
#pragma once

#include <string>

#include "surfx.h"

namespace intersect {

struct Answers {
  std::string source, target;  // file names, 80 characters, blank-padded
  std::string dxs, des, dxt, det;  // specs, letters in lower case
  SourceFlags sf;
  TargetFlags tf;
};

// `talk`: write the questions (alaseam).
Answers ask_answers(bool talk);

}  // namespace intersect
