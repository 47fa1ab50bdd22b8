#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "records.h"
#include "steps.h"
#include "tabhead.h"
#include "testkit.h"
#include "platform.h"

namespace {

using namespace zel;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// A run of n points at speeds 1, 2, ... with drag 1 + side^2 on its own
// side force `side`.
void put_run(RunTable<kNq>& t, int l, int k, int n, float side) {
  t.nrec(l, k) = n;
  for (int i = 1; i <= n; ++i) {
    t.at(q::speed, i, l, k) = static_cast<float>(i);
    t.at(q::heel, i, l, k) = 5.0f * static_cast<float>(k - 1);
    t.at(q::t + q::cfz, i, l, k) = side;
    t.at(q::t + q::cfx, i, l, k) = 1.0f + side * side;
  }
}

std::unique_ptr<Zeltro> matrix() {
  auto z = make_zeltro();
  z->comint.ncase = kCases;
  z->comint.nheel = kHeels;
  z->comchr.title.replace(0, 4, "Runs");
  z->comint.ntitle = 4;
  Comscl& s = z->comscl;
  s.vunit = s.rho = s.sref = s.lref = s.lxref = 1;
  return z;
}

TEST(Tabout, RunSeparatorsAndPolarBlocks) {
  testkit::ScratchDir dir;
  auto z = matrix();
  z->comlog.anyr = true;
  // Heel 1: the base run and one more (two runs); heel 2: three runs, the
  // base run's second speed met by only two of them; heel 3: one run.
  put_run(z->comr, 1, 1, 2, 0.0f);
  put_run(z->comr, 5, 1, 2, 1.0f);
  put_run(z->comr, 1, 2, 2, 0.0f);
  put_run(z->comr, 2, 2, 2, 1.0f);
  put_run(z->comr, 3, 2, 1, 2.0f);
  put_run(z->comr, 1, 3, 3, 0.0f);
  z->comlog.hasr(1, 4) = true;  // present without points
  tabout(*z);
  const platform::Date d = platform::today();
  const std::string hdr = header_line(z->comchr.title, 4, d.day, d.month, d.year % 100);
  EXPECT_EQ(z->comchr.hdrr, hdr);

  const auto r = lines(dir.get("r.tab"));
  // Heading (8 lines); heel 1: blank, 2 rows, blank, 2 rows; heel 2: blank,
  // 2 rows, blank, 2 rows, 1 row; heel 3: blank, 3 rows; heel 4: nothing.
  ASSERT_EQ(r.size(), 8u + 6 + 7 + 4);
  EXPECT_EQ(r[4], hdr);
  for (size_t n = 0; n < r.size(); ++n) {
    const bool want_blank =
        n < 4 || n == 5 || n == 8 || n == 11 || n == 14 || n == 17 || n == 21;
    EXPECT_EQ(r[n].empty(), want_blank) << "line " << n + 1 << ": " << r[n];
  }

  const auto p = lines(dir.get("rtr.tab"));
  // Heel 1: pass 0 gives speeds 1 and 2 (two runs each), pass 1 nothing;
  // heel 2: pass 1 gives speed 1 only; heel 3: one run, nothing.
  ASSERT_EQ(p.size(), 10u + 3 + 2) << dir.get("rtr.tab");
  EXPECT_EQ(p[4], hdr);
  EXPECT_EQ(p[6], "AD=ADO+K*(AL-ALO)**2 ; TR=1/SQRT(2*PI*K/SREF)");
  EXPECT_EQ(p[7], "");
  EXPECT_EQ(p[8], "         HEEL  VEL       AD0         K       AL0        TR");
  EXPECT_EQ(p[9], "          deg  kts       l^2     1/l^2       l^2         l");
  EXPECT_EQ(p[10], "");
  EXPECT_EQ(p[11], "          0.0  1.0   1.00000 1.0000000    0.0000    0.3989");
  EXPECT_EQ(p[12], "          0.0  2.0   1.00000 1.0000000    0.0000    0.3989");
  EXPECT_EQ(p[13], "");
  EXPECT_EQ(p[14], "          5.0  1.0   1.00000 1.0000000    0.0000    0.3989");
  EXPECT_FALSE(std::filesystem::exists("k.tab"));
  EXPECT_FALSE(std::filesystem::exists("ktr.tab"));
  EXPECT_FALSE(std::filesystem::exists("ku.tab"));
}

TEST(Tabout, FamiliesWithoutDataLeaveOlderTablesAlone) {
  testkit::ScratchDir dir;
  dir.put("r.tab", "older\n");
  dir.put("rtr.tab", "older\n");
  auto z = matrix();
  z->comlog.hasku = true;
  z->comku.nrec = 1;
  z->comku.at(q::speed, 1) = 3;
  z->comku.at(q::t + q::cfz, 1) = 2;
  z->comku.at(q::t + q::cmx, 1) = 1;
  z->comscl.vunit = 2;
  tabout(*z);
  EXPECT_EQ(dir.get("r.tab"), "older\n");
  EXPECT_EQ(dir.get("rtr.tab"), "older\n");
  const auto u = lines(dir.get("ku.tab"));
  ASSERT_EQ(u.size(), 10u);
  EXPECT_EQ(u[8], "");
  EXPECT_EQ(u[9].substr(0, 5), " 6.00");
  EXPECT_EQ(z->comku.at(q::vclr, 1), 0.0f);  // upright: no centre of lateral resistance
}

}  // namespace
