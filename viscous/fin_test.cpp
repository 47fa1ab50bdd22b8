#include "fin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "components.h"
#include "friction.h"
#include "rio.h"
#include "fixtures.h"
#include "testkit.h"

namespace visc {
namespace {

namespace q = zel::q;

// A keel of chord 1 and span 2 (y from 0 down to -2) with the symmetric
// section z = 0.4 x (1 - x) at x = 0, 0.25, ..., 1: the panels' mean offsets
// are half the sums of neighbouring z, so the thickness ratio is
// max(z_i + z_{i+1}) = 0.075 + 0.1 = 0.175.
const float kX[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
const float kZ[5] = {0.0f, 0.075f, 0.1f, 0.075f, 0.0f};
constexpr int kJmax = 4;

Net keel() {
  Net n;
  n.imax = 5;
  n.jmax = kJmax;
  for (int j = 1; j <= kJmax; ++j) {
    for (int i = 1; i <= 5; ++i) {
      n.x(i, j) = kX[i - 1];
      n.y(i, j) = -2.0f * static_cast<float>(j - 1) / (kJmax - 1);
      n.z(i, j) = kZ[i - 1];
    }
  }
  return n;
}

// The same section wrapped around the leading edge: from the trailing edge
// along z > 0 to the leading edge (i = 5) and back along z < 0.
Net wing() {
  Net n;
  n.imax = 9;
  n.jmax = kJmax;
  for (int j = 1; j <= kJmax; ++j) {
    for (int i = 1; i <= 9; ++i) {
      const int k = i <= 5 ? 5 - i : i - 5;  // index into the half section
      n.x(i, j) = kX[k];
      n.y(i, j) = -2.0f * static_cast<float>(j - 1) / (kJmax - 1);
      n.z(i, j) = i <= 5 ? kZ[k] : -kZ[k];
    }
  }
  return n;
}

// Twists the inner sections about their quarter-chord points (0.25, ., 0)
// by 3 and -4 degrees, then turns the whole network about an axis parallel
// to x through (., 0.4, -0.7) by 25 degrees.  The end sections keep their
// twist, so the corner diagonals give the cant exactly.
void cant_and_twist(Net& n) {
  for (int j = 2; j < n.jmax; ++j) {
    const double t = (j == 2 ? 3.0 : -4.0) * M_PI / 180.0;
    for (int i = 1; i <= n.imax; ++i) {
      const double dx = n.x(i, j) - 0.25, dz = n.z(i, j);
      n.x(i, j) = static_cast<float>(0.25 + dx * std::cos(t) - dz * std::sin(t));
      n.z(i, j) = static_cast<float>(dx * std::sin(t) + dz * std::cos(t));
    }
  }
  const double c = 25.0 * M_PI / 180.0;
  for (int j = 1; j <= n.jmax; ++j) {
    for (int i = 1; i <= n.imax; ++i) {
      const double dy = n.y(i, j) - 0.4, dz = n.z(i, j) + 0.7;
      n.y(i, j) = static_cast<float>(0.4 + dy * std::cos(c) - dz * std::sin(c));
      n.z(i, j) = static_cast<float>(-0.7 + dy * std::sin(c) + dz * std::cos(c));
    }
  }
}

// The keel with two sections, span `span`.
Net keel_span(float span) {
  Net n = keel();
  n.jmax = 2;
  for (int i = 1; i <= 5; ++i) n.y(i, 2) = -span;
  return n;
}

Net reversed(const Net& a, bool rev_i, bool rev_j) {
  Net n;
  n.imax = a.imax;
  n.jmax = a.jmax;
  for (int j = 1; j <= a.jmax; ++j) {
    for (int i = 1; i <= a.imax; ++i) {
      const int si = rev_i ? a.imax + 1 - i : i, sj = rev_j ? a.jmax + 1 - j : j;
      n.x(i, j) = a.x(si, sj);
      n.y(i, j) = a.y(si, sj);
      n.z(i, j) = a.z(si, sj);
    }
  }
  return n;
}

// The drag area of one R point at speed v with wetted area 3 for the
// network under the option (rho 1000, visc 1e-3, so Rn = 1e6 v c).
float drag_area(Net net, Shape shape, int iopt, float v) {
  auto z = fixtures::record(1);
  fixtures::add_run(*z, 'r', 2, 3, {v});
  z->comr.at(q::swetkl, 1, 2, 3) = 3.0f;
  const Strips st = cut_strips(net, shape, Comp::keel);
  strip_drag(*z, st, Comp::keel, iopt);
  return z->comr.at(q::adv_fin, 1, 2, 3);
}

TEST(FinStrips, SymmetricSectionByHand) {
  Net n = keel();
  const Strips st = cut_strips(n, Shape::fin, Comp::keel);
  ASSERT_EQ(st.chord.size(), 3u);
  // Each panel: |e_i| times the strip's span 2/3.
  const double per_strip =
      2.0 / 3.0 * (2 * std::hypot(0.25, 0.075) + 2 * std::hypot(0.25, 0.025));
  for (size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(st.chord[j], 1.0, 1e-6);
    EXPECT_NEAR(st.tc[j], 0.175, 1e-6);
    EXPECT_NEAR(st.area[j], per_strip, 1e-6);
  }
  EXPECT_NEAR(st.total, 3 * per_strip, 3e-6);
}

TEST(FinStrips, DragAreaByHand) {
  // Option 6 at Rn = 5e6, above R2 = 10^5.7 for tc 0.175: turbulent, the
  // turbulent line held at 1e7 and FF_a; every strip alike, so Cd = cf ff.
  const double cf = 0.455 / std::pow(7.0, 2.58);
  const double ff = 1 + 1.2 * 0.175 + 70 * std::pow(0.175, 4);
  EXPECT_NEAR(drag_area(keel(), Shape::fin, 6, 5.0f), cf * ff * 3.0, 4e-6 * cf * ff * 3.0);
}

TEST(FinStrips, CantTwistAndDirectionsDoNotMatter) {
  for (int iopt : {2, 5, 7}) {
    const float base = drag_area(keel(), Shape::fin, iopt, 0.3f);
    Net turned = keel();
    cant_and_twist(turned);
    EXPECT_NEAR(drag_area(turned, Shape::fin, iopt, 0.3f), base, 1e-5 * base) << iopt;
    EXPECT_NEAR(drag_area(reversed(keel(), true, false), Shape::fin, iopt, 0.3f), base, 1e-5 * base);
    EXPECT_NEAR(drag_area(reversed(keel(), false, true), Shape::fin, iopt, 0.3f), base, 1e-5 * base);
    EXPECT_NEAR(drag_area(reversed(turned, true, true), Shape::fin, iopt, 0.3f), base, 1e-5 * base);
  }
}

TEST(WingStrips, SameSectionSameDrag) {
  Net w = wing();
  const Strips st = cut_strips(w, Shape::wing, Comp::wing);
  for (size_t j = 0; j < st.tc.size(); ++j) {
    EXPECT_NEAR(st.tc[j], 0.175, 1e-6);
    EXPECT_NEAR(st.chord[j], 1.0, 1e-6);
  }
  for (int iopt : {1, 4, 6}) {
    const float fin = drag_area(keel(), Shape::fin, iopt, 0.3f);
    EXPECT_NEAR(drag_area(wing(), Shape::wing, iopt, 0.3f), fin, 1e-5 * fin) << iopt;
    Net turned = wing();
    cant_and_twist(turned);
    EXPECT_NEAR(drag_area(turned, Shape::wing, iopt, 0.3f), fin, 1e-5 * fin) << iopt;
    EXPECT_NEAR(drag_area(reversed(wing(), true, true), Shape::wing, iopt, 0.3f), fin, 1e-5 * fin);
  }
}

// With imax even the last panel of a strip has no partner: its area counts,
// its offset does not.  Sections (TE, LE, lower mid-chord, TE) at x = 1, 0,
// 0.5, 1 with z = 0, 0, -0.1, 0 and a span of 1: ile = 2, one pair (panels 2
// and 1).
TEST(WingStrips, EvenSectionLastPanelHasAreaButNoThickness) {
  Net w;
  w.imax = 4;
  w.jmax = 2;
  const float xs[4] = {1.0f, 0.0f, 0.5f, 1.0f}, zs[4] = {0.0f, 0.0f, -0.1f, 0.0f};
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= 4; ++i) {
      w.x(i, j) = xs[i - 1];
      w.y(i, j) = -static_cast<float>(j - 1);
      w.z(i, j) = zs[i - 1];
    }
  }
  const Strips st = cut_strips(w, Shape::wing, Comp::wing);
  ASSERT_EQ(st.tc.size(), 1u);
  EXPECT_NEAR(st.chord[0], 1.0, 1e-6);
  // Panel 1 (mean point x 0.5, z 0) against panel 2 (x 0.25, z -0.05).
  EXPECT_NEAR(st.tc[0], std::hypot(0.25, 0.05), 1e-6);
  EXPECT_NEAR(st.area[0], 1.0 + 2.0 * std::hypot(0.5, 0.1), 1e-6);
}

TEST(WingStrips, TwoPointSectionsHaveNoThickness) {
  Net w;
  w.imax = 2;
  w.jmax = 2;
  for (int j = 1; j <= 2; ++j) {
    for (int i = 1; i <= 2; ++i) {
      w.x(i, j) = static_cast<float>(i - 1);
      w.y(i, j) = static_cast<float>(j - 1);
      w.z(i, j) = 0.0f;
    }
  }
  const Strips st = cut_strips(w, Shape::wing, Comp::wing);
  ASSERT_EQ(st.tc.size(), 1u);
  EXPECT_EQ(st.tc[0], 0.0f);
  EXPECT_NEAR(st.area[0], 1.0f, 1e-6);
}

// A flat plate of chord 1 under the laminar-turbulent options: tc = 0, so
// R1 = 10^4.6 and R2 = 10^5.5.
TEST(FinStrips, FlatPlateUnderTransitionOptions) {
  auto plate = [] {
    Net n = keel();
    for (int j = 1; j <= n.jmax; ++j) {
      for (int i = 1; i <= n.imax; ++i) n.z(i, j) = 0.0f;
    }
    return n;
  };
  const double lam2e4 = 1.328 / std::sqrt(2e4);
  EXPECT_NEAR(drag_area(plate(), Shape::fin, 5, 0.02f), lam2e4 * 3.0, 4e-6 * lam2e4 * 3.0);
  const double r1 = std::pow(10, 4.6), r2 = std::pow(10, 5.5);
  const double cfl = 1.328 / std::sqrt(r1), cft = 0.455 / std::pow(7.0, 2.58);
  const double t = (std::log(1e5) - std::log(r1)) / (std::log(r2) - std::log(r1));
  const double cf = std::exp(std::log(cfl) + t * (std::log(cft) - std::log(cfl)));
  for (int iopt : {5, 6}) {
    EXPECT_NEAR(drag_area(plate(), Shape::fin, iopt, 0.1f), cf * 3.0, 2e-5 * cf * 3.0) << iopt;
    EXPECT_NEAR(drag_area(plate(), Shape::fin, iopt, 1.0f), cft * 3.0, 4e-6 * cft * 3.0) << iopt;
  }
}

TEST(FinStrips, ZeroAreaStripIsSkipped) {
  // A section given twice adds a strip of zero area and changes nothing.
  Net twice;
  const Net base = keel();
  twice.imax = 5;
  twice.jmax = kJmax + 1;
  for (int j = 1; j <= twice.jmax; ++j) {
    const int sj = j <= 2 ? 1 : j - 1;
    for (int i = 1; i <= 5; ++i) {
      twice.x(i, j) = base.x(i, sj);
      twice.y(i, j) = base.y(i, sj);
      twice.z(i, j) = base.z(i, sj);
    }
  }
  const float want = drag_area(keel(), Shape::fin, 2, 0.3f);
  EXPECT_NEAR(drag_area(twice, Shape::fin, 2, 0.3f), want, 1e-6 * want);
}

// Two sections make one strip: the drag coefficient is that strip's cf ff,
// whatever its area.
TEST(FinStrips, OneStripGivesItsOwnSectionDrag) {
  Net n = keel_span(7.0f);  // a longer span: a larger area
  const Strips st = cut_strips(n, Shape::fin, Comp::keel);
  ASSERT_EQ(st.chord.size(), 1u);
  float cf = 0.0f, ff = 0.0f, cd = 0.0f;
  strip(4, 1.0e6f * 0.3f * st.chord[0], st.tc[0], cf, ff, cd);
  const float want = cf * ff * st.area[0] / st.total * 3.0f;
  EXPECT_FLOAT_EQ(drag_area(keel_span(7.0f), Shape::fin, 4, 0.3f), want);
  EXPECT_NEAR(want, cf * ff * 3.0f, 1e-6f * want);
}

TEST(FinStrips, OneSectionHasNoStripsAndDragAreaZero) {
  for (Shape shape : {Shape::fin, Shape::wing}) {
    Net one_section = keel();
    one_section.jmax = 1;
    const Strips st = cut_strips(one_section, shape, Comp::keel);
    EXPECT_TRUE(st.chord.empty());
    one_section = keel();
    one_section.jmax = 1;
    EXPECT_EQ(drag_area(one_section, shape, 2, 5.0f), 0.0f);
  }
}

TEST(FinStrips, DegenerateNetworksStop) {
  Net no_section = keel();
  no_section.jmax = 0;
  EXPECT_THROW(cut_strips(no_section, Shape::fin, Comp::keel), rio::Stop);
  Net one_point = keel();
  one_point.imax = 1;
  EXPECT_THROW(cut_strips(one_point, Shape::fin, Comp::rudr), rio::Stop);
  Net line;  // every point on the x axis: parallel corner diagonals
  line.imax = 3;
  line.jmax = 3;
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 3; ++i) line.x(i, j) = static_cast<float>(i + 3 * j);
  }
  EXPECT_THROW(cut_strips(line, Shape::fin, Comp::frud), rio::Stop);
  Net wline = line;
  EXPECT_THROW(cut_strips(wline, Shape::wing, Comp::wing), rio::Stop);
}

TEST(FinStrips, ZeroSpeedUsesVminAndAreaScales) {
  auto z = fixtures::record(1);
  fixtures::add_run(*z, 'k', 1, 1, {0.0f, 0.3f, 0.3f});
  z->comscl.vmin = 0.3f;
  z->comk.at(q::swetrd, 1, 1, 1) = 3.0f;
  z->comk.at(q::swetrd, 2, 1, 1) = 3.0f;
  z->comk.at(q::swetrd, 3, 1, 1) = 6.0f;
  Net n = keel();
  const Strips st = cut_strips(n, Shape::fin, Comp::rudr);
  strip_drag(*z, st, Comp::rudr, 3);
  EXPECT_EQ(z->comk.at(q::adv_rud, 1, 1, 1), z->comk.at(q::adv_rud, 2, 1, 1));
  EXPECT_EQ(z->comk.at(q::adv_rud, 3, 1, 1), 2.0f * z->comk.at(q::adv_rud, 2, 1, 1));
  EXPECT_EQ(z->comk.at(q::adv_fin, 1, 1, 1), 0.0f);
}

}  // namespace
}  // namespace visc
