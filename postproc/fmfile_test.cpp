/*
 * Checks read_fm end to end: each case writes a force-moment file into a scratch directory with
 * helpers that copy the solver's record layout, reads it into a fresh table set from make_zeltro,
 * and compares the stored columns, nrec, captured standard output or the thrown rio::IoError text.
 * unit_scale makes q come out as 1 at V = 1, so most values pass through unscaled. The helper
 * values are chosen so each stored number shows which group and member it came from.
 */
#include "fmfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "rio.h"
#include "testkit.h"

namespace {

using zel::q::cf;
using zel::q::dy;

// Force-moment file texts built the way the solver and collect write them.
std::string title(int type) {
  // The 70-character header fills columns 1-70, so the i8 run type lands in columns 71-78, where
  // read_fm reads it with "(70x,i8)".
  return rio::write_text("(a,i8)", {"     speed      heel       yaw     dkeel"
                                    "     drudr      sink      trim",
                                    type}) + "\n";
}
std::string point(float v, float heel, int type) {
  // Sink 0.5 and trim 1.5 are fixed so the scaling cases can check them. The trailing i8 is the
  // point's own run type, which decides its group count apart from the title's type.
  return rio::write_text("(7f10.5,i8)", {v, heel, 0.0f, 0.0f, 0.0f, 0.5f, 1.5f, type}) + "\n";
}
// A group record whose member m (1..6) is 10 g + m.
std::string group(int g) {
  std::string s;
  for (int m = 1; m <= 6; ++m) {
    s += ' ';
    s += std::to_string(10 * g + m);
  }
  return s + "\n";
}
std::string labels(int n) {
  std::string s;
  // read_fm skips these with one empty list read per label, so the count must match label_count of
  // the title type.
  for (int i = 0; i < n; ++i) s += "      swethl       swetkl\n";
  return s;
}

// Deck values that leave every file value as it is for a point at V = 1.
zel::Comscl unit_scale() {
  // With vfac 1 and rho 2, q = 0.5 x 2 x 1^2 = 1 at V = 1. The sl/st multiplier 1 + qs(q - 1) and
  // the cf/dy divisor 1 + (1 - qs)(q - 1) are then both 1 for any q switch, and xlam 1 makes every
  // power of the scale 1; qsl and qst stay 0 from value initialisation.
  zel::Comscl s{};
  s.vfac = 1;
  s.rho = 2;
  s.xlam = 1;
  s.fsl = s.lsl = s.lxsl = 1;
  s.fst = s.lst = s.lxst = 1;
  s.fcf = s.lcf = s.lxcf = s.qcf = 1;
  s.fdy = s.ldy = s.lxdy = s.qdy = 1;
  return s;
}

struct Tables {
  std::unique_ptr<zel::Zeltro> z = zel::make_zeltro();
};

TEST(FmFile, LabelAndGroupCountsFollowTheRunTypes) {
  struct Case {
    int title_type, point_type, nlabels, ngroups;
  };
  // The title type sets the label count (6, plus 6 for types 3, 4, 103, 104, plus 1 for 101-199),
  // and the point type sets the group count by the same rule. {3, 0} and {0, 3} show the two are
  // taken independently; {199, 150} has a wl group without components.
  const Case cases[] = {{0, 0, 6, 6},      {3, 3, 12, 12},   {4, 4, 12, 12},
                        {103, 103, 13, 13}, {104, 104, 13, 13}, {101, 101, 7, 7},
                        {3, 0, 12, 6},     {0, 3, 6, 12},    {199, 150, 7, 7}};
  for (const Case& c : cases) {
    testkit::ScratchDir dir;
    std::string text = title(c.title_type) + labels(c.nlabels);
    for (int p = 0; p < 2; ++p) {
      text += point(1.0f, 10.0f * static_cast<float>(p), c.point_type);
      for (int g = 1; g <= c.ngroups; ++g) text += group(g);
    }
    dir.put("r05r12.fm", text);
    Tables t;
    zel::RunSlot slot = zel::slot_of(t.z->comr, 13, 2);
    const zel::FmResult r = zel::read_fm("r05r12.fm", unit_scale(), slot);
    SCOPED_TRACE(testing::Message() << "title " << c.title_type << " point " << c.point_type);
    EXPECT_TRUE(r.present);
    ASSERT_EQ(t.z->comr.nrec(13, 2), 2);
    const auto& tab = t.z->comr;
    EXPECT_EQ(tab.at(zel::q::heel, 2, 13, 2), 10.0f);
    EXPECT_EQ(tab.at(zel::q::swethl, 1, 13, 2), 11.0f);
    EXPECT_EQ(tab.at(zel::q::swetwg, 1, 13, 2), 16.0f);
    EXPECT_EQ(tab.at(zel::q::xwethl, 1, 13, 2), 21.0f);
    EXPECT_EQ(tab.at(zel::q::swetfr, 1, 13, 2), 22.0f);
    EXPECT_EQ(tab.at(zel::q::spare17, 1, 13, 2), 23.0f);
    EXPECT_EQ(tab.at(zel::q::wxcrew, 2, 13, 2), 26.0f);
    EXPECT_EQ(tab.at(zel::q::sl, 1, 13, 2), 31.0f);
    EXPECT_EQ(tab.at(zel::q::st + 5, 1, 13, 2), 46.0f);
    // store never writes spare16, so it keeps the value the fresh table starts with.
    EXPECT_EQ(tab.at(zel::q::spare16, 1, 13, 2), 0.0f);
    const bool comp = zel::has_components(c.point_type);
    EXPECT_EQ(r.components, comp);
    // Groups count from 1 in file order. With components, vhl..vfr are groups 5-10 and cf is 11;
    // without them cf follows st as group 5. dy is always the next group.
    const int gcf = comp ? 11 : 5;  // cf follows the component groups
    EXPECT_EQ(tab.at(cf, 2, 13, 2), 10.0f * gcf + 1);
    EXPECT_EQ(tab.at(dy + 5, 2, 13, 2), 10.0f * (gcf + 1) + 6);
    // read_groups zeroes the component groups of a point that lacks them, so these columns read 0.
    EXPECT_EQ(tab.at(zel::q::vhl, 1, 13, 2), comp ? 51.0f : 0.0f);
    EXPECT_EQ(tab.at(zel::q::vfr + 5, 2, 13, 2), comp ? 106.0f : 0.0f);
    // Types 101-199 read a wl group from the file, but store writes 0 to the wl columns in every
    // case.
    for (int m = 0; m < 6; ++m) EXPECT_EQ(tab.at(zel::q::wl + m, 1, 13, 2), 0.0f);
  }
}

TEST(FmFile, ScalesToFullSize) {
  testkit::ScratchDir dir;
  // xlam 4, V 2: speed 2 x 2 = 4; rho 2 gives q = 4.
  dir.put("ku.fm", title(0) + labels(6) + point(2.0f, 0.0f, 0) +
                       " 1.5 0 0 0 0 0\n 1 1 1 1 1 1\n 1 1 1 1 1 1\n 1 0 0 1 0 0\n"
                       " 4 0 0 0 0 0\n 2 0 0 0 0 0\n");
  // After a type-0 point the six group records are swet, length, sl, st, cf and dy. With xlam 4
  // the powers used are 4, 16, 64 and 256.
  zel::Comscl s = unit_scale();
  s.xlam = 4;
  s.qsl = 1;
  s.lsl = 2;
  s.lxsl = 3;
  s.qcf = 0;
  Tables t;
  zel::RunSlot slot = zel::slot_of(t.z->comku);
  zel::read_fm("ku.fm", s, slot);
  const auto& u = t.z->comku;
  EXPECT_EQ(u.at(zel::q::speed, 1), 4.0f);
  EXPECT_EQ(u.at(zel::q::sink, 1), 2.0f);    // 0.5 x 4
  EXPECT_EQ(u.at(zel::q::trim, 1), 1.5f);
  EXPECT_EQ(u.at(zel::q::swethl, 1), 24.0f);  // 1.5 x 16
  EXPECT_EQ(u.at(zel::q::xwethl, 1), 4.0f);
  EXPECT_EQ(u.at(zel::q::swetfr, 1), 16.0f);
  EXPECT_EQ(u.at(zel::q::spare17, 1), 1.0f);
  EXPECT_EQ(u.at(zel::q::wcrew, 1), 64.0f);
  EXPECT_EQ(u.at(zel::q::xcrew, 1), 4.0f);
  EXPECT_EQ(u.at(zel::q::wxcrew, 1), 256.0f);
  // sl: times q = 4 and 4^3; roll moment times lxsl, the others times lsl.
  EXPECT_EQ(u.at(zel::q::sl, 1), 256.0f);
  // 1 x 4 x lxsl 3 x 256 = 3072 for the roll moment; 1 x 4 x lsl 2 x 256 = 2048 for the other two.
  EXPECT_EQ(u.at(zel::q::sl + 3, 1), 3072.0f);
  EXPECT_EQ(u.at(zel::q::sl + 4, 1), 2048.0f);
  EXPECT_EQ(u.at(zel::q::sl + 5, 1), 2048.0f);
  // st with qst 0: as in the file times 4^3 and 4^4.
  EXPECT_EQ(u.at(zel::q::st, 1), 64.0f);
  EXPECT_EQ(u.at(zel::q::st + 3, 1), 256.0f);
  EXPECT_EQ(u.at(zel::q::st + 4, 1), 0.0f);
  // cf with qcf 0: divided by q, times 4^2; dy with qdy 1: times 4^2.
  EXPECT_EQ(u.at(cf, 1), 16.0f);
  EXPECT_EQ(u.at(dy, 1), 32.0f);
}

TEST(FmFile, QSwitchesAtThreeTimesUnitSpeed) {
  struct Case {
    float qsl, qcf, sl_force, cf_force;
  };
  // rho 2, V 3: q = 9.
  const Case cases[] = {{1, 0, 9, 2}, {0, 1, 1, 18}, {0.5f, 0.5f, 5, 3.6f}};
  for (const Case& c : cases) {
    testkit::ScratchDir dir;
    dir.put("nu.fm", title(0) + labels(6) + point(3.0f, 0.0f, 0) +
                         " 0 0 0 0 0 0\n 0 0 0 0 0 0\n 1 0 0 0 0 0\n 0 0 0 0 0 0\n"
                         " 18 0 0 0 0 0\n 18 0 0 0 0 0\n");
    Tables t;
    zel::Comscl s = unit_scale();
    s.qsl = c.qsl;
    s.qcf = c.qcf;
    // dy takes the cf switch because the narrow nu slot stores only dy; the cf group is read but
    // has no column there.
    s.qdy = c.qcf;
    zel::RunSlot slot = zel::slot_of(t.z->comnu);
    zel::read_fm("nu.fm", s, slot);
    EXPECT_FLOAT_EQ(t.z->comnu.at(zel::q::sl, 1), c.sl_force);
    // W, N and NU keep the dy group at 33-38 and the wl slots at 39-44.
    EXPECT_FLOAT_EQ(t.z->comnu.at(zel::qw::dy, 1), c.cf_force);
    EXPECT_EQ(t.z->comnu.at(zel::qw::wl, 1), 0.0f);
  }
}

TEST(FmFile, ZeroSpeedWithQSwitchZeroStoresZeroNotNaN) {
  testkit::ScratchDir dir;
  // V = 0 gives q = 0, and with qcf = qdy = 0 the divisor is 1 + 1 x (0 - 1) = 0, which scale_div
  // turns into six zeros instead of dividing.
  dir.put("r00a00.fm", title(0) + labels(6) + point(0.0f, 0.0f, 0) + group(1) + group(2) +
                           group(3) + group(4) + group(5) + group(6));
  zel::Comscl s = unit_scale();
  s.qcf = 0;
  s.qdy = 0;
  Tables t;
  zel::RunSlot slot = zel::slot_of(t.z->comr, 1, 1);
  zel::read_fm("r00a00.fm", s, slot);
  for (int m = 0; m < 6; ++m) {
    EXPECT_EQ(t.z->comr.at(cf + m, 1, 1, 1), 0.0f);
    EXPECT_EQ(t.z->comr.at(dy + m, 1, 1, 1), 0.0f);
  }
  // sl with qsl 0 has multiplier 1, so the zero divisor does not reach it.
  EXPECT_EQ(t.z->comr.at(zel::q::sl, 1, 1, 1), 31.0f);
}

TEST(FmFile, BlankRecordOrEndOfFileEndsThePoints) {
  // Title and six labels take records 1-7, so this point's record is 8, its groups are 9-14 and
  // the tail starts at record 15.
  const std::string one = point(1.0f, 0.0f, 0) + group(1) + group(2) + group(3) + group(4) +
                          group(5) + group(6);
  // Points after the blank record are named, not dropped silently; a blank
  // record with nothing after it says nothing.
  const std::string dropped =
      " message from stfmin: k00a00.fm, record 15: the record of point 2 is blank; the records "
      "after it are not read\n";
  struct Case {
    std::string tail;
    int nrec;
    std::string message;
  };
  // End of file, one blank, a spaces-only record and several blanks in a row all end quietly.
  // Blanks followed by a point print a message naming record 15, the first blank, even when a
  // second blank lies between. A full point instead gives two points.
  const Case cases[] = {{"", 1, ""},           {"\n", 1, ""},          {"   \n", 1, ""},
                        {"\n\n  \n", 1, ""},   {"\n" + one, 1, dropped}, {"\n\n" + one, 1, dropped},
                        {one, 2, ""}};
  for (const Case& c : cases) {
    testkit::ScratchDir dir;
    dir.put("k00a00.fm", title(0) + labels(6) + one + c.tail);
    Tables t;
    zel::RunSlot slot = zel::slot_of(t.z->comk, 1, 1);
    const std::string out =
        testkit::captured_stdout([&] { zel::read_fm("k00a00.fm", unit_scale(), slot); });
    EXPECT_EQ(t.z->comk.nrec(1, 1), c.nrec) << c.tail;
    EXPECT_EQ(out, c.message) << c.tail;
  }
}

TEST(FmFile, PointRecordWithoutRunTypeAndSplitGroups) {
  testkit::ScratchDir dir;
  // Record ending after column 70: run type 0.  A group spread over two
  // records, and one with a seventh value that is ignored.
  dir.put("w10r03.fm", title(3) + labels(12) + "         1         5\n" +
                           " 1 2 3\n 4 5 6\n" + group(2) + group(3) + group(4) +
                           " 51 52 53 54 55 56 57\n" + group(6));
  // The 20-column point record gives V 1 and heel 5 with no run type, so type 0 selects six groups
  // although the title's type 3 called for twelve labels. The swet read spans two records, and the
  // seventh value on the cf record is dropped, so group(6) is read as dy (61 at qw::dy).
  Tables t;
  zel::RunSlot slot = zel::slot_of(t.z->comw, 4, 3);
  const zel::FmResult r = zel::read_fm("w10r03.fm", unit_scale(), slot);
  ASSERT_EQ(t.z->comw.nrec(4, 3), 1);
  EXPECT_FALSE(r.components);
  EXPECT_EQ(t.z->comw.at(zel::q::heel, 1, 4, 3), 5.0f);
  EXPECT_EQ(t.z->comw.at(zel::q::swetwg, 1, 4, 3), 6.0f);
  EXPECT_EQ(t.z->comw.at(zel::qw::dy, 1, 4, 3), 61.0f);
}

TEST(FmFile, KeepsTheFirst51PointsAndNamesTheFile) {
  testkit::ScratchDir dir;
  std::string text = title(0) + labels(6);
  // Points 52 and 53 are still read and checked, just not stored. The message is printed once,
  // when the count first passes 51.
  for (int p = 1; p <= 53; ++p) {
    text += point(static_cast<float>(p), 0.0f, 0) + group(1) + group(2) + group(3) + group(4) +
            group(5) + group(6);
  }
  dir.put("r35r99.fm", text);
  Tables t;
  zel::RunSlot slot = zel::slot_of(t.z->comr, 100, 9);
  const std::string out =
      testkit::captured_stdout([&] { zel::read_fm("r35r99.fm", unit_scale(), slot); });
  EXPECT_EQ(t.z->comr.nrec(100, 9), 51);
  // At unit scale point p's stored speed is p, so this shows the 51st point of the file is the
  // last one kept.
  EXPECT_EQ(t.z->comr.at(zel::q::speed, 51, 100, 9), 51.0f);
  EXPECT_EQ(out,
            " message from stfmin: r35r99.fm holds more than 51 points; the first 51 are "
            "kept\n");
}

TEST(FmFile, MissingFileIsSilentUnopenableFileIsAnOpenError) {
  testkit::ScratchDir dir;
  Tables t;
  // nrec is preset so the check shows read_fm clears it even when the file is absent.
  t.z->comr.nrec(1, 1) = 7;
  zel::RunSlot slot = zel::slot_of(t.z->comr, 1, 1);
  zel::FmResult r;
  EXPECT_EQ(testkit::captured_stdout([&] { r = zel::read_fm("r00a00.fm", unit_scale(), slot); }),
            "");
  EXPECT_FALSE(r.present);
  EXPECT_EQ(t.z->comr.nrec(1, 1), 0);

  // Only a name absent from an existing folder is an absent run.
  std::filesystem::create_directory(dir.path() / "r00a00.fm");
  std::filesystem::create_symlink("r05a00.fm", dir.path() / "r05a00.fm");
  dir.put("r10a00", "");
  const struct {
    const char* path;
    const char* why;
  } cases[] = {{"r00a00.fm", "Is a directory"},
               {"r05a00.fm", "Too many levels of symbolic links"},
               {"r10a00/r10a00.fm", "Not a directory"},
               {"runs/r15a00.fm", "No such file or directory"}};
  for (const auto& c : cases) {
    std::string err;
    const std::string out = testkit::captured_stdout([&] {
      try {
        zel::read_fm(c.path, unit_scale(), slot);
      } catch (const rio::IoError& e) {
        err = e.what();
      }
    });
    EXPECT_EQ(err, std::string(c.path) + ": cannot open for reading: " + c.why);
    EXPECT_EQ(out, "");
  }
}

// Each read error names the file, the record where the reading stopped and,
// inside a point's records, the point.
TEST(FmFile, MalformedFilesAreReadErrorsNamingFileRecordAndPoint) {
  // The reported record is where reading stopped, one past the last record at end of file. For
  // example, labels(3) ends at record 4, so the fourth label read stops at record 5, and a lone
  // group(1) after point 1 leaves the second group read at record 10.
  const std::string ok_groups = group(1) + group(2) + group(3) + group(4) + group(5) + group(6);
  // Group records as the solver writes them, "(6e13.5)".
  auto solver_group = [](float v) {
    // These exponent fields cannot be read by the fixed f10 fields of a point record, which the
    // last case relies on.
    return rio::write_text("(6e13.5)", {v, v, v, v, v, v}) + "\n";
  };
  std::string solver_groups;
  for (int g = 1; g <= 6; ++g) solver_groups += solver_group(static_cast<float>(g));
  // Point 2's length/crew record (record 17) cut to two values: the group
  // read goes on into the next records, the points fall out of step, and
  // the record read as point 3's point record is a group record.
  std::string cut = solver_groups;
  // The second line of cut is point 2's length record (record 17). Its two values make the length
  // group take four more from record 18, and each later group then reads one record late. So dy
  // consumes point 3's point record (22), and record 23, a group record, is read as point 3's
  // point record.
  cut.replace(cut.find('\n') + 1, solver_group(2).size(), " 2.0 2.0\n");
  // -1e39 is beyond float range, so it reads as not finite. That case's point 2 starts at record
  // 15, which puts its dy at record 21.
  const struct {
    std::string text;
    std::string what;
  } cases[] = {
      {"", "record 1: the file is empty"},
      {title(0) + labels(3), "record 5: end of file"},
      {title(0) + labels(6) + point(1, 0, 0) + group(1),
       "record 10: point 1: the file ends inside its group records"},
      {title(0) + labels(6) + "    1.0000   abc\n" + ok_groups,
       "record 8: point 1: the point record is not numeric in its fixed fields"},
      {title(0) + labels(6) + point(1, 0, 0) + " 1 2 x 4 5 6\n",
       "record 9: point 1: cannot read \"x\" as a real (item 3)"},
      {std::string(70, ' ') + "   three\n" + labels(6),
       "record 1: the run type in columns 71-78 of the title record is not an integer"},
      // values that are not finite numbers, in the fixed fields and groups
      {title(0) + labels(6) + "       NaN" + point(1, 0, 0).substr(10) + ok_groups,
       "record 8: point 1: the point record holds a value that is not a finite number"},
      {title(0) + labels(6) + point(1, 0, 0) + " 1 2 inf 4 5 6\n" + group(2) + group(3) +
           group(4) + group(5) + group(6),
       "record 9: point 1: the swet record holds a value that is not a finite number"},
      {title(0) + labels(6) + point(1, 0, 0) + ok_groups + point(2, 0, 0) + group(1) + group(2) +
           group(3) + group(4) + group(5) + " 1 2 3 4 5 -1e39\n",
       "record 21: point 2: the dy record holds a value that is not a finite number"},
      {title(0) + labels(6) + point(1, 0, 0) + solver_groups + point(2, 0, 0) + cut +
           point(3, 0, 0) + solver_groups,
       "record 23: point 3: the point record is not numeric in its fixed fields"},
  };
  for (const auto& c : cases) {
    testkit::ScratchDir dir;
    dir.put("n05a00.fm", c.text);
    Tables t;
    zel::RunSlot slot = zel::slot_of(t.z->comn, 1, 2);
    try {
      zel::read_fm("n05a00.fm", unit_scale(), slot);
      ADD_FAILURE() << "no error for:\n" << c.text;
    } catch (const rio::IoError& e) {
      // Every message starts with the file name as passed, then ", record <n>: ".
      EXPECT_EQ(std::string(e.what()), "n05a00.fm, " + c.what) << c.text;
    }
  }
}

}  // namespace
