// The files of the intersection programs: the oriented network reader and
// writer, and the intersection table and network.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "netio.h"
#include "result.h"
#include "rio.h"
#include "testkit.h"

namespace intersect {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Lines are split at each newline and returned without it. A last line with no newline is still
// kept.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// A 3 by 4 file whose point (i, j) is (i, j, 10 i + j).
std::string file_3x4() {
  // Points are written i fastest within each j, one point per record, 12 records in all.
  std::string text = "    3    4    7     three by four\n";
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= 3; ++i) {
      text += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(10 * i + j) + "\n";
    }
  }
  return text;
}

struct Read {
  Stored st;
  std::string title;
};

Read read_file(Work& w, const std::string& path, const char* xs, const char* es) {
  // Each read gets its own fresh unit.
  rio::In unit;
  Read r;
  r.st = mnread(unit, path, r.title, UnitOps{}, w, xs, es);
  return r;
}

// Stored point (p, q) of a read network.
std::array<float, 3> at(const Work& w, const Stored& s, int p, int q) {
  // Stored points run p fastest. For example, with m = 3, point (2, 4) is at 1 + 3 * 3 = 10.
  const std::int64_t k = (p - 1) + static_cast<std::int64_t>(q - 1) * s.m;
  return {w.at(s.ix)[k], w.at(s.iy)[k], w.at(s.iz)[k]};
}

std::array<float, 3> file_point(int i, int j) {
  return {static_cast<float>(i), static_cast<float>(j), static_cast<float>(10 * i + j)};
}

TEST(Mnread, OrientsTheFileBySpecs) {
  const testkit::TempFolder d;
  const std::string path = d / "orient.net";
  std::ofstream(path) << file_3x4();
  struct Case {
    const char* xs;
    const char* es;
    int m, n;
    // File indices (i, j) of stored point (p, q).
    std::array<int, 2> (*file_of)(int p, int q);
  };
  // A minus sign reverses that file index (p to 4 - p over imax 3). An n letter in the xsi spec
  // exchanges the stored axes, so m becomes 4.
  const Case cases[] = {
      {"+m", "+n", 3, 4, [](int p, int q) { return std::array<int, 2>{p, q}; }},
      {"-m", "+n", 3, 4, [](int p, int q) { return std::array<int, 2>{4 - p, q}; }},
      {"+m", "-n", 3, 4, [](int p, int q) { return std::array<int, 2>{p, 5 - q}; }},
      {"-m", "-n", 3, 4, [](int p, int q) { return std::array<int, 2>{4 - p, 5 - q}; }},
      {"+n", "+m", 4, 3, [](int p, int q) { return std::array<int, 2>{q, p}; }},
      {"+n", "-m", 4, 3, [](int p, int q) { return std::array<int, 2>{4 - q, p}; }},
      {"-n", "+m", 4, 3, [](int p, int q) { return std::array<int, 2>{q, 5 - p}; }},
      {"-n", "-m", 4, 3, [](int p, int q) { return std::array<int, 2>{4 - q, 5 - p}; }},
  };
  for (const Case& c : cases) {
    auto w = make_work();
    const Read r = read_file(*w, path, c.xs, c.es);
    EXPECT_EQ(r.st.m, c.m) << c.xs << c.es;
    EXPECT_EQ(r.st.n, c.n) << c.xs << c.es;
    // The file's own counts, however the specs turn it.
    EXPECT_EQ(r.st.imax, 3) << c.xs << c.es;
    EXPECT_EQ(r.st.jmax, 4) << c.xs << c.es;
    EXPECT_EQ(r.title.substr(0, 13), "three by four");
    EXPECT_EQ(r.title.size(), static_cast<std::size_t>(kTitleLen));
    // make_work starts nw at 0. The network takes index 1, and its 36 values end at 36.
    EXPECT_EQ(w->nw, 37);  // one element beyond the z block
    for (int q = 1; q <= c.n; ++q) {
      for (int p = 1; p <= c.m; ++p) {
        const auto f = c.file_of(p, q);
        EXPECT_EQ(at(*w, r.st, p, q), file_point(f[0], f[1])) << c.xs << c.es << " " << p << "," << q;
      }
    }
  }
}

