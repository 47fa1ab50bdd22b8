#include "table_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "testkit.h"

namespace zel {
namespace {

// A value too large for its field is written as asterisks; the first such
// field of a file is named once, after the file is closed.  Text records
// (titles, headings) may hold asterisks of their own.
TEST(TableFile, FirstFieldOfAsterisksIsNamedOnceAtTheClose) {
  testkit::ScratchDir dir;
  std::string out = testkit::captured_stdout([] {
    TableFile t;
    t.open("t.tab");
    t.write("(a)", {"AD=ADO+K*(AL-ALO)**2"});
    t.list();
    t.write("(2f5.1)", {1.0f, 2.0f});
    t.write("(f5.1,f5.2,f6.1)", {1.0f, 123.0f, 99999.0f});
    t.write("(f5.1)", {1.0e6f});
    t.close();
  });
  EXPECT_EQ(out,
            " warning ... t.tab: values too large for their fields are written as asterisks, "
            "first in record 4, column 6\n");
  EXPECT_EQ(dir.get("t.tab"),
            "AD=ADO+K*(AL-ALO)**2\n\n  1.0  2.0\n  1.0***********\n*****\n");

  out = testkit::captured_stdout([] {
    TableFile t;
    t.open("u.zon");
    t.write("(3a,i5)", {"ZONE T=\"**\"", ", I=", "", 1});
    t.write("(2f10.5,1p4e13.5)", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    t.close();
  });
  EXPECT_EQ(out, "");
}

// A result that is not a finite number (an overflow of extreme deck or run
// values) is never written as "NaN" or "Infinity": its field is filled with
// asterisks like a value too large for it, after a field of asterisks too,
// and the warning says so.
TEST(TableFile, ValuesThatAreNotFiniteAreWrittenAsAsterisks) {
  testkit::ScratchDir dir;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::string out = testkit::captured_stdout([&] {
    TableFile t;
    t.open("r.tab");
    t.write("(a)", {"  VEL"});
    t.write("(f5.2,f10.4)", {6.0f, 1.5f});
    t.write("(f5.2,f10.4)", {6.0f, -inf});
    t.write("(2f10.5,1p4e13.5)", {1.0f, 2.0f, nan, 4.0f, inf, 6.0f});
    t.close();
  });
  EXPECT_EQ(out,
            " warning ... r.tab: values too large for their fields or not finite numbers are "
            "written as asterisks, first in record 3, column 6\n");
  EXPECT_EQ(dir.get("r.tab"),
            "  VEL\n 6.00    1.5000\n 6.00**********\n"
            "   1.00000   2.00000*************  4.00000E+00*************  6.00000E+00\n");
}

}  // namespace
}  // namespace zel
