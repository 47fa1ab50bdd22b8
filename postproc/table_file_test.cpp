#include "table_file.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zel
