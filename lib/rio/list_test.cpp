// Free-form reads and writes through files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "rio.h"
#include "testkit.h"

namespace {

TEST(ListRead, ValuesSpanRecordsAndSkipTheRest) {
  testkit::ScratchFile f("1 2\n3, 4.5 extra words\n7\n");
  rio::In in;
  in.open(f.path());
  std::int32_t a = 0, b = 0, c = 0;
  float x = 0;
  EXPECT_EQ(in.list_s({a, b, c, x}), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(x, 4.5f);
  EXPECT_EQ(in.list_s({a}), 0);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(in.list_s({a}), rio::kEnd);
}

TEST(ListRead, NullsRepeatsAndSlash) {
  struct Case {
    const char* text;
    int status;
    float v[4];
  };
  const Case cases[] = {
      {"1,,3,4\n", 0, {1, -1, 3, 4}},
      {",2 3 4\n", 0, {-1, 2, 3, 4}},
      {"2*5 1 2\n", 0, {5, 5, 1, 2}},
      {"2* 1 2\n", 0, {-1, -1, 1, 2}},
      {"1 2 / 3 4\n", 0, {1, 2, -1, -1}},
      {"1.0d0 1.0+5 .5 5.\n", 0, {1.0f, 1.0e5f, 0.5f, 5.0f}},
      {"1\t2\r\n3 4\n", 0, {1, 2, 3, 4}},
      {"1 2 x 4\n", 1, {1, 2, -1, -1}},
      {"1 2\n", -1, {1, 2, -1, -1}},
      {"4*\n", 0, {-1, -1, -1, -1}},
      // Exponents of any length: beyond the float range an infinity (which
      // the callers refuse), far below it a zero; neither may overflow on
      // the way.
      {"1e11111111111 2 3 4\n", 0, {INFINITY, 2, 3, 4}},
      {"1 -1d+99999999999999999999 3 4\n", 0, {1, -INFINITY, 3, 4}},
      {"1 2 1e-11111111111 4\n", 0, {1, 2, 0, 4}},
      {"1 2 3 1.5E+00000000000000000001\n", 0, {1, 2, 3, 15}},
  };
  for (const auto& c : cases) {
    testkit::ScratchFile f(c.text);
    rio::In in;
    in.open(f.path());
    float v[4] = {-1, -1, -1, -1};
    EXPECT_EQ(in.list_s({v[0], v[1], v[2], v[3]}), c.status) << c.text;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k], c.v[k]) << c.text << " item " << k;
  }
}

TEST(ListRead, RealForIntegerIsAnErrorThatConsumesTheRecord) {
  testkit::ScratchFile f("1.5\n7\n");
  rio::In in;
  in.open(f.path());
  std::int32_t n = 0;
  EXPECT_GT(in.list_s({n}), 0);
  EXPECT_EQ(in.list_s({n}), 0);
  EXPECT_EQ(n, 7);
}

TEST(ListRead, EmptyReadSkipsOneRecordAndTextsAreWordsOrQuoted) {
  testkit::ScratchFile f("comment 1 2\nhull.net 'a b' \"it's\"\n");
  rio::In in;
  in.open(f.path());
  EXPECT_EQ(in.list_s({}), 0);
  std::string w(10, '#'), q(4, '#'), r(6, '#');
  EXPECT_EQ(in.list_s({w, q, r}), 0);
  EXPECT_EQ(w, "hull.net  ");
  EXPECT_EQ(q, "a b ");
  EXPECT_EQ(r, "it's  ");
}

