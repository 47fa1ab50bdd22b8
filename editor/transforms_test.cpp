/*
 * Tests the point maps on stores built by make_store. Every point of the first 8 by 8 gets
 * distinct coordinates, so an exact same_point comparison exposes any point that moved, was lost
 * or was exchanged. Round trips check that a map and its inverse restore every point: swap_axes 1
 * then 2, reverse twice and transpose twice. Other tests check that points outside the range, the
 * sub-block or imax by jmax stay put, that a non-square sub-block is refused, and how
 * rotate_points behaves about each axis, about an offset point and in exact single precision.
 */
#include "transforms.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace fw {
namespace {

// A store whose every point of the first 8 by 8 is told apart by its values.
std::unique_ptr<Store> numbered(int imax, int jmax) {
  auto s = make_store();
  s->imax = imax;
  s->jmax = jmax;
  for (int j = 1; j <= 8; ++j) {
    for (int i = 1; i <= 8; ++i) {
      // The values encode i and j: (3, 5) gets x = 3.05, y = 35 and z = -305. z is negative, so an
      // axis swap that loses a sign shows up.
      s->X(i, j) = static_cast<float>(i) + 0.01f * static_cast<float>(j);
      s->Y(i, j) = static_cast<float>(10 * i + j);
      s->Z(i, j) = -static_cast<float>(100 * i + j);
    }
  }
  return s;
}

bool same_point(Store& a, int ia, int ja, Store& b, int ib, int jb) {
  // Uses exact equality, because swaps and copies only move stored values.
  return a.X(ia, ja) == b.X(ib, jb) && a.Y(ia, ja) == b.Y(ib, jb) && a.Z(ia, ja) == b.Z(ib, jb);
}

// Makes i1..i2 by j1..j2 the active sub-block.
void set_block(Store& s, int i1, int i2, int j1, int j2) {
  // iblock = 1 makes transpose_points work on the sub-block instead of the whole network.
  s.iblock = 1;
  s.i1 = i1;
  s.i2 = i2;
  s.j1 = j1;
  s.j2 = j2;
}

TEST(SwapAxes, YachtToAircraftAndBackRestoresEveryPoint) {
  auto s = numbered(4, 3);
  auto before = numbered(4, 3);
  // A zero y and z at (2, 2) let the round trip check that zeros come back without a minus sign.
  s->Y(2, 2) = s->Z(2, 2) = 0.0f;
  before->Y(2, 2) = before->Z(2, 2) = 0.0f;
  const Range r = work_range(*s);
  swap_axes(*s, r, 1);
  // Kind 1 makes the new y equal the old -z and the new z equal the old y.
  EXPECT_EQ(s->Y(3, 2), -before->Z(3, 2));
  EXPECT_EQ(s->Z(3, 2), before->Y(3, 2));
  swap_axes(*s, r, 2);
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(same_point(*s, i, j, *before, i, j)) << i << "," << j;
  // A zero comes back as +0.0, never as -0.0.
  EXPECT_FALSE(std::signbit(s->Y(2, 2)));
  EXPECT_FALSE(std::signbit(s->Z(2, 2)));
}

TEST(SwapAxes, LeavesPointsOutsideTheRange) {
  auto s = numbered(8, 8);
  auto before = numbered(8, 8);
  // As the checks show, this range covers i = 2..3 at j = 4. Its neighbours in i and j must stay.
  swap_axes(*s, Range{2, 3, 4, 4}, 1);
  EXPECT_FALSE(same_point(*s, 2, 4, *before, 2, 4));
  EXPECT_TRUE(same_point(*s, 1, 4, *before, 1, 4));
  EXPECT_TRUE(same_point(*s, 4, 4, *before, 4, 4));
  EXPECT_TRUE(same_point(*s, 2, 5, *before, 2, 5));
}

TEST(ReversePoints, OddCountKeepsTheMiddleAndTwiceRestores) {
  auto s = numbered(5, 3);
  auto before = numbered(5, 3);
  const Range r = work_range(*s);
  reverse_points(*s, r, 'i');
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(same_point(*s, i, j, *before, 6 - i, j));
  reverse_points(*s, r, 'i');
  // Checks the whole 8 by 8, so points beyond imax = 5 and jmax = 3 are shown untouched too.
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(same_point(*s, i, j, *before, i, j));
}

TEST(ReversePoints, AlongJInsideABlockOnly) {
  auto s = numbered(8, 8);
  auto before = numbered(8, 8);
  reverse_points(*s, Range{2, 3, 3, 6}, 'j');
  for (int j = 3; j <= 6; ++j) {
    // j = 3..6 maps to 9 - j, so 3 swaps with 6 and 4 with 5. i = 4 and j = 2 and 7 lie outside
    // the range.
    EXPECT_TRUE(same_point(*s, 2, j, *before, 2, 9 - j));
    EXPECT_TRUE(same_point(*s, 3, j, *before, 3, 9 - j));
    EXPECT_TRUE(same_point(*s, 4, j, *before, 4, j));
  }
  EXPECT_TRUE(same_point(*s, 2, 2, *before, 2, 2));
  EXPECT_TRUE(same_point(*s, 2, 7, *before, 2, 7));
}

TEST(TransposePoints, WholeNetworkBothShapes) {
  // The three shapes cover both copy branches, nj > ni and ni > nj, and the square case with no
  // copy.
  for (auto [ni, nj] : {std::pair{3, 5}, std::pair{5, 3}, std::pair{4, 4}}) {
    auto s = numbered(ni, nj);
    auto before = numbered(ni, nj);
    ASSERT_EQ(transpose_points(*s), Transpose::kDone);
    EXPECT_EQ(s->imax, nj);
    EXPECT_EQ(s->jmax, ni);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        EXPECT_TRUE(same_point(*s, j, i, *before, i, j)) << ni << "x" << nj << " " << i << "," << j;
    // After the first transpose the shape is nj by ni, so the second transpose takes the other
    // branch and restores every point.
    ASSERT_EQ(transpose_points(*s), Transpose::kDone);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) EXPECT_TRUE(same_point(*s, i, j, *before, i, j));
  }
}

