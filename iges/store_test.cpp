#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "menu.h"
#include "rio.h"
#include "store.h"

namespace {

std::string rec(std::string text, char letter, int seq) {
  text.resize(72, ' ');
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%7d", letter, seq);
  return text + tail;
}

TEST(Pointers, NameEntriesOfTheTableOnly) {
  auto p = pk::make_patchkit();
  p->de.ient = 3;
  const struct {
    std::int32_t pointer, entry;
  } cases[] = {{1, 1}, {2, 1}, {5, 3}, {6, 3}, {7, 0}, {0, 0}, {-1, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(pk::entry_of_pointer(p->de, c.pointer), c.entry) << c.pointer;
}

TEST(Pointers, RelativeNumbersCountOneTypeInTableOrder) {
  auto p = pk::make_patchkit();
  const std::int32_t types[] = {124, 128, 144, 128, 128};
  for (std::int32_t t : types) p->de.at(++p->de.ient).type = t;
  p->de.entry[5].type = 128;  // beyond ient: never counted
  EXPECT_EQ(pk::count_of_type(p->de, 128), 3);
  EXPECT_EQ(pk::nth_of_type(p->de, 128, 1), 2);
  EXPECT_EQ(pk::nth_of_type(p->de, 128, 3), 5);
  EXPECT_EQ(pk::nth_of_type(p->de, 128, 4), 0);
  EXPECT_EQ(pk::nth_of_type(p->de, 128, 0), 0);
  EXPECT_EQ(pk::nth_of_type(p->de, 144, 1), 3);
}

// The entity's records found through its own pointer, cut before the first
// ";" within columns 1-64; a record that leaves nothing is dropped; the
// pointer and sequence columns are never passed on.
TEST(ParameterData, CutForFreeFormReading) {
  pk::Sections s;
  s.parameter = {rec("999,1;", 'P', 1), rec("102,2,", 'P', 2), rec("5,7;   ignored", 'P', 3),
                 rec(";after", 'P', 4), rec(std::string(64, '1'), 'P', 5)};
  s.parameter[1].replace(64, 8, "       3");
  pk::DirEntry e;
  e.psq1 = 2;
  e.pcnt = 4;
  EXPECT_EQ(pk::parameter_text(s, e),
            "102,2," + std::string(58, ' ') + "\n5,7\n" + std::string(64, '1') + "\n");

  pk::ParameterData in(s, e);
  std::int32_t v[4] = {};
  in.list({v[0], v[1], v[2], v[3]});
  EXPECT_EQ(v[0], 102);
  EXPECT_EQ(v[3], 7);
  in.rewind();
  in.list({v[0]});
  EXPECT_EQ(v[0], 102);
}

// The message of a failed read of an entity's parameter data.
std::string read_error(const pk::Sections& s, const pk::DirEntry& e, int values) {
  pk::ParameterData in(s, e);
  std::vector<float> v(static_cast<std::size_t>(values));
  try {
    in.list(v.size(), [&](std::size_t m) -> rio::Var { return v[m]; });
  } catch (const rio::IoError& err) {
    return err.what();
  }
  return "";
}

// Read errors name the IGES file, the entity's D sequence number and the P
// record (its place in the section, past a record that left nothing).
TEST(ParameterData, ReadErrorsNameTheFileTheEntityAndTheRecord) {
  pk::Sections s;
  s.source = "hull.igs";
  s.parameter = {rec("999;", 'P', 1), rec("128,1,", 'P', 2), rec(";", 'P', 3),
                 rec("2,1.0.0,3;", 'P', 4)};
  pk::DirEntry e;
  e.psq1 = 2;
  e.pcnt = 3;
  e.dsq1 = 7;
  EXPECT_EQ(read_error(s, e, 3), "");
  EXPECT_EQ(read_error(s, e, 4).substr(0, 46), "hull.igs, entity at D 7, parameter record 4: c");
  EXPECT_EQ(read_error(s, e, 4).find("1.0.0") == std::string::npos, false);
  s.parameter[3] = rec("2,3;", 'P', 4);
  EXPECT_EQ(read_error(s, e, 5),
            "hull.igs, entity at D 7, parameter records 2 to 4: end of file");
  e.pcnt = 0;
  EXPECT_EQ(read_error(s, e, 1), "hull.igs, entity at D 7 (no parameter records): end of file");
}

TEST(ParameterData, RecordsOutsideTheSectionAreAReadError) {
  pk::Sections s;
  s.parameter = {rec("1;", 'P', 1), rec("2;", 'P', 2)};
  const struct {
    std::int32_t psq1, pcnt;
    bool ok;
  } cases[] = {{1, 2, true}, {2, 1, true}, {3, 0, true}, {2, 2, false},
               {0, 1, false}, {1, -1, false}, {INT_MAX, INT_MAX, false}};
  for (const auto& c : cases) {
    pk::DirEntry e;
    e.psq1 = c.psq1;
    e.pcnt = c.pcnt;
    if (c.ok)
      EXPECT_NO_THROW(pk::parameter_span(s, e)) << c.psq1 << " " << c.pcnt;
    else
      EXPECT_THROW(pk::parameter_span(s, e), rio::IoError) << c.psq1 << " " << c.pcnt;
  }
}

// A file of n directory entries (type 124, no parameter records).
std::string directory_file(int n) {
  std::string f = rec("start", 'S', 1) + "\n";
  for (int k = 1; k <= n; ++k) {
    char d1[80], d2[80];
    std::snprintf(d1, sizeof d1, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", 124, 1, 0, 0, 0, 0, 0, 0,
                  "00000000");
    std::snprintf(d2, sizeof d2, "%8d%8d%8d%8d%8d", 124, 0, 0, 0, 0);
    f += rec(d1, 'D', 2 * k - 1) + "\n" + rec(d2, 'D', 2 * k) + "\n";
  }
  return f + rec("S      1", 'T', 1) + "\n";
}

int split(const std::string& content, pk::Patchkit& p) {
  rio::In in;
  in.open_text("test.igs", content);
  try {
    pk::split_iges(in, p);
  } catch (const rio::Stop&) {
    return rio::kStopStatus;
  } catch (const rio::IoError&) {
    return 1;
  }
  return 0;
}

TEST(Split, FiveThousandEntriesFitOneMoreStops) {
  auto p = pk::make_patchkit();
  EXPECT_EQ(split(directory_file(pk::kMaxEnt), *p), 0);
  EXPECT_EQ(p->de.ient, pk::kMaxEnt);
  EXPECT_EQ(p->de.at(pk::kMaxEnt).dsq1, 2 * pk::kMaxEnt - 1);
  EXPECT_EQ(p->sec.directory.size(), 2u * pk::kMaxEnt);
  // The stop names the file and the record of the entry that does not fit.
  testing::internal::CaptureStderr();
  EXPECT_EQ(split(directory_file(pk::kMaxEnt + 1), *p), rio::kStopStatus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "error: test.igs, record 10002: directory entry 5001 is beyond the 5000 entries the "
            "table holds\n");
  EXPECT_EQ(p->de.ient, pk::kMaxEnt);
}

TEST(Split, RecordsKeptAtEightyColumns) {
  auto p = pk::make_patchkit();
  std::string f = directory_file(1);
  f.insert(0, "short S record" + std::string(58, ' ') + "S      0" + "EXTRA\n");
  f.replace(f.find("start"), 5, "start");
  ASSERT_EQ(split(f, *p), 0);
  ASSERT_EQ(p->sec.start.size(), 2u);
  EXPECT_EQ(p->sec.start[0].size(), 80u);
  EXPECT_EQ(p->sec.start[0].substr(72), "S      0");
  EXPECT_EQ(p->sec.terminate.size(), 1u);
}

// The first and second D record of an entry.
std::string d1(int type, int psq1, int seq) {
  char t[80];
  std::snprintf(t, sizeof t, "%8d%8d%8d%8d%8d%8d%8d%8d%8s", type, psq1, 0, 0, 0, 0, 0, 0,
                "00000000");
  return rec(t, 'D', seq);
}
std::string d2(int type, int pcnt, int seq) {
  char t[80];
  std::snprintf(t, sizeof t, "%8d%8d%8d%8d%8d", type, 0, 0, pcnt, 0);
  return rec(t, 'D', seq);
}

// What the reader says where it stops (status 2, standard error) or fails
// (status 1, the read error), after "test.igs, ".
std::pair<int, std::string> split_says(const std::string& content) {
  auto p = pk::make_patchkit();
  rio::In in;
  in.open_text("test.igs", content);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = 0;
  std::string says;
  try {
    pk::split_iges(in, *p);
  } catch (const rio::Stop&) {
    status = rio::kStopStatus;
  } catch (const rio::IoError& e) {
    status = 1;
    says = e.what();
  }
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  if (status == rio::kStopStatus) says = err;
  const std::string lead = status == rio::kStopStatus ? "error: test.igs, " : "test.igs, ";
  if (says.compare(0, lead.size(), lead) == 0) says.erase(0, lead.size());
  if (!says.empty() && says.back() == '\n') says.pop_back();
  return {status, says};
}

// Where the reader stops or fails it says what the record there should have
// been, from what it has read so far: the start record of an IGES file at
// the first record, the next record of the section or the next section,
// the directory entry's second D record, and inside the parameter section
// the P record of the entity whose records the directory places there.
TEST(Split, StopsSayWhatTheRecordShouldHaveBeen) {
  const std::string S = rec("start", 'S', 1), G = rec("global", 'G', 1);
  // Entry 1 (D 1): a 124 with P record 1; entry 2 (D 3): a 128 with P
  // records 2 to 4.
  const std::vector<std::string> D = {d1(124, 1, 1), d2(124, 1, 2), d1(128, 2, 3),
                                      d2(128, 3, 4)};
  const std::vector<std::string> P = {rec("124;", 'P', 1), rec("128,", 'P', 2),
                                      rec("1,", 'P', 3), rec("2;", 'P', 4)};
  const std::string T = rec("S      1G      1D      4P      4", 'T', 1);
  auto join = [](std::vector<std::string> recs) {
    std::string f;
    for (const auto& r : recs) f += r + "\n";
    return f;
  };
  // A record with another letter in column 73.
  auto lettered = [](std::string r, char letter) { return r.replace(72, 1, 1, letter); };
  const std::string cut = "the record is cut short after 10 characters (an IGES record holds 80)";
  const std::string ten = "0123456789";
  const std::string owner2 =
      "parameter record 2 of the entity at D 3, which has parameter records 2 to 4";
  const struct {
    std::string file;
    int status;
    std::string says;
  } cases[] = {
      {"", 1, "record 1: end of file before the start record of an IGES file: the file is empty"},
      // A file of one record is not empty.
      {join({S}), 1, "record 2: end of file before another start record or the global section"},
      {join({ten, S}), 2,
       "record 1: the start record of an IGES file was expected (S in column 73), but " + cut +
           "; the file is not an IGES file"},
      {join({rec("text", 'X', 1)}), 2,
       "record 1: the start record of an IGES file was expected (S in column 73), but column 73 "
       "holds \"X\"; the file is not an IGES file"},
      {join({S, std::string(80, ' ')}), 2,
       "record 2: another start record or the global section was expected (S or G in column "
       "73), but column 73 is blank"},
      {join({S, G, ten}), 2,
       "record 3: another global record or the directory section was expected (G or D in "
       "column 73), but " + cut},
      {join({S, G, D[0]}), 1,
       "record 4: end of file before the second D record of directory entry 1"},
      {join({S, G, D[0], ten}), 2,
       "record 4: the second D record of directory entry 1 was expected (D in column 73), but " +
           cut},
      {join({S, G, D[0], D[1], S}), 2,
       "record 5: the first D record of directory entry 2 or parameter record 1 of the entity at "
       "D 1, which has parameter record 1, was expected (D or P in column 73), but column 73 "
       "holds \"S\""},
      {join({S, G, d1(124, 1, 1), d2(124, 0, 2), ten}), 2,
       "record 5: the first D record of directory entry 2 or the terminate section was expected "
       "(D or T in column 73), but " + cut},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], ten}), 2,
       "record 8: " + owner2 + ", was expected (P in column 73), but " + cut},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], D[0]}), 2,
       "record 8: " + owner2 + ", was expected (P in column 73), but column 73 holds \"D\""},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], P[1]}), 1,
       "record 9: end of file before parameter record 3 of the entity at D 3, which has "
       "parameter records 2 to 4"},
      {join({S, G, D[0], D[1], d1(128, 4, 3), D[3], P[0], ten}), 2,
       "record 8: parameter record 2, since the entity at D 3 has parameter records 4 to 6, was "
       "expected (P in column 73), but " + cut},
      // A D record after a file without directory entries: the record
      // where the directory section should have begun is named.
      {join({S, G, P[0], D[1], D[2], D[3], P[1], P[2], P[3], T}), 2,
       "record 3: the directory section's start was expected (D in column 73), but column 73 "
       "holds \"P\" (record 4 is a D record)"},
      {join({S, G, T, D[0], D[1]}), 2,
       "record 3: the directory section's start was expected (D in column 73), but column 73 "
       "holds \"T\" (record 4 is a D record)"},
      // A P or T in column 73 of entry 2's first D record ends the directory
      // section early; the D record after it shows the fault, and the
      // record's sequence number (entry 2's) names it.
      {join({S, G, D[0], D[1], lettered(D[2], 'P'), D[3], P[0], P[1], P[2], P[3], T}), 2,
       "record 5: the first D record of directory entry 2 was expected (D in column 73), but "
       "column 73 holds \"P\" (record 6 is a D record)"},
      {join({S, G, D[0], D[1], lettered(D[2], 'T'), D[3], P[0], P[1], P[2], P[3], T}), 2,
       "record 5: the first D record of directory entry 2 was expected (D in column 73), but "
       "column 73 holds \"T\" (record 6 is a D record)"},
      // A D in column 73 of P record 1, taken for entry 3's first D record:
      // its sequence number (P record 1's) names it, whether the stop comes
      // at the record after it or its fields are no integers.
      {join({S, G, D[0], D[1], D[2], D[3], lettered(rec("124", 'P', 1), 'D'), P[1], P[2], P[3],
             T}),
       2,
       "record 7: parameter record 1 of the entity at D 1, which has parameter record 1, was "
       "expected (P in column 73), but column 73 holds \"D\" (record 8 is a P record)"},
      {join({S, G, D[0], D[1], D[2], D[3], lettered(P[0], 'D'), P[1], P[2], P[3], T}), 1,
       "record 7: parameter record 1 of the entity at D 1, which has parameter record 1, was "
       "expected (P in column 73), but column 73 holds \"D\""},
      // A D record with its own sequence number and no second record after
      // it stays the place named.
      {join({S, G, D[0], D[1], D[2], P[0], P[1], P[2], P[3], T}), 2,
       "record 6: the second D record of directory entry 2 was expected (D in column 73), but "
       "column 73 holds \"P\""},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], P[1], P[2], P[3], ten}), 2,
       "record 11: the terminate section was expected (T in column 73), but " + cut},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], P[1], P[2], P[3]}), 1,
       "record 11: end of file before the terminate section"},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], P[1], P[2], P[3], T, ten}), 2,
       "record 12: another T record or the end of the file was expected (T in column 73), but " +
           cut},
      {join({S, G, D[0], D[1], D[2], D[3], P[0], P[1], P[2], P[3], T}), 0, ""},
  };
  for (const auto& c : cases) {
    const auto [status, says] = split_says(c.file);
    EXPECT_EQ(status, c.status) << c.file;
    EXPECT_EQ(says, c.says) << c.file;
  }
}