TEST(ListRead, TextForms) {
  // Worked out with gfortran's list-directed input into two character*12.
  struct Case {
    const char* text;
    const char* a;
    const char* b;
  };
  const Case cases[] = {
      {"/home/x abc\n", "#", "#"},   {"ab/cd ef\n", "ab", "#"},
      {"ab,cd\n", "ab", "cd"},       {"3*x\n", "x", "x"},
      {"'it''s' \"q\"\"x\"\n", "it's", "q\"x"}, {"x'y z\n", "x'y", "z"},
  };
  for (const auto& c : cases) {
    testkit::ScratchFile f(c.text);
    rio::In in;
    in.open(f.path());
    std::string a = "#" + std::string(11, ' '), b = a;
    EXPECT_EQ(in.list_s({a, b}), 0) << c.text;
    EXPECT_EQ(a, (c.a + std::string(12, ' ')).substr(0, 12)) << c.text;
    EXPECT_EQ(b, (c.b + std::string(12, ' ')).substr(0, 12)) << c.text;
  }
}

TEST(ListRead, PlainFormThrowsNamingFileAndRecord) {
  testkit::ScratchFile f("1\nabc\n");
  rio::In in;
  in.open(f.path());
  std::int32_t a = 0, b = 0;
  try {
    in.list({a, b});
    FAIL() << "no error";
  } catch (const rio::IoError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find(f.path()), std::string::npos) << m;
    EXPECT_NE(m.find("record 2"), std::string::npos) << m;
  }
}

// Records of plain numbers and blanks are read in one pass; at anything
// else the general reader takes over at that byte and item, in whichever
// record it comes: a comma after a value or opening the next record, a null
// value, an r* repeat, a tab, a carriage return inside a record, a slash, a
// word that is no number (the message names its record and item), an
// integer variable, the end of the file.  The next read starts on the
// record after the last one taken, and no variable is asked for twice.
TEST(ListRead, PlainRecordsHandOverAtAnythingElse) {
  struct Case {
    const char* text;
    int status;
    float v[8];
    const char* message;  // "" for none; the file's name is put before it
  };
  const float u = -1;  // unchanged
  const Case cases[] = {
      {"1 2 3\n4 5 6\n7 8\nnext\n", 0, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"1 2 3\n4 5,6\n7  8 9\nnext\n", 0, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"1 2 3\n,4 5 6\n7 8\nnext\n", 0, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"1 2 3\n4,,6 7\n8 9\nnext\n", 0, {1, 2, 3, 4, u, 6, 7, 8}, ""},
      {"1 2 3\n4 2*5 7\n8 9\nnext\n", 0, {1, 2, 3, 4, 5, 5, 7, 8}, ""},
      {"1 2 3\n4 5 6\t7 8\nnext\n", 0, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"1 2 3\n4 5 6 7 8\r\nnext\n", 0, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"1 2 3\n4 5 / 6\n7 8\nnext\n", 0, {1, 2, 3, 4, 5, u, u, u}, "7 8"},
      {"1 2 3\n4 5 6\n7/\nnext\n", 0, {1, 2, 3, 4, 5, 6, 7, u}, ""},
      {"1 2 3\n4 5x 6\n7 8\nnext\n", 1, {1, 2, 3, 4, u, u, u, u},
       ", record 2: cannot read \"5x\" as a real (item 2)"},
      {"1 2 3\n4 5\r6 7 8\nnext\n", 1, {1, 2, 3, 4, u, u, u, u},
       ", record 2: cannot read \"5\\r6\" as a real (item 2)"},
      {"1 2 3\n4 5 6 7 'x'\nnext\n", 1, {1, 2, 3, 4, 5, 6, 7, u},
       ", record 2: cannot read \"'x'\" as a real (item 5)"},
      {"1 2 3\n4 5 6 7 \"a\"\"b\"\nnext\n", 1, {1, 2, 3, 4, 5, 6, 7, u},
       ", record 2: cannot read \"\"a\"\"b\"\" as a real (item 5)"},
      {"1 2 3\n4 5\n", -1, {1, 2, 3, 4, 5, u, u, u}, ""},
  };
  for (const Case& c : cases) {
    testkit::ScratchFile f(c.text);
    rio::In in;
    in.open(f.path());
    float v[8] = {u, u, u, u, u, u, u, u};
    int asked[8] = {};
    const int st = in.list_s(8, [&](std::size_t k) {
      ++asked[k];
      return rio::Var(v[k]);
    });
    EXPECT_EQ(st, c.status) << c.text;
    // Each variable is handed out once at the most.
    for (int k = 0; k < 8; ++k) EXPECT_LE(asked[k], 1) << c.text << " item " << k + 1;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(v[k], c.v[k]) << c.text << " item " << k + 1;
    if (c.status == 0) {
      // The read took its records and no more.
      std::string next;
      EXPECT_TRUE(in.record_or_end(next)) << c.text;
      EXPECT_EQ(next, *c.message ? c.message : "next") << c.text;
    }
    if (c.status > 0) {
      rio::In again;
      again.open(f.path());
      try {
        again.list(8, [&](std::size_t k) { return rio::Var(v[k]); });
        ADD_FAILURE() << "no error: " << c.text;
      } catch (const rio::IoError& e) {
        EXPECT_EQ(std::string(e.what()), f.path() + c.message);
      }
    }
  }
  // Variables of other kinds are read by the general reader in the same
  // pass: an integer between reals.
  testkit::ScratchFile f("1.5 2.5 3 4.5\n");
  rio::In in;
  in.open(f.path());
  float a = 0, b = 0, d = 0;
  std::int32_t n = 0;
  EXPECT_EQ(in.list_s({a, b, n, d}), 0);
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(d, 4.5f);
}

