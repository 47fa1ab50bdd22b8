/*
 * Checks header_line column by column, and that make_headers fills only the headers whose family
 * flag is set.
 */
#include "tabhead.h"

#include <gtest/gtest.h>

#include <string>

#include "platform.h"

namespace {

TEST(TabHead, HeaderLineColumns) {
  // "KORVAN " plus 12 title characters fill columns 1 to 19, and blanks run to column 103. The i2
  // fields write day 5 and year 7 with a leading blank.
  const std::string h = zel::header_line("Upright runs" + std::string(68, ' '), 12, 5, 3, 7);
  ASSERT_EQ(h.size(), 120u);
  EXPECT_EQ(h.substr(0, 19), "KORVAN Upright runs");
  EXPECT_EQ(h.substr(19, 84), std::string(84, ' '));
  EXPECT_EQ(h.substr(103), "QMT/KVL  5 Mar  7");
  EXPECT_EQ(zel::header_line("x", 1, 31, 12, 99).substr(103), "QMT/KVL 31 Dec 99");
  // With ntitle 0 the title field is blank, even though the title is not empty.
  EXPECT_EQ(zel::header_line("abc", 0, 1, 1, 0).substr(0, 10), "KORVAN    ");
  // A title of 80 characters ends in column 87.
  const std::string full(80, 't');
  EXPECT_EQ(zel::header_line(full, 80, 1, 1, 24).substr(7, 96), full + std::string(16, ' '));
}

TEST(TabHead, BuiltOnlyForFamiliesWithData) {
  auto z = zel::make_zeltro();
  z->comchr.title = "Run" + std::string(77, ' ');
  z->comint.ntitle = 3;
  z->comlog.anyk = true;
  z->comchr.hdrr = std::string(120, 'r');
  z->comchr.hdrku = std::string(120, 'u');
  const platform::Date before = platform::today();
  zel::make_headers(*z);
  EXPECT_EQ(z->comint.iday, before.day);
  EXPECT_EQ(z->comint.imonth, before.month);
  EXPECT_EQ(z->comint.iyear, before.year % 100);
  EXPECT_EQ(z->comchr.hdrk, zel::header_line("Run", 3, before.day, before.month, before.year % 100));
  // hdrr and hdrku keep their fillers because only anyk is set.
  EXPECT_EQ(z->comchr.hdrr, std::string(120, 'r'));
  EXPECT_EQ(z->comchr.hdrku, std::string(120, 'u'));
}

}  // namespace
