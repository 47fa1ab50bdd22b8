#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "records.h"
#include "rio.h"
#include "steps.h"
#include "tab_testutil.h"
#include "testkit.h"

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
  testkit::ScratchDir dir;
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
  testkit::ScratchDir dir;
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
  testkit::ScratchDir dir;
  dir.put("r00a00.fm", fm(3, 0));
  dir.put("ku.fm", fm(3, 2));
  auto z = deck(-1);
  zel::stfmin(*z);
  EXPECT_TRUE(z->comlog.hasr(1, 1));
  EXPECT_EQ(z->ivcmps[0], 0);
  EXPECT_EQ(z->ivcmps[2], 1);
}

// A folder that holds none of the run matrix's files is named on standard
// error; one file of any family is enough to say nothing.
TEST(Stfmin, FolderWithoutAnyRunIsNamed) {
  testkit::ScratchDir dir;
  const std::string warning = "warning: " + std::filesystem::current_path().string() +
                              ": none of the run matrix's force-moment files (r00a00.fm to "
                              "n35r99.fm, ku.fm, nu.fm) is there; no table is written\n";
  dir.put("r00a00", fm(0, 1));  // not a name of the run matrix
  for (const char* present : {"", "nu.fm", "n35r99.fm"}) {
    if (*present != '\0') dir.put(present, fm(0, 0));
    auto z = deck(0);
    ::testing::internal::CaptureStderr();
    const std::string out = testkit::captured_stdout([&] { zel::stfmin(*z); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "") << present;
    EXPECT_EQ(err, *present == '\0' ? warning : "") << present;
  }
}

// The files are looked for heel by heel, case by case within a heel, in the
// family order R, K, W, N, with ku.fm and nu.fm right after n00a00.fm.  The
// note on a run of more than 51 points shows the order in which the files
// were read.
TEST(Stfmin, RunMatrixIsScannedHeelByHeelThenCaseByCase) {
  testkit::ScratchDir dir;
  const char* names[] = {"w35r99.fm", "k05a00.fm", "r00r01.fm", "nu.fm",
                         "ku.fm",     "n00a00.fm", "r05a00.fm", "k00r99.fm"};
  for (const char* n : names) dir.put(n, fm(0, 52));
  auto z = deck(0);
  const std::string out = testkit::captured_stdout([&] { zel::stfmin(*z); });
  std::string want;
  for (const char* n : {"n00a00.fm", "ku.fm", "nu.fm", "r00r01.fm", "k00r99.fm", "r05a00.fm",
                        "k05a00.fm", "w35r99.fm"}) {
    want += std::string(" message from stfmin: ") + n +
            " holds more than 51 points; the first 51 are kept\n";
  }
  EXPECT_EQ(out, want);
  EXPECT_EQ(z->comn.nrec(1, 1), 51);
  EXPECT_EQ(z->comnu.nrec, 51);
  EXPECT_EQ(z->comk.nrec(100, 1), 51);
  EXPECT_EQ(z->comw.nrec(100, 9), 51);
}

// A read error ends the run where the files read one after the other would
// end it: the notes of the files before it are out, none after it, and a
// FIFO further on (whose open would wait for a writer) is never opened.
TEST(Stfmin, ReadErrorEndsTheScanInItsPlace) {
  testkit::ScratchDir dir;
  for (const char* n : {"r00a00.fm", "w00r05.fm", "k00r09.fm", "n05a00.fm", "r35r99.fm"})
    dir.put(n, fm(0, 52));
  std::string bad = fm(0, 2);
  bad.replace(bad.find("   2.00000"), 10, "      bad ");
  dir.put("r00r09.fm", bad);
  ASSERT_EQ(::mkfifo((dir.path() / "k35r99.fm").c_str(), 0600), 0);
  ::alarm(60);  // a wait on the FIFO ends the test
  auto z = deck(0);
  std::string what;
  const std::string out = testkit::captured_stdout([&] {
    try {
      zel::stfmin(*z);
    } catch (const rio::IoError& e) {
      what = e.what();
    }
  });
  ::alarm(0);
  EXPECT_NE(what.find("r00r09.fm"), std::string::npos) << what;
  std::string want;
  for (const char* n : {"r00a00.fm", "w00r05.fm"})
    want += std::string(" message from stfmin: ") + n +
            " holds more than 51 points; the first 51 are kept\n";
  EXPECT_EQ(out, want);
}

// A base run whose title announces the component groups while its points
// carry none cannot give its component groups to the corrections.
TEST(Stfmin, TitleTypeAloneDoesNotMakeTheComponentGroupsUsable) {
  testkit::ScratchDir dir;
  std::string text = rio::write_text("(70x,i8)", {3}) + "\n";
  for (int i = 0; i < 12; ++i) text += "label\n";
  for (int p = 1; p <= 2; ++p) {
    text += rio::write_text("(7f10.5,i8)", {static_cast<float>(p), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                            0.0f, 0}) + "\n";
    for (int g = 0; g < 6; ++g) text += "1 2 3 4 5 6\n";
  }
  dir.put("r00a00.fm", text);
  dir.put("k00a00.fm", fm(3, 2));
  auto z = deck(-1);
  z->comscl.qcf = 1;  // the cf group as in the file
  zel::stfmin(*z);
  EXPECT_EQ(z->comr.nrec(1, 1), 2);
  EXPECT_EQ(z->comr.at(zel::q::cf, 2, 1, 1), 1.0f);  // cf follows st directly
  EXPECT_EQ(z->comr.at(zel::q::vhl, 2, 1, 1), 0.0f);
  EXPECT_EQ(z->ivcmps[0], 0);
  EXPECT_EQ(z->ivcmps[1], 1);
  EXPECT_EQ(z->ivcmps[2], 0);  // no ku.fm
}

// Quantity 16 is never written: not by the builder, the hydrostatic steps,
// the run corrections or the force tables.
TEST(Stfmin, Quantity16StaysZeroThroughTheSteps) {
  testkit::ScratchDir dir;
  for (const char* n : {"r00a00.fm", "r00r01.fm", "r05a00.fm", "k00a00.fm", "k00r01.fm",
                        "w00a00.fm", "w00r01.fm", "n00a00.fm", "n00r01.fm", "ku.fm", "nu.fm"}) {
    dir.put(n, fm(3, 3));
  }
  auto z = deck(-1);
  zel::Comint& c = z->comint;
  c.istat = c.ileak = c.irest = c.isurf = 1;
  zel::Comscl& s = z->comscl;
  s.vunit = s.sref = s.lref = s.lxref = 1;
  s.rho = 1025;
  testkit::captured_stdout([&] {
    zel::stfmin(*z);
    zel::atrest(*z);
    zel::static_(*z);
    zel::correc(*z);
    zel::tabout(*z);
  });
  ASSERT_EQ(z->comr.nrec(1, 1), 3);
  for (int k = 1; k <= zel::kHeels; ++k) {
    for (int l = 1; l <= zel::kCases; ++l) {
      for (int i = 1; i <= zel::kPts; ++i) {
        ASSERT_EQ(z->comr.at(zel::q::spare16, i, l, k), 0.0f);
        ASSERT_EQ(z->comk.at(zel::q::spare16, i, l, k), 0.0f);
        ASSERT_EQ(z->comw.at(zel::q::spare16, i, l, k), 0.0f);
        ASSERT_EQ(z->comn.at(zel::q::spare16, i, l, k), 0.0f);
      }
    }
  }
  for (int i = 1; i <= zel::kPts; ++i) {
    ASSERT_EQ(z->comku.at(zel::q::spare16, i), 0.0f);
    ASSERT_EQ(z->comnu.at(zel::q::spare16, i), 0.0f);
  }
}

}  // namespace
