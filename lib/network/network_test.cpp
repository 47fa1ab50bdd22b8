// Network file reader and writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "network.h"
#include "rio.h"
#include "testkit.h"

namespace {

// Reads the whole file as bytes, newlines included.
std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// True when stat finds the path, whether it is a file or a directory.
bool exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

// getline drops each newline, and a final newline does not add an empty line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) v.push_back(l);
  return v;
}

// A network store of small fixed dimensions, with marked unused points.
struct Store {
  // Six is small enough that a count of 7 goes beyond the arrays.
  static constexpr int kDim = 6;
  // -7 marks elements that a read has not touched.
  std::vector<float> x = std::vector<float>(kDim * kDim, -7.0f);
  std::vector<float> y = std::vector<float>(kDim * kDim, -7.0f);
  std::vector<float> z = std::vector<float>(kDim * kDim, -7.0f);
  // The '#' title shows whether readnet changed the title. Its length of 60 sets how many title
  // characters are read.
  std::string title = std::string(60, '#');
  // -5 marks fields that readnet or writnet has not set.
  int imax = -5, jmax = -5, klue = -5, ierr = -5;
  std::string why;  // the reason of the last refusal
  // Uses the same index rule as at() in network.cpp, with stride kDim.
  float& at(std::vector<float>& a, int i, int j) { return a[(i - 1) + kDim * (j - 1)]; }

  void read(const std::string& path, int iblock = 0, int i1 = 0, int i2 = 0, int j1 = 0,
            int j2 = 0) {
    // readnet ignores unit 10; the connection is named by the path.
    readnet(10, path, title, ierr, iblock, x.data(), y.data(), z.data(), kDim, kDim, imax, jmax,
            i1, i2, j1, j2, klue, &why);
  }
  void write(const std::string& path, int iblock = 0, int i1 = 0, int i2 = 0, int j1 = 0,
             int j2 = 0) {
    writnet(11, path, title, ierr, iblock, x.data(), y.data(), z.data(), kDim, kDim, imax, jmax,
            i1, i2, j1, j2, klue, &why);
  }
};

class Network : public testing::Test {
 protected:
  std::string file(const std::string& name, const std::string& content) {
    scratch_.put(name, content);
    return path(name);
  }
  std::string path(const std::string& name) const { return scratch_ / name; }
  testkit::ScratchDir scratch_;
  // The directory's own path, used to check that a directory is refused.
  const std::string dir_ = scratch_.path().string();
};

// The points (i, j) of a 2 by 2 network: x = i, y = j, z = i + j / 10.
const char* kPoints2x2 =
    "  1.00000000E+00  1.00000000E+00  1.10000002E+00\n"
    "  2.00000000E+00  1.00000000E+00  2.09999990E+00\n"
    "  1.00000000E+00  2.00000000E+00  1.20000005E+00\n"
    "  2.00000000E+00  2.00000000E+00  2.20000005E+00\n";

void expect_2x2(Store& s) {
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(s.at(s.x, i, j), static_cast<float>(i));
      EXPECT_EQ(s.at(s.y, i, j), static_cast<float>(j));
      // The expected value is computed in float, so exact equality holds for the parsed text.
      EXPECT_EQ(s.at(s.z, i, j), static_cast<float>(i) + static_cast<float>(j) / 10.0f);
    }
  // Points beyond 2 by 2 keep the -7 marker.
  EXPECT_EQ(s.at(s.x, 3, 1), -7.0f);
  EXPECT_EQ(s.at(s.x, 1, 3), -7.0f);
}

TEST_F(Network, HeaderCodeBlankOrGiven) {
  Store s;
  // Blank code columns read as klue 0. The title is padded with blanks to the store's 60
  // characters.
  s.read(file("a.net", std::string("    2    2          bulb\n") + kPoints2x2));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.klue, 0);
  EXPECT_EQ(s.imax, 2);
  EXPECT_EQ(s.jmax, 2);
  EXPECT_EQ(s.title, "bulb" + std::string(56, ' '));
  expect_2x2(s);
  // Columns 11 to 15 hold 17, and the title starts at column 21.
  s.read(file("b.net", std::string("    2    2   17     keel\n") + kPoints2x2));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.klue, 17);
  EXPECT_EQ(s.title.substr(0, 5), "keel ");
}