TEST(TransposePoints, SquareBlockOnly) {
  auto s = numbered(8, 8);
  auto before = numbered(8, 8);
  // This is a 3 by 3 block. The point at offset (p, q) from its corner (2, 3) receives the old
  // point at offset (q, p).
  set_block(*s, 2, 4, 3, 5);
  ASSERT_EQ(transpose_points(*s), Transpose::kDone);
  for (int j = 1; j <= 8; ++j) {
    for (int i = 1; i <= 8; ++i) {
      const bool inside = i >= 2 && i <= 4 && j >= 3 && j <= 5;
      const int p = i - 2, q = j - 3;
      if (inside)
        EXPECT_TRUE(same_point(*s, i, j, *before, 2 + q, 3 + p)) << i << "," << j;
      else
        EXPECT_TRUE(same_point(*s, i, j, *before, i, j)) << i << "," << j;
    }
  }
  EXPECT_EQ(s->imax, 8);
  EXPECT_EQ(s->jmax, 8);
}

TEST(TransposePoints, NonSquareBlockIsRefusedUnchanged) {
  auto s = numbered(8, 8);
  auto before = numbered(8, 8);
  // A 3 by 4 block is refused before any point moves.
  set_block(*s, 2, 4, 3, 6);
  EXPECT_EQ(transpose_points(*s), Transpose::kNotSquare);
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(same_point(*s, i, j, *before, i, j));
}

TEST(ScaleAndTranslate, OnlyTheRangeMoves) {
  auto s = numbered(8, 8);
  auto before = numbered(8, 8);
  const Range r{2, 3, 2, 2};
  scale_points(*s, r, 2.0f, 1.0f, 1.0f);
  translate_points(*s, r, 1.0f, 2.0f, 3.0f);
  // x goes 2x, then plus 1. The test repeats the same float operations in the same order, so exact
  // equality holds.
  EXPECT_EQ(s->X(2, 2), 2.0f * before->X(2, 2) + 1.0f);
  EXPECT_EQ(s->Y(3, 2), before->Y(3, 2) + 2.0f);
  EXPECT_EQ(s->Z(3, 2), before->Z(3, 2) + 3.0f);
  EXPECT_TRUE(same_point(*s, 4, 2, *before, 4, 2));
  EXPECT_TRUE(same_point(*s, 2, 3, *before, 2, 3));
}

