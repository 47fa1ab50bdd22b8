// Numbers that do not fit their fields: asterisks, never "NaN" or
// "Infinity", and one warning line per file naming the first such field.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rio.h"
#include "testkit.h"

namespace {

// A value too large for its field is written as asterisks; the first such
// field of a file is named once, after the file is closed.  Text fields
// (titles, headings) may hold asterisks of their own.
TEST(Fields, FirstFieldOfAsterisksIsNamedOnceAtTheClose) {
  testkit::ScratchDir dir;
  std::string out = testkit::captured_stdout([] {
    rio::Out t;
    t.open("t.tab");
    t.write("(a)", {"AD=ADO+K*(AL-ALO)**2"});
    t.list();
    t.write("(2f5.1)", {1.0f, 2.0f});
    t.write("(f5.1,f5.2,f6.1)", {1.0f, 123.0f, 99999.0f});
    t.write("(f5.1)", {1.0e6f});
    t.write("(i3)", {1000});
    t.close();
  });
  EXPECT_EQ(out,
            " warning ... t.tab: values too large for their fields are written as asterisks, "
            "first in record 4, column 6\n");
  EXPECT_EQ(dir.get("t.tab"),
            "AD=ADO+K*(AL-ALO)**2\n\n  1.0  2.0\n  1.0***********\n*****\n***\n");

  out = testkit::captured_stdout([] {
    rio::Out t;
    t.open("u.zon");
    t.write("(3a,i5)", {"ZONE T=\"**\"", ", I=", "", 1});
    t.write("(2f10.5,1p4e13.5)", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    t.close();
  });
  EXPECT_EQ(out, "");
}

// A result that is not a finite number is never written as "NaN" or
// "Infinity", in a file or on standard output: its field is filled with
// asterisks like a value too large for it, and a file's warning says so.
TEST(Fields, ValuesThatAreNotFiniteAreWrittenAsAsterisks) {
  testkit::ScratchDir dir;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::string out = testkit::captured_stdout([&] {
    rio::Out t;
    t.open("r.tab");
    t.write("(a)", {"  VEL"});
    t.write("(f5.2,f10.4)", {6.0f, 1.5f});
    t.write("(f5.2,f10.4)", {6.0f, -inf});
    t.write("(2f10.5,1p4e13.5)", {1.0f, 2.0f, nan, 4.0f, inf, 6.0f});
    t.close();
    rio::Out::std_out().write("(a,f10.3,e12.4,g12.4,f0.2)", {" stcl=", inf, nan, -inf, nan});
    rio::Out::std_out().list({1.0f, nan, static_cast<double>(inf)});
  });
  EXPECT_EQ(out,
            " warning ... r.tab: values too large for their fields or not finite numbers are "
            "written as asterisks, first in record 3, column 6\n"
            " stcl=*************************************\n"
            "   1.00000000     **************** *************************\n");
  EXPECT_EQ(dir.get("r.tab"),
            "  VEL\n 6.00    1.5000\n 6.00**********\n"
            "   1.00000   2.00000*************  4.00000E+00*************  6.00000E+00\n");
}

// A number that fills its whole field runs into the number before it: the
// record can no longer be read back value by value.  A number after a text,
// or after a blank column, does not run into anything.
TEST(Fields, NumbersThatRunTogetherAreNamedLikeAsterisks) {
  testkit::ScratchDir dir;
  std::string out = testkit::captured_stdout([] {
    rio::Out t;
    t.open("alaseam.out");
    t.write("(i5,3f10.5)", {1, 1.5f, -2.25f, 0.5f});
    t.write("(a,f5.1)", {"x=", 123.4f});
    t.write("(i5,1x,f5.1)", {12345, 123.4f});
    t.write("(i5,3f10.5)", {2, 1152.1731f, -699.8269f, 0.5f});
    t.write("(i5,3f10.5)", {3, 1152.1731f, 99.8269f, 0.5f});
    t.close();
  });
  EXPECT_EQ(out,
            " warning ... alaseam.out: values that fill their fields run together, first in "
            "record 4, column 6\n");
  EXPECT_EQ(dir.get("alaseam.out").substr(0, 36), "    1   1.50000  -2.25000   0.50000\n");

  // Both kinds in one file: one line.
  out = testkit::captured_stdout([] {
    rio::Out t;
    t.open("both.out");
    t.write("(2i3)", {1, 1000});
    t.write("(2i3)", {100, 100});
    t.close();
  });
  EXPECT_EQ(out,
            " warning ... both.out: values too large for their fields are written as asterisks, "
            "first in record 1, column 4; values that fill their fields run together, first in "
            "record 2, column 4\n");
}

}  // namespace
