// Benchmark of patchkit's surface evaluation against OpenCASCADE.
//   bench_patchkit gen <file.igs>   writes an IGES file of one rational
//                                   B-spline surface at capacity: 481 by 481
//                                   control points, degree 8 both ways
//   bench_patchkit eval <file.igs>  reads the surface from the file and
//                                   evaluates it at a 481 by 481 parameter
//                                   grid with patchkit's evaluation and with
//                                   OpenCASCADE's Geom_BSplineSurface::D0 at
//                                   the same parameters; checks the points
//                                   agree within 2e-6 of the net size;
//                                   prints both times (best of the runs)
#include <Geom_BSplineSurface.hxx>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gp_Pnt.hxx>
#include <memory>
#include <string>
#include <vector>

#include "mesh_surface.h"
#include "occt_surface.h"
#include "rio.h"
#include "store.h"
#include "surface.h"

namespace {

// With kDeg this fixes each knot vector at kPts + kDeg + 1 = 490 knots, the count the loops below
// write.
constexpr int kPts = 481;  // control points each way
constexpr int kDeg = 8;
constexpr int kGrid = 481;  // parameter grid each way

// The parameter data as 64-column texts, values cut after a comma.
void add_value(std::vector<std::string>& recs, std::string& cur, const std::string& v) {
  // Values are never split between records: when v would take cur past 64 columns, cur becomes a
  // record and v starts the next one. The caller must push the last, partly filled cur itself.
  if (cur.size() + v.size() > 64) {
    recs.push_back(cur);
    cur.clear();
  }
  cur += v;
}

void generate(const std::string& path) {
  std::vector<std::string> p;
  std::string cur;
  auto put_i = [&](int v) { add_value(p, cur, rio::write_text("(i0,a)", {v, ","})); };
  // The last value of the data takes ";" instead of "," to end the entity's parameters, as the
  // global record declares with 1H; after the delimiter 1H,.
  auto put_r = [&](float v, const char* end = ",") {
    add_value(p, cur, rio::write_text("(1pe15.8,a)", {v, end}));
  };
  // Entity type 128, the upper control-point indices 480 and 480, the degrees, then five flags,
  // all 0.
  for (int v : {128, kPts - 1, kPts - 1, kDeg, kDeg, 0, 0, 0, 0, 0}) put_i(v);
  for (int dir = 0; dir < 2; ++dir) {
    // Each knot vector is clamped: 9 zeros, 472 uniform interior knots k/473, then 9 ones, 9 + 472
    // + 9 = 490 in all.
    const int inner = kPts - kDeg - 1;
    for (int k = 0; k <= kDeg; ++k) put_r(0.0f);
    for (int k = 1; k <= inner; ++k) put_r(static_cast<float>(k) / static_cast<float>(inner + 1));
    for (int k = 0; k <= kDeg; ++k) put_r(1.0f);
  }
  // The same generator as the network benchmark; the top 24 bits of the state give a value in [0,
  // 1).
  std::uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  // One weight per control point, in [0.5, 2.0), all of them written before any coordinate.
  for (int k = 0; k < kPts * kPts; ++k) put_r(0.5f + 1.5f * noise());
  for (int j = 0; j < kPts; ++j) {
    for (int i = 0; i < kPts; ++i) {
      // Points run with i fastest; x goes from -0.25 at i = 0 to 12.25 at i = 480, while y and z
      // follow an arc whose angle reaches 3.12 at j = 480, both slightly roughened by noise.
      const float a = static_cast<float>(j) * 0.0065f;
      put_r(12.5f * static_cast<float>(i) / 480.0f - 0.25f);
      put_r(std::sin(a) * (1.0f + 1e-2f * noise()));
      put_r(-std::cos(a) * 1.7f + 1e-2f * noise());
    }
  }
  put_r(0.0f);
  put_r(1.0f);
  put_r(0.0f);
  put_r(1.0f, ";");
  // Pushes the record that add_value left open.
  p.push_back(cur);
  rio::Out out;
  out.open(path);
  out.write("(a72,a1,i7)", {"patchkit benchmark surface", "S", 1});
  out.write("(a72,a1,i7)", {"1H,,1H;,5Hbench,9Hbench.igs,5Hbench,3H1.0,32,38,6,308,15,;", "G", 1});
  // The two directory lines; the second gives the parameter data's line count, which must equal
  // the number of P records written below.
  out.write("(9i8,a1,i7)", {128, 1, 0, 0, 0, 0, 0, 0, 0, "D", 1});
  out.write("(5i8,16x,a8,i8,a1,i7)",
            {128, 0, 0, static_cast<std::int32_t>(p.size()), 0, "   BENCH", 0, "D", 2});
  for (std::size_t k = 0; k < p.size(); ++k) {
    // The 8-column field gives 1, the directory entry the data belongs to, before the section
    // letter and the sequence number.
    out.write("(a64,i8,a1,i7)", {p[k], 1, "P", static_cast<std::int32_t>(k + 1)});
  }
  out.write("(4(a1,i7),40x,a1,i7)",
            {"S", 1, "G", 1, "D", 2, "P", static_cast<std::int32_t>(p.size()), "T", 1});
  out.close();
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void evaluate(const std::string& path, int runs) {
  // The parameter section of the file, as option 1 keeps it.
  pk::Sections sec;
  rio::In in;
  in.open(path);
  std::string rec(80, ' ');
  // rec is 80 characters wide, so rec[72] is the section letter in column 73; only P records are
  // kept.
  while (in.read_s("(a)", {rec}) == rio::kOk) {
    if (rec[72] == 'P') sec.parameter.push_back(rec);
  }
  in.close();
  pk::DirEntry e;
  e.type = 128;
  e.psq1 = 1;
  e.pcnt = static_cast<std::int32_t>(sec.parameter.size());
  auto s = std::make_unique<pk::Surface>();
  pk::read_surface(sec, e, *s);
  auto ev = std::make_unique<pk::SurfaceEval>();
  ev->prepare(*s);
  Handle(Geom_BSplineSurface) ref = pk::occt::make_surface(*s);

  // The grid parameters, kept below the upper ends as the meshing keeps them.
  std::vector<float> us(kGrid), vs(kGrid);
  for (int k = 0; k < kGrid; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(kGrid - 1);
    us[k] = ev->clamp_u(pk::upper_clamped(s->u0 + (s->u1 - s->u0) * t, s->u0, s->u1));
    vs[k] = ev->clamp_v(pk::upper_clamped(s->v0 + (s->v1 - s->v0) * t, s->v0, s->v1));
  }
  const std::size_t n = static_cast<std::size_t>(kGrid) * kGrid;
  std::vector<float> ox(n), oy(n), oz(n);
  std::vector<gp_Pnt> rp(n);
  double best_ours = 1e30, best_occt = 1e30;
  // Each run times both evaluations over the same parameters; only the fastest of each is kept, so
  // the 1e30 start is replaced by the first run.
  for (int r = 0; r < runs; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    for (int j = 0; j < kGrid; ++j) {
      for (int i = 0; i < kGrid; ++i) {
        const std::size_t a = static_cast<std::size_t>(j) * kGrid + static_cast<std::size_t>(i);
        ev->point(us[i], vs[j], ox[a], oy[a], oz[a]);
      }
    }
    best_ours = std::min(best_ours, seconds_since(t0));
    t0 = std::chrono::steady_clock::now();
    for (int j = 0; j < kGrid; ++j) {
      for (int i = 0; i < kGrid; ++i) {
        const std::size_t a = static_cast<std::size_t>(j) * kGrid + static_cast<std::size_t>(i);
        ref->D0(us[i], vs[j], rp[a]);
      }
    }
    best_occt = std::min(best_occt, seconds_since(t0));
  }
  // The largest distance between the two evaluations.
  const double size = pk::occt::net_size(*s);
  double worst = 0;
  for (std::size_t a = 0; a < n; ++a) {
    const double d = std::sqrt((rp[a].X() - ox[a]) * (rp[a].X() - ox[a]) +
                               (rp[a].Y() - oy[a]) * (rp[a].Y() - oy[a]) +
                               (rp[a].Z() - oz[a]) * (rp[a].Z() - oz[a]));
    worst = std::max(worst, d);
  }
  std::printf("surface %d x %d control points, degree %d x %d; %d x %d parameters; best of %d\n",
              s->k1 + 1, s->k2 + 1, s->m1, s->m2, kGrid, kGrid, runs);
  std::printf("largest distance %.3g = %.3g of the net size %.4g (limit 2e-6)\n", worst,
              worst / size, size);
  std::printf("patchkit evaluation   %.4f s\n", best_ours);
  std::printf("OpenCASCADE D0        %.4f s\n", best_occt);
  std::printf("ratio                 %.2fx\n", best_occt / best_ours);
  // Written as a negation so that a NaN distance also counts as beyond the limit.
  if (!(worst <= 2e-6 * size)) {
    std::printf("points differ beyond the limit\n");
    throw rio::Stop{};
  }
}

}  // namespace

int main(int argc, char** argv) {
  return rio::run_main([&] {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "gen" && argc == 3) {
      generate(argv[2]);
    } else if (mode == "eval" && argc >= 3) {
      // Without a run count the timings are the best of 3.
      evaluate(argv[2], argc > 3 ? std::atoi(argv[3]) : 3);
    } else {
      std::fprintf(stderr, "usage: bench_patchkit gen|eval <file.igs> [runs]\n");
      throw rio::Stop{};
    }
  });
}
