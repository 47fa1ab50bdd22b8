#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "curves.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pts {
  std::vector<float> x, y, z;
  void add(double px, double py, double pz) {
    x.push_back(static_cast<float>(px));
    y.push_back(static_cast<float>(py));
    z.push_back(static_cast<float>(pz));
  }
  int n() const { return static_cast<int>(x.size()); }
};

// Points of the unit circle in the x-y plane at the given angles (degrees).
Pts unit_circle(std::initializer_list<double> degrees) {
  Pts p;
  for (double d : degrees) p.add(std::cos(d * kPi / 180.0), std::sin(d * kPi / 180.0), 0.0);
  return p;
}

TEST(Arc3, ChordsFromZero) {
  Pts p;
  p.add(0, 0, 0);
  p.add(3, 4, 0);    // 5
  p.add(4, 6, 2);    // 3
  p.add(4, 6, 2);    // 0
  p.add(-8, 1, 2);   // 13
  std::vector<float> s(5, -1.0f);
  curves::arc3(p.x.data(), p.y.data(), p.z.data(), s.data(), 5);
  EXPECT_EQ(s, (std::vector<float>{0, 5, 8, 8, 21}));
}

TEST(Arc3, OnePointAndNone) {
  float x = 7, y = 8, z = 9;
  float s[2] = {-1.0f, -1.0f};
  curves::arc3(&x, &y, &z, s, 1);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[1], -1.0f);
  s[0] = -1.0f;
  curves::arc3(&x, &y, &z, s, 0);  // nothing to measure: nothing written
  EXPECT_EQ(s[0], -1.0f);
}

TEST(Arcn, NormalisesByTheLastEntry) {
  std::vector<float> s{0, 1, 3, 4};
  curves::arcn(s.data(), 4);
  EXPECT_EQ(s, (std::vector<float>{0, 0.25f, 0.75f, 1}));
  std::vector<float> zero{0, 0, 0};
  curves::arcn(zero.data(), 3);
  EXPECT_EQ(zero, (std::vector<float>{0, 0, 0}));
  std::vector<float> closed{2, 5, 0};  // last entry 0: unchanged
  curves::arcn(closed.data(), 3);
  EXPECT_EQ(closed, (std::vector<float>{2, 5, 0}));
  float one = 4;
  curves::arcn(&one, 0);
  EXPECT_EQ(one, 4.0f);
}

