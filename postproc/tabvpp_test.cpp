#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rio.h"
#include "steps.h"
#include "tab_testutil.h"

namespace zel {
namespace {

const std::string kUnits =
    "  kts  deg  deg  deg  deg       m^2       m^2       kgf         m         m"
    "        mm       deg         m       m^2       m^2       m^2       m^2       m^2"
    "       m^2       m^2       m^2       m^2     kgf^2\n";

std::string heading(const std::string& header) {
  return "\n\n\n\n" + header + "\n\n" + test::kTableHeadings + kUnits + "\n";
}

// Heel 1 of R with the reference run (case 4, r03) of three points: point 1
// at heel 10 gives the heel at which "vpp.data" is read, point 2 at speed 2,
// point 3 at speed 3 (no other run there, so no row).  With vunit 2 and
// 0.5 rho = 9.80665 the side force in kgf equals cfzt.  At speed 2 the
// gathered points are case 2 point 2 (SIDE-F 100) and case 4 point 2
// (SIDE-F 200); case 1 (a00), point 1 of case 2 and the single-point
// case 3 do not count.
std::unique_ptr<Zeltro> matrix() {
  auto z = test::fresh("VPP test");
  z->comscl.vunit = 2.0f;
  z->comscl.rho = 19.6133f;
  z->comlog.anyr = true;
  test::Pt wild;
  wild.speed = 2;
  wild.cfzt = 1000;
  wild.yaw = 40;
  test::set_point(z->comr, 1, 1, 1, wild);
  test::set_point(z->comr, 2, 1, 1, wild);
  test::set_point(z->comr, 1, 2, 1, wild);
  test::set_point(z->comr, 1, 3, 1, wild);

  test::Pt a;  // case 2, point 2
  a.speed = 2;
  a.heel = 10;
  a.cfzt = 100;
  a.yaw = 2, a.drudr = 1, a.dkeel = 0.5f, a.vclr = 0.5f, a.lclr = -1;
  a.cfxdy = 0.1f, a.cfxt = 0.2f, a.sink = 0.01f, a.trim = 0.3f, a.xwethl = 10, a.swethl = 20;
  a.cfxcf = 0.2f, a.hll = 0.15f, a.app = 0.05f, a.fin = 0.02f, a.blb = 0.01f, a.wng = 0.015f;
  a.rud = 0.005f;
  test::set_point(z->comr, 2, 2, 1, a);

  test::Pt b = a;  // case 4, point 2
  b.cfzt = 200;
  b.yaw = 4, b.drudr = 3, b.dkeel = 1.5f, b.vclr = 1, b.lclr = -2;
  b.cfxdy = 0.4f, b.cfxt = 0.5f, b.sink = 0.04f, b.trim = 0.6f, b.xwethl = 13, b.swethl = 26;
  b.cfxcf = 0.32f, b.hll = 0.27f, b.app = 0.08f, b.fin = 0.032f, b.blb = 0.022f;
  b.wng = 0.027f, b.rud = 0.017f;
  test::Pt ref1 = b;
  ref1.speed = 1;
  test::set_point(z->comr, 1, 4, 1, ref1);
  test::set_point(z->comr, 2, 4, 1, b);
  test::Pt ref3 = b;
  ref3.speed = 3;
  test::set_point(z->comr, 3, 4, 1, ref3);
  return z;
}

// Required side force at heel 10 from pairs (0, 100), (20, 200): 150 kgf.
// In SIDE-F (100 .. 200) the row sits halfway: YAW 3, RUD 2, TAB 1, V-CLR
// 0.75, L-CLR -1.5.  In SIDE-F^2 (10000 .. 40000, at 22500) it sits at
// 12500 / 30000 = 5/12: AD-INV 0.1 + 0.3 * 5/12 = 0.225, AD-TOT 0.325, SINK
// 10 + 30 * 5/12 = 22.5 mm, TRIM 0.425, L-HULL 11.25, S-HULL 22.5, S-TOTAL
// 23.875 + 6 * 5/12 = 26.375, ADV-TOT 0.25, ADV-HLL 0.2, ADV-APP 0.0625,
// ADV-FIN 0.025, ADV-BLB 0.015, ADV-WNG 0.02, ADV-RUD 0.01.
std::string row(const std::string& ratios = "   1.00000   1.00000") {
  return " 2.00 10.0  3.0  2.0  1.0   0.22500   0.32500     150.0   0.75000  -1.50000"
         "     22.50   0.42500  11.25000  22.50000  26.37500   0.25000   0.20000   0.06250"
         "   0.02500   0.01500   0.02000   0.01000    22500." +
         ratios + "\n";
}

const char* kVppData = "side-force table\n  heel   kgf\n 0 100\n20,200\n";

TEST(Tabvpp, InterpolatesToTheRequiredSideForce) {
  testkit::ScratchDir dir;
  testkit::write_file("vpp.data", kVppData);
  auto z = matrix();
  const std::string out = testkit::captured_stdout([&] { tabvpp(*z); });
  EXPECT_EQ(out, "");
  ASSERT_EQ(z->comchr.hdrr.substr(0, 16), "KORVAN VPP test ");
  EXPECT_EQ(testkit::read_file("rvpp.plot"), heading(z->comchr.hdrr) + row());
  EXPECT_FALSE(std::filesystem::exists("kvpp.plot"));
  EXPECT_EQ(testkit::read_file("vpp.data"), kVppData);
  // The upright header line is not the VPP tables' business.
  EXPECT_EQ(z->comchr.hdrku, std::string(120, ' '));
}

TEST(Tabvpp, ComparesWithTheOldCopy) {
  testkit::ScratchDir dir;
  testkit::write_file("vpp.data", kVppData);
  auto z = matrix();
  z->comlog.anyk = true;
  z->comk = z->comr;
  testkit::captured_stdout([&] { tabvpp(*z); });
  std::filesystem::rename("kvpp.plot", "kvpp.plot.old");
  // Doubling AD-TOT of both gathered points doubles the interpolated value.
  z->comk.at(q::t + q::cfx, 2, 2, 1) = 0.4f;
  z->comk.at(q::t + q::cfx, 2, 4, 1) = 1.0f;
  const std::string out = testkit::captured_stdout([&] { tabvpp(*z); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(testkit::read_file("rvpp.plot"), heading(z->comchr.hdrr) + row());
  const std::string doubled =
      " 2.00 10.0  3.0  2.0  1.0   0.22500   0.65000     150.0   0.75000  -1.50000"
      "     22.50   0.42500  11.25000  22.50000  26.37500   0.25000   0.20000   0.06250"
      "   0.02500   0.01500   0.02000   0.01000    22500.   1.00000   2.00000\n";
  EXPECT_EQ(testkit::read_file("kvpp.plot"), heading(z->comchr.hdrk) + doubled);
}

TEST(Tabvpp, WritesNoTableWithoutTwoPairs) {
  struct Case {
    const char* name;
    const char* data;  // nullptr: no "vpp.data"
  };
  const Case cases[] = {
      {"no side-force table", nullptr},
      {"empty side-force table", ""},
      {"one pair and an incomplete one", "a\nb\n 0 100\n 20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ScratchDir dir;
    if (c.data) testkit::write_file("vpp.data", c.data);
    testkit::write_file("rvpp.plot", "older table\n");
    auto z = matrix();
    const std::string out = testkit::captured_stdout([&] { tabvpp(*z); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(testkit::read_file("rvpp.plot"), "older table\n");
  }
}

TEST(Tabvpp, SideForceTableThatCannotBeOpenedIsAnOpenError) {
  testkit::ScratchDir dir;
  std::filesystem::create_symlink("vpp.data", "vpp.data");
  testkit::write_file("rvpp.plot", "older table\n");
  auto z = matrix();
  std::string err;
  const std::string out = testkit::captured_stdout([&] {
    try {
      tabvpp(*z);
    } catch (const rio::IoError& e) {
      err = e.what();
    }
  });
  EXPECT_EQ(err, "vpp.data: cannot open for reading: Too many levels of symbolic links");
  EXPECT_EQ(out, "");
  EXPECT_EQ(testkit::read_file("rvpp.plot"), "older table\n");
}

TEST(Tabvpp, IncompleteLastPairIsNotCounted) {
  testkit::ScratchDir dir;
  testkit::write_file("vpp.data", "a\nb\n 0 100\n20 200\n 40\n");
  auto z = matrix();
  testkit::captured_stdout([&] { tabvpp(*z); });
  EXPECT_EQ(testkit::read_file("rvpp.plot"), heading(z->comchr.hdrr) + row());
}

TEST(Tabvpp, UnreadablePairIsAReadError) {
  for (const char* data : {"a\nb\n 0 100\n20 abc\n", "a\nb\n 0 100\n20 nan\n",
                           "a\nb\n 0 100\ninf 200\n"}) {
    testkit::ScratchDir dir;
    testkit::write_file("vpp.data", data);
    auto z = matrix();
    EXPECT_THROW(tabvpp(*z), rio::IoError) << data;
  }
}

// Points of cases 2 to 4 at heel 1: point 1 at speed 1 (never gathered), then
// one point per entry of `pts` at the entry's speed.  With vunit 2 and
// 0.5 rho = 9.80665 the side force in kgf is cfzt at speed 2 and 4 cfzt at
// speed 4.
std::unique_ptr<Zeltro> edge_matrix(float heel, const std::vector<std::vector<test::Pt>>& runs) {
  auto z = test::fresh("VPP edges");
  z->comscl.vunit = 2.0f;
  z->comscl.rho = 19.6133f;
  z->comlog.anyr = true;
  for (int l = 2; l <= 4; ++l) {
    test::Pt first;
    first.speed = 1;
    first.heel = heel;
    test::set_point(z->comr, 1, l, 1, first);
    int i = 2;
    for (test::Pt p : runs[static_cast<std::size_t>(l - 2)]) {
      p.heel = heel;
      test::set_point(z->comr, i++, l, 1, p);
    }
  }
  return z;
}

test::Pt side_point(float speed, float cfzt, float yaw, float cfxdy) {
  test::Pt p;
  p.speed = speed;
  p.cfzt = cfzt;
  p.yaw = yaw;
  p.cfxdy = cfxdy;
  return p;
}

// Columns of a VPP row: VEL, HEEL, YAW, AD-INV, SIDE-F and SIDE-F^2.
std::vector<std::string> columns(const std::string& row) {
  return {row.substr(0, 5),   row.substr(5, 5),   row.substr(10, 5),
          row.substr(25, 10), row.substr(45, 10), row.substr(195, 10)};
}

std::vector<std::vector<std::string>> rows_of(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::size_t at = 0;
  for (int n = 0; n < 9; ++n) at = table.find('\n', at) + 1;  // the heading block
  while (at < table.size()) {
    const std::size_t end = table.find('\n', at);
    rows.push_back(columns(table.substr(at, end - at)));
    at = end + 1;
  }
  return rows;
}

TEST(Tabvpp, EdgesOfTheInterpolation) {
  struct Case {
    const char* name;
    const char* data;  // "vpp.data"
    float heel;        // heel of the reference run (case 4)
    std::vector<std::vector<test::Pt>> runs;  // cases 2, 3, 4 after their point 1
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      // Pairs at heels 0, 10 and 20 read at heel 25 extend the segment from
      // 10 to 20: 120 + 1.5 x 80 = 240 kgf, beyond the gathered side forces
      // 100 and 200, so the columns are extrapolated, not clipped: YAW
      // 2 + 1.4 x 2 = 4.8; AD-INV in SIDE-F^2 0.1 + 47600 / 30000 x 0.3 =
      // 0.576.  SIDE-F and its square are the same in every row of the heel.
      {"heel and side force beyond the tables",
       "a\nb\n 0 100\n10 120\n20 200\n",
       25.0f,
       {{side_point(2, 100, 2, 0.1f), side_point(4, 25, 2, 0.1f)},
        {},
        {side_point(2, 200, 4, 0.4f), side_point(4, 50, 4, 0.4f)}},
       {{" 2.00", " 25.0", "  4.8", "   0.57600", "     240.0", "    57600."},
        {" 4.00", " 25.0", "  4.8", "   0.57600", "     240.0", "    57600."}}},
      // Gathered side forces 100, 300, 100: the first and the last are equal,
      // so every column is the mean of its gathered values, in SIDE-F and in
      // SIDE-F^2 alike.
      {"equal first and last side force",
       "a\nb\n 0 150\n20 150\n",
       10.0f,
       {{side_point(2, 100, 1, 0.1f)},
        {side_point(2, 300, 2, 0.2f)},
        {side_point(2, 100, 6, 0.6f)}},
       {{" 2.00", " 10.0", "  3.0", "   0.30000", "     150.0", "    22500."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ScratchDir dir;
    testkit::write_file("vpp.data", c.data);
    auto z = edge_matrix(c.heel, c.runs);
    testkit::captured_stdout([&] { tabvpp(*z); });
    EXPECT_EQ(rows_of(testkit::read_file("rvpp.plot")), c.rows);
  }
}

// More than 51 gathered points and more than 51 side-force pairs are used.
TEST(Tabvpp, GatheringAndSideForceTableGrowAsNeeded) {
  testkit::ScratchDir dir;
  std::string data = "a\nb\n";
  for (int h = 0; h < 60; ++h) data += std::to_string(h) + " " + std::to_string(50 * h) + "\n";
  testkit::write_file("vpp.data", data);
  auto z = test::fresh("Many");
  z->comscl.vunit = 2.0f;
  z->comscl.rho = 19.6133f;
  z->comlog.anyr = true;
  // Cases 2 to 80 with SIDE-F = 40 l and YAW = l at speed 2; point 1 of the
  // reference run at heel 54.72 asks for 2700 + 0.72 x 50 = 2736 kgf (pair
  // 56 of 60), which lies between cases 68 (2720) and 69 (2760): YAW 68.4.
  for (int l = 2; l <= 80; ++l) {
    test::Pt p;
    p.speed = 2;
    p.heel = 54.72f;
    p.cfzt = 40.0f * static_cast<float>(l);
    p.yaw = static_cast<float>(l);
    test::set_point(z->comr, 1, l, 1, p);
    test::set_point(z->comr, 2, l, 1, p);
  }
  testkit::captured_stdout([&] { tabvpp(*z); });
  const std::string t = testkit::read_file("rvpp.plot");
  const std::string last = t.substr(t.rfind('\n', t.size() - 2) + 1);
  EXPECT_EQ(last.substr(0, 15), " 2.00 54.7 68.4");
  EXPECT_EQ(last.substr(5 + 4 * 5 + 2 * 10, 10), "    2736.0");
}

}  // namespace
}  // namespace zel
