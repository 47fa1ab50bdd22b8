// The run of alaseam and keelseam: dialogue, both networks into the work
// array, the storage checks, panels, search, and the two output files.
#pragma once

#include <string>

#include "result.h"
#include "surfx.h"
#include "work.h"

namespace intersect {

// What tells the two programs apart.
struct Program {
  std::string name;  // in the storage message: " message from alaseam:"
  bool talk;         // questions and the size echo
  Pick pick;
  Outputs out;
};

Program alaseam();
Program keelseam();

// One run.  A failed storage check writes its message and stops (rio::Stop)
// before any output file is written.
void run(const Program& prog, Work& work);

}  // namespace intersect
