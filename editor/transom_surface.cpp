#include "transom_surface.h"

#include <algorithm>
#include <cmath>

#include "curves.h"
#include "linemethod.h"
#include "rio.h"

namespace fw {

namespace {

void refuse(const char* text) { rio::Out::std_out().write("(a)", {text}); }

void refuse(const char* text, std::int32_t value) {
  rio::Out::std_out().write("(a,i5)", {text, value});
}

// Copies line i (1-based) of the block into lx, ly, lz.
void copy_line(const float* x, const float* y, const float* z, std::int32_t idim, std::int32_t i,
               std::int32_t nj, float* lx, float* ly, float* lz) {
  for (std::int32_t j = 0; j < nj; ++j) {
    const std::int32_t at = (i - 1) + idim * j;
    lx[j] = x[at];
    ly[j] = y[at];
    lz[j] = z[at];
  }
}

// The chord length of the line held in lx, ly, lz into s; true when its
// last three stations differ, so that the end slopes exist.
bool measure_end(const float* lx, const float* ly, const float* lz, std::int32_t nj, float* s) {
  curves::arc3(lx, ly, lz, s, nj);
  return s[nj - 1] != s[nj - 2] && s[nj - 2] != s[nj - 3] && s[nj - 1] != s[nj - 3];
}

}  // namespace

bool transom(float* x, float* y, float* z, std::int32_t idim, std::int32_t jdim, std::int32_t ni,
             std::int32_t nj, float (&w)[kWork][kDim], std::int32_t ifirst) {
  (void)jdim;
  if (ni < 2) {
    refuse(" error ... transom needs 2 or more lines, ni =", ni);
    return false;
  }
  if (nj < 3) {
    refuse(" error ... transom needs 3 or more points on a line, nj =", nj);
    return false;
  }
  const std::int32_t a_at = idim * (nj - 1);
  const std::int32_t b_at = (ni - 1) + idim * (nj - 1);
  const float xa = x[a_at], ya = y[a_at], za = z[a_at];
  const float xb = x[b_at], yb = y[b_at], zb = z[b_at];
  if (ya == yb || za == zb) {
    refuse(" error ... transom corners coincide in y or z");
    return false;
  }
  float* lx = w[0];
  float* ly = w[1];
  float* lz = w[2];
  float* s_old = w[3];
  float* s_new = w[4];
  float* nx = w[5];
  float* ny = w[6];
  float* nz = w[7];

  // Rake of the transom from the end of line 1, kept between 0 and pi/2.
  const float pi = std::acos(-1.0f);
  copy_line(x, y, z, idim, 1, nj, lx, ly, lz);
  if (!measure_end(lx, ly, lz, nj, s_old)) {
    refuse(" error ... coincident points at the transom end of line i =", ifirst);
    return false;
  }
  const float dx1 = curves::last_end_slope(lx, s_old, nj);
  const float dy1 = curves::last_end_slope(ly, s_old, nj);
  float th1 = std::atan2(-dy1, dx1);
  th1 = std::max(th1, 0.0f);
  th1 = std::min(th1, pi / 2.0f);
  const float r = std::tan((pi / 2.0f - th1) * 0.5f);
  const float xtb = xa + r * (ya - yb);

  // Corner B: line ni continued with its end slope dz/dx to x = xtb.
  copy_line(x, y, z, idim, ni, nj, lx, ly, lz);
  if (!measure_end(lx, ly, lz, nj, s_old)) {
    refuse(" error ... coincident points at the transom end of line i =", ifirst + ni - 1);
    return false;
  }
  const float dx2 = curves::last_end_slope(lx, s_old, nj);
  const float dz2 = curves::last_end_slope(lz, s_old, nj);
  const float th2 = std::atan2(-dz2, dx2);
  const float ztb = zb - std::tan(th2) * (xtb - xb);

  for (std::int32_t i = 1; i <= ni; ++i) {
    copy_line(x, y, z, idim, i, nj, lx, ly, lz);
    curves::arc3(lx, ly, lz, s_old, nj);
    curves::arcn(s_old, nj);
    // The transom end: y stays, x is linear in y between the corners, the
    // distance in z from zA is scaled.
    const float ye = ly[nj - 1];
    const float ze = lz[nj - 1];
    lz[nj - 1] = za + (ze - za) * (ztb - za) / (zb - za);
    lx[nj - 1] = xa + (ye - ya) * (xtb - xa) / (yb - ya);
    curves::arc3(lx, ly, lz, s_new, nj);
    curves::arcn(s_new, nj);
    curves::intrp3(s_new, lx, ly, lz, nj, s_old, nx, ny, nz, nj);
    for (std::int32_t j = 0; j < nj; ++j) {
      const std::int32_t at = (i - 1) + idim * j;
      x[at] = nx[j];
      y[at] = ny[j];
      z[at] = nz[j];
    }
  }
  return true;
}

}  // namespace fw
