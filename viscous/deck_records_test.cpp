// The whole control deck, read as ZELTRO reads it (the records of the main
// routine, then the viscous block from the same input): a record that
// cannot be read, and a deck that ends too early, are read errors naming
// the deck and that record's number.
#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "block.h"
#include "deck.h"
#include "records.h"
#include "rio.h"
#include "testkit.h"

namespace visc {
namespace {

// The example's deck: viscous mode 2, so the span records 17 and 18 are
// there and the viscous block runs from record 19 to the front rudder's
// record 32.
std::vector<std::string> example_deck() {
  std::ifstream in(TEST_SOURCE_DIR "/../examples/zeltro/deck.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The same deck in viscous mode 1: no span records, the block from record
// 17 to record 30.
std::vector<std::string> mode_one_deck() {
  std::vector<std::string> lines = example_deck();
  lines[15] = "0 1 1 0 1";
  lines.erase(lines.begin() + 16, lines.begin() + 18);
  return lines;
}

// The message of the read error met reading `lines` as the deck, "" when
// the whole deck is read.
std::string read_error(const std::vector<std::string>& lines) {
  testkit::ScratchDir dir;
  std::string text;
  for (const std::string& l : lines) text += l + '\n';
  dir.put("deck", text);
  rio::In in;
  in.open("deck");
  auto z = zel::make_zeltro();
  Vrec v;
  try {
    zel::read_deck(in, *z);
    read_block(in, v);
  } catch (const rio::IoError& e) {
    return e.what();
  }
  return "";
}

struct Layout {
  const char* name;
  std::vector<std::string> lines;
  std::vector<int> numeric;     // free-form records of numbers
  std::vector<int> components;  // "(i5,5x,a)": an option and a file name
  int last_required;            // the records after it may be missing
};

std::vector<Layout> layouts() {
  return {
      {"viscous mode 2", example_deck(), {4, 6, 8, 10, 12, 14, 16, 18}, {22, 24, 26, 28, 30, 32}, 30},
      {"viscous mode 1", mode_one_deck(), {4, 6, 8, 10, 12, 14, 16}, {20, 22, 24, 26, 28, 30}, 28},
  };
}

// The deck with one record replaced.
std::vector<std::string> with(std::vector<std::string> lines, int record, const std::string& text) {
  lines[static_cast<size_t>(record - 1)] = text;
  return lines;
}

std::string line(const std::vector<std::string>& lines, int record) {
  return lines[static_cast<size_t>(record - 1)];
}

std::string record_named(int record) { return "deck, record " + std::to_string(record) + ": "; }

TEST(DeckRecords, TheDecksAreReadWhole) {
  for (const Layout& d : layouts()) {
    EXPECT_EQ(read_error(d.lines), "") << d.name;
    EXPECT_EQ(d.lines.size(), static_cast<size_t>(d.last_required + 2)) << d.name;
  }
}

TEST(DeckRecords, AnUnreadableRecordIsNamed) {
  for (const Layout& d : layouts()) {
    // The title with a NUL byte; a word where a number is read; a letter in
    // a component's option field.
    std::vector<std::pair<int, std::string>> cases = {{2, "Exa" + std::string(1, '\0') + "mple"}};
    for (const int record : d.numeric) cases.emplace_back(record, "x");
    for (const int record : d.components) cases.emplace_back(record, "x" + line(d.lines, record).substr(1));
    for (const auto& [record, text] : cases) {
      const std::string error = read_error(with(d.lines, record, text));
      EXPECT_EQ(error.substr(0, record_named(record).size()), record_named(record))
          << d.name << ", record " << record << " \"" << rio::shown(text) << "\": " << rio::shown(error);
    }
  }
}

TEST(DeckRecords, AnEndBeforeTheFrontRudderIsNamed) {
  for (const Layout& d : layouts()) {
    for (int record = 1; record <= d.last_required; ++record) {
      const std::vector<std::string> lines(d.lines.begin(), d.lines.begin() + record - 1);
      EXPECT_EQ(read_error(lines), record_named(record) + "end of file") << d.name << ", record " << record;
    }
  }
}

}  // namespace
}  // namespace visc