TEST_F(Network, ShortHeaderAndLongTitle) {
  Store s;
  // A record with only the counts still reads, and the whole title comes back blank.
  s.read(file("a.net", std::string("    2    2\n") + kPoints2x2));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.title, std::string(60, ' '));
  std::string longt(70, 'T');
  // A 70-character title is cut to the caller's 60 characters.
  s.read(file("b.net", "    2    2          " + longt + "\n" + kPoints2x2));
  EXPECT_EQ(s.title, std::string(60, 'T'));
}

TEST_F(Network, ValuesPerRecordDoNotMatter) {
  // The free-form list read takes values across records in any grouping. The third layout mixes
  // the exponent form and commas.
  const char* layouts[] = {
      // one value per record
      "1\n1\n1.1\n2\n1\n2.1\n1\n2\n1.2\n2\n2\n2.2\n",
      // two values per record
      "1 1\n1.1 2\n1 2.1\n1 2\n1.2 2\n2 2.2\n",
      // six values per record, commas, the other number form
      "0.10000000E+01,0.10000000E+01,0.11000000E+01, 2 1 2.1\n1 2 1.2 2 2 2.2\n",
  };
  for (const char* pts : layouts) {
    Store s;
    s.read(file("a.net", std::string("    2    2          t\n") + pts));
    EXPECT_EQ(s.ierr, 0) << pts;
    expect_2x2(s);
  }
}

// Points that would leave a value unset or not finite: a slash or a null
// value before the last one (the rest would keep another network's values),
// NaN, infinities and numbers beyond the float range.
TEST_F(Network, PointsThatAreNotAllFiniteNumbersAreAReadError) {
  // Case by case: a slash after 2.1 stops the read, so the points after it stay unset; ",," leaves
  // y of point (1, 2) unset; a final slash leaves z of point (2, 2) unset; NaN and -Inf are read
  // but are not finite; and 1e39 and -1.0e+39 lie beyond the float range.
  const char* points[] = {
      "1 1 1.1\n2 1 2.1 / 5 5 5\n1 2 1.2\n2 2 2.2\n",
      "1 1 1.1\n2 1 2.1\n1,,1.2\n2 2 2.2\n",
      "1 1 1.1\n2 1 2.1\n1 2 1.2\n2 2 /\n",
      "1 1 1.1\n2 1 NaN\n1 2 1.2\n2 2 2.2\n",
      "1 1 1.1\n2 1 2.1\n1 -Inf 1.2\n2 2 2.2\n",
      "1 1 1.1\n2 1 2.1\n1 2 1.2\n2 2 1e39\n",
      "1 1 1.1\n2 1 2.1\n1 2 1.2\n-1.0e+39 2 2.2\n",
  };
  for (const char* pts : points) {
    Store s;
    const std::string f = file("a.net", std::string("    2    2          t\n") + pts);
    try {
      s.read(f);
      ADD_FAILURE() << "read: " << pts;
    } catch (const rio::IoError& e) {
      // The reason names the file by the path given to readnet.
      EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
    }
  }
}

// A reader that reads each point by a read of its own: a value that the read
// left unread is told from one that is not a finite float, and both name the
// file and the point.
TEST(PointCheck, TellsAValueLeftUnreadFromOneThatIsNotFinite) {
  struct Case {
    const char* record;
    const char* reason;  // "" when the point is accepted
  };
  const Case cases[] = {
      {"1 2 3", ""},
      {"1 2 3 / 4", ""},
      {"1 2 /", "p.net: point (4, 7): no value (a slash or a null value left it unread)"},
      {"1,,3", "p.net: point (4, 7): no value (a slash or a null value left it unread)"},
      {"1 2 nan", "p.net: point (4, 7): a value that is not a finite number"},
      {"-inf 2 3", "p.net: point (4, 7): a value that is not a finite number"},
      {"1 1e39 3", "p.net: point (4, 7): a value that is not a finite number"},
  };
  for (const Case& c : cases) {
    rio::In in;
    in.open_text("p.net", c.record);
    float x = 0, y = 0, z = 0;
    // Marking before the read is what lets check_point tell an unread value from a non-finite one.
    netio::mark_unset(x, y, z);
    in.list({x, y, z});
    std::string why;
    const netio::Status st = netio::check_point("p.net", 4, 7, x, y, z, &why);
    // An empty expected reason means the point is accepted and why stays empty.
    EXPECT_EQ(st, *c.reason ? netio::Status::bad_points : netio::Status::ok) << c.record;
    EXPECT_EQ(why, c.reason) << c.record;
  }
}