struct RotateCase {
  char axis;
  float p, q;           // rotation point in the plane of rotation
  float in[3], out[3];  // (x, y, z) before and about after
};

// A right-handed 90-degree turn sends x to y about z, y to z about x, and z to x about y. The
// tolerance absorbs the cosine of pi/2 not being exactly zero. Example, axis 'y' about (x, z) =
// (2, 0) on (2, 0, 1): u = 1 and v = 0 turn to u = 0 and v = 1, which gives (3, 0, 0).
TEST(RotatePoints, TurnsRightHandedAboutEachAxis) {
  const RotateCase cases[] = {
      {'z', 0, 0, {1, 0, 5}, {0, 1, 5}},
      {'x', 0, 0, {7, 1, 0}, {7, 0, 1}},
      {'y', 0, 0, {0, 3, 1}, {1, 3, 0}},
      // About the line through (y, z) = (1, 1) and (x, z) = (2, 0), (x, y) = (1, 1).
      {'x', 1, 1, {0, 2, 1}, {0, 1, 2}},
      {'y', 2, 0, {2, 0, 1}, {3, 0, 0}},
      {'z', 1, 1, {2, 1, 0}, {1, 2, 0}},
  };
  for (const RotateCase& c : cases) {
    auto s = numbered(1, 1);
    s->X(1, 1) = c.in[0];
    s->Y(1, 1) = c.in[1];
    s->Z(1, 1) = c.in[2];
    rotate_points(*s, Range{1, 1, 1, 1}, c.axis, c.p, c.q, 90.0f);
    EXPECT_NEAR(s->X(1, 1), c.out[0], 1e-6) << c.axis;
    EXPECT_NEAR(s->Y(1, 1), c.out[1], 1e-6) << c.axis;
    EXPECT_NEAR(s->Z(1, 1), c.out[2], 1e-6) << c.axis;
  }
}

TEST(RotatePoints, UsesThePolarFormInSinglePrecision) {
  auto s = numbered(2, 1);
  s->X(1, 1) = 1.0f;
  s->Y(1, 1) = 0.0f;
  s->Z(1, 1) = 5.0f;
  // A point on the axis keeps its coordinates exactly.
  s->X(2, 1) = 3.0f;
  s->Y(2, 1) = 4.0f;
  s->Z(2, 1) = 9.0f;
  rotate_points(*s, Range{1, 1, 1, 1}, 'z', 0.0f, 0.0f, 90.0f);
  // (3, 4) is the rotation point itself, so the radius is 0, below 1.0e-6, and the point is
  // skipped.
  rotate_points(*s, Range{2, 2, 1, 1}, 'z', 3.0f, 4.0f, 90.0f);
  // Recomputes the same single-precision expressions as rotate_points, so the results can be
  // compared bit for bit. X is not zero because the cosine of the float near pi/2 is not zero.
  const float a = (std::acos(-1.0f) * 90.0f) / 180.0f;
  const float theta = std::atan2(0.0f, 1.0f) + a;
  EXPECT_EQ(s->X(1, 1), 1.0f * std::cos(theta));
  EXPECT_NE(s->X(1, 1), 0.0f);
  EXPECT_EQ(s->Y(1, 1), 1.0f * std::sin(theta));
  EXPECT_EQ(s->Z(1, 1), 5.0f);
  EXPECT_EQ(s->X(2, 1), 3.0f);
  EXPECT_EQ(s->Y(2, 1), 4.0f);
  EXPECT_EQ(s->Z(2, 1), 9.0f);
}

}  // namespace
}  // namespace fw