TEST(ListWrite, Layout) {
  testkit::ScratchFile f("");
  {
    rio::Out out;
    out.open(f.path());
    out.list({1});
    out.list({1, 2});
    out.list({"abc", 1});
    out.list({1, "abc"});
    out.list({"a", "b"});
    out.list({"a", 1.0f, "b"});
    out.list({0.1f, 0.09999f, 123456789.0f, 1e9f, -1.5f, -0.0f, 1e-39f});
    out.list({1.0, 1e10});
    out.list({-12345678});
    out.list({1e300, 0.1, 1e-5, 123456789012345678.0});
    out.list();
    out.write("(a,$)", {"prompt? "});
    out.write("(a)", {"next"});
    out.close();
  }
  EXPECT_EQ(f.contents(),
            "           1\n"
            "           1           2\n"
            " abc           1\n"
            "           1 abc\n"
            " ab\n"
            " a   1.00000000     b\n"
            "  0.100000001       9.99900028E-02   123456792.       1.00000000E+09"
            "  -1.50000000      -0.00000000       1.00000022E-39\n"
            "   1.0000000000000000        10000000000.000000     \n"
            "   -12345678\n"
            "   1.0000000000000001E+300  0.10000000000000001        1.0000000000000001E-005"
            "   1.2345678901234568E+017\n"
            "\n"
            "prompt? next\n");
}

TEST(OpenFailures, StatusAndThrow) {
  rio::In in;
  EXPECT_NE(in.open_s("/nonexistent/dir/file"), 0);
  EXPECT_NE(in.open_s(testing::TempDir()), 0);  // a directory is no input file
  EXPECT_FALSE(in.is_open());
  EXPECT_THROW(in.open("/nonexistent/dir/file"), rio::IoError);
  rio::Out out;
  EXPECT_NE(out.open_s("/nonexistent/dir/file"), 0);
  EXPECT_THROW(out.open("/nonexistent/dir/file"), rio::IoError);
}

}  // namespace