TEST_F(Network, BlankHeaderIsRefusedZeroByZeroIsRead) {
  // An empty first record, an all-blank record, and a record with blank count columns but a later
  // field are each refused with ierr 1 and nothing changed.
  for (const char* text : {"\n1 1 1\n", "                         \n", "               1    t\n"}) {
    Store s;
    s.read(file("h.net", text));
    EXPECT_EQ(s.ierr, 1) << text;
    EXPECT_EQ(s.imax, -5);
    EXPECT_EQ(s.title, std::string(60, '#'));
  }
  Store s;
  // "    0    0" is accepted, and no point is read.
  s.read(file("e.net", "    0    0\n"));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.imax, 0);
  EXPECT_EQ(s.jmax, 0);
  for (float v : s.x) EXPECT_EQ(v, -7.0f);
}

TEST_F(Network, PlainReadOfBothHeaderForms) {
  std::vector<float> x(16, -7.0f), y(x), z(x);
  const netio::Grid g{x.data(), y.data(), z.data(), 4, 4};
  netio::Header h;
  // An 8-character title takes exactly "keel fin" from column 21.
  h.title.assign(8, ' ');
  const std::string f = file("a.net", std::string("    2    2   17     keel fin\n") + kPoints2x2);
  EXPECT_EQ(netio::read_network(f, netio::HeaderForm::full, h, g), netio::Status::ok);
  EXPECT_EQ(h.imax, 2);
  EXPECT_EQ(h.klue, 17);
  EXPECT_EQ(h.title, "keel fin");
  EXPECT_EQ(x[1], 2.0f);
  EXPECT_EQ(z[4], 1.2f);  // point (1, 2) at 0 + 4 * 1

  // The counts form ignores what follows the counts, even a code that is
  // no integer.
  netio::Header c;
  const std::string t = file("t.net", std::string("    2    2  x.y     t\n") + kPoints2x2);
  // "x.y" in the code columns fails the full form, while the counts form never reads those
  // columns. c.klue stays 0 from its default.
  EXPECT_EQ(netio::read_network(t, netio::HeaderForm::full, c, g), netio::Status::bad_header);
  EXPECT_EQ(netio::read_network(t, netio::HeaderForm::counts, c, g), netio::Status::ok);
  EXPECT_EQ(c.klue, 0);

  std::string why;
  // 5 points across is more than idim 4, so the size is refused.
  const std::string big = file("b.net", "    5    1\n");
  EXPECT_EQ(netio::read_network(big, netio::HeaderForm::counts, c, g, &why),
            netio::Status::bad_size);
  EXPECT_NE(why.find(big), std::string::npos);
  EXPECT_EQ(netio::read_network(path("none.net"), netio::HeaderForm::counts, c, g, &why),
            netio::Status::cannot_open);
  EXPECT_FALSE(exists(path("none.net")));
  // The header announces 2 by 2 points but only one point follows, so the list read ends early.
  const std::string cut = file("c.net", "    2    2\n1 1 1\n");
  EXPECT_EQ(netio::read_network(cut, netio::HeaderForm::counts, c, g, &why),
            netio::Status::bad_points);
  EXPECT_NE(why.find(cut), std::string::npos);
}

