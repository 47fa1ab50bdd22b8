#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid.h"

namespace {

using fair::Cell;
using fair::Fold;

// A grid of im by jm points in the arrays of the new bulb grid: point (i, j)
// at (i, j) in the (u, v) plane until a test moves it.
struct Uv {
  fair::Array2<30, 10> u, v;
  int im, jm;
  Uv(int im_, int jm_) : im(im_), jm(jm_) {
    for (int j = 1; j <= jm; ++j)
      for (int i = 1; i <= im; ++i) put(i, j, static_cast<float>(i), static_cast<float>(j));
  }
  void put(int i, int j, float pu, float pv) {
    u(i, j) = pu;
    v(i, j) = pv;
  }
  Cell fold() { return fair::uvfold(u.view(), v.view(), im, jm); }
};

void expect_cell(Cell c, int i, int j, Fold how) {
  EXPECT_EQ(c.i, i);
  EXPECT_EQ(c.j, j);
  EXPECT_EQ(c.fold, how);
}

TEST(Fold, SoundGrids) {
  Uv even(5, 4);
  EXPECT_EQ(even.fold().fold, Fold::none);
  // Running the other way round in (u, v): the sense is the boundary's.
  Uv mirrored(5, 4);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) mirrored.v(i, j) = -static_cast<float>(j);
  EXPECT_EQ(mirrored.fold().fold, Fold::none);
  // The last column collapsed to one point, as the aft column is where the
  // bulb closes at its tail: its cells are triangles.
  Uv tail(5, 4);
  for (int j = 1; j <= 4; ++j) tail.put(5, j, 5.0f, 2.5f);
  EXPECT_EQ(tail.fold().fold, Fold::none);
  // A cell with one corner bent inwards (out of shape, not folded): point
  // (3, 2) pulled towards (2, 1), past the diagonal of the cell (2, 1).
  Uv bent(5, 4);
  bent.put(3, 2, 2.3f, 1.4f);
  EXPECT_EQ(bent.fold().fold, Fold::none);
}

TEST(Fold, RowsThatCross) {
  // Point (3, 2) below row 1: row 2 crosses row 1 between columns 2 and 3.
  Uv g(5, 4);
  g.put(3, 2, 3.0f, 0.5f);
  expect_cell(g.fold(), 2, 1, Fold::rows);
}

TEST(Fold, ColumnsThatCross) {
  // Point (3, 2) left of column 2: column 3 crosses column 2 between rows 1
  // and 2; so does a point pushed beyond the last column.
  Uv g(5, 4);
  g.put(3, 2, 1.5f, 2.0f);
  expect_cell(g.fold(), 2, 1, Fold::columns);
  Uv beyond(5, 4);
  beyond.put(4, 3, 5.5f, 3.0f);
  expect_cell(beyond.fold(), 4, 2, Fold::columns);
}

TEST(Fold, TurnedOverCell) {
  // Row 2 laid wholly below row 1: the cells between them run the other
  // way round, with no two of their sides crossing.
  Uv g(4, 3);
  for (int i = 1; i <= 4; ++i) g.put(i, 2, static_cast<float>(i), 0.0f);
  expect_cell(g.fold(), 1, 1, Fold::turned);
  // A cell collapsed to a point has no area.
  Uv flat(4, 3);
  for (int j = 2; j <= 3; ++j)
    for (int i = 2; i <= 3; ++i) flat.put(i, j, 2.5f, 2.5f);
  expect_cell(flat.fold(), 2, 2, Fold::turned);
}

TEST(Fold, AValueThatIsNotFinite) {
  Uv g(4, 3);
  g.put(2, 2, NAN, 2.0f);
  expect_cell(g.fold(), 1, 1, Fold::turned);
}

}  // namespace