// An in-memory text reads as a file of the same records would: values span
// records, a rewind starts again, the end is the end of a file, and the
// diagnostic names the text's own name.
// A text gathered from records of a larger file names them as that file's
// own in its diagnostics, also past its end.
TEST(ListRead, InMemoryTextNamesItsRecordsAsTheCallerSays) {
  auto error_of = [](const char* text, int values) {
    rio::In in;
    in.open_text("p", text, [](long n) { return "yacht.igs, P record " + std::to_string(n + 40); });
    float v[4] = {};
    try {
      in.list(static_cast<std::size_t>(values), [&](std::size_t k) { return rio::Var(v[k]); });
    } catch (const rio::IoError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(error_of("1,2\n3.0.0\n", 3).substr(0, 35), "yacht.igs, P record 42: cannot read");
  EXPECT_EQ(error_of("1,2\n3\n", 4), "yacht.igs, P record 43: end of file");
  EXPECT_EQ(error_of("1,2\n3\n", 3), "");
}

TEST(ListRead, InMemoryTextReadsLikeAFile) {
  rio::In in;
  in.open_text("fort.21", "128,1,1,\n1,1 0 0\n0.5D0,2.5\n");
  EXPECT_TRUE(in.is_open());
  std::int32_t v[7] = {};
  float x = 0, y = 0;
  EXPECT_EQ(in.list_s({v[0], v[1], v[2], v[3], v[4], v[5], v[6], x, y}), 0);
  EXPECT_EQ(v[0], 128);
  EXPECT_EQ(v[6], 0);
  EXPECT_EQ(x, 0.5f);
  EXPECT_EQ(y, 2.5f);
  EXPECT_EQ(in.list_s({x}), rio::kEnd);
  in.rewind();
  std::int32_t t = 0;
  EXPECT_EQ(in.list_s({t}), 0);
  EXPECT_EQ(t, 128);
  std::string rec(8, ' ');
  EXPECT_EQ(in.read_s("(a)", {rec}), 0);
  EXPECT_EQ(rec, "1,1 0 0 ");
  in.rewind();
  std::int32_t many[9] = {};
  try {
    in.list(9, [&](std::size_t k) { return rio::Var(many[k]); });
    FAIL() << "a malformed value must be an unhandled error";
  } catch (const rio::IoError& e) {
    EXPECT_NE(std::string(e.what()).find("fort.21"), std::string::npos) << e.what();
  }
  in.close();
  EXPECT_FALSE(in.is_open());
}
namespace {

TEST(ListRead, EndOfFileAsAnOutcome) {
  testkit::ScratchFile f("1 2 3\n4 5\n");
  rio::In in;
  in.open(f.path());
  std::int32_t a = 0, b = 0, c = 0;
  EXPECT_TRUE(in.list_or_end({a, b, c}));
  EXPECT_EQ(c, 3);
  EXPECT_FALSE(in.list_or_end({a, b, c}));
  EXPECT_EQ(a, 4);  // values read before the end keep them
  EXPECT_EQ(b, 5);
  testkit::ScratchFile bad("1 x 3\n");
  in.open(bad.path());
  try {
    in.list_or_end({a, b, c});
    FAIL() << "a malformed value must throw";
  } catch (const rio::IoError& e) {
    EXPECT_NE(std::string(e.what()).find(bad.path()), std::string::npos) << e.what();
  }
}

TEST(FormatRead, EndOfFileAsAnOutcome) {
  testkit::ScratchFile f("   12    3\n   x\n");
  rio::In in;
  in.open(f.path());
  std::int32_t a = 0, b = 0;
  EXPECT_TRUE(in.read_or_end("(2i5)", {a, b}));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 3);
  EXPECT_THROW(in.read_or_end("(2i5)", {a, b}), rio::IoError);
  EXPECT_FALSE(in.read_or_end("(2i5)", {a, b}));
}

TEST(ListRead, FromText) {
  struct Case {
    const char* text;
    int status;
    float v[3];
  };
  const Case cases[] = {
      {"1 2 3", 0, {1, 2, 3}},
      {"1,2,3,4", 0, {1, 2, 3}},
      {"1 2", rio::kEnd, {1, 2, -1}},   // the text ends: no next record to borrow from
      {"", rio::kEnd, {-1, -1, -1}},
      {"1 /", 0, {1, -1, -1}},          // a slash leaves the rest unchanged
      {"2*5 6", 0, {5, 5, 6}},
      {"1 a 3", 1, {1, -1, -1}},
  };
  for (const Case& c : cases) {
    float v[3] = {-1, -1, -1};
    const int st = rio::list_text_s(c.text, {v[0], v[1], v[2]});
    EXPECT_EQ(st > 0 ? 1 : st, c.status) << c.text;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k], c.v[k]) << c.text << " value " << k;
  }
}

