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

// A zero is written with the exponent 0 under every scale factor, the
// digits laid out as the scale factor lays out any value's (gfortran's
// records).
TEST(WriteText, ZeroWithAnyScaleFactor) {
  const std::vector<WriteCase> cases = {
      {"(-1pe14.5)", {0.0f}, "   0.00000E+00"},
      {"(-1pe14.5)", {-0.0f}, "  -0.00000E+00"},
      {"(-2pe14.5)", {0.0f}, "   0.00000E+00"},
      {"(-4pe14.5)", {-0.0f}, "  -0.00000E+00"},
      {"(0pe14.5)", {0.0f}, "   0.00000E+00"},
      {"(1pe14.5)", {-0.0f}, "  -0.00000E+00"},
      {"(2pe14.5)", {0.0f}, "   00.0000E+00"},
      {"(6pe14.5)", {0.0f}, "   000000.E+00"},
      {"(-1pe12.4e3)", {0.0f}, " 0.0000E+000"},
      {"(-3pe12.4e3)", {-0.0f}, "-0.0000E+000"},
      {"(-1pd14.5)", {0.0f}, "   0.00000D+00"},
      {"(-1pe10.5)", {0.0f}, ".00000E+00"},
      {"(-1pe9.5)", {0.0f}, "*********"},
      {"(-1pe30.20)", {0.0}, "    0.00000000000000000000E+00"},
      {"(-1p3e14.5)", {1.5f, 0.0f, -0.0f}, "   0.01500E+02   0.00000E+00  -0.00000E+00"},
      {"(-2pe13.5,f8.3,e12.4)", {0.0f, 0.0f, 0.0f}, "  0.00000E+00   0.000  0.0000E+00"},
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

// Records that a format lays out alone (fields and texts at fixed columns)
// go straight into the buffer, several to a write where the format starts
// again alike; they come out as the format cursor writes them (write_text
// walks it), with the same warning at the close.  Lists that end inside a
// record, a NaN or a value out of the fields' reach in a later record, a
// scale factor that carries over into the next record, groups, texts and
// items that do not suit their edits are among the cases.
TEST(WriteFile, RecordsLaidOutAloneAreThoseOfTheFormatCursor) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* format;
    std::vector<rio::Val> items;
  };
  const std::vector<Case> cases = {
      {"(1p3e16.8)", {1.0f, -2.5f, 1234.5678f}},
      {"(1p3e16.8)", {1.0f, -2.5f, 3.0f, 4e-30f, -0.0f, 6e30f}},
      {"(1p3e16.8)", {1.0f, 2.0f, 3.0f, 4.0f}},
      {"(1p3e16.8)", {1.0f, 2.0f, 3.0f, 4.0f, nan, 6.0f, 7.0f, 8.0f, 9.0f}},
      {"(3e16.8)", {1.0, -2.5, 1e300}},
      {"(e16.8,1pe16.8)", {1.0f, 2.0f}},
      {"(e16.8,1pe16.8)", {1.0f, 2.0f, 3.0f, 4.0f}},
      {"(2f10.5,1p4e13.5)", {1.f, 2.f, 3.f, 4.f, 5.f, 6.f}},
      {"(1p2e13.5,0p2f10.5)", {1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f}},
      {"(i5,1p3e12.4)", {7, 1.f, 2.f, 3.f, 8, 4.f, 3e38f, 6.f}},
      {"(f5.2,4f5.1,2f10.5)", {6.f, 0.f, 5.f, -1.f, 2.f, 1e30f, 0.25f}},
      {"(2i2)", {12, 34, 5, 678}},
      {"(a5,i3,' x',2x,f6.2)", {"abcdefg", 42, 3.14159f, "ab", -7, -0.001f}},
      {"(3(i2,1x),a4)", {1, 2, 3, "wxyz", 4, 5, 6, "v"}},
      {"(1x,2(f6.1,1x))", {1.5, 2.5, 3.5, 4.5}},
      {"(i5)", {1, 2, 3}},
  };
  for (const Case& c : cases) {
    testkit::ScratchDir dir;
    std::string got;
    const std::string said = testkit::captured_stdout([&] {
      rio::Out out;
      out.open("p.out");
      out.write(c.format, c.items);
      out.close();
    });
    const std::string want = rio::write_text(c.format, c.items) + "\n";
    EXPECT_EQ(dir.get("p.out"), want) << c.format;
    // The warning as the cursor's records give it: the same records one
    // write each, through a format that the cursor walks (a tab first).
    const std::string cursor = std::string("(t1,") + (c.format + 1);
    const std::string said_cursor = testkit::captured_stdout([&] {
      rio::Out out;
      out.open("p.out");
      out.write(cursor, c.items);
      out.close();
    });
    EXPECT_EQ(said, said_cursor) << c.format;
  }
  // An item that does not suit its edit is refused with its number.
  testkit::ScratchDir dir;
  rio::Out out;
  out.open("bad.out");
  try {
    out.write("(1p3e16.8)", {1.0f, 2.0f, 3.0f, 4.0f, 5, 6.0f});
    ADD_FAILURE() << "no error";
  } catch (const rio::IoError& e) {
    EXPECT_EQ(std::string(e.what()),
              "bad.out, record 2: item 5 does not suit edit 'e' of format \"(1p3e16.8)\"");
  }
}

}  // namespace
