/*
 * Checks intrp4 and intrp6 against hand-worked values.
 */
#include "intrp46.h"

#include <gtest/gtest.h>

// With speeds 2, 4 and 6, the first segment's slope carries a from 1 at speed 2 down to 0 at speed
// 0. At speed 5, b is 30, midway between 20 and 40.
TEST(Intrp6, ExtrapolatesBelowTheFirstSpeedInEveryTable) {
  const float v[3] = {2, 4, 6};
  float a[3] = {1, 2, 3}, b[3] = {10, 20, 40}, c[3] = {0, 0, 0};
  const float vo[2] = {0, 5};
  float ao[2], bo[2], co[2], d[2], e[2], f[2];
  zel::intrp6(v, a, b, c, a, b, c, 3, vo, ao, bo, co, d, e, f, 2);
  EXPECT_FLOAT_EQ(ao[0], 0.0f);
  EXPECT_FLOAT_EQ(bo[0], 0.0f);
  EXPECT_FLOAT_EQ(ao[1], 2.5f);
  EXPECT_FLOAT_EQ(bo[1], 30.0f);
  EXPECT_FLOAT_EQ(e[1], 30.0f);
}

TEST(Intrp4, SinglePointAndEqualEndsGiveTheMean) {
  const float one[1] = {3};
  float y[1] = {7};
  const float xo[2] = {-1, 9};
  float o1[2], o2[2], o3[2], o4[2];
  zel::intrp4(one, y, y, y, y, 1, xo, o1, o2, o3, o4, 2);
  EXPECT_EQ(o1[0], 7.0f);
  EXPECT_EQ(o4[1], 7.0f);
  // The first and last abscissae are equal, and the expected 3 is the mean of 1, 2 and 6.
  const float closed[3] = {1, 2, 1};
  float w[3] = {1, 2, 6};
  zel::intrp4(closed, w, w, w, w, 3, xo, o1, o2, o3, o4, 2);
  EXPECT_EQ(o1[0], 3.0f);
  EXPECT_EQ(o2[1], 3.0f);
}
