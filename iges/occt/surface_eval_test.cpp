// The surface points of the meshing against OpenCASCADE's
// Geom_BSplineSurface built from the same entity data (read from IGES
// parameter records, oriented, scaled, reversed and exchanged as for a
// mesh) and evaluated with D0 at the same parameters: they agree within
// 2e-6 of the size of the control net.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "mesh_surface.h"
#include "occt_surface.h"
#include "store.h"
#include "surface.h"

namespace {

using pk::Surface;

struct Shape {
  int n1, n2, deg1, deg2;
  unsigned seed;
};

// Clamped knots for n control points of degree p, inner knots random and
// sometimes repeated.
std::vector<float> knots(int n, int p, std::mt19937& rng) {
  std::vector<float> t(static_cast<std::size_t>(p + 1), 0.0f);
  std::uniform_real_distribution<float> d(0.0f, 1.0f);
  std::vector<float> inner;
  for (int k = 0; k < n - p - 1; ++k) {
    if (!inner.empty() && k % 4 == 3 && p >= 2) {
      inner.push_back(inner.back());  // a double knot
    } else {
      inner.push_back(d(rng));
    }
  }
  std::sort(inner.begin(), inner.end());
  t.insert(t.end(), inner.begin(), inner.end());
  t.insert(t.end(), static_cast<std::size_t>(p + 1), 1.0f);
  return t;
}

// The IGES parameter data of a random rational surface, in P records.
std::vector<std::string> surface_records(const Shape& sh) {
  std::mt19937 rng(sh.seed);
  std::uniform_real_distribution<float> w(0.5f, 2.0f), bump(-0.3f, 0.3f);
  std::ostringstream o;
  o.precision(9);
  o << "128," << sh.n1 - 1 << ',' << sh.n2 - 1 << ',' << sh.deg1 << ',' << sh.deg2 << ",0,0,0,0,0";
  for (float v : knots(sh.n1, sh.deg1, rng)) o << ',' << v;
  for (float v : knots(sh.n2, sh.deg2, rng)) o << ',' << v;
  for (int k = 0; k < sh.n1 * sh.n2; ++k) o << ',' << w(rng);
  for (int j = 0; j < sh.n2; ++j) {
    for (int i = 0; i < sh.n1; ++i) {
      o << ',' << 10.0f * static_cast<float>(i) / static_cast<float>(sh.n1) + bump(rng) << ','
        << 3.0f * static_cast<float>(j) / static_cast<float>(sh.n2) << ','
        << -2.0f + std::sin(static_cast<float>(i + j)) + bump(rng);
    }
  }
  o << ",0,1,0,1;";
  // Cut into records of at most 64 columns after a comma.
  std::vector<std::string> recs;
  std::string all = o.str(), cur;
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t next = all.find(',', at);
    next = next == std::string::npos ? all.size() : next + 1;
    std::string piece = all.substr(at, next - at);
    if (cur.size() + piece.size() > 64) {
      recs.push_back(cur);
      cur.clear();
    }
    cur += piece;
    at = next;
  }
  recs.push_back(cur);
  for (std::size_t k = 0; k < recs.size(); ++k) {
    char tail[17];
    std::snprintf(tail, sizeof tail, "%8dP%7d", 1, static_cast<int>(k + 1));
    recs[k].resize(64, ' ');
    recs[k] += tail;
  }
  return recs;
}

struct Orientation {
  int iyzflp, iflip, jflip, ijflip;
  float xscale, yscale, zscale;
};

// Meshes the surface and checks every point against OpenCASCADE; returns
// the largest distance relative to the net size.
double check(const Shape& sh, const Orientation& o, int inum, int jnum, int refit) {
  pk::Sections sec;
  sec.parameter = surface_records(sh);
  pk::DirEntry e;
  e.type = 128;
  e.psq1 = 1;
  e.pcnt = static_cast<std::int32_t>(sec.parameter.size());
  auto s = std::make_unique<Surface>();
  pk::read_surface(sec, e, *s);
  EXPECT_TRUE(pk::is_sound(*s));
  pk::orient(*s, o.iyzflp, o.xscale, o.yscale, o.zscale);
  pk::reverse_exchange(*s, o.iflip, o.jflip, o.ijflip);
  auto ev = std::make_unique<pk::SurfaceEval>();
  ev->prepare(*s);
  pk::MeshRow row;
  row.inum = inum;
  row.jnum = jnum;
  row.ndegi = 3;
  row.d1i1 = 0.5f / static_cast<float>(inum - 1);
  row.d1i2 = 2.0f / static_cast<float>(inum - 1);
  row.ndegj = 1;
  row.irefit = row.jrefit = refit;
  auto m = std::make_unique<pk::Mesh>();
  EXPECT_TRUE(pk::make_mesh(row, *s, *ev, *m));

  Handle(Geom_BSplineSurface) ref = pk::occt::make_surface(*s);
  const double size = pk::occt::net_size(*s);
  double worst = 0;
  for (int j = 1; j <= jnum; ++j) {
    for (int i = 1; i <= inum; ++i) {
      const std::size_t a = pk::Mesh::at(i, j);
      const float u = ev->clamp_u(pk::upper_clamped(m->u[a], s->u0, s->u1));
      const float v = ev->clamp_v(pk::upper_clamped(m->v[a], s->v0, s->v1));
      const gp_Pnt p = ref->Value(u, v);
      const double d =
          std::sqrt((p.X() - m->x[a]) * (p.X() - m->x[a]) + (p.Y() - m->y[a]) * (p.Y() - m->y[a]) +
                    (p.Z() - m->z[a]) * (p.Z() - m->z[a]));
      worst = std::max(worst, d / size);
      EXPECT_LE(d, 2e-6 * size) << "point " << i << "," << j << " at u=" << u << " v=" << v;
    }
  }
  return worst;
}

TEST(SurfaceAgainstOpenCascade, ShapesAndOrientations) {
  const Shape shapes[] = {
      {4, 4, 3, 3, 1}, {7, 5, 3, 2, 2}, {20, 12, 8, 8, 3}, {9, 2, 5, 1, 4}, {30, 30, 4, 6, 5},
  };
  const Orientation orients[] = {
      {0, 0, 0, 0, 1, 1, 1}, {1, 1, 0, 0, 2, 1, 0.5f}, {0, 0, 1, 0, 1, 1, 1},
      {0, 1, 1, 1, 1, 1, 1}, {0, 2, 2, 2, 1, -1, 1},
  };
  for (const Shape& sh : shapes) {
    for (const Orientation& o : orients) {
      SCOPED_TRACE(::testing::Message()
                   << "shape " << sh.seed << " orientation " << o.iflip << o.jflip << o.ijflip);
      check(sh, o, 17, 9, 0);
      check(sh, o, 6, 13, 2);
    }
  }
}

TEST(SurfaceAgainstOpenCascade, SurfaceAtCapacity) {
  // 481 by 481 control points of degree 8, a 17 by 17 mesh, five refits.
  const double worst = check({481, 481, 8, 8, 7}, {0, 0, 0, 0, 1, 1, 1}, 17, 17, 5);
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", worst);
  RecordProperty("worst_relative_distance", text);
}

}  // namespace
