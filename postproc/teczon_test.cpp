#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "steps.h"
#include "tab_testutil.h"
#include "tec_zone.h"

namespace zel {
namespace {

const std::string kRunVars =
    "VARIABLES=vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,sink,trim,hxl,hsw,swet\n";

// Run row of the default point with the given speed, AD-TOT and side-force
// columns (the layout for sref = 1); swet = 20 + 2 + 1 + 0.25 + 0.125 + 0.5.
std::string run_row(const std::string& vs, const std::string& cfxt, const std::string& cfz) {
  return vs + "  0.0  2.0  1.0  0.5   0.10000" + cfxt + "    0.1250" + cfz +
         "   0.75000  -1.25000    0.0625   0.01000   0.20000   10.0000   20.0000   23.8750\n";
}

std::string title_record(const std::string& header) {
  std::string t = header.substr(0, header.find_last_not_of(' ') + 1);
  return "TITLE=\"" + t + "\"\n";
}

// KU with one point; R at heel 1: base case with points at speeds 5 and 6,
// case 2 at speeds 5 and 6, case 3 at speed 5, case 4 read without points;
// K case 2 at heel 1 with one point (K has no base case, so no polar fits).
// Drag and side force make the fits exact: AD = 0.25 + 0.25 AL^2.
std::unique_ptr<Zeltro> matrix() {
  auto z = test::fresh("Zone test");
  z->comlog.hasku = z->comlog.anyr = z->comlog.anyk = true;
  test::Pt p;
  test::set_point(z->comku, 1, p);
  struct Point {
    int i, l;
    float speed, cfxt, cfzt;
  };
  for (const Point& s :
       {Point{1, 1, 5, 0.25f, 0}, Point{2, 1, 6, 0.25f, 0}, Point{1, 2, 5, 0.5f, 1},
        Point{2, 2, 6, 1.25f, 2}, Point{1, 3, 5, 0.5f, -1}}) {
    test::Pt q = p;
    q.speed = s.speed, q.cfxt = s.cfxt, q.cfzt = s.cfzt;
    test::set_point(z->comr, s.i, s.l, 1, q);
    z->comlog.hasr(s.l, 1) = true;
  }
  z->comlog.hasr(4, 1) = true;
  z->comlog.hask(2, 1) = true;
  test::set_point(z->comk, 1, 2, 1, p);
  const std::string h = "KORVAN Zone test";
  z->comchr.hdrr.replace(0, h.size(), h);
  z->comchr.hdrk.replace(0, h.size(), h);
  z->comchr.hdrku.replace(0, h.size(), h);
  z->comchr.hdrk[119] = 'K';  // a title whose last character is in column 120
  return z;
}

TEST(Teczon, WritesRunAndPolarZoneFiles) {
  testkit::ScratchDir dir;
  auto z = matrix();
  const std::string out = testkit::captured_stdout([&] { teczon(*z); });
  EXPECT_EQ(out, "");
  const std::string tr = "TITLE=\"KORVAN Zone test\"\n";
  EXPECT_EQ(testkit::read_file("ku.zon"), tr + kRunVars + "ZONE T=\"ku\", I=    1\n" +
                                       run_row(" 5.00", "   0.30000", "   -2.5000"));
  EXPECT_EQ(testkit::read_file("r00a00.zon"), tr + kRunVars + "ZONE T=\"r00a00\", I=    2\n" +
                                           run_row(" 5.00", "   0.25000", "    0.0000") +
                                           run_row(" 6.00", "   0.25000", "    0.0000"));
  EXPECT_EQ(testkit::read_file("r00r02.zon"), tr + kRunVars + "ZONE T=\"r00r02\", I=    1\n" +
                                           run_row(" 5.00", "   0.50000", "   -1.0000"));
  // A run read without points.
  EXPECT_EQ(testkit::read_file("r00r03.zon"), tr + kRunVars + "ZONE T=\"r00r03\", I=    0\n");
  EXPECT_EQ(testkit::read_file("k00r01.zon"), title_record(z->comchr.hdrk) + kRunVars +
                                           "ZONE T=\"k00r01\", I=    1\n" +
                                           run_row(" 5.00", "   0.30000", "   -2.5000"));
  // Speed 5 has three runs, speed 6 two: both in the first pass, only speed
  // 5 in the second.  TR = 1 / sqrt(6.28318 x 0.25).
  const std::string fit5 =
      "   5.00000   0.00000  2.50000E-01  2.50000E-01  0.00000E+00  7.97885E-01\n";
  const std::string fit6 =
      "   6.00000   0.00000  2.50000E-01  2.50000E-01  0.00000E+00  7.97885E-01\n";
  const std::string pv = "VARIABLES=vs,hl,cdo,xk,clo,tr\n";
  EXPECT_EQ(testkit::read_file("r00t0.zon"), tr + pv + "ZONE T=\"r00t0\", I=    2\n" + fit5 + fit6);
  EXPECT_EQ(testkit::read_file("r00tr.zon"), tr + pv + "ZONE T=\"r00tr\", I=    1\n" + fit5);
  for (const char* absent : {"r05tr.zon", "k00t0.zon", "k00tr.zon", "r00r04.zon", "k00a00.zon"}) {
    EXPECT_FALSE(std::filesystem::exists(absent)) << absent;
  }
}

TEST(Teczon, HeelWhoseBaseCaseHasNoPointsWritesNoPolarZone) {
  testkit::ScratchDir dir;
  auto z = matrix();
  // Heel 05: the base run read without points, three runs at speed 5 that
  // would make a fit of three runs if the base case had a point there.
  z->comlog.hasr(1, 2) = true;
  for (int l = 2; l <= 4; ++l) {
    test::Pt p;
    p.speed = 5;
    p.cfzt = static_cast<float>(l);
    test::set_point(z->comr, 1, l, 2, p);
    z->comlog.hasr(l, 2) = true;
  }
  teczon(*z);
  EXPECT_NE(testkit::read_file("r05a00.zon").find("ZONE T=\"r05a00\", I=    0\n"), std::string::npos);
  EXPECT_NE(testkit::read_file("r05r03.zon").find("ZONE T=\"r05r03\", I=    1\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("r05tr.zon"));
  EXPECT_TRUE(std::filesystem::exists("r00tr.zon"));
}

TEST(Teczon, LayoutFollowsTheReferenceArea) {
  testkit::ScratchDir dir;
  auto z = matrix();
  z->comscl.sref = 0.5f;
  teczon(*z);
  const std::string t = testkit::read_file("ku.zon");
  EXPECT_EQ(t.substr(t.find("I=    1\n") + 8),
            " 5.00  0.0  2.0  1.0  0.5  0.100000  0.300000   0.12500  -2.50000   0.75000"
            "  -1.25000  0.062500   0.01000   0.20000   10.0000   20.0000   23.8750\n");
  // TR times sqrt(0.5).
  const std::string p = testkit::read_file("r00tr.zon");
  EXPECT_EQ(p.substr(p.size() - 14), "  5.64190E-01\n");
}

TEST(Teczon, DoubleQuoteInTheTitleIsWrittenAsASingleQuote) {
  testkit::ScratchDir dir;
  std::string title(120, ' ');
  title.replace(0, 20, "KORVAN Hull \"A\" test");
  std::string name(80, ' ');
  name.replace(0, 6, "ku.zon");
  std::string zname(80, ' ');
  zname.replace(0, 2, "ku");
  zone1([](int) { return static_cast<const float*>(nullptr); }, 0, title, name, zname, 1.0f);
  EXPECT_EQ(testkit::read_file("ku.zon"),
            "TITLE=\"KORVAN Hull 'A' test\"\n" + kRunVars + "ZONE T=\"ku\", I=    0\n");
}

// Loads the zone files with VTK's Tecplot reader, which must take the title,
// the variables and the zone name from every file without complaint.  VTK
// does not build point data for a zone of one index direction, so the values
// themselves are not compared here; a row more than the ZONE record counts
// would make the reader complain.  The file of a run without points (I=0)
// is left out: VTK 9.1's reader never returns on a zone of no points.
TEST(Teczon, ZoneFilesLoadInVtkTecplotReader) {
  testkit::ScratchDir dir;
  auto z = matrix();
  const std::string quoted = "KORVAN Zone \"q\" test";
  z->comchr.hdrr.replace(0, quoted.size(), quoted);
  teczon(*z);
  const std::string script = std::string(TEST_SOURCE_DIR) + "/tec_vtkcheck.py";
  const std::string cmd = "timeout 60 /usr/bin/python3 " + script +
                          " ku.zon r00a00.zon k00r01.zon r00t0.zon r00tr.zon"
                          " > vtk.out 2> vtk.err";
  const int status = std::system(cmd.c_str());
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // 2: the script cannot import vtk; 127: no /usr/bin/python3 at all.
  if (code == 2 || code == 127) {
    GTEST_SKIP() << "python3-vtk9 cannot be imported: " << testkit::read_file("vtk.err");
  }
  EXPECT_EQ(code, 0) << testkit::read_file("vtk.err");
  const std::string run_vars =
      "VS,HL,YW,DRD,DKL,CFXI,CFXT,CFY,CFZ,VCLR,LCLR,CMZ,SINK,TRIM,HXL,HSW,SWET";
  const std::string hk = z->comchr.hdrk;
  EXPECT_EQ(testkit::read_file("vtk.out"), "KORVAN Zone test|" + run_vars + "|ku\n" +
                                        "KORVAN Zone 'q' test|" + run_vars + "|r00a00\n" + hk +
                                        "|" + run_vars + "|k00r01\n" +
                                        "KORVAN Zone 'q' test|VS,HL,CDO,XK,CLO,TR|r00t0\n" +
                                        "KORVAN Zone 'q' test|VS,HL,CDO,XK,CLO,TR|r00tr\n");
}

}  // namespace
}  // namespace zel