TEST_F(Network, PlainWriteOfARange) {
  std::vector<float> x(16, 0.0f), y(x), z(x);
  // The index is (2 - 1) + 4 * (2 - 1) = 5.
  x[5] = 1.5f;  // point (2, 2)
  netio::Header h;
  h.title = "blk   ";
  const netio::ConstGrid g{x.data(), y.data(), z.data(), 4, 4};
  // The range i = 2..3, j = 2 gives the counts 2 by 1. The title loses its trailing blanks, and
  // klue 0 leaves columns 11 to 20 blank.
  EXPECT_EQ(netio::write_network(path("w.net"), h, g, 2, 3, 2, 2), netio::Status::ok);
  EXPECT_EQ(slurp(path("w.net")),
            "    2    1          blk\n"
            "  1.50000000E+00  0.00000000E+00  0.00000000E+00\n"
            "  0.00000000E+00  0.00000000E+00  0.00000000E+00\n");
  std::string why;
  EXPECT_EQ(netio::write_network(path("no/dir/w.net"), h, g, 1, 1, 1, 1, &why),
            netio::Status::cannot_open);
  EXPECT_NE(why.find("no/dir/w.net"), std::string::npos);
}

TEST_F(Network, DatabaseFileYieldsItsFirstNetwork) {
  Store s;
  // Only the first network in the file is read; the records after its last point are never
  // reached.
  s.read(file("db.net", std::string("    2    2          first\n") + kPoints2x2 +
                            "    1    1          second\n9 9 9\n"));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.title.substr(0, 6), "first ");
  expect_2x2(s);
}

TEST_F(Network, WrittenFileLayoutAndRoundTrip) {
  Store s;
  std::mt19937 rng(5);
  std::uniform_int_distribution<std::uint32_t> bits;
  s.imax = 5;
  s.jmax = 4;
  s.klue = 0;
  s.title = "hull offsets" + std::string(48, ' ');
  std::vector<float> want;
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i)
      for (auto* a : {&s.x, &s.y, &s.z}) {
        float v;
        // Random bit patterns, kept only when finite, test that 1p3e16.8 text reads back as the
        // same float.
        do v = std::bit_cast<float>(bits(rng)); while (!std::isfinite(v));
        s.at(*a, i, j) = v;
      }
  s.at(s.x, 1, 1) = 0.0f;
  s.at(s.y, 1, 1) = -0.0f;
  s.write(path("w.net"));
  EXPECT_EQ(s.ierr, 0);
  auto lines = lines_of(slurp(path("w.net")));
  // One header record plus 5 * 4 point records makes 21 lines.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "    5    4          hull offsets");
  EXPECT_EQ(lines[1].substr(0, 32), "  0.00000000E+00 -0.00000000E+00");
  for (std::size_t k = 1; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k].size(), 48u) << lines[k];
    for (int f = 0; f < 3; ++f) {
      std::string fld = lines[k].substr(16 * f, 16);
      // blanks, an optional minus, one digit, the point, eight digits, E, sign, two digits
      std::size_t p = fld.find_first_not_of(' ');
      if (fld[p] == '-') ++p;
      // One digit, the point, eight digits, E, the sign and two digits make 14 characters.
      EXPECT_EQ(fld.size() - p, 14u) << fld;
      EXPECT_EQ(fld[p + 1], '.') << fld;
      EXPECT_EQ(fld[p + 10], 'E') << fld;
    }
  }
  Store r;
  r.read(path("w.net"));
  EXPECT_EQ(r.ierr, 0);
  EXPECT_EQ(r.imax, 5);
  EXPECT_EQ(r.jmax, 4);
  EXPECT_EQ(r.klue, 0);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(r.at(r.x, i, j)),
                std::bit_cast<std::uint32_t>(s.at(s.x, i, j)));
      EXPECT_EQ(r.at(r.y, i, j), s.at(s.y, i, j));
      EXPECT_EQ(r.at(r.z, i, j), s.at(s.z, i, j));
    }
}

TEST_F(Network, CodeAndBlankTitleHeaders) {
  Store s;
  s.imax = 1;
  s.jmax = 1;
  s.klue = 0;
  s.title = std::string(60, ' ');
  s.at(s.x, 1, 1) = 1.5f;
  s.write(path("a.net"));
  // klue 0 writes 10 count columns and 10 blanks, then an empty title.
  EXPECT_EQ(lines_of(slurp(path("a.net")))[0], "    1    1          ");
  s.klue = 42;
  s.title = "wing" + std::string(56, ' ');
  s.write(path("b.net"));
  // 42 fills columns 11 to 15, and five blanks follow before the title.
  EXPECT_EQ(lines_of(slurp(path("b.net")))[0], "    1    1   42     wing");
  Store r;
  r.read(path("b.net"));
  EXPECT_EQ(r.klue, 42);
}

