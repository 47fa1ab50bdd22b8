#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "steps.h"
#include "tab_testutil.h"

namespace zel {
namespace {

const std::string kUnits =
    "  kts  deg  deg  deg  deg       m^2       m^2       m^2         m         m"
    "         m       deg         m       m^2       m^2       m^2       m^2       m^2"
    "       m^2       m^2       m^2       m^2       m^4\n";

// Row of the default point at the given speed and heel texts (f5.2, f5.1):
// S-TOTAL 20 + 2 + 1 + 0.5 + 0.25 + 0.125 leaves out swetbb; SIDE-F^2 is
// (-2.5)^2.
std::string row(const std::string& speed, const std::string& heel,
                const std::string& ratios = "   1.00000   1.00000") {
  return speed + heel +
         "  2.0  1.0  0.5   0.10000   0.30000  -2.50000   0.75000  -1.25000   0.01000"
         "   0.20000  10.00000  20.00000  23.87500   0.20000   0.15000   0.05000   0.02000"
         "   0.01000   0.01500   0.00500   6.25000" +
         ratios + "\n";
}

std::string heading(const std::string& header) {
  return "\n\n\n\n" + header + "\n\n" + test::kTableHeadings + kUnits;
}

// KU with two points; R with runs at heel 1 (case 1, an empty case 2, cases
// 3 and 5) and heel 2 (case 1).
std::unique_ptr<Zeltro> matrix() {
  auto z = test::fresh();
  z->comlog.hasku = true;
  test::Pt p;
  test::set_point(z->comku, 1, p);
  p.speed = 6;
  test::set_point(z->comku, 2, p);
  z->comlog.anyr = true;
  for (int l : {1, 2, 3, 5}) z->comlog.hasr(l, 1) = true;
  z->comlog.hasr(1, 2) = true;
  p.speed = 5;
  test::set_point(z->comr, 1, 1, 1, p);
  p.speed = 6;
  test::set_point(z->comr, 1, 3, 1, p);
  p.speed = 7;
  test::set_point(z->comr, 1, 5, 1, p);
  p.speed = 5;
  p.heel = 5;
  test::set_point(z->comr, 1, 1, 2, p);
  return z;
}

TEST(Tabplt, WritesTheUprightAndFamilyTables) {
  testkit::ScratchDir dir;
  auto z = matrix();
  const std::string out = testkit::captured_stdout([&] { tabplt(*z); });
  EXPECT_EQ(out, "");
  ASSERT_EQ(z->comchr.hdrku.size(), 120u);
  EXPECT_EQ(z->comchr.hdrku.substr(0, 17), "KORVAN Plot test ");
  EXPECT_EQ(z->comchr.hdrr, z->comchr.hdrku);
  // "ku.plot" closes its heading with an empty record and has no separators.
  EXPECT_EQ(testkit::read_file("ku.plot"),
            heading(z->comchr.hdrku) + "\n" + row(" 5.00", "  0.0") + row(" 6.00", "  0.0"));
  // "r.plot": an empty record before the first and second run of each heel;
  // the run without points is passed over.
  EXPECT_EQ(testkit::read_file("r.plot"), heading(z->comchr.hdrr) + "\n" + row(" 5.00", "  0.0") + "\n" +
                                       row(" 6.00", "  0.0") + row(" 7.00", "  0.0") + "\n" +
                                       row(" 5.00", "  5.0"));
  EXPECT_FALSE(std::filesystem::exists("k.plot"));
}

TEST(Tabplt, ComparesWithTheOldCopies) {
  testkit::ScratchDir dir;
  auto z = matrix();
  testkit::captured_stdout([&] { tabplt(*z); });
  std::filesystem::rename("r.plot", "r.plot.old");
  testkit::write_file("ku.plot.old", "");
  // Halve AD-INV of the second run and change the speed of the third.
  z->comr.at(q::dy + q::cfx, 1, 3, 1) = 0.05f;
  z->comr.at(q::speed, 1, 5, 1) = 7.5f;
  const std::string out = testkit::captured_stdout([&] { tabplt(*z); });
  // One line for the empty "ku.plot.old", one for the changed speed.
  const std::string msg = " error ... test matrix does not agree with old test matrix\n";
  EXPECT_EQ(out, msg + msg);
  EXPECT_EQ(testkit::read_file("ku.plot"),
            heading(z->comchr.hdrku) + "\n" + row(" 5.00", "  0.0") + row(" 6.00", "  0.0"));
  const std::string halved =
      " 6.00  0.0  2.0  1.0  0.5   0.05000   0.30000  -2.50000   0.75000  -1.25000   0.01000"
      "   0.20000  10.00000  20.00000  23.87500   0.20000   0.15000   0.05000   0.02000"
      "   0.01000   0.01500   0.00500   6.25000   0.50000   1.00000\n";
  EXPECT_EQ(testkit::read_file("r.plot"), heading(z->comchr.hdrr) + "\n" + row(" 5.00", "  0.0") + "\n" +
                                       halved + row(" 7.50", "  0.0") + "\n" +
                                       row(" 5.00", "  5.0"));
}

TEST(Tabplt, SideForceSquaredIsNeverNegativeAndWideValuesPrintAsAsterisks) {
  testkit::ScratchDir dir;
  auto z = test::fresh();
  z->comlog.hasku = true;
  test::Pt p;
  p.cfzt = -3.0f;
  p.speed = 123.0f;  // too wide for f5.2
  test::set_point(z->comku, 1, p);
  testkit::captured_stdout([&] { tabplt(*z); });
  const std::string t = testkit::read_file("ku.plot");
  const std::string last = t.substr(t.rfind('\n', t.size() - 2) + 1);
  EXPECT_EQ(last.substr(0, 5), "*****");
  EXPECT_EQ(last.substr(5 + 4 * 5 + 2 * 10, 10), "  -3.00000");
  EXPECT_EQ(last.substr(5 + 4 * 5 + 17 * 10, 10), "   9.00000");
}

}  // namespace
}  // namespace zel
