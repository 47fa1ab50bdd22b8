#include "mesh_output.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit.h"

namespace {

using pk::MeshFile;
using pk::MeshFormat;

// A 2 by 2 mesh: x = i, y = j, z = 0.5.
const float kX[] = {1, 2, 1, 2};
const float kY[] = {1, 1, 2, 2};
const float kZ[] = {0.5f, 0.5f, 0.5f, 0.5f};

std::string write(MeshFormat format, int option, int meshes, const std::string& title) {
  const testkit::TempFolder d;
  const std::string path = d / "mesh";
  MeshFile f;
  f.open(path, format);
  f.set_plot3d_option(option);
  for (int k = 0; k < meshes; ++k) f.mesh(title, 2, 2, kX, kY, kZ, 2);
  f.segment(title, 2, kX, kY, kZ);
  f.close();
  return testkit::read_file(path);
}

const std::string kDims = "           2           2           1";
const std::string kXYZ =
    "   1.00000000       2.00000000       1.00000000       2.00000000    "
    "   1.00000000       1.00000000       2.00000000       2.00000000    "
    "  0.500000000      0.500000000      0.500000000      0.500000000    ";

TEST(Plot3d, TheCountStandsOnlyWhereItMust) {
  // No mesh: single grid writes an empty dimension record, multiple grid
  // the count 0 first.
  EXPECT_EQ(write(MeshFormat::plot3d, 1, 0, "t"), "\n");
  EXPECT_EQ(write(MeshFormat::plot3d, 2, 0, "t"), "           0\n\n");
  // One mesh: the count only with the multiple-grid option.
  EXPECT_EQ(write(MeshFormat::plot3d, 1, 1, "t"), kDims + "\n" + kXYZ + "\n");
  EXPECT_EQ(write(MeshFormat::plot3d, 2, 1, "t"), "           1\n" + kDims + "\n" + kXYZ + "\n");
  // Two meshes: the count whatever the option; segments never.
  EXPECT_EQ(write(MeshFormat::plot3d, 1, 2, "t"),
            "           2\n" + kDims + kDims + "\n" + kXYZ + "\n" + kXYZ + "\n");
}

TEST(Tecplot, ZoneHeaderAndPoints) {
  const std::string rows =
      "  0.10000000E+01  0.10000000E+01  0.50000000E+00\n"
      "  0.20000000E+01  0.10000000E+01  0.50000000E+00\n"
      "  0.10000000E+01  0.20000000E+01  0.50000000E+00\n"
      "  0.20000000E+01  0.20000000E+01  0.50000000E+00\n";
  // A blank title gives two quotes with nothing between them; the segment
  // follows as a zone of 2 by 2 whose rows are the same points.
  const std::string seg =
      "  0.10000000E+01  0.10000000E+01  0.50000000E+00\n"
      "  0.20000000E+01  0.10000000E+01  0.50000000E+00\n"
      "  0.10000000E+01  0.10000000E+01  0.50000000E+00\n"
      "  0.20000000E+01  0.10000000E+01  0.50000000E+00\n";
  EXPECT_EQ(
      write(MeshFormat::tecplot, 1, 1, std::string(60, ' ')),
      "VARIABLES=x,y,z\nZONE T=\"\", I=  2, J=  2\n" + rows + "ZONE T=\"\", I=  2, J=  2\n" + seg);
  // A double quote inside the title would end it early.
  const testkit::TempFolder d;
  const std::string path = d / "mesh";
  MeshFile f;
  f.open(path, MeshFormat::tecplot);
  f.mesh("a \"b\" c  ", 2, 2, kX, kY, kZ, 2);
  f.close();
  EXPECT_EQ(testkit::read_file(path), "VARIABLES=x,y,z\nZONE T=\"a 'b' c\", I=  2, J=  2\n" + rows);
}

TEST(Network, HeaderEndsAtColumnTwentyWithoutTitle) {
  const std::string out = write(MeshFormat::network, 1, 1, std::string(60, ' '));
  EXPECT_EQ(out.substr(0, out.find('\n')), "    2    2          ");
  EXPECT_EQ(write(MeshFormat::network, 1, 0, "x"),
            "    2    2          x\n"
            "  0.10000000E+01  0.10000000E+01  0.50000000E+00\n"
            "  0.20000000E+01  0.10000000E+01  0.50000000E+00\n"
            "  0.10000000E+01  0.10000000E+01  0.50000000E+00\n"
            "  0.20000000E+01  0.10000000E+01  0.50000000E+00\n");
}

TEST(Gridgen, CountsThenAllXThenAllYThenAllZ) {
  const testkit::TempFolder d;
  const std::string path = d / "mesh";
  MeshFile f;
  f.open(path, MeshFormat::gridgen);
  f.mesh("t", 2, 2, kX, kY, kZ, 2);
  f.close();
  EXPECT_EQ(testkit::read_file(path),
            "           2           2\n"
            "   1.00000000       2.00000000       1.00000000       2.00000000    \n"
            "   1.00000000       1.00000000       2.00000000       2.00000000    \n"
            "  0.500000000      0.500000000      0.500000000      0.500000000    \n");
}

}  // namespace
