// The routines' float results to the last bit.  The expected values come
// from an independent single-precision emulation of each algorithm, every
// operation rounded to float in the routine's order (rounding_reference.py);
// a changed order of operations or a wider intermediate shows up here as a
// changed last digit.
#include <vector>

#include <gtest/gtest.h>

#include "curves.h"

namespace {

// Pins the float output of poly, spline and runatk bit for bit on fixed inputs. Each table row
// holds the arguments of one call and the exact vectors it must produce, and each test runs every
// row and compares whole vectors with ==, so a single differing last bit in any element fails.
// PolyCase, SplineCase and RunatkCase carry the per-row arguments, while the spline and runatk
// rows share one set of knots and query points each.
struct PolyCase {
  int n, ideg;
  float ds1, ds2, c1, c2;
  std::vector<float> t;
};
// Each row's t holds exactly n entries, because the test compares the whole vector, length
// included.
const PolyCase kPoly[] = {
    {9, 2, 0.05f, -1.0f, 0.0f, 0.0f,
     {0x0.0p+0f, 0x1.e66668p-5f, 0x1.19999ap-3f, 0x1.ep-3f, 0x1.666668p-2f,
      0x1.fp-2f, 0x1.466668p-1f, 0x1.9e6668p-1f, 0x1.0p+0f}},
    {9, 2, -1.0f, 0.07f, 0.0f, 0.0f,
     {0x0.0p+0f, 0x1.628f5cp-3f, 0x1.547ae2p-2f, 0x1.e9999cp-2f, 0x1.3851ecp-1f,
      0x1.74ccccp-1f, 0x1.aa3d7p-1f, 0x1.d8a3d8p-1f, 0x1.0p+0f}},
    {11, 3, 0.03f, 0.17f, 0.0f, 0.0f,
     {0x0.0p+0f, 0x1.2f1aap-5f, 0x1.6872bp-4f, 0x1.39581p-3f, 0x1.db22d4p-3f,
      0x1.4cccccp-2f, 0x1.ba5e38p-2f, 0x1.1b22d2p-1f, 0x1.60418ap-1f, 0x1.ac8b44p-1f,
      0x1.0p+0f}},
    {11, 3, 0.03f, -1.0f, 0.004f, 0.0f,
     {0x0.0p+0f, 0x1.0a3d7p-5f, 0x1.26e978p-4f, 0x1.f1a9fep-4f, 0x1.78d4fep-3f,
      0x1.0cccccp-2f, 0x1.70a3d8p-2f, 0x1.eb020ap-2f, 0x1.3f7ceep-1f, 0x1.97ced8p-1f,
      0x1.0p+0f}},
    {11, 3, -1.0f, 0.13f, 0.0f, -0.006f,
     {0x0.0p+0f, 0x1.8fc514p-6f, 0x1.3404f2p-4f, 0x1.30be14p-3f, 0x1.eecc04p-3f,
      0x1.66666ap-2f, 0x1.e1b08ep-2f, 0x1.32ca58p-1f, 0x1.773192p-1f, 0x1.bc361p-1f,
      0x1.0p+0f}},
    {7, 4, 0.1f, 0.3f, 0.0f, -1.0f,
     {0x0.0p+0f, 0x1.a12f68p-4f, 0x1.b7f0d4p-3f, 0x1.666666p-2f, 0x1.097b44p-1f,
      0x1.7684bcp-1f, 0x1.0p+0f}},
    {7, 4, 0.1f, 0.3f, -1.0f, 0.0f,
     {0x0.0p+0f, 0x1.425edp-4f, 0x1.3e93e8p-3f, 0x1.19999ap-2f, 0x1.d6480ep-2f,
      0x1.6aaaaap-1f, 0x1.0p+0f}},
    {13, 5, 0.02f, 0.11f, 0.001f, -0.003f,
     {0x0.0p+0f, 0x1.686bdp-6f, 0x1.b0fcd8p-5f, 0x1.8f852p-4f, 0x1.443dccp-3f,
      0x1.e1d506p-3f, 0x1.4e978ep-2f, 0x1.b83d5p-2f, 0x1.151cb4p-1f, 0x1.505914p-1f,
      0x1.8c0ca6p-1f, 0x1.c6d708p-1f, 0x1.0p+0f}},
};

TEST(Rounding, ClusterFunctionEveryDegree) {
  for (const PolyCase& c : kPoly) {
    // The -99 fill makes any element poly leaves unwritten fail the comparison instead of passing
    // as a zero.
    std::vector<float> t(c.n, -99.0f);
    curves::poly(t.data(), c.n, c.ideg, c.ds1, c.ds2, c.c1, c.c2);
    // Vector == checks size and exact float equality element by element, with no tolerance.
    EXPECT_EQ(t, c.t) << "ideg " << c.ideg << " n " << c.n;
  }
}

// The six knots increase strictly.
const std::vector<float> kSplineX{0.0f, 0.7f, 1.5f, 2.1f, 3.4f, 4.0f};
const std::vector<float> kSplineY{1.0f, 2.2f, 1.9f, 0.4f, -0.5f, 0.3f};
// -0.3 lies before the first knot, so spline's search stops at knot 0 and evaluates that knot's
// cubic continued backwards; every other point falls in an interval and is evaluated on the cubic
// of the knot that ends it.
const std::vector<float> kSplineAt{-0.3f, 0.35f, 1.2f, 2.0f, 2.8f, 3.9f};

// In fit, an ityp below 2 imposes its val as the end slope, 2 as the end second derivative, and
// above 2 as the third derivative of the end interval. y1k..y3k are the expected knot derivatives;
// yo, y1o, y2o the expected value, slope and curvature at kSplineAt.
struct SplineCase {
  int ityp1;
  float val1;
  int ityp2;
  float val2;
  std::vector<float> y1k, y2k, y3k, yo, y1o, y2o;
};
// In every row the first two y3k entries are equal because fit copies y3k[1] into y3k[0]; the
// natural row's y2k starts and ends with zero.
const SplineCase kSpline[] = {
    {1, 0.8f, 1, -1.2f,
     {0x1.99999ap-1f, 0x1.5a0466p+0f, -0x1.f455bp+0f, -0x1.422bc4p+1f, 0x1.d9328ap+0f,
      -0x1.333336p+0f},
     {0x1.90ae82p+2f, -0x1.2bcffp+2f, -0x1.ca50b4p+1f, 0x1.b49b38p+0f, 0x1.40abd2p+2f,
      -0x1.e58052p+3f},
     {-0x1.f45a5p+3f, -0x1.f45a5p+3f, 0x1.6145eep+0f, 0x1.19eca4p+3f, 0x1.456a2ap+1f,
      -0x1.0d1946p+5f},
     {0x1.1cb206p+0f, 0x1.8d3e56p+0f, 0x1.28d4c6p+1f, 0x1.514854p-1f, -0x1.98ee18p-1f,
      0x1.6624p-2f},
     {-0x1.c8252p+0f, 0x1.044a6ep+1f, -0x1.a2e58cp-1f, -0x1.525cep+1f, -0x1.668744p-1f,
      0x1.3128bp-3f},
     {0x1.5e7258p+3f, 0x1.937a4p-1f, -0x1.ff4e64p+1f, 0x1.a62252p-1f, 0x1.be17eep+1f,
      -0x1.79dca4p+3f}},
    {2, 0.0f, 2, 0.0f,
     {0x1.08cc64p+1f, 0x1.0160bcp+0f, -0x1.eba6p+0f, -0x1.3021dcp+1f, 0x1.c3c61p-1f,
      0x1.8f0e82p+0f},
     {0x0.0p+0f, -0x1.84e25cp+1f, -0x1.11b306p+2f, 0x1.6109d2p+1f, 0x1.209dcep+1f,
      0x0.0p+0f},
     {-0x1.15c642p+2f, -0x1.15c642p+2f, -0x1.8c4938p+0f, 0x1.772ea2p+3f, -0x1.8c715p-2f,
      -0x1.e10708p+1f},
     {0x1.987bc8p-2f, 0x1.b16b4ep+0f, 0x1.2534bap+1f, 0x1.4c8358p-1f, -0x1.381fd6p-1f,
      0x1.28701p-3f},
     {0x1.df98fp+0f, 0x1.cd8ac4p+0f, -0x1.6a1598p-1f, -0x1.4beeb4p+1f, -0x1.1495f4p-1f,
      0x1.8a3f14p+0f},
     {0x1.4d545p+0f, -0x1.84e25cp+0f, -0x1.e7f4aap+1f, 0x1.95ee68p+0f, 0x1.3e5982p+1f,
      0x1.80d254p-2f}},
    {3, 2.5f, 1, 0.6f,
     {0x1.6d2d88p+1f, 0x1.8f402ep-1f, -0x1.d99382p+0f, -0x1.3a19fap+1f, 0x1.3901dp+0f,
      0x1.333336p-1f},
     {-0x1.eb17d4p+1f, -0x1.0b17d4p+1f, -0x1.1f3452p+2f, 0x1.3cb284p+1f, 0x1.974f6cp+1f,
      -0x1.507e8cp+2f},
     {0x1.4p+1f, 0x1.4p+1f, -0x1.802504p+1f, 0x1.734b54p+3f, 0x1.16cf16p-1f,
      -0x1.c21fe4p+3f},
     {-0x1.45ec4p-5f, 0x1.c809f6p+0f, 0x1.221ddep+1f, 0x1.4fc8c8p-1f, -0x1.5c61d8p-1f,
      0x1.ba7b82p-3f},
     {0x1.0773fp+2f, 0x1.a9ca5ep+0f, -0x1.47021p-1f, -0x1.525866p+1f, -0x1.2d5854p-1f,
      0x1.0e3154p+0f},
     {-0x1.258beap+2f, -0x1.7b17d4p+1f, -0x1.cb2a58p+1f, 0x1.505c0ap+0f, 0x1.6d7d28p+1f,
      -0x1.ecf062p+1f}},
};

TEST(Rounding, SplineFitAndEvaluation) {
  const int n = static_cast<int>(kSplineX.size());
  const int m = static_cast<int>(kSplineAt.size());
  for (const SplineCase& c : kSpline) {
    std::vector<float> xo = kSplineAt, yo(m), y1o(m), y2o(m), y1k(n), y2k(n), y3k(n);
    // The last argument 1 selects evaluation: xo is read, yo, y1o and y2o are written, and the fit
    // fills the three knot arrays.
    curves::spline(kSplineX.data(), kSplineY.data(), xo.data(), yo.data(), y1o.data(), y2o.data(),
                   y1k.data(), y2k.data(), y3k.data(), c.ityp1, c.ityp2, c.val1, c.val2, n, m, 1);
    // Labels each of the six comparisons below with the row's end conditions.
    SCOPED_TRACE(testing::Message() << "ityp1 " << c.ityp1 << " ityp2 " << c.ityp2);
    EXPECT_EQ(y1k, c.y1k);
    EXPECT_EQ(y2k, c.y2k);
    EXPECT_EQ(y3k, c.y3k);
    EXPECT_EQ(yo, c.yo);
    EXPECT_EQ(y1o, c.y1o);
    EXPECT_EQ(y2o, c.y2o);
  }
}

const std::vector<float> kRunX{0.0f, 0.6f, 1.7f, 2.1f, 3.3f, 4.6f};
const std::vector<float> kRunY{0.3f, 1.9f, 1.1f, 2.7f, 0.4f, 0.9f};
// -0.4 and 5.1 lie outside the table and are extrapolated on the first and last intervals.
const std::vector<float> kRunAt{-0.4f, 0.3f, 1.0f, 1.9f, 2.5f, 3.9f, 5.1f};

struct RunatkCase {
  float order;
  std::vector<float> yout;
};
// Orders 3 and 4 agree at -0.4, 0.3, 3.9 and 5.1: those fall in an end interval, where runatk has
// a parabola on only one side and both orders return it. They differ at 1.0, 1.9 and 2.5, which
// have neighbours on both sides.
const RunatkCase kRunatk[] = {
    {2.0f,
     {-0x1.2a7bfp+0f, 0x1.309954p+0f, 0x1.873a6cp+0f, 0x1.e7cc8p+0f, 0x1.13e844p+1f,
      0x1.bff5f2p-2f, 0x1.81ac8p+0f}},
    {3.0f,
     {-0x1.90b39cp+0f, 0x1.47990ep+0f, 0x1.a4d916p+0f, 0x1.e93298p+0f, 0x1.4fe05cp+1f,
      0x1.f407p-3f, 0x1.ebb786p+0f}},
    {4.0f,
     {-0x1.90b39cp+0f, 0x1.47990ep+0f, 0x1.7b50ap+0f, 0x1.e7e618p+0f, 0x1.5abf92p+1f,
      0x1.f407p-3f, 0x1.ebb786p+0f}},
};

TEST(Rounding, LocalInterpolationOrders) {
  const int m = static_cast<int>(kRunAt.size());
  for (const RunatkCase& c : kRunatk) {
    // The -99 fill shows any output runatk leaves unwritten.
    std::vector<float> yout(m, -99.0f);
    // The negative count restarts the interval search for every abscissa; tol 1e-6 lets a
    // near-zero triangle area drop an interval to linear.
    curves::runatk(static_cast<int>(kRunX.size()), kRunX.data(), kRunY.data(), -m, kRunAt.data(),
                   yout.data(), c.order, 1.0e-6f);
    EXPECT_EQ(yout, c.yout) << "order " << c.order;
  }
}

}  // namespace
