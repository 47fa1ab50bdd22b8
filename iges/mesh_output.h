// The mesh file of options 4 and 5 in one of four formats:
//   PLOT3D   ASCII whole-grid form, free-form: the grid count (with the
//            multiple-grid option, or whenever the file holds two meshes or
//            more), one write of the dimension triples inum jnum 1, then per
//            mesh one write of all x, all y, all z (i fastest).  The count
//            and the triples are those of the meshes written: the file is
//            written when it is closed.
//   Tecplot  "VARIABLES=x,y,z", then per mesh a zone header
//            "(a,i3,a,i3)" ZONE T="title", I=inum, J=jnum and one
//            "(3e16.8)" line per point.
//   network  per mesh a network: header "(2i5,10x,a)" inum, jnum, title,
//            then one "(3e16.8)" line per point; no count.
//   Gridgen  per mesh one free-form write of inum jnum, then one each of
//            all x, all y and all z; no count, no header.
// Points are passed as tables with element (i, j) at (j - 1) * ld + (i - 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh_settings.h"
#include "rio.h"

namespace pk {

class MeshFile {
 public:
  // Creates (or replaces) the file; an unhandled error when it cannot be.
  void open(const std::string& name, MeshFormat format);
  // The PLOT3D option of the dialogue: 1 single grid, 2 or more multiple grid.
  void set_plot3d_option(std::int32_t option) { plot3d_option_ = option; }

  // One mesh of inum by jnum points under `title` (trailing blanks cut).
  void mesh(const std::string& title, std::int32_t inum, std::int32_t jnum, const float* x,
            const float* y, const float* z, std::int32_t ld);
  // A trimming curve segment of n points, written as a mesh of n by 2 whose
  // two rows are the same points; PLOT3D files do not take segments.
  void segment(const std::string& title, std::int32_t n, const float* x, const float* y,
               const float* z);

  // Writes what is still held (PLOT3D) and closes the file.
  void close();
  bool is_open() const { return out_.is_open(); }

 private:
  struct Grid {
    std::int32_t inum, jnum;
    std::vector<float> xyz;  // all x, then all y, then all z, i fastest
  };
  void write_plot3d();
  rio::Out out_;
  MeshFormat format_ = MeshFormat::plot3d;
  std::int32_t plot3d_option_ = 1;
  std::vector<Grid> grids_;  // PLOT3D meshes until the file is closed
};

}  // namespace pk
