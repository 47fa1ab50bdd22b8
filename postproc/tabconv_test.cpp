/*
 * Checks tabconv's conversion and row layouts against hand-worked values. Each case takes a fresh
 * make_zeltro, sets a few columns of one point, converts or writes that point, and compares the
 * result. deck fixes vunit 0.5, rho 2, lref 3 and lxref 5, so every expected factor can be worked
 * by hand.
 */
#include "tabconv.h"

#include <gtest/gtest.h>

#include <string>

#include "rio.h"
#include "testkit.h"

namespace {

using namespace zel;

zel::Comscl deck(float sref, float qout) {
  Comscl s{};
  s.vunit = 0.5f;
  s.rho = 2;
  s.sref = sref;
  s.lref = 3;
  s.lxref = 5;
  s.qout = qout;
  return s;
}

TEST(TabConv, CentresOfLateralResistance) {
  struct Case {
    float yaw, cfxt, cfzt, cmxt, cmyt, vclr, lclr;
  };
  // Case 1: sp = cfz_t = 2, giving 3/2 and 4/2. Case 4: sp = 2, and 200 is not under 199.99998, so
  // vclr stays 0 while lclr = 199.99997/2. Case 5: sp = -2.
  const Case cases[] = {
      {0, 1, 2, 3, 4, 1.5f, 2},
      {90, 2, 7, 3, -4, 1.5f, -2},        // S' = sin 90 x cfxt (+ cos 90 x cfzt, tiny)
      {0, 5, 0, 3, 4, 0, 0},              // |S'| <= 1e-6
      {0, 0, 2, 200, 199.99997f, 0, 99.999985f},  // only lclr under 99.99999 |S'|
      {0, 0, -2, 3, 4, -1.5f, -2},
  };
  for (const Case& c : cases) {
    auto z = make_zeltro();
    RunTable<kNq>& t = z->comr;
    t.at(q::yaw, 2, 3, 4) = c.yaw;
    t.at(q::t + q::cfx, 2, 3, 4) = c.cfxt;
    t.at(q::t + q::cfz, 2, 3, 4) = c.cfzt;
    t.at(q::t + q::cmx, 2, 3, 4) = c.cmxt;
    t.at(q::t + q::cmy, 2, 3, 4) = c.cmyt;
    // vclr is preset to 7 so the test shows the centre is overwritten, not left alone.
    t.at(q::vclr, 2, 3, 4) = 7;
    convert_point(slot_of(t, 3, 4), 2, deck(1, 0), true);
    EXPECT_FLOAT_EQ(t.at(q::vclr, 2, 3, 4), c.vclr) << c.yaw << " " << c.cmxt;
    EXPECT_FLOAT_EQ(t.at(q::lclr, 2, 3, 4), c.lclr) << c.yaw << " " << c.cmyt;
  }
  // With clr false, both centres are set to 0 even though vclr held 9 and the forces would give a
  // centre.
  auto z = make_zeltro();
  z->comku.at(q::t + q::cfz, 1) = 2;
  z->comku.at(q::t + q::cmx, 1) = 3;
  z->comku.at(q::vclr, 1) = 9;
  convert_point(slot_of(z->comku), 1, deck(1, 0), false);
  EXPECT_EQ(z->comku.at(q::vclr, 1), 0.0f);
  EXPECT_EQ(z->comku.at(q::lclr, 1), 0.0f);
}

TEST(TabConv, UnitsAndDynamicPressure) {
  struct Case {
    float qout, factor;  // factor: q = 0.5 x 2 x 4^2 = 16 when qout is not 0
  };
  const Case cases[] = {{0, 1}, {1, 16}, {2, 16}};
  for (const Case& c : cases) {
    auto z = make_zeltro();
    UpTable<kNq>& u = z->comku;
    // Every column starts at 60, so each divisor shows in the result: 60/2 = 30, 60/(5·2) = 6 and
    // 60/(3·2) = 10. The unscaled speed 4 gives q = 0.5·2·16 = 16.
    for (int j = 1; j <= kNq; ++j) u.at(j, 1) = 60;
    u.at(q::speed, 1) = 4;
    convert_point(slot_of(u), 1, deck(2, c.qout), false);
    // The speed is 4 × vunit 0.5 = 2 whatever qout is.
    EXPECT_EQ(u.at(q::speed, 1), 2.0f);
    for (int j : {33, 39, 40, 41, 45, 46, 47, 53, 54, 55, 56, 57, 58, 59})
      EXPECT_EQ(u.at(j, 1), 30 * c.factor) << j;  // / sref
    for (int j : {42, 48}) EXPECT_EQ(u.at(j, 1), 6 * c.factor) << j;  // / (lxref sref)
    for (int j : {43, 44, 49, 50}) EXPECT_EQ(u.at(j, 1), 10 * c.factor) << j;  // / (lref sref)
    for (int j : {2, 3, 6, 8, 14, 15, 21, 27, 34, 35, 38, 60, 96, 102, 107})
      EXPECT_EQ(u.at(j, 1), 60.0f) << j;  // not converted
  }
}

TEST(TabConv, RowLayouts) {
  auto z = make_zeltro();
  UpTable<kNq>& u = z->comku;
  // swetbb is set to 100, but S-TOTAL comes out as 30.5, the sum of the other six areas.
  const float vals[][2] = {{q::speed, 2.5f},  {q::heel, 10},         {q::yaw, 2},
                           {q::drudr, 1},     {q::dkeel, 0.5f},      {q::dy, 0.12345f},
                           {q::t, 0.23456f},  {q::t + 1, 1.2345f},   {q::t + 2, -2.3456f},
                           {q::t + 3, 3.4567f}, {q::t + 4, 4.5678f}, {q::t + 5, 5.6789f},
                           {q::sink, 0.01f},  {q::trim, -0.2f},      {q::xwethl, 10},
                           {q::swethl, 20},   {q::swetkl, 1},        {q::swetbl, 2},
                           {q::swetbb, 100},  {q::swetwg, 4},        {q::swetrd, 3},
                           {q::swetfr, 0.5f}};
  for (const auto& v : vals) u.at(static_cast<int>(v[0]), 1) = v[1];
  struct Case {
    float sref, qout;
    std::string row;
  };
  // An sref of 1.0000005 is within 1e-6 of 1, and qout 2 is not 1, so case 3 gets the same layout
  // as sref 1 with qout 0.
  const Case cases[] = {
      {1, 1,
       " 2.50 10.0  2.0  1.0  0.5       0.1       0.2       1.2      -2.3       3.5       4.6"
       "       5.7   0.01000  -0.20000  10.00000  20.00000  30.50000"},
      {1, 0,
       " 2.50 10.0  2.0  1.0  0.5   0.12345   0.23456    1.2345   -2.3456    3.4567    4.5678"
       "    5.6789   0.01000  -0.20000  10.00000  20.00000  30.50000"},
      {1.0000005f, 2,
       " 2.50 10.0  2.0  1.0  0.5   0.12345   0.23456    1.2345   -2.3456    3.4567    4.5678"
       "    5.6789   0.01000  -0.20000  10.00000  20.00000  30.50000"},
      {2, 1,
       " 2.50 10.0  2.0  1.0  0.5  0.123450  0.234560   1.23450  -2.34560  3.456700  4.567800"
       "  5.678900   0.01000  -0.20000  10.00000  20.00000  30.50000"},
  };
  for (const Case& c : cases) {
    testkit::ScratchDir dir;
    {
      rio::Out out;
      out.open("row");
      Comscl s{};
      s.sref = c.sref;
      s.qout = c.qout;
      write_row(out, row_format(s), slot_of(u), 1);
      out.close();
    }
    // Each row is a single record ending in one newline.
    EXPECT_EQ(dir.get("row"), c.row + "\n");
  }
}

}  // namespace
