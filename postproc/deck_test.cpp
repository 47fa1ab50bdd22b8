/*
 * Tests read_deck and check_deck on decks written to a scratch file. read() reads the deck and
 * then the next record, so a test can see how far the reader went. Decks come from deck(), or from
 * deck_with() to replace a single value of records 4 to 14. Read errors surface as rio::IoError,
 * and refused values as rio::Stop after their " error:" lines; read_stopping() and the check_deck
 * test catch these.
 */
#include "deck.h"

#include <gtest/gtest.h>

#include <string>

#include "rio.h"
#include "testkit.h"

namespace {

// Records 1 to 15 of a deck, then record 16 and what follows.
std::string deck(const std::string& title, const std::string& rec16, const std::string& rest) {
  // Each data record follows a comment record. Record 10 uses commas, and record 12 ends its
  // values with a slash followed by text that must not be read.
  return "c title\n" + title + "\nc vfac vunit visc rho xlam\n1.0 1.94384 1.2e-6 1025.9 10\n"
         "c sl\n1 2 3 0\nc st\n1 1 1 0\nc cf\n1,1,1,1\nc dy\n0.5 1 1 1 / ignored\n"
         "c sref lref lxref qout\n2.0 3.0 4.0 0\nc switches\n" + rec16 + "\n" + rest;
}

struct Read {
  std::unique_ptr<zel::Zeltro> z = zel::make_zeltro();
  std::string next;  // the record after the deck
};

Read read(const std::string& text) {
  testkit::ScratchDir dir;
  dir.put("deck", text);
  rio::In in;
  in.open("deck");
  Read r;
  zel::read_deck(in, *r.z);
  std::string next(20, ' ');
  // The record is read into 20 characters and its trailing blanks are cut. When the read does not
  // return kOk, next stays empty.
  if (in.read_s("(a)", {next}) == rio::kOk) r.next = next.substr(0, next.find_last_not_of(' ') + 1);
  return r;
}

TEST(Deck, RecordsIntoTheControlValues) {
  // With ivisc 0, read_deck stops after record 16, so the following record is left for read() to
  // pick up.
  const Read r = read(deck("Upright and heeled runs", "1 0 1 1 0", "never read\n"));
  const zel::Zeltro& z = *r.z;
  // The title is padded to 80 characters (23 letters plus 57 blanks), while ntitle counts only up
  // to the last non-blank character.
  EXPECT_EQ(z.comchr.title, "Upright and heeled runs" + std::string(57, ' '));
  EXPECT_EQ(z.comint.ntitle, 23);
  EXPECT_EQ(z.comscl.vunit, 1.94384f);
  EXPECT_EQ(z.comscl.visc, 1.2e-6f);
  EXPECT_EQ(z.comscl.xlam, 10.0f);
  EXPECT_EQ(z.comscl.lsl, 2.0f);
  EXPECT_EQ(z.comscl.lxsl, 3.0f);
  EXPECT_EQ(z.comscl.qcf, 1.0f);
  EXPECT_EQ(z.comscl.fdy, 0.5f);
  EXPECT_EQ(z.comscl.lxref, 4.0f);
  EXPECT_EQ(z.comint.istat, 1);
  EXPECT_EQ(z.comint.ivisc, 0);
  EXPECT_EQ(z.comint.ileak, 1);
  EXPECT_EQ(z.comint.irest, 1);
  EXPECT_EQ(z.comint.isurf, 0);
  EXPECT_EQ(z.comint.nheel, 9);
  EXPECT_EQ(z.comint.ncase, 100);
  EXPECT_EQ(z.comscl.bcos, 1.0f);
  EXPECT_EQ(z.comscl.bsin, 0.0f);
  EXPECT_EQ(z.comscl.espan, 1.0f);
  EXPECT_EQ(r.next, "never read");
}

TEST(Deck, SpanRecordsOnlyInViscousModeTwo) {
  struct Case {
    std::string rec16, rest;
    float bcos, bsin, espan;
    std::string next;
  };
  // Only modes 2 and -2 read a comment and the span record. In the first case, bcos and espan of 0
  // are clamped to 1 while bsin 0.5 stays; a bare slash supplies no values. Mode 1 leaves the next
  // record unread, and the words after record 16's five values are ignored.
  const Case cases[] = {
      {"0 -2 0 0 0", "c span\n0 0.5 0\nc viscous\n", 1.0f, 0.5f, 1.0f, "c viscous"},
      {"0 2 0 0 0", "c span\n0.9 -3 0.8\nnext\n", 0.9f, -3.0f, 0.8f, "next"},
      {"0 2 0 0 0", "c span\n/\nnext\n", 1.0f, 0.0f, 1.0f, "next"},
      {"0 1 0 0 0 and words", "c viscous\n0.9 0.1 0.7\n", 1.0f, 0.0f, 1.0f, "c viscous"},
      {"0 -1 0 0 0", "c viscous\n", 1.0f, 0.0f, 1.0f, "c viscous"},
  };
  for (const Case& c : cases) {
    const Read r = read(deck("t", c.rec16, c.rest));
    SCOPED_TRACE(c.rec16);
    EXPECT_EQ(r.z->comscl.bcos, c.bcos);
    EXPECT_EQ(r.z->comscl.bsin, c.bsin);
    EXPECT_EQ(r.z->comscl.espan, c.espan);
    EXPECT_EQ(r.next, c.next);
  }
}

TEST(Deck, TitleIsCutAt80AndBlankTitleHasLengthZero) {
  const std::string long_title = std::string(79, 'x') + "yzzzzzzzzzz";
  // A 90-character title line keeps only its first 80 characters.
  Read r = read(deck(long_title, "0 0 0 0 0", ""));
  EXPECT_EQ(r.z->comchr.title, std::string(79, 'x') + "y");
  EXPECT_EQ(r.z->comint.ntitle, 80);
  r = read(deck("   ", "0 0 0 0 0", ""));
  EXPECT_EQ(r.z->comint.ntitle, 0);
}

TEST(Deck, ShortOrNonNumericDeckIsAReadError) {
  const std::string cases[] = {
      deck("t", "0 0 0 0", "c next\n"),               // record 16 short: reads the comment
      deck("t", "0 2 0 0 0", ""),                     // records 17 and 18 missing
      "c title\nt\nc vfac\n1 1 1 1\n",                // too few values before a comment
      deck("t", "0 zero 0 0 0", ""),
  };
  // The first deck's record 16 has four values, so the read runs on into the comment record. The
  // last deck holds a word where ivisc is read.
  for (const std::string& text : cases) {
    EXPECT_THROW(read(text), rio::IoError) << text;
  }
}

TEST(Deck, ValuesThatTablesDivideByMustBeUsable) {
  struct Case {
    void (*set)(zel::Comscl&);
    std::string message;
  };
  const Case cases[] = {
      {[](zel::Comscl&) {}, ""},
      {[](zel::Comscl& s) { s.vunit = 0; }, " error: vunit (record 4) must not be 0\n"},
      {[](zel::Comscl& s) { s.rho = 0; }, " error: rho (record 4) must not be 0\n"},
      {[](zel::Comscl& s) { s.xlam = 0; }, " error: xlam (record 4) must be greater than 0\n"},
      {[](zel::Comscl& s) { s.xlam = -1; }, " error: xlam (record 4) must be greater than 0\n"},
      {[](zel::Comscl& s) { s.sref = -2; }, " error: sref (record 14) must be greater than 0\n"},
      {[](zel::Comscl& s) { s.lref = 0; }, " error: lref (record 14) must not be 0\n"},
      {[](zel::Comscl& s) { s.lxref = 0; }, " error: lxref (record 14) must not be 0\n"},
      {[](zel::Comscl& s) { s.rho = 0; s.lref = 0; },
       " error: rho (record 4) must not be 0\n error: lref (record 14) must not be 0\n"},
  };
  for (const Case& c : cases) {
    auto z = zel::make_zeltro();
    zel::Comscl& s = z->comscl;
    // Each checked value starts at 1, so the baseline case prints nothing and only the lambda's
    // change can fail.
    s.vunit = s.rho = s.xlam = s.sref = s.lref = s.lxref = 1;
    s.rho = -1;  // a negative density is passed on
    c.set(s);
    bool stopped = false;
    const std::string out = testkit::captured_stdout([&] {
      try {
        zel::check_deck(*z);
      } catch (const rio::Stop&) {
        stopped = true;
      }
    });
    EXPECT_EQ(out, c.message);
    // check_deck reports every bad value before stopping, as the two-line case shows, and it stops
    // exactly when a line was printed.
    EXPECT_EQ(stopped, !c.message.empty());
  }
}

// The deck with its value number k (0-based, over records 4 to 14 in order)
// replaced by `value`.
std::string deck_with(int k, const std::string& value, const std::string& rec16,
                      const std::string& rest) {
  std::string recs[6] = {"1.0 1.94384 1.2e-6 1025.9 10", "1 2 3 0", "1 1 1 0", "1 1 1 1",
                         "0.5 1 1 1", "2.0 3.0 4.0 0"};
  // Record 4 holds values 0 to 4 and each later record holds four. For k = 24: r = 1 + 19 / 4 = 5
  // and n = 19 % 4 = 3, the fourth value of the reference record, qout. For k = 6: r = 1 and n =
  // 1, which is lsl.
  int r = k < 5 ? 0 : 1 + (k - 5) / 4;
  int n = k < 5 ? k : (k - 5) % 4;
  std::string& rec = recs[r];
  std::size_t at = 0;
  for (int m = 0; m < n; ++m) at = rec.find(' ', at) + 1;
  std::size_t e = rec.find(' ', at);
  // The last value of a record has no blank after it, so npos replaces up to the end.
  rec.replace(at, e == std::string::npos ? std::string::npos : e - at, value);
  return "c title\nt\nc rec4\n" + recs[0] + "\nc sl\n" + recs[1] + "\nc st\n" + recs[2] +
         "\nc cf\n" + recs[3] + "\nc dy\n" + recs[4] + "\nc ref\n" + recs[5] +
         "\nc switches\n" + rec16 + "\n" + rest;
}

// Reads the deck; returns standard output and whether the program stopped.
std::pair<std::string, bool> read_stopping(const std::string& text) {
  bool stopped = false;
  const std::string out = testkit::captured_stdout([&] {
    try {
      read(text);
    } catch (const rio::Stop&) {
      stopped = true;
    }
  });
  return {out, stopped};
}

TEST(Deck, ValuesThatAreNoFiniteNumbersStop) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {deck_with(0, "NaN", "0 0 0 0 0", ""), " error: vfac (record 4) must be a finite number\n"},
      {deck_with(4, "Inf", "0 0 0 0 0", ""), " error: xlam (record 4) must be a finite number\n"},
      {deck_with(6, "1e39", "0 0 0 0 0", ""), " error: lsl (record 6) must be a finite number\n"},
      {deck_with(24, "-inf", "0 0 0 0 0", ""),
       " error: qout (record 14) must be a finite number\n"},
      {deck_with(1, "nan", "0 0 0 0 0", "") , " error: vunit (record 4) must be a finite number\n"},
      // A negative infinity would pass the span clamp as 1.
      {deck_with(0, "1", "0 2 0 0 0", "c span\n-Inf 0 -1e40\n"),
       " error: bcos (record 18) must be a finite number\n"
       " error: espan (record 18) must be a finite number\n"},
  };
  for (const Case& c : cases) {
    // 1e39 lies beyond float range and is refused like Inf and NaN in either letter case. In the
    // span case, both bad values are named in list order before the stop.
    auto [out, stopped] = read_stopping(c.text);
    EXPECT_EQ(out, c.message) << c.text;
    EXPECT_TRUE(stopped) << c.text;
  }
  // 3.4e38 still fits in a float, so it is accepted without output.
  auto [out, stopped] = read_stopping(deck_with(0, "3.4e38", "0 0 0 0 0", ""));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(stopped);
}

TEST(Deck, ModeWithoutMagnitudeStopsBeforeUse) {
  // -2147483648 is refused with its own message, while one above it is read as it stands.
  auto [out, stopped] = read_stopping(deck("t", "0 -2147483648 0 0 0", ""));
  EXPECT_EQ(out, " error: ivisc (record 16) must lie between -2147483647 and 2147483647\n");
  EXPECT_TRUE(stopped);
  const Read r = read(deck("t", "0 -2147483647 0 0 0", ""));
  EXPECT_EQ(r.z->comint.ivisc, -2147483647);
}

}  // namespace
