// The mesh dialogue of options 4 and 5: the run-wide answers,
// the mesh settings, the mesh file format and name.
#pragma once

#include <cstdint>

#include "mesh_output.h"
#include "mesh_settings.h"
#include "store.h"

namespace pk {

// The texts in which the dialogue of option 4 and that of option 5 differ.
struct EntityKind {
  std::int32_t type;          // 128 or 144
  const char* heading;        // the option's heading line
  const char* number_prompt;  // the question for a relative entity number
  const char* not_found;      // the stop when the irel-th entry is missing
};
extern const EntityKind kSurfaces;  // option 4, type 128
extern const EntityKind kTrimmed;   // option 5, type 144

// Asks the whole dialogue about the entries of kind.type.  Returns false, having asked
// nothing after the heading, when the table holds no entry of the type, and
// when the file named is an input of the run (having said so).
// Otherwise rows 1..iout and the output choice are filled, and `file` is
// created as soon as its name is read (before the PLOT3D option is asked).  More than kMaxMeshes
// rows is a stop (rio::Stop) after its message.
bool ask_mesh_settings(const Deinfo& de, const EntityKind& kind, MeshSettings& settings, MeshFile& file);

}  // namespace pk
