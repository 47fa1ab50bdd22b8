// Drag-polar fits AD = AD0 + K AL^2 over the runs of one heel, shared by the
// polar-fit tables and the polar-fit zone files.
#pragma once

#include <vector>

#include "records.h"

namespace zel {

// Least-squares fit of AD = AD0 + K AL^2 to n points (al, ad: n values each,
// element 0 first).  AL0 is always 0; TR = 1/sqrt(6.28318 K) when K > 0,
// else 0.  Fewer than two points, or a determinant of exactly 0, give zeros.
void qpolar(const float* al, const float* ad, int n, float& ad0, float& k, float& al0,
            float& tr);

// One row of a pass: the base point's heel and speed and the fit, with TR
// already multiplied by sqrt(sref).
struct PolarRow {
  float heel, speed, ad0, k, al0, tr;
};

// Working storage of the fits; grows as a fit needs, so any number of
// gathered points fits.
struct PolarWork {
  std::vector<float> ad, al;
};

// The rows of pass m (0: at least two contributing runs, 1: at least three)
// at heel k of an R or K table already in output units: for each base-case
// point whose speed does not repeat an earlier base point's, the points of
// every run of the heel within 0.01 of its speed are fitted.  `rows` is
// cleared first; a base case without points gives no rows.
void polar_pass(const RunTable<kNq>& t, int ncase, int k, int m, float sref, PolarWork& w,
                std::vector<PolarRow>& rows);

}  // namespace zel