// After a full table of entries no further entry is due: a record that is
// no T record there is named where the terminate section was expected.
TEST(Split, AfterAFullTableTheTerminateSectionIsDue) {
  std::string f = directory_file(pk::kMaxEnt);
  f.replace(f.rfind(rec("S      1", 'T', 1)), 80, "0123456789");
  EXPECT_EQ(split_says(f),
            std::make_pair(2, std::string("record 10002: the terminate section was expected (T "
                                          "in column 73), but the record is cut short after 10 "
                                          "characters (an IGES record holds 80)")));
}

// A directory field that is not an integer names the entry's D record, the
// field's columns and what they hold.
TEST(Split, UnreadableDirectoryFieldIsNamed) {
  const std::string S = rec("start", 'S', 1);
  std::string first = d1(128, 1, 3), second = d2(124, 0, 2);
  first.replace(8, 8, "     1.5");
  second.replace(24, 8, "       z");
  const std::string T = "\n" + rec("", 'T', 1) + "\n";
  EXPECT_EQ(split_says(S + "\n" + d1(124, 1, 1) + "\n" + d2(124, 0, 2) + "\n" + first + "\n" +
                       d2(128, 0, 4) + T),
            std::make_pair(1, std::string("record 4: the first D record of directory entry 2 was "
                                          "expected to hold an integer in columns 9-16, but they "
                                          "hold \"     1.5\"")));
  EXPECT_EQ(split_says(S + "\n" + d1(124, 1, 1) + "\n" + second + T),
            std::make_pair(1, std::string("record 3: the second D record of directory entry 1 "
                                          "was expected to hold an integer in columns 25-32, but "
                                          "they hold \"       z\"")));
}

TEST(Split, UnreadableDirectoryFieldIsAReadError) {
  auto p = pk::make_patchkit();
  std::string f = directory_file(1);
  f.replace(f.find("     124"), 8, "    12x4");
  EXPECT_EQ(split(f, *p), 1);
}

}  // namespace
