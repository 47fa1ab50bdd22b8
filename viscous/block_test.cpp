/*
 * Checks read_block against a fourteen-record deck of comment and data records, written to a
 * scratch file and read back through rio::In. The cases cover field parsing, the optional front
 * rudder pair, long names, and an IoError when the deck is cut short or an option field cannot be
 * read.
 */
#include "block.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "rio.h"
#include "fixtures.h"
#include "testkit.h"
#include "text.h"

namespace visc {
namespace {

// The block's records, comment records included.
const std::vector<std::string> kBlock = {
    "geometry directory",
    "~/geo",
    "hull",
    "    1     hull.net",
    "keel",
    "    7     keel.net",
    "bulb",
    "    2xxxxxbulb.net",
    "wing",
    "          wing.net",
    "rudder",
    "   -4      rudr.net",
    "front rudder",
    "    3     frud.net",
};

// The deck lines are literal texts, written as they stand.
void write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const std::string& l : lines) out << l << '\n';
}

std::string word(const std::string& text) { return text.substr(0, static_cast<size_t>(lenchr(text))); }

Vrec read(const std::vector<std::string>& lines) {
  testkit::ScratchDir dir;
  write_lines(dir / "deck", lines);
  rio::In in;
  in.open(dir / "deck");
  Vrec v;
  read_block(in, v);
  return v;
}

TEST(ViscousBlock, ReadsEveryRecord) {
  const Vrec v = read(kBlock);
  EXPECT_EQ(word(v.vchr.geodir), "~/geo");
  EXPECT_EQ(v.vint.ihull, 1);
  EXPECT_EQ(word(v.vchr.hullgeo), "hull.net");
  EXPECT_EQ(v.vint.ikeel, 7);
  EXPECT_EQ(v.vint.ibulb, 2);
  EXPECT_EQ(word(v.vchr.bulbgeo), "bulb.net");  // columns 6-10 are ignored
  EXPECT_EQ(v.vint.iwing, 0);                   // a blank option field is 0
  EXPECT_EQ(word(v.vchr.winggeo), "wing.net");
  EXPECT_EQ(v.vint.irudr, -4);
  EXPECT_EQ(word(v.vchr.rudrgeo), " rudr.net");  // a name from column 12 keeps its blank
  EXPECT_EQ(v.vint.ifrud, 3);
  EXPECT_EQ(word(v.vchr.frudgeo), "frud.net");
  // A short name is padded out to kNameLen characters.
  EXPECT_EQ(v.vchr.hullgeo.size(), static_cast<size_t>(kNameLen));
}

TEST(ViscousBlock, FrontRudderIsOptional) {
  // Twelve records stop before the front rudder's comment, and thirteen stop between that comment
  // and its record; both must leave the defaults.
  for (size_t n : {size_t{12}, size_t{13}}) {
    const Vrec v = read(std::vector<std::string>(kBlock.begin(), kBlock.begin() + static_cast<long>(n)));
    EXPECT_EQ(v.vint.ifrud, 0) << n;
    EXPECT_EQ(word(v.vchr.frudgeo), "none") << n;
    EXPECT_EQ(v.vint.irudr, -4) << n;
  }
}

// Names of 304 and 281 characters check that reading keeps the whole text rather than a fixed
// width.
TEST(ViscousBlock, LongNamesAreKeptWhole) {
  std::vector<std::string> lines = kBlock;
  const std::string name = std::string(300, 'n') + ".net";
  lines[3] = "    1     " + name;
  lines[1] = "/" + std::string(280, 'd');
  const Vrec v = read(lines);
  EXPECT_EQ(word(v.vchr.hullgeo), name);
  EXPECT_EQ(word(v.vchr.geodir), lines[1]);
}

TEST(ViscousBlock, EarlyEndOrUnreadableRecordIsAnIoError) {
  // Any cut before record 12, the rudder's data record, leaves a required item unread.
  for (size_t n = 0; n < 12; ++n) {
    EXPECT_THROW(read(std::vector<std::string>(kBlock.begin(), kBlock.begin() + static_cast<long>(n))),
                 rio::IoError)
        << n << " records";
  }
  // Indexes 3 to 13 in steps of 2 are the data records, the front rudder's included; "abc" in the
  // i5 option field cannot be read as an integer.
  for (size_t rec : {size_t{3}, size_t{5}, size_t{7}, size_t{9}, size_t{11}, size_t{13}}) {
    std::vector<std::string> lines = kBlock;
    lines[rec] = "  abc     x.net";
    EXPECT_THROW(read(lines), rio::IoError) << "record " << rec + 1;
  }
}

}  // namespace
}  // namespace visc
