// Formatted and free-form writes against records worked out from gfortran.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "rio.h"
#include "testkit.h"

namespace {

struct WriteCase {
  const char* format;
  std::vector<rio::Val> items;
  const char* record;
};

const float kInf = std::numeric_limits<float>::infinity();

TEST(WriteText, GoldenRecords) {
  const std::vector<WriteCase> cases = {
      {"(2i5,10x,a)", {3, 4, "hull"}, "    3    4          hull"},
      {"(2i5,i5,5x,a)", {3, 4, 7, "t"}, "    3    4    7     t"},
      {"(2i5,10x,a)", {3, 4, ""}, "    3    4          "},
      {"(f5.2,f4.2,f3.2,f4.2,f5.2)", {0.5f, 0.5f, 0.5f, -0.5f, -0.5f}, " 0.500.50.50-.50-0.50"},
      {"(f10.5,f10.5,f10.0,f5.0,f5.0,f5.2)",
       {-0.0f, -1e-9f, 0.0f, 2.5f, 3.5f, 0.125f},
       "  -0.00000  -0.00000        0.   2.   4. 0.12"},
      {"(e16.8,1pe16.8)", {0.0f, 0.0f}, "  0.00000000E+00  0.00000000E+00"},
      {"(e9.3,a,e8.3,a,e10.3)", {1.0f, "|", 1.0f, "|", -1.0f}, "0.100E+01|.100E+01|-0.100E+01"},
      {"(3e16.8)", {1e-39f, -0.0f, 3.4e38f}, "  0.10000002E-38 -0.00000000E+00  0.34000000E+39"},
      {"(f10.5,e16.8,f3.0,f2.0,i2,f8.3)",
       {kInf, -kInf, kInf, kInf, 123, -kInf},
       "*****************************************"},
      {"(f10.0,f3.0,f2.0,f1.0,f4.1)", {-0.0f, -0.0f, 0.0f, 0.0f, -0.01f}, "       -0.-0.0.*-0.0"},
      {"(i5,i1,i2)", {0, -1, -1}, "    0*-1"},
      {"(a3,a,a,a5)", {"abcdef", "|", "xy", "ab"}, "abc|xy   ab"},
      {"(1pe16.8e3,e16.8e1)", {1e-39f, 1e10f}, " 1.00000022E-039****************"},
      {"(e13.5)", {9.9999995f}, "  0.10000E+02"},
      {"(a,f10.5)", {"x=", std::nanf("")}, "x=**********"},
      {"(a,5x)", {"tx"}, "tx"},
      {"(1p3e16.8)", {1.0f, -2.5f, 1234.5678f}, "  1.00000000E+00 -2.50000000E+00  1.23456775E+03"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rio::write_text(c.format, c.items), c.record) << c.format;
}

TEST(WriteText, ReversionAndGroups) {
  EXPECT_EQ(rio::write_text("(2(a,i5))", {"x", 1, "y", 2, "z", 3}), "x    1y    2\nz    3");
  EXPECT_EQ(rio::write_text("(a,2(i3,1x),i2)", {"h", 1, 2, 3, 4, 5, 6, 7}),
            "h  1   2  3\n  4   5  6\n  7");
  EXPECT_EQ(rio::write_text("(1p3e16.8)", {1.0f, 2.0f, 3.0f, 4.0f}),
            "  1.00000000E+00  2.00000000E+00  3.00000000E+00\n  4.00000000E+00");
  // The scale factor stays in force after reversion.
  EXPECT_EQ(rio::write_text("(2f10.5,1p4e13.5)", {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f}),
            "   1.00000   2.00000  3.00000E+00  4.00000E+00  5.00000E+00  6.00000E+00\n"
            "  70.00000  80.00000");
  EXPECT_EQ(rio::write_text("(1x,a,//,1x,a)", {"a", "b"}), " a\n\n b");
  EXPECT_EQ(rio::write_text("(a,/,a,2i5,a,2i5)", {" error:", " n=", 4, 3, " m=", 3, 4}),
            " error:\n n=    4    3 m=    3    4");
}

// NaN and infinities fill their fields with asterisks, in every edit;
// finite values, including those too large for their field, are written as
// ever.
TEST(WriteText, NonFiniteValuesAreAsterisks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const char* format = "(f10.5,1p2e13.5,f5.1,i3)";
  EXPECT_EQ(rio::write_text(format, {nan, kInf, 1.0f, -kInf, 7}),
            "***********************  1.00000E+00*****  7");
  EXPECT_EQ(rio::write_text(format, {1.5f, -kInf, 3.0f, 1.0e6f, 8}),
            "   1.50000*************  3.00000E+00*****  8");
  EXPECT_EQ(rio::write_text("(2g12.4,d10.2,f0.1)", {static_cast<double>(nan), 2.0, -kInf, kInf}),
            "************   2.000    *************");
}

TEST(WriteText, MalformedFormatThrows) {
  EXPECT_THROW(rio::write_text("(2i5", {1}), rio::IoError);
  EXPECT_THROW(rio::write_text("(q5)", {1}), rio::IoError);
  EXPECT_THROW(rio::write_text("(i5)", {1.0f}), rio::IoError);
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Writing a file that exists replaces it whole: nothing of the old contents
// is left past the new end, whether the old file was longer or shorter, and
// also when the new contents go out in several flushes.
TEST(WriteFile, ReplacesAnExistingFileWhole) {
  const testkit::TempFolder d;
  const std::string path = d / "replace.txt";
  const std::vector<int> sizes = {5000, 3, 0, 20000, 1};
  for (int rows : sizes) {
    std::string expect;
    {
      rio::Out out;
      out.open(path);
      for (int i = 0; i < rows; ++i) {
        out.write("(i6,f10.5)", {i, 0.5f * static_cast<float>(i)});
        expect += rio::write_text("(i6,f10.5)", {i, 0.5f * static_cast<float>(i)}) + "\n";
      }
      out.close();
    }
    EXPECT_EQ(slurp(path), expect) << rows << " rows";
  }
  // An Out that goes out of scope without close cuts the file as well.
  {
    rio::Out out;
    out.open(path);
    out.write("(a)", {"x"});
  }
  EXPECT_EQ(slurp(path), "x\n");
}

}  // namespace
