// Options 4 and 5 of the menu: meshing of type-128 surfaces and of the base
// surfaces (and outer trimming curves) of type-144 trimmed surfaces into
// mesh files.  The menu calls these two functions; they read the directory
// entry table and the parameter data through store.h.
#pragma once

#include "store.h"

namespace pk {

// Option 4: " output specified 128 entities to new mesh file".
void mesh128s(Patchkit& p);
// Option 5: " output specified 144 entities to new mesh file".
void mesh144s(Patchkit& p);

}  // namespace pk
