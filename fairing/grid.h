// The grid routines of the new bulb grid: boundary distributions, the
// transfinite initial grid, the surface map, the control functions, the
// elliptic smoothing sweep, the boundary angles, the control update and the
// grid metric routine.  Every array is a View with its owner's declared
// first dimension; im by jm points are used.  All arithmetic is 32-bit.
#pragma once

#include <algorithm>
#include <cstdint>

#include "view.h"

namespace fair {

// The input bulb network that every new point lies on: im by jm points,
// at least 2 by 2.
struct Surface {
  View x, y, z;
  int im = 0, jm = 0;
};

// One half (or sub-grid) of the new grid: grid-index coordinates (u, v) on
// the input surface and the surface points x, y, z.
struct Grid {
  View u, v, x, y, z;
  int im = 0, jm = 0;
  Grid sub(int i, int j, int im_sub, int jm_sub) const {
    return Grid{u.at(i, j), v.at(i, j), x.at(i, j), y.at(i, j), z.at(i, j), im_sub, jm_sub};
  }
};

// Normalised running lengths of the four boundary lines: su(i, 1) along the
// row j = 1, su(i, 2) along j = jm, sv(j, 1) along the column i = 1, sv(j, 2)
// along i = im.  uvst measures them in (u, v), xyzst in space; a line of
// length at most 1e-6 gets the even distribution.
void uvst(const Grid& g, View su, View sv);
void xyzst(View x, View y, View z, int im, int jm, View sx, View sy);

// Transfinite interpolation of the interior (u, v) from the boundary lines.
void uvtfi(const Grid& g, View su, View sv);
// The same blend for any two quantities w1, w2 given on the boundary lines,
// weighted by the row distributions sa and the column distributions sb.
void tfi_interior(View w1, View w2, View sa, View sb, int im, int jm);

// Bilinear surface map of one point (u, v), clamped to the input network.
// Inline: the sweep maps every point it moves.
// A parameter that is not a number (a degenerate boundary) maps as 1, so no
// index is ever taken from it.
inline void map_point(const Surface& s, float u, float v, float& x, float& y, float& z) {
  float uc = u >= 1.0f ? std::min(u, static_cast<float>(s.im)) : 1.0f;
  float vc = v >= 1.0f ? std::min(v, static_cast<float>(s.jm)) : 1.0f;
  int iu = std::min(s.im - 1, static_cast<int>(uc));
  int jv = std::min(s.jm - 1, static_cast<int>(vc));
  float fu = uc - static_cast<float>(iu);
  float fv = vc - static_cast<float>(jv);
  float w00 = (1.0f - fu) * (1.0f - fv), w10 = fu * (1.0f - fv);
  float w01 = (1.0f - fu) * fv, w11 = fu * fv;
  x = w00 * s.x(iu, jv) + w10 * s.x(iu + 1, jv) + w01 * s.x(iu, jv + 1) + w11 * s.x(iu + 1, jv + 1);
  y = w00 * s.y(iu, jv) + w10 * s.y(iu + 1, jv) + w01 * s.y(iu, jv + 1) + w11 * s.y(iu + 1, jv + 1);
  z = w00 * s.z(iu, jv) + w10 * s.z(iu + 1, jv) + w01 * s.z(iu, jv + 1) + w11 * s.z(iu + 1, jv + 1);
}

// The same for every point of the grid.
void xyzuv(const Surface& s, const Grid& g);

// uvst, uvtfi and xyzuv in this order.
void partfi(const Surface& s, const Grid& g, View su, View sv);

// Thomas-Middlecoff boundary values of phi (rows) and psi (columns), spread
// over the grid by pptfi with the spatial distributions (also written).
void tandm(View x, View y, View z, int im, int jm, View sx, View sy, View phi, View psi);
void pptfi(View phi, View psi, View sx, View sy, int im, int jm);

// One relaxation sweep over the interior; the direction follows iter.
// Nothing is guarded: a degenerate cell (g = 0) gives a correction, and a
// point that meets a neighbour (d = 0) a residual, that is not a finite
// number.  Returns 0, or the row j of the first point at which the sweep
// produced a value (u, v or residual) that is not a finite number.
int uvsolv(const Surface& s, const Grid& g, View phi, View psi, float omega, int iter,
           float& resrms, float& resmax);

// How a cell is folded: its two rows cross inside it, its two columns
// cross inside it, or it is turned over (its signed area in the (u, v)
// plane is 0 or of the other sign than the area that the grid's boundary
// encloses).
enum class Fold { none, rows, columns, turned };
// A cell (i, j) of a grid: the one between rows j and j + 1 and columns i
// and i + 1.
struct Cell {
  int i = 0, j = 0;
  Fold fold = Fold::none;
};
// +1 or -1 as the boundary of the grid (u, v) runs counter-clockwise or
// clockwise in the (u, v) plane (row 1 forwards, the last column up, the
// last row backwards, column 1 down), 0 when it encloses no area: the sense
// that every cell must keep.
float uvsense(View u, View v, int im, int jm);
// The first cell (rows outer, columns inner) of the grid (u, v) that is
// folded, a crossing named before a turn; Fold::none when there is none.
// Rows or columns that cross, and a point pushed beyond a boundary line,
// fold a cell; a cell that is only out of shape (one corner bent inwards)
// does not.  A boundary line collapsed to a point, as the aft column is
// where the input bulb closes at its tail, leaves its cells triangles,
// which are sound.  A value that is not a finite number counts as a fold.
Cell uvfold(View u, View v, int im, int jm);
// The same with the sense given (as uvsense gives it for the same
// boundary, which the sweeps never move).
Cell uvfold(View u, View v, int im, int jm, float sense);

// Boundary angle and step modes and decay lengths of the four sides (rows
// j = 1, j = jm, columns i = 1, i = im).
struct AngleModes {
  int iang[4];
  int ispc[4];
  float deca[4];
  float decb[4];
};
// Angles and first-step lengths along the boundaries: angi, deli (rows,
// column 1 = j 1, column 2 = j jm), angj, delj (columns).  Also fills sx, sy.
void angdel(const AngleModes& m, View x, View y, View z, int im, int jm, View sx, View sy,
            View angi, View angj, View deli, View delj);

// Deck values of the control-function update.
struct ControlDeck {
  int mode[4];    // rows j = 1, j = jm, columns i = 1, i = im; <= 0 off
  float dcy[4];   // decay lengths
  int ipwa[4];    // exponent when the present first step is longer than its target
  int ipwb[4];    // exponent otherwise
};
// Boundary control values kept by the caller: prow, qrow (rows), pcol, qcol
// (columns), and the targets of angdel.
struct ControlState {
  View prow, qrow, pcol, qcol;
  View angi, angj, deli, delj;
};
// Control-function update: moves the boundary values a limited step towards
// those that give the target angles and step lengths, and blends them into
// phi, psi over phi0, psi0.  omega, relx and rlim below 0 become 0.5, 0.1
// and 0.1 (written back).  A boundary value whose target is not finite is
// left as it was.
void phipsi(View x, View y, View z, int im, int jm, View phi, View psi, View phi0, View psi0,
            const ControlDeck& deck, const ControlState& st, float& omega, float& relx,
            float& rlim);

// Control values that hold the grid as it is (not used by fairgen's run).
void fixed(View x, View y, View z, int im, int jm, View pfix, View qfix);

// x to the integer power n by repeated squaring (n < 0 gives 1/x^|n|).
float powi(float x, int n);

}  // namespace fair