TEST_F(Network, MissingFileChangesNothing) {
  Store s;
  s.read(path("absent.net"));
  // A failed open gives the open's status, which is non-zero but not necessarily 1.
  EXPECT_NE(s.ierr, 0);
  EXPECT_EQ(s.imax, -5);
  EXPECT_EQ(s.klue, -5);
  EXPECT_EQ(s.title, std::string(60, '#'));
  EXPECT_EQ(s.x[0], -7.0f);
  EXPECT_FALSE(exists(path("absent.net")));
}

TEST_F(Network, UnreadableHeaderChangesNothing) {
  // An empty file, a count that is not an integer ("2.5"), and letters in the count columns.
  for (const char* text : {"", "  2.5    2          t\n1 1 1\n", "    x    2\n"}) {
    Store s;
    s.read(file("h.net", text));
    EXPECT_EQ(s.ierr, 1) << text;
    EXPECT_EQ(s.imax, -5);
    EXPECT_EQ(s.klue, -5);
    EXPECT_EQ(s.title, std::string(60, '#'));
  }
}

TEST_F(Network, SubBlockSizeMismatchChangesNothing) {
  std::string pts;
  for (int k = 0; k < 12; ++k) pts += "1 2 3\n";
  std::string f = file("b.net", "    4    3    9     other\n" + pts);
  Store s;
  // an active 3 by 4 sub-block
  const std::string shown = testkit::captured_stdout([&] { s.read(f, 1, 2, 4, 1, 4); });
  EXPECT_EQ(s.ierr, 1);
  // Written through "(a,/,a,2i5,a,2i5)", the message puts each count in five columns.
  EXPECT_EQ(shown,
            " error in readnet:\n"
            " network inew,jnew=    4    3 .gt. subblock i2-i1+1 , j2-j1+1 =     3    4\n");
  EXPECT_EQ(s.klue, -5);
  EXPECT_EQ(s.title, std::string(60, '#'));
  EXPECT_EQ(s.imax, -5);
  for (float v : s.x) EXPECT_EQ(v, -7.0f);
}

TEST_F(Network, SubBlockLandsPointForPoint) {
  Store s;
  s.imax = 4;
  s.jmax = 4;
  // The sub-block is i = 3..4, j = 2..3. File point (1, 1) lands at (3, 2) and file point (2, 2)
  // at (4, 3).
  s.read(file("a.net", std::string("    2    2    3     t\n") + kPoints2x2), 1, 3, 4, 2, 3);
  EXPECT_EQ(s.ierr, 0);
  // A sub-block read leaves imax as it was.
  EXPECT_EQ(s.imax, 4);
  EXPECT_EQ(s.klue, 3);
  EXPECT_EQ(s.at(s.x, 3, 2), 1.0f);
  EXPECT_EQ(s.at(s.x, 4, 3), 2.0f);
  EXPECT_EQ(s.at(s.z, 4, 3), 2.2f);
  EXPECT_EQ(s.at(s.x, 2, 2), -7.0f);
  EXPECT_EQ(s.at(s.x, 3, 4), -7.0f);
}

TEST_F(Network, HeaderBeyondTheArraysIsRefused) {
  // 7 lies beyond kDim 6, and both negative counts are refused too.
  for (const char* hdr : {"    7    2          big\n", "    2    7          big\n",
                          "   -1    2          neg\n", "    2   -3          neg\n"}) {
    Store s;
    const std::string f = file("big.net", std::string(hdr) + kPoints2x2);
    const std::string shown = testkit::captured_stdout([&] { s.read(f); });
    EXPECT_EQ(s.ierr, 1) << hdr;
    EXPECT_EQ(s.imax, -5);
    EXPECT_EQ(s.klue, -5);
    EXPECT_EQ(s.title, std::string(60, '#'));
    for (float v : s.x) EXPECT_EQ(v, -7.0f);
    EXPECT_EQ(shown.substr(0, 19), " error in readnet:\n") << shown;
    EXPECT_NE(shown.find("does not fit arrays idim,jdim =     6    6"), std::string::npos) << shown;
  }
}

