#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "bulb.h"
#include "components.h"
#include "friction.h"
#include "geometry.h"
#include "rio.h"
#include "fixtures.h"
#include "testkit.h"

namespace visc {
namespace {

namespace q = zel::q;
using testkit::ScratchDir;
using fixtures::write_net;

void flat(int i, int j, float& x, float& y, float& z) {
  x = static_cast<float>(i);
  y = static_cast<float>(j);
  z = 0.0f;
}

TEST(Geometry, MissingFileIsAnIoErrorAndCreatesNothing) {
  ScratchDir dir;
  Vrec v;
  fixtures::set_file(v, v.vchr.hullgeo, dir / "nohull.net");
  try {
    Net net;
    read_geometry(Comp::hull, v, 1.0f, net);
    FAIL() << "no error";
  } catch (const rio::IoError& e) {
    EXPECT_NE(std::string(e.what()).find(dir / "nohull.net"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "nohull.net"));
}

// A name or directory word that fills its whole text may have been cut when
// it was read: it is refused before any path is built.
TEST(Geometry, NameFillingItsWholeTextIsRefused) {
  ScratchDir dir;
  for (bool in_dir : {false, true}) {
    Vrec v;
    fixtures::set_file(v, v.vchr.rudrgeo, dir / "r.net");
    std::string& text = in_dir ? v.vchr.geodir : v.vchr.rudrgeo;
    text.assign(kNameLen, 'n');
    Net net;
    EXPECT_THROW(read_geometry(Comp::rudr, v, 1.0f, net), rio::Stop) << in_dir;
    EXPECT_TRUE(v.vchr.geopath.empty());
  }
}

TEST(Geometry, SizeLimits) {
  struct Case {
    int imax, jmax;
    bool refused;
  } cases[] = {{201, 2, false}, {2, 201, false}, {202, 2, true}, {2, 202, true},
               {-1, 2, true},   {2, -5, true},   {0, 0, false}};
  for (const Case& c : cases) {
    ScratchDir dir;
    write_net(dir / "k.net", std::max(c.imax, 0), std::max(c.jmax, 0), flat);
    if (c.refused) {
      // Only the header matters: overwrite it with the case's counts.
      std::ofstream(dir / "k.net") << "  " << c.imax << "  " << c.jmax << "\n";
    }
    Vrec v;
    fixtures::set_file(v, v.vchr.keelgeo, dir / "k.net");
    Net net;
    if (c.refused) {
      EXPECT_THROW(read_geometry(Comp::keel, v, 1.0f, net), rio::Stop) << c.imax << " " << c.jmax;
    } else {
      read_geometry(Comp::keel, v, 1.0f, net);
      EXPECT_EQ(net.imax, c.imax);
      EXPECT_EQ(net.jmax, c.jmax);
      if (c.imax > 0) {
        EXPECT_EQ(net.y(c.imax, c.jmax), static_cast<float>(c.jmax));
      }
    }
  }
}

TEST(Geometry, PointsSpreadOverRecordsAndScaled) {
  ScratchDir dir;
  // Two points over three records, the second split; a title after the
  // counts and a trailing record are ignored.
  std::ofstream(dir / "w.net") << "    2    1    0     title\n1 2 3 4\n5\n6 7 8\nrest\n";
  Vrec v;
  fixtures::set_file(v, v.vchr.winggeo, dir / "w.net");
  Net net;
  read_geometry(Comp::wing, v, 2.0f, net);
  EXPECT_EQ(v.vchr.geopath, dir / "w.net");
  EXPECT_EQ(net.x(1, 1), 2.0f);
  EXPECT_EQ(net.y(1, 1), 4.0f);
  EXPECT_EQ(net.z(1, 1), 6.0f);
  EXPECT_EQ(net.x(2, 1), 8.0f);
  EXPECT_EQ(net.y(2, 1), 10.0f);
  EXPECT_EQ(net.z(2, 1), 12.0f);
}

TEST(Geometry, FileThatEndsEarlyIsAnIoError) {
  ScratchDir dir;
  std::ofstream(dir / "b.net") << "    2    2\n1 2 3\n";
  Vrec v;
  fixtures::set_file(v, v.vchr.bulbgeo, dir / "b.net");
  Net net;
  EXPECT_THROW(read_geometry(Comp::bulb, v, 1.0f, net), rio::IoError);
}

TEST(Geometry, PointsThatAreNoFiniteNumbersAreAnIoError) {
  ScratchDir dir;
  for (const char* text : {"    1    2\n1 2 3\nnan 2 3\n", "    1    2\n1 2 3\n1 / 3\n",
                           "    1    1\n1 2 1e39\n", "\n1 2 3\n"}) {
    std::ofstream(dir / "k.net") << text;
    Vrec v;
    fixtures::set_file(v, v.vchr.keelgeo, dir / "k.net");
    Net net;
    try {
      read_geometry(Comp::keel, v, 1.0f, net);
      ADD_FAILURE() << text;
    } catch (const rio::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(dir / "k.net"), std::string::npos) << e.what();
    }
  }
}

// Hull option 2 at Rn = 1e7: the turbulent line at log10 Rn = 7.
TEST(Hull, FrictionLineTimesFormFactorTimesWettedArea) {
  ScratchDir dir;
  write_net(dir / "hull.net", 3, 2, flat);
  auto z = fixtures::record(1);
  z->comscl.rho = 1.0f;
  z->comscl.visc = 1.0e-5f;
  fixtures::add_run(*z, 'r', 1, 1, {10.0f, 0.0f});
  for (int i = 1; i <= 2; ++i) {
    z->comr.at(q::xwethl, i, 1, 1) = 10.0f;
    z->comr.at(q::swethl, i, 1, 1) = 20.0f;
  }
  z->comscl.vmin = 10.0f;  // the zero-speed point runs at vmin
  Vrec v;
  v.vint.ihull = 2;
  fixtures::set_file(v, v.vchr.hullgeo, dir / "hull.net");
  vhull(*z, v);
  const double want = 0.455 / std::pow(7.0, 2.58) * 1.04 * 20.0;
  EXPECT_NEAR(z->comr.at(q::adv_hll, 1, 1, 1), want, 2e-6 * want);
  EXPECT_EQ(z->comr.at(q::adv_hll, 2, 1, 1), z->comr.at(q::adv_hll, 1, 1, 1));

  // A point without wetted length has no Reynolds number.
  z->comr.at(q::xwethl, 2, 1, 1) = 0.0f;
  EXPECT_THROW(vhull(*z, v), rio::Stop);
}

// Reynolds numbers above 0 and up to 1 use the friction lines where these
// are finite; a line without a finite value there stops the run.
TEST(Hull, SmallReynoldsNumbersUseFiniteFrictionLines) {
  ScratchDir dir;
  write_net(dir / "hull.net", 3, 2, flat);
  struct Case {
    int iopt;
    float rn;
    bool stops;
  };
  const Case cases[] = {
      {1, 0.5f, false}, {3, 1.0f, false}, {4, 1.0f, false}, {1, 1.0e-30f, false},
      {2, 0.5f, true},  {2, 1.0f, true},  {4, 0.5f, true},  {1, 0.0f, true},
  };
  for (const Case& c : cases) {
    auto z = fixtures::record(1);
    z->comscl.rho = 1.0f;
    z->comscl.visc = 1.0f;
    fixtures::add_run(*z, 'r', 1, 1, {1.0f});
    z->comr.at(q::xwethl, 1, 1, 1) = c.rn;
    z->comr.at(q::swethl, 1, 1, 1) = 2.0f;
    Vrec v;
    v.vint.ihull = c.iopt;
    fixtures::set_file(v, v.vchr.hullgeo, dir / "hull.net");
    if (c.stops) {
      EXPECT_THROW(vhull(*z, v), rio::Stop) << c.iopt << " " << c.rn;
      continue;
    }
    vhull(*z, v);
    const float want = friction_line(c.iopt, c.rn) * 1.04f * 2.0f;
    EXPECT_TRUE(std::isfinite(want));
    EXPECT_EQ(z->comr.at(q::adv_hll, 1, 1, 1), want) << c.iopt << " " << c.rn;
  }
}

TEST(Hull, OptionZeroReadsNothing) {
  auto z = fixtures::record(1);
  fixtures::add_run(*z, 'r', 1, 1, {10.0f});
  z->comr.at(q::adv_hll, 1, 1, 1) = 7.0f;
  Vrec v;  // no file named at all
  vhull(*z, v);
  vbulb(*z, v);
  vkeel(*z, v);
  vwing(*z, v);
  vrudr(*z, v);
  vfrud(*z, v);
  EXPECT_EQ(z->comr.at(q::adv_hll, 1, 1, 1), 7.0f);
}

// A bulb of length 4 with circular sections of radius 0.5, each given by
// 7 points on the half-circle from the top to the bottom centreline: the
// mirrored polygon is a regular 12-gon of area 3 R^2.
void cylinder(int i, int j, float& x, float& y, float& z) {
  const double a = M_PI * (j - 1) / 6.0;
  x = static_cast<float>(i - 1);
  y = static_cast<float>(0.5 * std::cos(a));
  z = static_cast<float>(0.5 * std::sin(a));
}

TEST(Bulb, CylinderFormFactorByHand) {
  ScratchDir dir;
  write_net(dir / "bulb.net", 5, 7, cylinder);
  Vrec v;
  fixtures::set_file(v, v.vchr.bulbgeo, dir / "bulb.net");
  Net net;
  read_geometry(Comp::bulb, v, 1.0f, net);
  const BulbShape shape = bulb_shape(net);
  const double area = 3.0 * 0.25;
  const double r = std::sqrt(4.0 * area / M_PI) / 4.0;
  const double ff = 1.0 + 1.5 * std::pow(r, 1.5) + 7.0 * r * r * r;
  EXPECT_EQ(shape.len, 4.0f);
  EXPECT_NEAR(shape.ff, ff, 2e-6 * ff);
  EXPECT_NEAR(section_area(net, 3), area, 1e-6);

  // The drag area: option 3 at Rn = V rho L / visc = 2 * 1000 * 4 / 1e-3.
  auto z = fixtures::record(1);
  fixtures::add_ku(*z, {2.0f});
  z->comku.at(q::swetbl, 1) = 1.5f;
  v.vint.ibulb = 3;
  vbulb(*z, v);
  const double rn = 8.0e6;
  const double lam5 = 1.328 / std::sqrt(5e5), turb5 = 0.455 / std::pow(std::log10(5e5), 2.58);
  const double cf = 0.455 / std::pow(std::log10(rn), 2.58) - 5e5 * (turb5 - lam5) / rn;
  EXPECT_NEAR(z->comku.at(q::adv_blb, 1), ff * cf * 1.5, 4e-6 * ff * cf * 1.5);
}

TEST(Bulb, RestationsLinesOfDifferentSpacing) {
  // The same cylinder, but every line has its own x distribution between
  // nose x = 0 and tail x = 4: the stations are averaged and each line is
  // re-stationed onto them, so the sections stay circles.
  Net net;
  net.imax = 5;
  net.jmax = 7;
  for (int j = 1; j <= 7; ++j) {
    for (int i = 1; i <= 5; ++i) {
      float x, y, z;
      cylinder(i, j, x, y, z);
      const float u = x / 4.0f;
      net.x(i, j) = 4.0f * (u + 0.05f * static_cast<float>(j % 3) * u * (1.0f - u));
      net.y(i, j) = y;
      net.z(i, j) = z;
    }
  }
  const BulbShape shape = bulb_shape(net);
  for (int i = 1; i <= 5; ++i) {
    for (int j = 2; j <= 7; ++j) EXPECT_NEAR(net.x(i, j), net.x(i, 1), 1e-6);
    EXPECT_NEAR(section_area(net, i), 0.75, 1e-6);
  }
  const double r = std::sqrt(3.0 / M_PI) / 4.0;
  EXPECT_NEAR(shape.ff, 1.0 + 1.5 * std::pow(r, 1.5) + 7.0 * r * r * r, 1e-5);
}

TEST(Bulb, SingleLineHasNoSection) {
  Net net;
  net.imax = 3;
  net.jmax = 1;
  for (int i = 1; i <= 3; ++i) {
    net.x(i, 1) = static_cast<float>(i);
    net.y(i, 1) = 0.3f;
    net.z(i, 1) = 0.2f;
  }
  const BulbShape shape = bulb_shape(net);
  EXPECT_EQ(shape.ff, 1.0f);
  EXPECT_EQ(shape.len, 2.0f);
}

TEST(Bulb, DegenerateNetworksStop) {
  auto make = [](int imax, int jmax, float tail) {
    Net net;
    net.imax = imax;
    net.jmax = jmax;
    for (int j = 1; j <= jmax; ++j) {
      for (int i = 1; i <= imax; ++i) {
        net.x(i, j) = i == imax ? tail : 0.0f;
        net.y(i, j) = static_cast<float>(j);
      }
    }
    return net;
  };
  Net one_station = make(1, 3, 0.0f);
  EXPECT_THROW(bulb_shape(one_station), rio::Stop);
  Net no_lines = make(3, 0, 1.0f);
  EXPECT_THROW(bulb_shape(no_lines), rio::Stop);
  Net equal_ends = make(3, 2, 0.0f);
  EXPECT_THROW(bulb_shape(equal_ends), rio::Stop);
  Net backwards = make(3, 2, -1.0f);  // tail ahead of the nose: no length
  EXPECT_THROW(bulb_shape(backwards), rio::Stop);
  Net one_bad_line = make(3, 2, 2.0f);
  one_bad_line.x(3, 2) = 0.0f;
  EXPECT_THROW(bulb_shape(one_bad_line), rio::Stop);
}

}  // namespace
}  // namespace visc
