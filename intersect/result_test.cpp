// The intersection table's mapping back to file indices, and the
// intersection network's two layouts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "result.h"

namespace intersect {
namespace {

// Reads the whole file in binary mode.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// getline drops each newline, so a file ending in one gives no empty last element.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// The search's values for three lines: line k has sxsi = k + 0.25 (or 0 on
// the missed line 2), point (k, 0, 0), target position (1.5, 2.5).
struct Values {
  std::vector<float> x{1, 0, 3}, y{0, 0, 0}, z{0, 0, 0}, sx{1.25f, 0, 3.25f};
  std::vector<float> tx{1.5f, 0, 1.5f}, te{2.5f, 0, 2.5f};
  // Backing storage for the IntCells built in table(); the tests expect rows 1 and 3 to read iint
  // 1 and -1.
  std::vector<float> flags{0, 0, 0};
  // The returned Table points into this object's vectors, so the Values must outlive its use.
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
  // The process id keeps concurrent test runs apart; every call within one process writes over the
  // same two files.
  const std::string stem = testing::TempDir() + "seam." + std::to_string(::getpid());
  Values v;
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
  // Letter 'm': the header is 3 by 2 and rows 1 .. 3 are written twice over, so element 4 repeats
  // element 1.
  const Written i = write(Side{4, 3, "+n", "+m"}, kTarget);
  ASSERT_EQ(i.net.size(), 7u);
  EXPECT_EQ(i.net[0], "    3    2          keel-bulb intersection");
  EXPECT_EQ(i.net[1], "  0.10000000E+01  0.00000000E+00  0.00000000E+00");
  EXPECT_EQ(i.net[4], i.net[1]);
  EXPECT_EQ(i.net[6], "  0.30000000E+01  0.00000000E+00  0.00000000E+00");
}

TEST(Result, EmptySourceWritesHeadersOnly) {
  Values v;
  const std::string stem = testing::TempDir() + "seam_empty." + std::to_string(::getpid());
  // ns = 0 leaves the table with its header only and the network with its header and no point
  // line, since no values are written.
  result(Side{0, 0, "+n", "+m"}, kTarget, v.table(), Outputs{stem + ".out", stem + ".net", "t"});
  EXPECT_EQ(lines(slurp(stem + ".out")).size(), 1u);
  EXPECT_EQ(slurp(stem + ".net"), "    0    2          t\n");
}

}  // namespace
}  // namespace intersect