TEST_F(Network, ShortPointsAreAnUnhandledReadError) {
  Store s;
  // The header announces four points but only two follow, so the list read ends early.
  std::string f = file("s.net", "    2    2          t\n1 1 1\n2 1 1\n");
  EXPECT_THROW(s.read(f), rio::IoError);
  // "x" is not a number.
  f = file("n.net", "    1    1          t\n1 x 1\n");
  EXPECT_THROW(s.read(f), rio::IoError);
}

// writnet's question reads standard input; each case runs in a child process
// with standard input and output redirected to files.
class SubBlockWrite : public Network {
 protected:
  // Runs writnet on an active 1 by 2 sub-block with `answers` on standard
  // input; returns the exit status of the child (ierr, or 1 after an
  // unhandled error) and leaves the question's transcript in `shown`.
  int run(const std::string& answers, std::string& shown) {
    std::string in = file("answers.txt", answers);
    std::string out = path("shown.txt");
    std::string target = path("block.net");
    pid_t pid = fork();
    if (pid == 0) {
      // The child swaps in the answers file and the transcript file before calling writnet.
      std::freopen(in.c_str(), "r", stdin);
      std::freopen(out.c_str(), "w", stdout);
      int rc = rio::run_main([&] {
        Store s;
        s.imax = 3;
        s.jmax = 3;
        s.klue = 0;
        s.title = "blk" + std::string(57, ' ');
        s.at(s.x, 2, 2) = 5.0f;
        // The sub-block is i = 2..2, j = 2..3, written as 1 by 2 points. Point (2, 2) holds x = 5
        // and every other value is -7.
        s.write(target, 1, 2, 2, 2, 3);
        // Flushes before _exit, which skips stdio's own flushing.
        rio::Out::std_out().flush();
        // Exit status 2 tells a non-zero ierr apart from the 1 that run_main returns after an
        // unhandled error.
        if (s.ierr != 0) _exit(2);
      });
      _exit(rc);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    shown = slurp(out);
    // The parent gets the child's exit code and reads back the transcript.
    return WEXITSTATUS(st);
  }
};

// The question's format writes one record per "a" field, so " ? " is followed by a newline.
constexpr const char* kQuestion = " subblock is active ... output ? (y/n)\n ? \n";

TEST_F(SubBlockWrite, NoWritesNothing) {
  std::string shown;
  EXPECT_EQ(run("N\n", shown), 0);
  EXPECT_EQ(shown, kQuestion);
  EXPECT_FALSE(exists(path("block.net")));
}

TEST_F(SubBlockWrite, OtherAnswersAskAgain) {
  std::string shown;
  // "yes", "no", " y" (a leading blank makes two characters), "yy" and a blank line each ask
  // again. The final "y" writes the file.
  EXPECT_EQ(run("yes\nno\n y\nyy\n\ny\n", shown), 0);
  std::string want;
  for (int k = 0; k < 6; ++k) want += kQuestion;
  EXPECT_EQ(shown, want);
  EXPECT_EQ(slurp(path("block.net")),
            "    1    2          blk\n"
            "  5.00000000E+00 -7.00000000E+00 -7.00000000E+00\n"
            " -7.00000000E+00 -7.00000000E+00 -7.00000000E+00\n");
}

TEST_F(SubBlockWrite, EndOfInputIsAnUnhandledError) {
  std::string shown;
  // "maybe" asks again, then the end of input throws, so the question appears twice and no file is
  // written.
  EXPECT_EQ(run("maybe\n", shown), 1);
  EXPECT_EQ(shown, std::string(kQuestion) + kQuestion);
  EXPECT_FALSE(exists(path("block.net")));
}

TEST_F(Network, UnwritableFileReportsStatus) {
  Store s;
  s.imax = 1;
  s.jmax = 1;
  s.write(path("no/such/dir/x.net"));
  EXPECT_NE(s.ierr, 0);
}

TEST_F(Network, RangeBeyondTheArraysIsNotWritten) {
  Store s;
  // Seven points across reaches beyond the arrays, so writnet refuses before opening the file.
  s.imax = Store::kDim + 1;
  s.jmax = 1;
  s.write(path("big.net"));
  EXPECT_EQ(s.ierr, 1);
  EXPECT_FALSE(exists(path("big.net")));
}

TEST_F(Network, DirectoryIsNoNetworkFile) {
  Store s;
  // Opening a directory for reading fails, and imax stays untouched.
  s.read(dir_);
  EXPECT_NE(s.ierr, 0);
  EXPECT_EQ(s.imax, -5);
}

// Every file that readnet or writnet refuses comes with its reason, naming
// the file (and the header record where it applies), for the caller to
// show; nothing of the store changes.
TEST_F(Network, EveryRefusalSaysWhy) {
  file("plain.net", std::string("    2    2          t\n") + kPoints2x2);
  file("blank.net", "\n1 1 1\n");
  file("empty.net", "");
  file("letters.net", "    x    2\n");
  file("big.net", "    7    2          big\n");
  file("block.net", std::string("    2    2          t\n") + kPoints2x2);
  struct Case {
    std::string name;
    int iblock;
    std::string why;
  };
  const Case reads[] = {
      {"absent.net", 0, "absent.net: cannot open for reading: No such file or directory"},
      {"nofolder/a.net", 0, "nofolder/a.net: cannot open for reading: No such file or directory"},
      {"plain.net/a.net", 0, "plain.net/a.net: cannot open for reading: Not a directory"},
      {".", 0, ".: cannot open for reading: Is a directory"},
      {"", 0, "a blank file name cannot be opened"},
      {"blank.net", 0, "blank.net, record 1: the network header cannot be read"},
      {"letters.net", 0, "letters.net, record 1: the network header cannot be read"},
      {"empty.net", 0, "empty.net, record 1: the file ends before the network header"},
      {"big.net", 0,
       "big.net, record 1: a network of 7 by 2 points does not fit the arrays of 6 by 6 points"},
      {"block.net", 1,
       "block.net, record 1: a network of 2 by 2 points is not the size of the sub-block, 3 by "
       "2"},
  };
  for (const Case& c : reads) {
    Store s;
    // Each case reads the sub-block i = 1..3, j = 1..2. Only block.net uses iblock = 1, where 3 by
    // 2 differs from the file's 2 by 2. The console messages are captured to keep them out of the
    // test output.
    testkit::captured_stdout([&] { s.read(c.name, c.iblock, 1, 3, 1, 2); });
    EXPECT_NE(s.ierr, 0) << c.name;
    EXPECT_EQ(s.why, c.why);
    EXPECT_EQ(s.title, std::string(60, '#'));
  }
  const std::string nul_title = std::string("a\0b", 3) + std::string(57, ' ');
  struct Write {
    std::string name;
    int imax;
    std::string title;
    std::string why;
  };
  const Write writes[] = {
      {"nofolder/a.net", 1, "t",
       "nofolder/a.net: cannot open for writing: No such file or directory"},
      {".", 1, "t", ".: cannot open for writing: Is a directory"},
      {"", 1, "t", "a blank file name cannot be opened"},
      {"nul.net", 1, nul_title,
       "nul.net, record 1: the title \"a\\0b\" holds a NUL byte and is not written"},
      {"wide.net", Store::kDim + 1, "t",
       "wide.net: points 1..7 by 1..1 reach beyond the arrays of 6 by 6 points"},
  };
  for (const Write& c : writes) {
    Store s;
    s.imax = c.imax;
    s.jmax = 1;
    s.title = c.title;
    s.write(c.name);
    EXPECT_NE(s.ierr, 0) << c.name;
    EXPECT_EQ(s.why, c.why);
  }
  // No refused write left a file: the directory holds only the six input files.
  EXPECT_EQ(testkit::names_in(scratch_.path()),
            (std::set<std::string>{"plain.net", "blank.net", "empty.net", "letters.net",
                                   "big.net", "block.net"}));
}

TEST_F(Network, TrailingBlanksOfTheNameAreNotPartOfIt) {
  Store s;
  file("a.net", std::string("    2    2          t\n") + kPoints2x2);
  // Trailing blanks are stripped from the name, so the padded path opens a.net.
  s.read(path("a.net") + "     ");
  EXPECT_EQ(s.ierr, 0);
  expect_2x2(s);
}

}  // namespace
