/*
 * Solves small dense systems by LU factorisation with partial pivoting on the Fortran BLAS level 1
 * routines, and uses that solve to fit the point-distribution polynomial. Matrices are
 * column-major and read through 1-based (i, j) accessors. ssgefa must run first, and its factors
 * and ipvt feed ssgesl. fitpoly builds a 6 by 6 system in the coefficients a0..a5, with row 1
 * pinning a0 to 0. It solves and samples that system only when no pivot was zero.
 */
#include "fitpoly.h"

#include <cmath>

extern "C" {
// Reference BLAS level 1 (Fortran interface).
int isamax_(const int* n, const float* x, const int* incx);
void saxpy_(const int* n, const float* a, const float* x, const int* incx, float* y,
            const int* incy);
float sdot_(const int* n, const float* x, const int* incx, const float* y, const int* incy);
void sscal_(const int* n, const float* a, float* x, const int* incx);
}

namespace fair {

namespace {

constexpr int kOne = 1;

// The Fortran interface takes every argument by address, so each wrapper passes the addresses of
// its own by-value parameters and a unit stride.
int isamax(int n, const float* x) { return isamax_(&n, x, &kOne); }
void saxpy(int n, float a, const float* x, float* y) { saxpy_(&n, &a, x, &kOne, y, &kOne); }
float sdot(int n, const float* x, const float* y) { return sdot_(&n, x, &kOne, y, &kOne); }
void sscal(int n, float a, float* x) { sscal_(&n, &a, x, &kOne); }

}  // namespace

void ssgefa(float* a, int lda, int n, std::int32_t* ipvt, int& info) {
  auto A = [&](int i, int j) -> float& { return a[(i - 1) + lda * (j - 1)]; };
  info = 0;
  for (int k = 1; k <= n - 1; ++k) {
    // isamax counts from 1 within the sub-column that starts at row k, so adding k - 1 gives the
    // matrix row; for example, k = 2 with isamax 3 gives row 4.
    int l = isamax(n - k + 1, &A(k, k)) + k - 1;
    ipvt[k - 1] = l;
    if (A(l, k) == 0.0f) {
      // A zero pivot means the column is already zero from row k down, so its elimination is
      // skipped; a later zero pivot overwrites info.
      info = k;
      continue;
    }
    if (l != k) {
      float t = A(l, k);
      A(l, k) = A(k, k);
      A(k, k) = t;
    }
    // The multipliers are stored negated below the diagonal, so ssgesl applies L with a
    // plus-signed saxpy.
    float t = -1.0f / A(k, k);
    sscal(n - k, t, &A(k + 1, k));
    for (int j = k + 1; j <= n; ++j) {
      float tj = A(l, j);
      if (l != k) {
        A(l, j) = A(k, j);
        A(k, j) = tj;
      }
      saxpy(n - k, tj, &A(k + 1, k), &A(k + 1, j));
    }
  }
  if (n >= 1) {
    ipvt[n - 1] = n;
    if (A(n, n) == 0.0f) info = n;
  }
}

void ssgesl(const float* a, int lda, int n, const std::int32_t* ipvt, float* b, int job) {
  auto A = [&](int i, int j) { return &a[(i - 1) + lda * (j - 1)]; };
  auto B = [&](int k) -> float& { return b[k - 1]; };
  if (job == 0) {
    // The row swaps are replayed in the order ssgefa made them, each followed by that column's
    // multipliers.
    for (int k = 1; k <= n - 1; ++k) {
      int l = ipvt[k - 1];
      float t = B(l);
      if (l != k) {
        B(l) = B(k);
        B(k) = t;
      }
      saxpy(n - k, t, A(k + 1, k), &B(k + 1));
    }
    for (int k = n; k >= 1; --k) {
      // fitpoly calls this only when info is 0, because a zero diagonal entry here would be
      // divided by.
      B(k) = B(k) / *A(k, k);
      saxpy(k - 1, -B(k), A(1, k), &B(1));
    }
    return;
  }
  // In the transposed case, U^T is solved first by dot products, then L^T with the swaps undone in
  // reverse order.
  for (int k = 1; k <= n; ++k) {
    float t = sdot(k - 1, A(1, k), &B(1));
    B(k) = (B(k) - t) / *A(k, k);
  }
  for (int k = n - 1; k >= 1; --k) {
    B(k) = B(k) + sdot(n - k, A(k + 1, k), &B(k + 1));
    int l = ipvt[k - 1];
    if (l != k) {
      float t = B(l);
      B(l) = B(k);
      B(k) = t;
    }
  }
}

namespace {

void even(float* t, int n) {
  t[0] = 0.0f;
  for (int k = 2; k <= n; ++k) t[k - 1] = static_cast<float>(k - 1) / static_cast<float>(n - 1);
}

// Row (1, u0, u0^2, ..., u0^5) of a position condition; the powers a degree
// does not use stay 0.
void position_row(float* a, int row, float u0, int deg) {
  float p = 1.0f;
  for (int c = 1; c <= 6; ++c) {
    // Columns 1 to 4 are always kept, so a cubic row still reaches u0^3; for deg 4 and u0 = 0.5
    // the row is 1, 0.5, 0.25, 0.125, 0.0625, 0.
    a[(row - 1) + 6 * (c - 1)] = (c <= 4 || c <= deg + 1) ? p : 0.0f;
    p = p * u0;
  }
}

// Row of the end curvature p''(1) = 2 a2 + 6 a3 (+ 12 a4 + 20 a5 where the
// degree uses them).
void end_curvature_row(float* a, int row, int deg) {
  const float c[4] = {2.0f, 6.0f, 12.0f, 20.0f};
  for (int k = 0; k < 4; ++k) a[(row - 1) + 6 * (k + 2)] = (k < 2 || k + 1 < deg) ? c[k] : 0.0f;
}

}  // namespace

void fitpoly(float* t, int n, int ideg, float ds1, float ds2, float c1, float c2) {
  if (n <= 0) return;
  if (n == 1) {
    t[0] = 0.0f;
    return;
  }
  const float h = 1.0f / static_cast<float>(n - 1);
  float coef[5] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  if (ideg == 2) {
    // The quadratic sets p'(0) = a1 = ds1/h, or, when ds1 is negative, p'(1) = a1 + 2 a2 = 2 - a1
    // = ds2/h; for example, h = 0.125 and ds1 = 0.0625 give p = 0.5u + 0.5u^2.
    coef[0] = ds1 >= 0.0f ? ds1 / h : 2.0f - ds2 / h;
    coef[1] = 1.0f - coef[0];
  } else if (ideg >= 3) {
    const int deg = ideg > 5 ? 5 : ideg;
    const float hh = h * h;
    const float uh = 1.0f - h;
    float a[36] = {};
    float b[6] = {};
    auto A = [&](int i, int j) -> float& { return a[(i - 1) + 6 * (j - 1)]; };
    // 1: x1 = 0.
    A(1, 1) = 1.0f;
    // 2: p(1) = 1.
    position_row(a, 2, 1.0f, deg);
    b[1] = 1.0f;
    // 3: the first position condition.
    if (deg == 3 && ds1 < 0.0f) {
      position_row(a, 3, uh, deg);
      b[2] = 1.0f - ds2;
    } else {
      position_row(a, 3, h, deg);
      b[2] = ds1;
    }
    // 4: a curvature (degree 3 with one spacing) or the end position.
    if (deg == 3 && ds1 >= 0.0f && ds2 < 0.0f) {
      A(4, 3) = 2.0f;
      b[3] = c1 / hh;
    } else if (deg == 3 && ds1 < 0.0f) {
      end_curvature_row(a, 4, deg);
      b[3] = c2 / hh;
    } else {
      position_row(a, 4, uh, deg);
      b[3] = 1.0f - ds2;
    }
    // 5 and 6: pinned unknowns or the curvatures.
    if (deg == 3) {
      // Degree 3 pins a4 here and a5 in row 6 through identity rows with zero right sides; degree
      // 4 pins only a5.
      A(5, 5) = 1.0f;
    } else if (deg == 4 && c1 < 0.0f) {
      end_curvature_row(a, 5, deg);
      b[4] = c2 / hh;
    } else {
      A(5, 3) = 2.0f;
      b[4] = c1 / hh;
    }
    if (deg == 5) {
      end_curvature_row(a, 6, deg);
      b[5] = c2 / hh;
    } else {
      A(6, 6) = 1.0f;
    }
    std::int32_t ipvt[6];
    int info = 0;
    ssgefa(a, 6, 6, ipvt, info);
    // With n = 3, h and 1 - h are both 0.5, so the two position rows match and the factorisation
    // reports a zero pivot.
    if (info != 0) {
      even(t, n);
      return;
    }
    ssgesl(a, 6, 6, ipvt, b, 0);
    // b[0] is a0, which is pinned to 0, so only a1..a5 are kept and the Horner sum below has no
    // constant term.
    for (int k = 0; k < 5; ++k) coef[k] = b[k + 1];
  }
  for (int k = 1; k <= n; ++k) {
    float u = static_cast<float>(k - 1) / static_cast<float>(n - 1);
    t[k - 1] = u * (coef[0] + u * (coef[1] + u * (coef[2] + u * (coef[3] + u * coef[4]))));
    // An infinite ds1 still factorises, because the matrix does not hold it, and its non-finite
    // samples are caught here.
    if (!std::isfinite(t[k - 1])) {
      even(t, n);
      return;
    }
  }
}

}  // namespace fair
