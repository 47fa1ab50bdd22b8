#include "grid.h"

namespace fair {

namespace {

struct P2 {
  float u, v;
};

P2 at(View u, View v, int i, int j) { return P2{u(i, j), v(i, j)}; }

// Twice the signed area of the triangle a, b, c: positive when it turns
// counter-clockwise.
float turn(P2 a, P2 b, P2 c) { return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u); }

// Whether the segments ab and cd cross at a point inside both: a segment of
// length 0, or two that only touch or share an end, do not.
bool cross(P2 a, P2 b, P2 c, P2 d) {
  const float c1 = turn(a, b, c), c2 = turn(a, b, d);
  const float c3 = turn(c, d, a), c4 = turn(c, d, b);
  return ((c1 > 0.0f && c2 < 0.0f) || (c1 < 0.0f && c2 > 0.0f)) &&
         ((c3 > 0.0f && c4 < 0.0f) || (c3 < 0.0f && c4 > 0.0f));
}

// How the cell a, b, c, d (corners in turn, a at (i, j), b at (i + 1, j))
// is folded, if at all.
Fold cell_fold(P2 a, P2 b, P2 c, P2 d, float sense) {
  // The common case first: a diagonal that splits the cell into two
  // triangles of the grid's sense makes it a simple polygon of that sense,
  // neither crossed nor turned over.
  if (turn(a, b, d) * sense > 0.0f && turn(c, d, b) * sense > 0.0f) return Fold::none;
  if (turn(b, c, a) * sense > 0.0f && turn(d, a, c) * sense > 0.0f) return Fold::none;
  if (cross(a, b, d, c)) return Fold::rows;
  if (cross(a, d, b, c)) return Fold::columns;
  // Twice the cell's signed area, from its diagonals; a triangle (two
  // corners on one point) is sound when it keeps the sense.
  const float area = (c.u - a.u) * (d.v - b.v) - (c.v - a.v) * (d.u - b.u);
  return area * sense > 0.0f ? Fold::none : Fold::turned;
}

}  // namespace

float uvsense(View u, View v, int im, int jm) {
  float area = 0.0f;
  const P2 o = at(u, v, 1, 1);
  auto edge = [&](int i0, int j0, int i1, int j1) {
    area = area + turn(o, at(u, v, i0, j0), at(u, v, i1, j1));
  };
  for (int i = 1; i < im; ++i) edge(i, 1, i + 1, 1);
  for (int j = 1; j < jm; ++j) edge(im, j, im, j + 1);
  for (int i = im; i > 1; --i) edge(i, jm, i - 1, jm);
  for (int j = jm; j > 1; --j) edge(1, j, 1, j - 1);
  return area > 0.0f ? 1.0f : (area < 0.0f ? -1.0f : 0.0f);
}

Cell uvfold(View u, View v, int im, int jm) {
  return uvfold(u, v, im, jm, uvsense(u, v, im, jm));
}

Cell uvfold(View u, View v, int im, int jm, float sense) {
  // A quick pass without branches for the common case: every cell split by
  // its diagonal from (i + 1, j) to (i, j + 1) into two triangles of the
  // grid's sense.  Such a cell is a simple polygon of that sense, neither
  // crossed nor turned over.
  int off = 0;
  for (int j = 1; j < jm; ++j) {
    const float* u0 = &u(1, j);
    const float* v0 = &v(1, j);
    const float* u1 = &u(1, j + 1);
    const float* v1 = &v(1, j + 1);
    for (int k = 0; k < im - 1; ++k) {
      const P2 a{u0[k], v0[k]}, b{u0[k + 1], v0[k + 1]};
      const P2 c{u1[k + 1], v1[k + 1]}, d{u1[k], v1[k]};
      off |= static_cast<int>(!(turn(a, b, d) * sense > 0.0f)) |
             static_cast<int>(!(turn(c, d, b) * sense > 0.0f));
    }
  }
  if (off == 0) return Cell{};
  for (int j = 1; j < jm; ++j) {
    for (int i = 1; i < im; ++i) {
      const Fold f = cell_fold(at(u, v, i, j), at(u, v, i + 1, j), at(u, v, i + 1, j + 1),
                               at(u, v, i, j + 1), sense);
      if (f != Fold::none) return Cell{i, j, f};
    }
  }
  return Cell{};
}

}  // namespace fair