TEST(Arcxyz, FewPoints) {
  Pts p;
  p.add(1, 1, 1);
  p.add(2, 3, 3);
  float s[3] = {-1, -1, -1};
  curves::arcxyz(2, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[1], 3.0f);
  EXPECT_EQ(s[2], -1.0f);
  s[0] = s[1] = -1;
  curves::arcxyz(1, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[1], -1.0f);
  s[0] = -1;
  curves::arcxyz(0, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_EQ(s[0], -1.0f);
}

TEST(Arcxyz, QuarterCircle) {
  const Pts p = unit_circle({0, 45, 90});
  float s[3];
  curves::arcxyz(3, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_NEAR(s[1], kPi / 4, 2e-7);
  EXPECT_NEAR(s[2], kPi / 2, 3e-7);
}

// Points on one circle: every triple lies on it, so every estimate is the
// exact arc, whatever the spacing.  Radius 3 in a tilted plane.
TEST(Arcxyz, ExactArcsOfATiltedCircle) {
  const double deg[] = {0, 10, 35, 50, 80, 120, 130, 170};
  const double c[3] = {1, -2, 0.5}, u[3] = {1.0 / 3, 2.0 / 3, 2.0 / 3},
               v[3] = {2.0 / 3, 1.0 / 3, -2.0 / 3};
  Pts p;
  for (double d : deg) {
    const double a = d * kPi / 180.0;
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = c[i] + 3 * (std::cos(a) * u[i] + std::sin(a) * v[i]);
    p.add(q[0], q[1], q[2]);
  }
  std::vector<float> s(p.n());
  curves::arcxyz(p.n(), p.x.data(), p.y.data(), p.z.data(), s.data());
  for (int k = 0; k < p.n(); ++k) EXPECT_NEAR(s[k], 3 * deg[k] * kPi / 180.0, 3e-6) << k;
}

TEST(Arcxyz, HalfCircleOfThreePoints) {
  // The middle point halfway round: two quarter arcs.
  const Pts p = unit_circle({0, 90, 180});
  float s[3];
  curves::arcxyz(3, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_NEAR(s[1], kPi / 2, 3e-7);
  EXPECT_NEAR(s[2], kPi, 5e-7);
}

TEST(Arcxyz, ChordThatIsADiameter) {
  // Right angle at the third point: the first chord is a diameter, whose
  // arcsine argument can round above 1; it must give the half circle.
  Pts p;
  p.add(0, 0, 0);
  p.add(2, 0, 0);
  p.add(1, 1, 0);
  float s[3];
  curves::arcxyz(3, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_NEAR(s[1], kPi, 5e-7);
  EXPECT_NEAR(s[2], kPi + kPi / 2, 5e-7);
}

TEST(Arcxyz, TurnBeyondAHalfCircleTakesTheShorterArc) {
  // From 0 to 200 degrees the shorter way round is 160 degrees.  The
  // arcsine of sin 80 degrees magnifies rounding about six times.
  const Pts p = unit_circle({0, 200, 220});
  float s[3];
  curves::arcxyz(3, p.x.data(), p.y.data(), p.z.data(), s);
  EXPECT_NEAR(s[1], 160 * kPi / 180, 2e-6);
  EXPECT_NEAR(s[2], kPi, 2e-6);
}

TEST(Arcxyz, CollinearPointsGiveChords) {
  Pts p;
  for (double t : {0.0, 1.0, 3.0, 4.0, 8.0, 9.0}) p.add(t, 2 * t, -2 * t);  // chords 3 per unit
  std::vector<float> s(p.n()), chord(p.n());
  curves::arcxyz(p.n(), p.x.data(), p.y.data(), p.z.data(), s.data());
  curves::arc3(p.x.data(), p.y.data(), p.z.data(), chord.data(), p.n());
  EXPECT_EQ(s, chord);
  EXPECT_EQ(s, (std::vector<float>{0, 3, 9, 12, 24, 27}));
}

TEST(Arcxyz, RunningSumIsCarriedInDouble) {
  // Collinear points: from x = 0 to 1, then back by two steps of 2^-24.
  // Every triple has the area 0, so the segments are the chords 1, 2^-24,
  // 2^-24.  Summed in float each small step rounds away (1 + 2^-24 is a
  // tie that goes to 1); carried in double the two steps make 2^-23, a
  // float step above 1.
  const float step = std::ldexp(1.0f, -24);
  Pts p;
  p.add(0, 0, 0);
  p.add(1, 0, 0);
  p.add(1.0f - step, 0, 0);
  p.add(1.0f - 2 * step, 0, 0);
  std::vector<float> s(4), chord(4);
  curves::arcxyz(4, p.x.data(), p.y.data(), p.z.data(), s.data());
  curves::arc3(p.x.data(), p.y.data(), p.z.data(), chord.data(), 4);
  EXPECT_EQ(s, (std::vector<float>{0, 1, 1, 1.0f + 2 * step}));
  EXPECT_EQ(chord, (std::vector<float>{0, 1, 1, 1}));
}

TEST(Arcxyz, CoincidentNeighboursFallBackToChords) {
  Pts p;
  p.add(0, 0, 0);
  p.add(1, 0, 0);
  p.add(1, 0, 0);  // zero-length segment 2
  p.add(1, 1, 0);
  p.add(2, 1, 0);  // right angle at point 4
  std::vector<float> s(5);
  curves::arcxyz(5, p.x.data(), p.y.data(), p.z.data(), s.data());
  // Segment 3 has the chord 1 from its first triple and the quarter-circle
  // arc pi*sqrt(2)/4 from its second; segment 4 only that arc.
  const double arc = kPi * std::sqrt(2.0) / 4;
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_EQ(s[1], 1.0f);
  EXPECT_EQ(s[2], 1.0f);
  EXPECT_NEAR(s[3], 1 + (1 + arc) / 2, 3e-7);
  EXPECT_NEAR(s[4], 1 + (1 + arc) / 2 + arc, 5e-7);
}

}  // namespace
