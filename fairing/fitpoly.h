// fairgen's point-distribution polynomial and the LU solve behind it.
#pragma once

#include <cstdint>

namespace fair {

// LU factorisation with partial pivoting of the n-by-n matrix a (column
// stride lda), in place; ipvt receives the pivot rows, info 0 or the index of
// the last zero pivot.  Column-oriented, on the BLAS routines isamax, sscal
// and saxpy.
void ssgefa(float* a, int lda, int n, std::int32_t* ipvt, int& info);

// Solves A x = b (job 0) or A^T x = b (job != 0) with the factors of ssgefa;
// b is overwritten by x.  Uses saxpy (job 0) and sdot (job != 0).
void ssgesl(const float* a, int lda, int n, const std::int32_t* ipvt, float* b, int job);

// Fills t(1..n) with p((k-1)/(n-1)), p(u) = a1 u + ... + a5 u^5, p(0) = 0,
// p(1) = 1.  ideg <= 1: even spacing; 2: quadratic with the start slope
// ds1/h (ds1 >= 0) or the end slope ds2/h; 3 to 5: the spacings imposed as
// positions t(2) = ds1 and t(n-1) = 1 - ds2 and the curvatures as
// p''(0) = c1/h^2, p''(1) = c2/h^2 as the degree selects, solved as a 6 by 6
// system.  A singular system or any sample that is not finite falls back to
// the even spacing; n = 1 gives t(1) = 0, n <= 0 writes nothing.
void fitpoly(float* t, int n, int ideg, float ds1, float ds2, float c1, float c2);

}  // namespace fair
