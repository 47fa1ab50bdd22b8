#include <gtest/gtest.h>

#include <string>

#include "records.h"
#include "rio.h"
#include "steps.h"
#include "zel_test_dir.h"

namespace {

std::string fm(int type, int npoints) {
  std::string s = rio::write_text("(70x,i8)", {type}) + "\n";
  const int labels = type == 3 ? 12 : 6;
  for (int i = 0; i < labels; ++i) s += "label\n";
  for (int p = 1; p <= npoints; ++p) {
    s += rio::write_text("(7f10.5,i8)", {static_cast<float>(p), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                         0.0f, type}) + "\n";
    for (int g = 0; g < (type == 3 ? 12 : 6); ++g) s += "1 2 3 4 5 6\n";
  }
  return s;
}

std::unique_ptr<zel::Zeltro> deck(int ivisc) {
  auto z = zel::make_zeltro();
  z->comint.ncase = zel::kCases;
  z->comint.nheel = zel::kHeels;
  z->comint.ivisc = ivisc;
  zel::Comscl& s = z->comscl;
  s.vfac = s.rho = s.xlam = 1;
  s.fsl = s.lsl = s.lxsl = s.fst = s.lst = s.lxst = 1;
  s.fcf = s.lcf = s.lxcf = s.fdy = s.ldy = s.lxdy = 1;
  return z;
}

TEST(Stfmin, PresenceCountsAndComponentFlags) {
  zel::scratch::ScratchDir dir;
  dir.put("r00a00.fm", fm(3, 3));
  dir.put("k00a00.fm", fm(0, 2));   // no component groups
  dir.put("ku.fm", fm(3, 1));
  dir.put("w35r99.fm", fm(0, 4));
  dir.put("n05r12.fm", fm(0, 0));   // opened, no points
  dir.put("r05r12.fm", fm(0, 0));
  dir.put("r5r12.fm", fm(0, 1));    // not a name of the run matrix
  for (int ivisc : {-1, 0, 2}) {
    auto z = deck(ivisc);
    zel::stfmin(*z);
    const zel::Comlog& g = z->comlog;
    EXPECT_TRUE(g.anyr);
    EXPECT_TRUE(g.anyk);
    EXPECT_TRUE(g.hasr(1, 1));
    EXPECT_TRUE(g.hasr(13, 2));
    EXPECT_EQ(z->comr.nrec(13, 2), 0);
    EXPECT_TRUE(g.hasn(13, 2));
    EXPECT_FALSE(g.hasr(2, 1));
    EXPECT_FALSE(g.hasw(1, 1));
    EXPECT_TRUE(g.hasw(100, 9));
    EXPECT_EQ(z->comw.nrec(100, 9), 4);
    EXPECT_TRUE(g.hasku);
    EXPECT_FALSE(g.hasnu);
    EXPECT_EQ(z->comr.nrec(1, 1), 3);
    EXPECT_EQ(z->comk.nrec(1, 1), 2);
    EXPECT_EQ(z->comku.nrec, 1);
    int present = 0;
    for (int k = 1; k <= zel::kHeels; ++k)
      for (int l = 1; l <= zel::kCases; ++l)
        present += g.hasr(l, k) + g.hask(l, k) + g.hasw(l, k) + g.hasn(l, k);
    EXPECT_EQ(present, 5);
    const int on = ivisc < 0 ? 1 : 0;
    EXPECT_EQ(z->ivcmps[0], on);
    EXPECT_EQ(z->ivcmps[1], 0);
    EXPECT_EQ(z->ivcmps[2], on);
  }
}

TEST(Stfmin, OnlyTheBaseRunOfR) {
  zel::scratch::ScratchDir dir;
  dir.put("r00a00.fm", fm(3, 2));
  auto z = deck(-2);
  zel::stfmin(*z);
  EXPECT_TRUE(z->comlog.anyr);
  EXPECT_FALSE(z->comlog.anyk);
  EXPECT_FALSE(z->comlog.hasku);
  EXPECT_EQ(z->ivcmps[0], 1);
  EXPECT_EQ(z->ivcmps[1], 0);
  EXPECT_EQ(z->ivcmps[2], 0);
}

TEST(Stfmin, EmptyBaseRunClearsItsComponentFlag) {
  zel::scratch::ScratchDir dir;
  dir.put("r00a00.fm", fm(3, 0));
  dir.put("ku.fm", fm(3, 2));
  auto z = deck(-1);
  zel::stfmin(*z);
  EXPECT_TRUE(z->comlog.hasr(1, 1));
  EXPECT_EQ(z->ivcmps[0], 0);
  EXPECT_EQ(z->ivcmps[2], 1);
}

}  // namespace
