// Options 4 and 5: the mesh dialogue, then every mesh of the settings
// in order, made and written to the mesh file, which is closed at the end.
// A stop on the way (array sizes, entity not found) leaves the file holding
// the meshes made so far; after an unhandled error (an unreadable entity) an
// old file of that name stays as it was.
#include "mesh.h"

#include <memory>

#include "dialogue.h"
#include "mesh_dialogue.h"
#include "mesh_surface.h"
#include "rio.h"
#include "trim_curves.h"

namespace pk {

namespace {

// Everything one run of option 4 or 5 works on.
struct MeshJob {
  explicit MeshJob(MeshSettings& sp) : settings(sp) {}
  MeshSettings& settings;
  Surface surface;
  SurfaceEval eval;
  Mesh mesh;
  MeshFile file;
};

// Reads, orients and meshes the type-128 entry `e` for `row` and writes the
// mesh.  False, after a warning, when the surface cannot be meshed to
// finite points: nothing is written for it.
bool mesh_surface(const Patchkit& p, MeshJob& job, const MeshRow& row, const DirEntry& e) {
  Surface& s = job.surface;
  read_surface(p.sec, e, s);
  if (!is_sound(s)) {
    say(" warning ... surface skipped: weights must be positive, knots non-decreasing");
    return false;
  }
  if (!finite_points(s)) {
    say(" warning ... surface skipped: a control point is not a finite number");
    return false;
  }
  orient(s, job.settings.iyzflp, job.settings.xscale, job.settings.yscale, job.settings.zscale);
  reverse_exchange(s, row.iflip, row.jflip, row.ijflip);
  job.eval.prepare(s);
  if (!make_mesh(row, s, job.eval, job.mesh)) {
    say(" warning ... surface skipped: a mesh point has no finite value");
    return false;
  }
  job.file.mesh(row.title, row.inum, row.jnum, job.mesh.x, job.mesh.y, job.mesh.z, kMaxPts);
  return true;
}

// A trimmed surface: its base surface, then its outer trimming curve.
void mesh_trimmed(const Patchkit& p, MeshJob& job, const MeshRow& row, const DirEntry& e) {
  std::int32_t type = 0, pts = 0, n1 = 0, n2 = 0, pto = 0;
  {
    ParameterData in(p.sec, e);
    in.list({type, pts, n1, n2, pto});
    if (n2 > 0) {
      // The inner boundary pointers are read past.
      std::int32_t skipped = 0;
      in.rewind();
      in.list(5 + static_cast<std::size_t>(n2), [&](std::size_t m) -> rio::Var {
        switch (m) {
          case 0:
            return type;
          case 1:
            return pts;
          case 2:
            return n1;
          case 3:
            return n2;
          case 4:
            return pto;
          default:
            return skipped;
        }
      });
      say(" warning ... interior trimming curves not operational");
    }
  }
  const std::int32_t base = entry_of_pointer(p.de, pts);
  if (base == 0 || p.de.at(base).type != 128) {
    say(" warning ... surface must be a 128 type entity");
    return;
  }
  if (!mesh_surface(p, job, row, p.de.at(base))) return;
  if (n1 != 0) trim_curve(p, pto, row, job.surface, job.eval, job.file);
}

void mesh_entities(Patchkit& p, const EntityKind& kind) {
  auto job = std::make_unique<MeshJob>(p.settings);
  if (!ask_mesh_settings(p.de, kind, job->settings, job->file)) return;
  try {
    for (std::int32_t k = 1; k <= job->settings.iout; ++k) {
      const MeshRow& row = job->settings.at(k);
      const std::int32_t n = nth_of_type(p.de, kind.type, row.irel);
      if (n == 0) {
        rio::Out::std_out().write("(a,i5,a)", {kind.not_found, row.irel, " not found"});
        throw rio::Stop{};
      }
      if (kind.type == kTrimmed.type) {
        mesh_trimmed(p, *job, row, p.de.at(n));
      } else {
        mesh_surface(p, *job, row, p.de.at(n));
      }
    }
  } catch (const rio::Stop&) {
    // The program's own stop (array sizes, entity not found): the file
    // keeps the meshes made so far (a PLOT3D file counts just those).  An
    // unhandled error leaves the file open, so the record layer drops the
    // new file and an old one of that name stays as it was.
    job->file.close();
    throw;
  }
  job->file.close();
}

}  // namespace

void mesh128s(Patchkit& p) { mesh_entities(p, kSurfaces); }

void mesh144s(Patchkit& p) { mesh_entities(p, kTrimmed); }

}  // namespace pk
