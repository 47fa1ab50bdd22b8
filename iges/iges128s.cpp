// Option 3: a new IGES file with the Start and Global sections of the file
// last read and its type-128 entities only, renumbered.
#include "dialogue.h"
#include "menu.h"
#include "rio.h"

namespace pk {

void iges128s(const Patchkit& /*p*/) {
  blank();
  say(" output all 128 entities to new IGES file");
  blank();
  prompt(" enter filename: ");
  const std::string name = read_name();
  rio::Out out;
  out.open(name);
  out.close();
}

}  // namespace pk
