// Mesh settings of options 4 and 5: the run-wide answers and one row
// per mesh to be made, filled by the mesh dialogue; and the output choice.
// They are kept from one run of option 4 or 5 to the next, so an answer left
// empty (a null value) keeps what the run before gave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pk {

constexpr std::int32_t kMaxMeshes = 5000;  // ioutmx: meshes of one option 4 or 5
constexpr std::int32_t kMaxPts = 17;       // points of a mesh in each direction
constexpr std::int32_t kMaxAllPts = 9;     // points of every mesh in mode 0
constexpr std::size_t kTitleLen = 60;      // characters of a mesh title

// One mesh: which surface, its orientation, point counts and spacing,
// refit passes and the edges closed onto z = 0.
struct MeshRow {
  std::int32_t irel = 0;  // relative entity number among the entries of the type
  std::string title = std::string(kTitleLen, ' ');
  std::int32_t iflip = 0, jflip = 0, ijflip = 0;
  std::int32_t inum = 2, jnum = 2;
  std::int32_t ndegi = 1, ndegj = 1;
  // Slopes stored divided by (n - 1), curvatures by (n - 1) squared.
  float d1i1 = 1, d1i2 = 1, d2i1 = 0, d2i2 = 0;
  float d1j1 = 1, d1j2 = 1, d2j1 = 0, d2j2 = 0;
  std::int32_t irefit = 0, jrefit = 0;
  std::int32_t i1clos = 0, i2clos = 0, j1clos = 0, j2clos = 0;
};

// Mesh file formats of the menu D7.
enum class MeshFormat : std::int32_t { plot3d = 1, tecplot = 2, network = 3, gridgen = 4 };

struct MeshSettings {
  std::int32_t iyzflp = 0;  // 1: exchange y and z of the control points
  float xscale = 1, yscale = 1, zscale = 1;
  std::int32_t mopt = 0;  // 0 all meshes, 1 specified meshes
  std::int32_t ipts = 0, jpts = 0;
  std::int32_t iout = 0;  // rows in use
  std::vector<MeshRow> row = std::vector<MeshRow>(kMaxMeshes);

  // The output choice.
  MeshFormat format = MeshFormat::plot3d;
  std::string file;         // mesh file name
  std::int32_t plot3d = 1;  // 1 single grid, 2 or more multiple grid

  MeshRow& at(std::int32_t k) { return row[static_cast<std::size_t>(k - 1)]; }
  const MeshRow& at(std::int32_t k) const { return row[static_cast<std::size_t>(k - 1)]; }
};

}  // namespace pk
