// Options 4 and 5: placeholders that print the option's heading line and go
// back to the menu, until the meshing is built in their place.
#include "mesh.h"

#include "dialogue.h"

namespace pk {

void mesh128s(Patchkit&) {
  blank();
  say(" output specified 128 entities to new mesh file");
}

void mesh144s(Patchkit&) {
  blank();
  say(" output specified 144 entities to new mesh file");
}

}  // namespace pk