TEST(Mnread, SecondNetworkFollowsAfterOneEmptyCell) {
  const testkit::TempFolder d;
  const std::string path = d / "two.net";
  std::ofstream(path) << file_3x4();
  auto w = make_work();
  const Read a = read_file(*w, path, "+m", "+n");
  const Read b = read_file(*w, path, "+m", "+n");
  EXPECT_EQ(a.st.ix, 1);
  // After the first network nw is 37, so the second starts at 38, with iy at 38 + 12 = 50 and iz
  // at 62.
  EXPECT_EQ(b.st.ix, 38);
  EXPECT_EQ(b.st.iy, 50);
  EXPECT_EQ(b.st.iz, 62);
  // Each read opens the file anew and starts from its first record.
  EXPECT_EQ(at(*w, b.st, 1, 1), file_point(1, 1));  // both from the start of the file
}

TEST(Mnread, MissingFileIsEmptyAndNotCreated) {
  const testkit::TempFolder d;
  const std::string path = d / "missing.net";
  auto w = make_work();
  // A nonzero nw shows that a missing file leaves the count untouched.
  w->nw = 5;
  const Read r = read_file(*w, path, "+m", "+n");
  EXPECT_EQ(r.st.m, 0);
  EXPECT_EQ(r.st.n, 0);
  EXPECT_EQ(w->nw, 5);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Only a name absent from an existing folder is a missing network; every
// other name that cannot be opened is an error naming the file and why, and
// nothing is made.
TEST(Mnread, OnlyANameAbsentFromAnExistingFolderReadsAsEmpty) {
  testkit::ScratchDir d;
  d.put("plain.net", file_3x4());
  std::filesystem::create_directory(d / "sub");
  // loop.net links to itself, and dangling.net links to a name that does not exist.
  ASSERT_EQ(::symlink("loop.net", (d / "loop.net").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere.net", (d / "dangling.net").c_str()), 0);
  struct Case {
    std::string name;
    const char* error;  // "" for a missing network
  };
  // The padded name still reads as missing, which shows that the blanks around a name are dropped.
  // The error shows an embedded null as \0.
  const Case cases[] = {
      {"absent.net", ""},
      {"  sub/absent.net ", ""},
      {"nofolder/a.net", "nofolder/a.net: cannot open for reading: No such file or directory"},
      {"plain.net/a.net", "plain.net/a.net: cannot open for reading: Not a directory"},
      {"loop.net", "loop.net: cannot open for reading: Too many levels of symbolic links"},
      {"dangling.net", "dangling.net: cannot open for reading: No such file or directory"},
      {"sub", "sub: cannot open for reading: Is a directory"},
      {std::string("a\0b.net", 7), "a\\0b.net: cannot open for reading: Invalid argument"},
  };
  for (const Case& c : cases) {
    auto w = make_work();
    w->nw = 5;
    std::string error;
    try {
      const Read r = read_file(*w, c.name, "+m", "+n");
      EXPECT_EQ(r.st.m, 0) << c.name;
      EXPECT_EQ(r.st.n, 0) << c.name;
    } catch (const rio::IoError& e) {
      error = e.what();
    }
    // A missing network throws nothing, so its expected error is left empty.
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(w->nw, 5) << c.name;
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the entries made by the test remain, so no read, failed or missing, creates a file.
  EXPECT_EQ(names, (std::vector<std::string>{"dangling.net", "loop.net", "plain.net", "sub"}));
}

// A folder the user may not enter (for root: another user in the child
// process, as root enters every folder): its files, present or not, cannot
// be opened, and the run ends with status 1 naming the file.
TEST(Mnread, NetworkInAFolderThatMayNotBeEnteredIsAnError) {
  testkit::ScratchDir d;
  std::filesystem::create_directory(d / "shut");
  d.put("shut/wing.net", file_3x4());
  // Root enters every folder, so for root the folder stays 0700 and the read is made in a child
  // running as user 65534.
  const bool as_root = ::geteuid() == 0;
  ASSERT_EQ(::chmod(d.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((d / "shut").c_str(), as_root ? 0700 : 0), 0);
  for (const char* name : {"shut/wing.net", "shut/absent.net"}) {
    const std::string path = d / name;
    const testkit::ChildEnd r = testkit::run_child(
        [&] {
          auto w = make_work();
          read_file(*w, path, "+m", "+n");
        },
        as_root ? 65534 : 0);
    // Both the present file and the absent one end the child with status 1.
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find(path + ": cannot open for reading: Permission denied"), std::string::npos)
        << r.err;
  }
  ::chmod((d / "shut").c_str(), 0700);
}

TEST(Mnread, EmptyFileIsEmptyNetwork) {
  const testkit::TempFolder d;
  const std::string path = d / "empty.net";
  // An empty file gives a 0 by 0 network and takes no room in the work array.
  std::ofstream(path) << "";
  auto w = make_work();
  const Read r = read_file(*w, path, "+m", "+n");
  EXPECT_EQ(r.st.m, 0);
  EXPECT_EQ(w->nw, 0);
}

TEST(Mnread, PointsSplitOrLongRecordsAndTrailingRecords) {
  const testkit::TempFolder d;
  const std::string path = d / "forms.net";
  // The counts are 2 by 1. Each point starts a new record: the extra 99 and 98 are dropped, the
  // second point spans two records, and the last record is never read.
  std::ofstream(path) << "    2    1\n1 2 3 99 98\n4\n5 6\nnot read\n";
  auto w = make_work();
  const Read r = read_file(*w, path, "+m", "+n");
  EXPECT_EQ(at(*w, r.st, 1, 1), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(at(*w, r.st, 2, 1), (std::array<float, 3>{4, 5, 6}));
}

TEST(Mnread, UnreadablePointOrShortFileIsAnIoError) {
  const testkit::TempFolder d;
  const std::string path = d / "bad.net";
  auto w = make_work();
  // An unreadable value, a file that ends early, a malformed count and a name made only of blanks
  // each throw IoError.
  std::ofstream(path) << "    2    1\n1 2 3\nx y z\n";
  EXPECT_THROW(read_file(*w, path, "+m", "+n"), rio::IoError);
  std::ofstream(path) << "    2    1\n1 2 3\n";
  EXPECT_THROW(read_file(*w, path, "+m", "+n"), rio::IoError);
  std::ofstream(path) << "   2x    1\n";
  EXPECT_THROW(read_file(*w, path, "+m", "+n"), rio::IoError);
  EXPECT_THROW(read_file(*w, "   ", "+m", "+n"), rio::IoError);
}

// A value that is not a finite float, or one that a slash or a null value
// leaves unread, is a read error naming the file and the point in the file's
// own indices (here read turned and reversed).
TEST(Mnread, PointsThatAreNotAllFiniteNumbersAreAReadError) {
  const testkit::TempFolder d;
  const std::string path = d / "finite.net";
  const std::string not_finite = path + ": point (2, 1): a value that is not a finite number";
  const std::string unread = path + ": point (2, 1): no value (a slash or a null value left it unread)";
  struct Case {
    const char* point;  // point (2, 1)
    const std::string& error;
  };
  const Case cases[] = {
      {"nan 1 2", not_finite},     {"1 -Infinity 2", not_finite}, {"1 2 1e39", not_finite},
      {"-3.5e38,1,1", not_finite}, {"1 2 /", unread},             {"1,,2", unread},
      {"/", unread},
  };
  for (const Case& c : cases) {
    // The bad values are the file's second record, file point (2, 1). The message keeps the file's
    // indices even though the read is turned and reversed.
    std::ofstream(path) << "    2    2          t\n0 0 0\n" << c.point << "\n0 1 0\n1 1 0\n";
    auto w = make_work();
    std::string error;
    try {
      read_file(*w, path, "-n", "-m");
    } catch (const rio::IoError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.point;
  }
  // A slash after the last value leaves nothing unread.
  std::ofstream(path) << "    2    1          t\n0 0 0 / 5\n1 2 3,/\n";
  auto w = make_work();
  // A slash after the third value ends the record, so the 5 after it is ignored.
  const Read r = read_file(*w, path, "+m", "+n");
  EXPECT_EQ(at(*w, r.st, 2, 1), (std::array<float, 3>{1, 2, 3}));
}

// The numbers that show as asterisks are given on standard error, with the
// file, the header's record and the counts.
TEST(Mnread, RefusesCountsThatDoNotFit) {
  const testkit::TempFolder d;
  const std::string path = d / "size.net";
  // The header is read as two five-character fields. 99999999999 gives 99999 and 99999, and 3 *
  // 99999 * 99999 = 29999400003, with the last 9 left over. The third case fails only because of
  // the 400000 values already held.
  const struct {
    const char* header;
    std::int64_t nw;
    std::string why;
  } cases[] = {
      {"  500  400\n", 0, "the network of 500 by 400 points takes 600000 values"},
      {"99999999999\n", 0, "the network of 99999 by 99999 points takes 29999400003 values"},
      {"  200  200\n", 400000,
       "the network of 200 by 200 points takes 120000 values; with the 400000 already in the "
       "work array that is 520000"},
  };
  for (const auto& c : cases) {
    std::ofstream(path) << c.header;
    auto w = make_work();
    w->nw = c.nw;
    ::testing::internal::CaptureStderr();
    const std::string out = testkit::captured_stdout(
        [&] { EXPECT_THROW(read_file(*w, path, "+m", "+n"), rio::Stop) << c.header; });
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The counts overflow their printed fields and show as asterisks. The true numbers go to
    // standard error instead.
    EXPECT_EQ(out,
              " message from mnread:\n network nw=*****\n greater than work array size mw=*****\n")
        << c.header;
    EXPECT_EQ(err, "error: " + path + ", record 1: " + c.why +
                       ", more than the 500000 the work array holds\n");
    EXPECT_EQ(w->nw, c.nw);
  }
}

// Negative counts are told as read, before any point is read.
TEST(Mnread, RefusesNegativeCountsAsRead) {
  const testkit::TempFolder d;
  const std::string path = d / "negative.net";
  struct Case {
    const char* header;
    const char* counts;
  };
  const Case cases[] = {{"   -3    4", " network imax=   -3 jmax=    4"},
                        {"   -3   -3", " network imax=   -3 jmax=   -3"},
                        {"    2-9999", " network imax=    2 jmax=-9999"}};
  for (const Case& c : cases) {
    std::ofstream(path) << c.header << "          t\n1 2 3\n";
    auto w = make_work();
    w->nw = 40;
    const std::string out = testkit::captured_stdout(
        [&] { EXPECT_THROW(read_file(*w, path, "+m", "+n"), rio::Stop) << c.header; });
    EXPECT_EQ(out, std::string(" message from mnread:\n") + c.counts +
                       "\n counts of points must not be negative\n");
    // The refusal comes before any room is taken, so nw stays at 40.
    EXPECT_EQ(w->nw, 40);
  }
}

TEST(Mnread, FillsTheWorkArrayExactly) {
  // 3 * 2 * 83333 = 499998 values behind nw = 2: nw ends at 500001.
  const testkit::TempFolder d;
  const std::string path = d / "full.net";
  // The fields "    2" and "83333" give 2 by 83333 points. Each "3*0" record repeats 0 three times
  // to make one point.
  std::string text = "    283333\n";
  for (int k = 0; k < 166666; ++k) text += "3*0\n";
  std::ofstream(path) << text;
  auto w = make_work();
  w->nw = 2;
  const Read r = read_file(*w, path, "+m", "+n");
  EXPECT_EQ(r.st.n, 83333);
  EXPECT_EQ(w->nw, 500001);
}

TEST(Mnwrit, WritesBackTheFileInEveryOrientation) {
  const testkit::TempFolder d;
  const std::string in = d / "rt_in.net";
  const std::string out = d / "rt_out.net";
  std::ofstream(in) << file_3x4();
  // Each of the eight specs is read, written back with the same specs, and read again.
  const char* specs[][2] = {{"+m", "+n"}, {"-m", "+n"}, {"+m", "-n"}, {"-m", "-n"},
                            {"+n", "+m"}, {"+n", "-m"}, {"-n", "+m"}, {"-n", "-m"}};
  for (const auto& s : specs) {
    auto w = make_work();
    const Read r = read_file(*w, in, s[0], s[1]);
    rio::Out unit;
    // mnwrit undoes the orientation, so the file comes out in its own order for every spec.
    mnwrit(unit, out, "three by four", UnitOps{}, w->at(r.st.ix), w->at(r.st.iy),
           w->at(r.st.iz), r.st.m, r.st.n, s[0], s[1]);
    // Read again with the same specs: the same stored network.
    auto w2 = make_work();
    const Read r2 = read_file(*w2, out, s[0], s[1]);
    EXPECT_EQ(r2.st.m, r.st.m);
    EXPECT_EQ(r2.st.n, r.st.n);
    // All 36 stored values, from index 1, must match.
    for (std::int64_t k = 1; k <= 3 * 12; ++k) EXPECT_EQ(*w2->at(k), *w->at(k)) << s[0] << s[1];
    // And the file is the file's own order.
    const std::string text = slurp(out);
    // The file always starts with the file's point (1, 1) = (1, 1, 11) in E format, whatever the
    // spec.
    EXPECT_EQ(text.substr(0, 34), "    3    4          three by four\n");
    EXPECT_EQ(text.substr(34, 49), "  0.10000000E+01  0.10000000E+01  0.11000000E+02\n");
  }
}

TEST(Mnwrit, SameLetterWritesTheHeaderAlone) {
  const testkit::TempFolder d;
  const std::string out = d / "same.net";
  const float v[4] = {1, 2, 3, 4};
  rio::Out unit;
  // Specs that name one letter twice write only the header and no points.
  mnwrit(unit, out, "t", UnitOps{}, v, v, v, 2, 2, "+m", "-m");
  EXPECT_EQ(slurp(out), "    2    2          t\n");
}

// The search's values for three lines: line k has sxsi = k + 0.25 (or 0 on
// the missed line 2), point (k, 0, 0), target position (1.5, 2.5).
struct Values {
  std::vector<float> x{1, 0, 3}, y{0, 0, 0}, z{0, 0, 0}, sx{1.25f, 0, 3.25f};
  std::vector<float> tx{1.5f, 0, 1.5f}, te{2.5f, 0, 2.5f};
  std::vector<float> flags{0, 0, 0};
  Table table() {
    IntCells f(flags.data());
    f.set(1, 1);
    f.set(3, -1);
    return Table{x.data(), y.data(), z.data(), sx.data(), tx.data(), te.data(), f};
  }
};

struct Written {
  std::vector<std::string> table, net;
};

Written write(const Side& src, const Side& tgt) {
  const testkit::TempFolder d;
  const std::string stem = d / "seam";
  Values v;
  // result writes the table to .out and the network to .net.
  result(src, tgt, v.table(), Outputs{stem + ".out", stem + ".net", "keel-bulb intersection"});
  return Written{lines(slurp(stem + ".out")), lines(slurp(stem + ".net"))};
}

const Side kTarget{4, 5, "+m", "+n"};

TEST(Result, RowsFollowTheSourceFileAlongEta) {
  struct Case {
    Side src;
    std::vector<std::string> xsis_etas;  // columns 36-55 of rows 1..3
  };
  const Case cases[] = {
      {{4, 3, "+m", "+n"}, {"   1.25000   1.00000", "   0.00000   2.00000", "   3.25000   3.00000"}},
      {{4, 3, "+m", "-n"}, {"   3.25000   1.00000", "   0.00000   2.00000", "   1.25000   3.00000"}},
      {{4, 3, "-m", "+n"}, {"   3.75000   1.00000", "   5.00000   2.00000", "   1.75000   3.00000"}},
      // Lines along the file's j: ms counts j, ns counts i.
      {{4, 3, "+n", "-m"}, {"   1.00000   3.25000", "   2.00000   0.00000", "   3.00000   1.25000"}},
      {{4, 3, "-n", "+m"}, {"   1.00000   3.75000", "   2.00000   5.00000", "   3.00000   1.75000"}},
  };
  for (const Case& c : cases) {
    const Written w = write(c.src, kTarget);
    ASSERT_EQ(w.table.size(), 4u);
    EXPECT_EQ(w.table[0],
              " iint      xint      yint      zint      xsis      etas      xsit      etat");
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(w.table[static_cast<std::size_t>(r + 1)].substr(35, 20), c.xsis_etas[static_cast<std::size_t>(r)])
          << c.src.xsi << c.src.eta << " row " << r + 1;
    }
  }
}

TEST(Result, TargetPositionsInTheTargetFilesIndices) {
  struct Case {
    Side tgt;
    const char* xsit_etat;
  };
  // Stored (1.5, 2.5) of a target stored 4 along xsi by 5 along eta.
  const Case cases[] = {
      {{4, 5, "+m", "+n"}, "   1.50000   2.50000"},
      {{4, 5, "-m", "+n"}, "   3.50000   2.50000"},
      {{4, 5, "+m", "-n"}, "   1.50000   3.50000"},
      {{4, 5, "+n", "+m"}, "   2.50000   1.50000"},
      {{4, 5, "-n", "-m"}, "   3.50000   3.50000"},
  };
  for (const Case& c : cases) {
    const Written w = write(Side{4, 3, "+m", "+n"}, c.tgt);
    EXPECT_EQ(w.table[1].substr(55, 20), c.xsit_etat) << c.tgt.xsi << c.tgt.eta;
    EXPECT_EQ(w.table[1].substr(0, 5), "    1");
    EXPECT_EQ(w.table[3].substr(0, 5), "   -1");
  }
}

TEST(Result, NetworkAlongTheSourceFilesEtaIndex) {
  const Written j = write(Side{4, 3, "+m", "-n"}, kTarget);
  ASSERT_EQ(j.net.size(), 7u);
  EXPECT_EQ(j.net[0], "    2    3          keel-bulb intersection");
  EXPECT_EQ(j.net[1], "  0.30000000E+01  0.00000000E+00  0.00000000E+00");  // row 1 is line 3
  EXPECT_EQ(j.net[2], j.net[1]);
  EXPECT_EQ(j.net[3], "  0.00000000E+00  0.00000000E+00  0.00000000E+00");
  const Written i = write(Side{4, 3, "+n", "+m"}, kTarget);
  ASSERT_EQ(i.net.size(), 7u);
  EXPECT_EQ(i.net[0], "    3    2          keel-bulb intersection");
  EXPECT_EQ(i.net[1], "  0.10000000E+01  0.00000000E+00  0.00000000E+00");
  EXPECT_EQ(i.net[4], i.net[1]);
  EXPECT_EQ(i.net[6], "  0.30000000E+01  0.00000000E+00  0.00000000E+00");
}

TEST(Result, EmptySourceWritesHeadersOnly) {
  Values v;
  const testkit::TempFolder d;
  const std::string stem = d / "seam_empty";
  // With a 0 by 0 source, the table holds only its heading and the network only its header, which
  // still names 2 columns.
  result(Side{0, 0, "+n", "+m"}, kTarget, v.table(), Outputs{stem + ".out", stem + ".net", "t"});
  EXPECT_EQ(lines(slurp(stem + ".out")).size(), 1u);
  EXPECT_EQ(slurp(stem + ".net"), "    0    2          t\n");
}

}  // namespace
}  // namespace intersect
