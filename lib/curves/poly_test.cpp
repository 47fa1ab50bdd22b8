#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "curves.h"

namespace {

std::vector<float> cluster(int n, int ideg, float ds1, float ds2, float c1, float c2) {
  std::vector<float> t(n, -99.0f);
  curves::poly(t.data(), n, ideg, ds1, ds2, c1, c2);
  return t;
}

void expect_near_all(const std::vector<float>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "t(" << k + 1 << ")";
}

TEST(Poly, EvenSpacingForDegreeOneAndBelow) {
  const std::vector<double> even{0, 0.25, 0.5, 0.75, 1};
  for (int ideg : {1, 0, -2, -4}) {
    // The end values are ignored whatever they are.
    EXPECT_EQ(cluster(5, ideg, 0.9f, -3.0f, 7.0f, -1.0f), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}))
        << ideg;
  }
  // Degree 2 with the even first interval and degree 3 with both: even too.
  expect_near_all(cluster(5, 2, 0.25f, -0.25f, 0, 0), even, 1e-7);
  expect_near_all(cluster(5, 3, 0.25f, 0.25f, 0, 0), even, 1e-7);
}

TEST(Poly, QuadraticWorkedExamples) {
  // First interval half the even one: p(u) = u/2 + u^2/2.
  expect_near_all(cluster(5, 2, 0.125f, -0.25f, 0, 0), {0, 5 / 32.0, 12 / 32.0, 21 / 32.0, 1}, 1e-7);
  // First end not given, last interval half the even one: p(u) = 3u/2 - u^2/2.
  expect_near_all(cluster(5, 2, -0.25f, 0.125f, 0, 0), {0, 11 / 32.0, 20 / 32.0, 27 / 32.0, 1},
                  1e-7);
}

TEST(Poly, TwoPointsAndFewer) {
  EXPECT_EQ(cluster(2, 5, 0.3f, 0.2f, 0.1f, 0.1f)[0], 0.0f);
  EXPECT_NEAR(cluster(2, 5, 0.3f, 0.2f, 0.1f, 0.1f)[1], 1.0, 1e-6);
  EXPECT_EQ(cluster(2, 1, 0, 0, 0, 0), (std::vector<float>{0, 1}));
  EXPECT_EQ(cluster(1, 3, 0.5f, 0.5f, 0, 0), (std::vector<float>{0}));
  float untouched = -99.0f;
  curves::poly(&untouched, 0, 3, 0.5f, 0.5f, 0, 0);
  curves::poly(&untouched, -2, 3, 0.5f, 0.5f, 0, 0);
  EXPECT_EQ(untouched, -99.0f);
}

TEST(Poly, DegreeAboveFiveActsAsFive) {
  EXPECT_EQ(cluster(9, 7, 0.1f, 0.2f, 0.01f, -0.02f), cluster(9, 5, 0.1f, 0.2f, 0.01f, -0.02f));
}

// The polynomial p behind n = 6 samples, recovered independently by exact
// interpolation in double (degree at most 5 through 6 points), with its
// value, slope and curvature at u = 0 and u = 1.
struct Ends {
  double p0, p1, d0, d1, dd0, dd1;
};
Ends recover(const std::vector<float>& t) {
  const int m = 6;
  double a[m][m + 1];
  for (int i = 0; i < m; ++i) {
    const double u = i / 5.0;
    for (int j = 0; j < m; ++j) a[i][j] = std::pow(u, j);
    a[i][m] = t[i];
  }
  for (int k = 0; k < m; ++k) {
    for (int i = k + 1; i < m; ++i) {
      const double f = a[i][k] / a[k][k];
      for (int j = k; j <= m; ++j) a[i][j] -= f * a[k][j];
    }
  }
  double c[m];
  for (int i = m - 1; i >= 0; --i) {
    double r = a[i][m];
    for (int j = i + 1; j < m; ++j) r -= a[i][j] * c[j];
    c[i] = r / a[i][i];
  }
  Ends e{c[0], 0, c[1], 0, 2 * c[2], 0};
  for (int j = 0; j < m; ++j) e.p1 += c[j];
  for (int j = 1; j < m; ++j) e.d1 += j * c[j];
  for (int j = 2; j < m; ++j) e.dd1 += j * (j - 1) * c[j];
  return e;
}

TEST(Poly, EndConditionsOfEveryDegree) {
  // n = 6, h = 0.2: the wanted slopes are ds/h and the curvatures c/h^2.
  const float ds1 = 0.1f, ds2 = 0.3f, c1 = 0.02f, c2 = -0.01f;
  const double h = 0.2, d0 = ds1 / h, d1 = ds2 / h, dd0 = c1 / (h * h), dd1 = c2 / (h * h);
  enum : unsigned { S0 = 1, S1 = 2, C0 = 4, C1 = 8 };
  struct Case {
    int ideg;
    float ds1, ds2, c1, c2;
    unsigned imposed;
  };
  const Case cases[] = {
      {2, ds1, -1, -1, -1, S0},        {2, -1, ds2, -1, -1, S1},
      {3, ds1, ds2, -1, -1, S0 | S1},  {3, ds1, -1, c1, -1, S0 | C0},
      {3, -1, ds2, -1, c2, S1 | C1},   {4, ds1, ds2, c1, c2, S0 | S1 | C0},
      {4, ds1, ds2, 0, c2, S0 | S1 | C0}, {4, ds1, ds2, -1, c2, S0 | S1 | C1},
      {5, ds1, ds2, c1, c2, S0 | S1 | C0 | C1}, {8, ds1, ds2, c1, c2, S0 | S1 | C0 | C1},
  };
  for (const Case& c : cases) {
    const std::vector<float> t = cluster(6, c.ideg, c.ds1, c.ds2, c.c1, c.c2);
    EXPECT_EQ(t[0], 0.0f);
    const Ends e = recover(t);
    SCOPED_TRACE(testing::Message() << "ideg " << c.ideg << " ds1 " << c.ds1 << " ds2 " << c.ds2
                                    << " c1 " << c.c1);
    EXPECT_NEAR(e.p0, 0.0, 1e-6);
    EXPECT_NEAR(e.p1, 1.0, 1e-6);
    const double want_dd0 = (c.ideg == 4 && c.c1 == 0) ? 0.0 : dd0;
    if (c.imposed & S0) {
      EXPECT_NEAR(e.d0, d0, 1e-4);
    }
    if (c.imposed & S1) {
      EXPECT_NEAR(e.d1, d1, 1e-4);
    }
    if (c.imposed & C0) {
      EXPECT_NEAR(e.dd0, want_dd0, 1e-3);
    }
    if (c.imposed & C1) {
      EXPECT_NEAR(e.dd1, dd1, 1e-3);
    }
  }
}

TEST(Poly, LargeFirstSpacingTurnsBack) {
  // Degree 2 with ds1 > 2h: p rises above 1 before u = 1.
  const std::vector<float> t = cluster(5, 2, 0.75f, -1, 0, 0);  // a1 = 3, a2 = -2
  expect_near_all(t, {0, 0.625, 1.0, 1.125, 1}, 1e-6);
}

}  // namespace
