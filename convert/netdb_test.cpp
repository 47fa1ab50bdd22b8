// The database network reader's capacities and the converters' small rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gridcast.h"
#include "netdb.h"
#include "plotcast.h"
#include "rio.h"
#include "testkit.h"

namespace cvt {
namespace {

// A network header "(2i5)" and its points as one repeat count.
std::string block(int imax, int jmax, float v) {
  // Each point is three values, so the repeat count is 3 * imax * jmax, taken in 64 bits;
  // block(100, 10, 1.5f) writes 3000*1.500000.
  return rio::write_text("(2i5)", {imax, jmax}) + "\n" +
         std::to_string(3LL * imax * jmax) + "*" + std::to_string(v) + "\n";
}

TEST(NetDb, PointCapacityIsExact) {
  auto db = std::make_unique<NetDb>();
  // 1000 by 99 gives 99000 points and 100 by 10 another 1000: exactly the 100000 of kGridcastCaps,
  // which the check first + n > nptsmx still admits.
  testkit::ScratchFile full(block(1000, 99, 0.5f) + block(100, 10, 1.5f));  // 100000 points
  read_db(full.path(), kGridcastCaps, *db);
  ASSERT_EQ(db->npat(), 2);
  EXPECT_EQ(db->npts(), 100000);
  EXPECT_EQ(db->first[1], 99000);
  // Index 98999 is the last point of the first network and 99999 the last of the second.
  EXPECT_EQ(db->x[98999], 0.5f);
  EXPECT_EQ(db->z[99999], 1.5f);

  // One point more stops before that network's points are read: its
  // points are not even in the file.
  testkit::ScratchFile over(block(1000, 99, 0.5f) + rio::write_text("(2i5)", {1001, 1}) + "\n");
  EXPECT_THROW(read_db(over.path(), kGridcastCaps, *db), rio::Stop);
  rio::Out::std_out().flush();
}

TEST(NetDb, CountsBeyondTheirFieldsAreMultipliedIn64Bits) {
  // 99999 by 99999 points: a count beyond 32 bits, refused before any point.
  auto db = std::make_unique<NetDb>();
  testkit::ScratchFile big("9999999999\n1 2 3\n");
  // This header is network 1 and already exceeds the 400000 points of kPlotcastCaps, so the record
  // 1 2 3 is never read.
  EXPECT_THROW(read_db(big.path(), kPlotcastCaps, *db), rio::Stop);
  rio::Out::std_out().flush();
}

TEST(NetDb, MissingFileIsEmptyAndNotCreated) {
  auto db = std::make_unique<NetDb>();
  const testkit::TempFolder d;
  const std::string path = d / "no_such_file.net";
  read_db(path, kPlotcastCaps, *db);
  EXPECT_EQ(db->npat(), 0);
  EXPECT_EQ(std::fopen(path.c_str(), "r"), nullptr);
}

// The diagnostic of the IoError that reading `path` throws ("" for none).
std::string read_error(const std::string& path) {
  auto db = std::make_unique<NetDb>();
  try {
    read_db(path, kPlotcastCaps, *db);
  } catch (const rio::IoError& e) {
    return e.what();
  }
  return "";
}

TEST(NetDb, OnlyAMissingFileReadsAsEmpty) {
  const testkit::TempFolder d;
  const std::string dir = d.path().string();
  std::filesystem::create_directories(dir + "/folder.net");
  // loop.net is a link to itself, so opening it loops; through puts a name under a plain file,
  // which is not a folder.
  std::filesystem::create_symlink("loop.net", dir + "/loop.net");
  testkit::ScratchFile plain("");
  const std::string loop = dir + "/loop.net", folder = dir + "/folder.net",
                    nowhere = dir + "/nowhere/a.net", through = plain.path() + "/a.net";
  // The explicit length 8 keeps a NUL byte in the name, and the diagnostic shows it as a backslash
  // and 0.
  const struct {
    std::string path;
    std::string shown;  // as the diagnostic names it
    const char* why;
  } cases[] = {
      {loop, loop, "Too many levels of symbolic links"},
      {folder, folder, "Is a directory"},
      {nowhere, nowhere, "No such file or directory"},
      {through, through, "Not a directory"},
      {dir + std::string("/a\0b.net", 8), dir + "/a\\0b.net", "Invalid argument"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_error(c.path), c.shown + ": cannot open for reading: " + c.why);
  }
  // Only a missing last name in an existing folder reads as empty: nowhere/a.net, whose folder is
  // missing, is an open error.
  EXPECT_EQ(read_error(dir + "/absent.net"), "");
}

TEST(NetDb, PointsMustAllBeFiniteFloats) {
  const struct {
    const char* points;
    const char* why;
  } cases[] = {
      {"1 2 3 4 nan 6", "point (2, 1): a value that is not a finite number"},
      {"1 2 3 4 5 -inf", "point (2, 1): a value that is not a finite number"},
      {"1e39 2 3 4 5 6", "point (1, 1): a value that is not a finite number"},
      {"1 2 3 4 /", "point (2, 1): no value (a slash or a null value left it unread)"},
      {"1 2 3 4,,6", "point (2, 1): no value (a slash or a null value left it unread)"},
  };
  for (const auto& c : cases) {
    // The first network, 1 by 1, is valid, so each error names network 2, whose 2 by 1 points run
    // i fastest; 1e39 is beyond float range.
    testkit::ScratchFile f("    1    1\n0 0 0\n    2    1\n" + std::string(c.points) + "\n");
    EXPECT_EQ(read_error(f.path()), f.path() + ", network 2: " + c.why) << c.points;
  }
}

TEST(Plotcast, ZoneNames) {
  const struct {
    const char* title;
    const char* zone;
  } cases[] = {
      {"NET wing", "wing"},  {"net wing   ", "wing"}, {"NETWORK", "NETWORK"},
      {"Net wing", "Net wing"}, {"NET ", "NET"},     {"net", "net"},
      {"NET  wing", " wing"}, {"", ""},              {"NET x", "x"},
  };
  // "NET " trims to the 3 characters NET, too short to lose its prefix; "NET  wing" loses only
  // four characters and keeps one blank.
  for (const auto& c : cases) EXPECT_EQ(zone_name(c.title), c.zone) << '"' << c.title << '"';
}

TEST(Gridcast, PanelsOfEmptyAndLineNetworks) {
  NetDb db;
  db.imax = {3, 5, 1, 0, 0};
  db.jmax = {4, 2, 7, 3, 0};
  // 3 by 4 adds 2 * 3 and 5 by 2 adds 4 * 1; 1 by 7 adds 0.
  EXPECT_EQ(panel_count(db), 6 + 4);  // a line and networks of no points add none
}

}  // namespace
}  // namespace cvt