// A quoted value that is not of its variable's kind is shown with its
// quotes, also where a repeat hands it to a later variable.
TEST(ListRead, QuotedValueIsShownWithItsQuotes) {
  std::string t(4, ' ');
  float f = 0;
  std::string why;
  EXPECT_GT(rio::list_text_s("2*'ab'", {t, f}, &why), 0);
  EXPECT_EQ(t, "ab  ");
  EXPECT_EQ(why, "cannot read \"'ab'\" as a real (item 1)");
}

}  // namespace

// A value that cannot be read is named by its place in the record named:
// the N-th value written in that record, whatever the read took before it
// (a value r*v and an empty value between commas count once each; a value
// handed to a later variable by its repeat count keeps its place).
TEST(ReadErrors, NameTheValuesPlaceInItsRecord) {
  struct Case {
    const char* text;
    const char* format;  // nullptr for a free-form read
    const char* message;
  };
  const Case cases[] = {
      {"1 2 3\n4 5 6\n7 zz 9\n", nullptr, "record 3: cannot read \"zz\" as a real (item 2)"},
      {"1 2 3\n4,,2*6 zz\n", nullptr, "record 2: cannot read \"zz\" as a real (item 4)"},
      {"1 2 3\n4,,zz\n", nullptr, "record 2: cannot read \"zz\" as a real (item 3)"},
      {"1 2 3 4 5 6 7\n2*'x'\n", nullptr, "record 2: cannot read \"'x'\" as a real (item 1)"},
      {"1 2 3 4 5 6 7\n8 2*x\n", nullptr, "record 2: cannot read \"x\" as a real (item 2)"},
      {"  1.0  2.0  3.0\n  4.0   zz  6.0\n", "(3f5.1)",
       "record 2: cannot read \"   zz\" as a real (item 2)"},
      {"  1.0  2.0  3.0\n  4.0  5.0   zz\n", "(f5.1/3f5.1)",
       "record 2: cannot read \"   zz\" as a real (item 3)"},
  };
  for (const Case& c : cases) {
    testkit::ScratchFile f(c.text);
    rio::In in;
    in.open(f.path());
    float v[9] = {};
    try {
      if (c.format == nullptr) {
        in.list(9, [&](std::size_t k) { return rio::Var(v[k]); });
      } else {
        rio::Vars vars(v, v + (std::string(c.format) == "(3f5.1)" ? 6 : 4));
        in.read(c.format, vars);
      }
      ADD_FAILURE() << "no error: " << c.text;
    } catch (const rio::IoError& e) {
      EXPECT_EQ(std::string(e.what()), f.path() + ", " + c.message) << c.text;
    }
  }
}

// The copies of a repeated value are converted once for each kind of
// variable they meet: each variable gets what the value reads as for its
// own kind, and a copy that its variable cannot take is an error there.
TEST(ListRead, RepeatedValueServesVariablesOfEveryKind) {
  std::int32_t i1 = 0, i2 = 0;
  float f1 = 0, f2 = 0;
  double d = 0;
  std::string t(3, ' ');
  EXPECT_EQ(rio::list_text_s("6*7", {i1, f1, d, t, f2, i2}), 0);
  EXPECT_EQ(i1, 7);
  EXPECT_EQ(f1, 7.0f);
  EXPECT_EQ(d, 7.0);
  EXPECT_EQ(t, "7  ");
  EXPECT_EQ(f2, 7.0f);
  EXPECT_EQ(i2, 7);
  std::string why;
  EXPECT_GT(rio::list_text_s("3*0.1", {f1, d, i1}, &why), 0);
  EXPECT_EQ(f1, 0.1f);
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(why, "cannot read \"0.1\" as an integer (item 1)");
}
