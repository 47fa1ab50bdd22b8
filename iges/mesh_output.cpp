/*
 * Writes meshes to a file in the format chosen at open. Tecplot, network and Gridgen text goes out
 * as each mesh arrives. PLOT3D meshes are held in grids_ and written together by close, because
 * that format puts the grid count and every dimension triple before any coordinates.
 * set_plot3d_option must be called before close, since only write_plot3d reads the option.
 */
#include "mesh_output.h"

#include <algorithm>

#include "text.h"

namespace pk {

namespace {

// Keeps the first lenchr(title) characters; the tests show this drops trailing blanks, so a blank
// title becomes empty.
std::string cut(const std::string& title) {
  return title.substr(0, static_cast<std::size_t>(lenchr(title)));
}

// A zone title is quoted: a double quote inside it would end the quoted
// text early, so it is written as a single quote.
std::string zone_title(const std::string& title) {
  std::string t = cut(title);
  std::replace(t.begin(), t.end(), '"', '\'');
  return t;
}

}  // namespace

// Clearing grids_ stops a reopened PLOT3D file from carrying the meshes of the file before it.
void MeshFile::open(const std::string& name, MeshFormat format) {
  format_ = format;
  grids_.clear();
  out_.open(name);
  if (format_ == MeshFormat::tecplot) out_.write("(a)", {"VARIABLES=x,y,z"});
}

void MeshFile::mesh(const std::string& title, std::int32_t inum, std::int32_t jnum, const float* x,
                    const float* y, const float* z, std::int32_t ld) {
  // ld is the distance between columns, so a table wider than inum can be passed: with ld = 17,
  // point (2, 3) is element 2 * 17 + 1 = 35.
  auto at = [ld](std::int32_t i, std::int32_t j) {
    return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld) +
           static_cast<std::size_t>(i - 1);
  };
  const std::size_t n = static_cast<std::size_t>(inum) * static_cast<std::size_t>(jnum);
  switch (format_) {
    case MeshFormat::plot3d: {
      Grid g{inum, jnum, {}};
      g.xyz.reserve(3 * n);
      // Gathers all x, then all y, then all z, each with i fastest; a 2 by 2 mesh gives 12 floats.
      for (const float* c : {x, y, z}) {
        for (std::int32_t j = 1; j <= jnum; ++j) {
          for (std::int32_t i = 1; i <= inum; ++i) g.xyz.push_back(c[at(i, j)]);
        }
      }
      grids_.push_back(std::move(g));
      break;
    }
    case MeshFormat::tecplot:
      out_.write("(a,i3,a,i3)", {"ZONE T=\"" + zone_title(title) + "\", I=", inum, ", J=", jnum});
      for (std::int32_t j = 1; j <= jnum; ++j) {
        for (std::int32_t i = 1; i <= inum; ++i) {
          out_.write("(3e16.8)", {x[at(i, j)], y[at(i, j)], z[at(i, j)]});
        }
      }
      break;
    case MeshFormat::network:
      out_.write("(2i5,10x,a)", {inum, jnum, cut(title)});
      for (std::int32_t j = 1; j <= jnum; ++j) {
        for (std::int32_t i = 1; i <= inum; ++i) {
          out_.write("(3e16.8)", {x[at(i, j)], y[at(i, j)], z[at(i, j)]});
        }
      }
      break;
    // vals is reused for each coordinate, and each coordinate goes out as one free-form write.
    case MeshFormat::gridgen: {
      out_.list({inum, jnum});
      rio::Vals vals;
      vals.reserve(n);
      for (const float* c : {x, y, z}) {
        vals.clear();
        for (std::int32_t j = 1; j <= jnum; ++j) {
          for (std::int32_t i = 1; i <= inum; ++i) vals.emplace_back(c[at(i, j)]);
        }
        out_.list(vals);
      }
      break;
    }
  }
}

void MeshFile::segment(const std::string& title, std::int32_t n, const float* x, const float* y,
                       const float* z) {
  // With n = 3 the table has 6 points, and point (i, 2) at element 3 + i - 1 repeats point (i, 1).
  if (format_ == MeshFormat::plot3d || n < 1) return;
  // Both rows are the same n points: a table of leading dimension n whose
  // second column is the first again.
  std::vector<float> xx(x, x + n), yy(y, y + n), zz(z, z + n);
  xx.insert(xx.end(), x, x + n);
  yy.insert(yy.end(), y, y + n);
  zz.insert(zz.end(), z, z + n);
  mesh(title, n, 2, xx.data(), yy.data(), zz.data(), n);
}

void MeshFile::write_plot3d() {
  const auto count = static_cast<std::int32_t>(grids_.size());
  // With option 1 and a single grid the count is left out; with no grids and option 1 only an
  // empty dimension write remains.
  if (plot3d_option_ >= 2 || count >= 2) out_.list({count});
  rio::Vals dims;
  dims.reserve(3 * grids_.size());
  for (const Grid& g : grids_) {
    dims.emplace_back(g.inum);
    dims.emplace_back(g.jnum);
    dims.emplace_back(1);
  }
  out_.list(dims);
  rio::Vals vals;
  for (const Grid& g : grids_) {
    vals.assign(g.xyz.begin(), g.xyz.end());
    out_.list(vals);
  }
  grids_.clear();
}

void MeshFile::close() {
  // A file never opened or already closed is left alone, so held PLOT3D grids are written only
  // once.
  if (!out_.is_open()) return;
  if (format_ == MeshFormat::plot3d) write_plot3d();
  out_.close();
}

}  // namespace pk
