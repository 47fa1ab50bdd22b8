/*
 * Reads the outer trimming chain of a trimmed surface and meshes each of its pieces. trim_curve
 * follows a 142 entity to the 102 composite that it names, and then to the 126 segments that the
 * composite's pointers name, checking the type at each step. Each segment passes in turn through
 * read_segment, map_to_surface, on_edge, sound, finite_points and evaluate. A segment that fails
 * any of these is skipped, with a warning except for on_edge. One Segment buffer is reused for
 * every segment. The points of each accepted segment are listed on standard output and then
 * written to the mesh file.
 */
#include "trim_curves.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bspline.h"
#include "curves.h"
#include "dialogue.h"
#include "mesh_surface.h"
#include "rio.h"

namespace pk {

namespace {

// Every listing and warning in this file is written through this one standard-output unit.
rio::Out& out() { return rio::Out::std_out(); }

// One segment (IGES 126) as read.
struct Segment {
  std::int32_t type = 0, kc = 0, mc = 0;
  std::int32_t icplan = 0, icopen = 0, icrat = 0, icper = 0;  // planar, open, rational, periodic
  // The arrays are sized for the largest K and M that read_segment accepts, so an accepted segment
  // is read in place with no resizing.
  std::vector<float> sc = std::vector<float>(kMaxCurveK + kMaxCurveDeg + 2);
  std::vector<float> wc = std::vector<float>(kMaxCurveK + 1);
  std::vector<float> xcc = std::vector<float>(kMaxCurveK + 1);
  std::vector<float> ycc = std::vector<float>(kMaxCurveK + 1);
  std::vector<float> zcc = std::vector<float>(kMaxCurveK + 1);
  float uc0 = 0, uc1 = 0;
  // Counts in 64 bits: K and M are read as they stand; negative counts
  // read nothing.  With K <= kMaxCurveK and M <= kMaxCurveDeg both fit.
  std::int32_t ncap() const {
    // For example, K = 3 and M = 2 give 7 knots, and kcp gives 4 control points.
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{kc} + mc + 2, 0));
  }
  std::int32_t kcp() const {
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{kc} + 1, 0));
  }
};

// The entity that directory pointer ptr names, or null when it names none.
const DirEntry* entry_at(const Deinfo& de, std::int32_t ptr) {
  // An entry index of 0 is taken to mean that the pointer names no entity.
  const std::int32_t n = entry_of_pointer(de, ptr);
  return n == 0 ? nullptr : &de.at(n);
}

// A null entry fails the test, so callers need only this one check.
bool is_type(const DirEntry* e, std::int32_t type) { return e != nullptr && e->type == type; }

// Reads a segment; false (after a warning and the size table) when it does
// not fit the arrays.
bool read_segment(const Sections& sec, const DirEntry& e, Segment& g) {
  // This first pass reads only the seven header integers, so K and M can be checked before any
  // value is stored in the arrays.
  ParameterData in(sec, e);
  in.list({g.type, g.kc, g.mc, g.icplan, g.icopen, g.icrat, g.icper});
  // Refusing a segment that is too large here means the full read below never indexes past the
  // fixed arrays.
  if (g.kc > kMaxCurveK || g.mc > kMaxCurveDeg) {
    out().write("(1x,a,//,1x,a,/,1x,2i5,//,1x,a,/,1x,2i5)",
                {"warning ... segment skipped for insufficient array size", "   kkc  mmc",
                 kMaxCurveK, kMaxCurveDeg, "    kc   mc", g.kc, g.mc});
    return false;
  }
  // The full read starts again at the record's first value, so the seven header values come
  // through a second time and land in scratch ints.
  in.rewind();
  const std::size_t head = 7, ncap = static_cast<std::size_t>(g.ncap()),
                    kcp = static_cast<std::size_t>(g.kcp());
  // For example, K = 3 and M = 2 give weights at 14, points at 18 and ends at 30, so 32 values are
  // read in all, with uc0 at 30 and uc1 at 31.
  const std::size_t weights = head + ncap, points = weights + kcp, ends = points + 3 * kcp;
  std::int32_t ints[7];
  // The callback maps the index m of each value in the record to the slot that receives it.
  in.list(ends + 2, [&](std::size_t m) -> rio::Var {
    if (m < head) return ints[m];
    if (m < weights) return g.sc[m - head];
    if (m < points) return g.wc[m - weights];
    if (m < ends) {
      // The control points come interleaved as x, y, z, so k is the point's index and the
      // remainder picks the coordinate.
      const std::size_t k = (m - points) / 3;
      switch ((m - points) % 3) {
        case 0:
          return g.xcc[k];
        case 1:
          return g.ycc[k];
        default:
          return g.zcc[k];
      }
    }
    return m == ends ? g.uc0 : g.uc1;
  });
  return true;
}

bool sound(const Segment& g) {
  // Knots must be finite and non-decreasing, and weights finite and strictly positive. A weight
  // that is not a number also fails, through the negated comparison.
  for (std::int32_t m = 0; m < g.ncap(); ++m) {
    if (!std::isfinite(g.sc[m]) || (m > 0 && g.sc[m] < g.sc[m - 1])) return false;
  }
  for (std::int32_t i = 0; i < g.kcp(); ++i) {
    if (!std::isfinite(g.wc[i]) || !(g.wc[i] > 0.0f)) return false;
  }
  return std::isfinite(g.uc0) && std::isfinite(g.uc1);
}

// Control points are checked apart from sound() so that trim_curve can give each failure its own
// warning.
bool finite_points(const Segment& g) {
  for (std::int32_t i = 0; i < g.kcp(); ++i) {
    if (!std::isfinite(g.xcc[i]) || !std::isfinite(g.ycc[i]) || !std::isfinite(g.zcc[i])) {
      return false;
    }
  }
  return true;
}

// Maps the control points into the parameter space of the surface as
// meshed: the reversals and the exchange that the surface went through.
void map_to_surface(Segment& g, const MeshRow& row, const Surface& s) {
  // Reflecting x to sum - x swaps the first and last knots of the surface. For example, knots from
  // 0 to 4 send x = 1 to 3.
  const float sum_s = s.s[0] + s.s[static_cast<std::size_t>(s.ns() - 1)];
  const float sum_t = s.t[0] + s.t[static_cast<std::size_t>(s.nt() - 1)];
  // After the exchange, the meshed u runs along the surface's t, so the reflection sums are
  // exchanged too.
  const float cu = row.ijflip == 1 ? sum_t : sum_s;
  const float cv = row.ijflip == 1 ? sum_s : sum_t;
  for (std::int32_t i = 0; i < g.kcp(); ++i) {
    if (row.iflip != 0) g.xcc[i] = cu - g.xcc[i];
    if (row.jflip == 1) g.ycc[i] = cv - g.ycc[i];
    // Each point is reversed first and exchanged afterwards.
    if (row.ijflip == 1) std::swap(g.xcc[i], g.ycc[i]);
  }
}

// True when every control point lies on one edge of the surface's
// parameter rectangle.
bool on_edge(const Segment& g, const Surface& s) {
  // The tolerance is relative to the rectangle's size. For example, u0 = 0 and u1 = 2 give 2e-6.
  const float tol_u = 1.0e-6f * std::fabs(s.u1 - s.u0);
  const float tol_v = 1.0e-6f * std::fabs(s.v1 - s.v0);
  const auto all = [&](const std::vector<float>& c, float at, float tol) {
    for (std::int32_t i = 0; i < g.kcp(); ++i) {
      // The negated test treats a coordinate that is not a number as lying off the edge.
      if (!(std::fabs(c[i] - at) <= tol)) return false;
    }
    return true;
  };
  // A segment lying along any one of the four edges is dropped by trim_curve without a warning.
  return all(g.xcc, s.u0, tol_u) || all(g.xcc, s.u1, tol_u) || all(g.ycc, s.v0, tol_v) ||
         all(g.ycc, s.v1, tol_v);
}

// One evaluated point and the values its listing shows.
struct CurvePoint {
  float u, ration, cu, cv, su, sv;  // curve parameter, weight sum, (u, v), clamped (u, v)
  float x, y, z;                    // the surface point
};

// Evaluates the n points of the segment; false when one has no finite value.
bool evaluate(const Segment& g, const MeshRow& row, const Surface& s, SurfaceEval& ev,
              std::int32_t n, std::vector<CurvePoint>& pts) {
  float t[kMaxPts];
  const float h = 1.0f / static_cast<float>(n - 1);
  // t holds n parameters from curves::poly, and tau maps each of them linearly onto [uc0, uc1].
  curves::poly(t, n, 1, h, h, 0.0f, 0.0f);
  const std::int32_t nc = g.kcp(), kord = g.mc + 1;
  // prod always keeps at least one element, so data() stays valid when nc is 0.
  std::vector<float> prod(static_cast<std::size_t>(std::max(nc, 1)));
  SplineWork w;
  // The last parameter is pulled in by a millionth of the span, so the final point falls just
  // inside the range. For example, uc0 = 0 and uc1 = 1 give 0.999999.
  const float ulast = g.uc1 - 1.0e-6f * (g.uc1 - g.uc0);
  // The surface coordinates are clamped from above only, to umax and vmax, which are pulled in the
  // same way.
  const float umax = s.u1 - 1.0e-6f * (s.u1 - s.u0);
  const float vmax = s.v1 - 1.0e-6f * (s.v1 - s.v0);
  pts.resize(static_cast<std::size_t>(n));
  for (std::int32_t ii = 1; ii <= n; ++ii) {
    CurvePoint& p = pts[static_cast<std::size_t>(ii - 1)];
    const float tau = g.uc0 + t[ii - 1] * (g.uc1 - g.uc0);
    p.u = clamp_to_knots(std::min(tau, ulast), g.sc.data(), nc, kord);
    const float u = p.u;
    // ration is the weighted basis sum, and cu and cv are the rational coordinates: the sum of w
    // times the coordinate, divided by that weight sum.
    p.ration = bvalue(g.sc.data(), g.wc.data(), nc, kord, u, 0, w);
    for (std::int32_t i = 0; i < nc; ++i) prod[i] = g.wc[i] * g.xcc[i];
    p.cu = bvalue(g.sc.data(), prod.data(), nc, kord, u, 0, w) / p.ration;
    for (std::int32_t i = 0; i < nc; ++i) prod[i] = g.wc[i] * g.ycc[i];
    p.cv = bvalue(g.sc.data(), prod.data(), nc, kord, u, 0, w) / p.ration;
    p.su = std::min(p.cu, umax);
    p.sv = std::min(p.cv, vmax);
    eval_point(s, ev, p.su, p.sv, p.x, p.y, p.z);
    // Closing of edges, in step with the surface's mesh.
    if ((row.i1clos != 0 && p.su == s.u0) || (row.i2clos != 0 && p.su == umax) ||
        (row.j1clos != 0 && p.sv == s.v0) || (row.j2clos != 0 && p.sv == vmax)) {
      // A point is matched only when it is clamped to umax or vmax, or when it equals u0 or v0
      // exactly. On a closed edge such a point gets z = 0.
      p.z = 0.0f;
    }
    // A single value in a single point that is not finite rejects the whole segment.
    for (float v : {p.u, p.ration, p.cu, p.cv, p.su, p.sv, p.x, p.y, p.z}) {
      if (!std::isfinite(v)) return false;
    }
  }
  return true;
}

void list_segment(const Segment& g, const std::vector<CurvePoint>& pts) {
  rio::Out& o = out();
  o.list();
  o.list({" parameter data has been read"});
  o.list({"iges,kc,mc,icplan,icopen,icrat,icper"});
  o.list({g.type, g.kc, g.mc, g.icplan, g.icopen, g.icrat, g.icper});
  o.list({"(sc(i),i=1,ncap)"});
  // Only the first ncap knots and kcp weights belong to this segment. Slots beyond these may hold
  // values left over from an earlier segment.
  o.list(rio::Vals(g.sc.begin(), g.sc.begin() + g.ncap()));
  o.list({"(wc(i),i=1,kcp)"});
  o.list(rio::Vals(g.wc.begin(), g.wc.begin() + g.kcp()));
  o.list({"(xcc(i),ycc(i),zcc(i),i=1,kcp)"});
  rio::Vals cps;
  for (std::int32_t i = 0; i < g.kcp(); ++i) {
    cps.emplace_back(g.xcc[i]);
    cps.emplace_back(g.ycc[i]);
    cps.emplace_back(g.zcc[i]);
  }
  o.list(cps);
  o.list({"uc0,uc1"});
  o.list({g.uc0, g.uc1});
  std::int32_t ii = 0;
  for (const CurvePoint& p : pts) {
    // The points are numbered from 1 in the listing.
    o.list({"ii=", ++ii});
    o.list({"u=", p.u});
    o.list({"ration=", p.ration});
    o.list({"cx(ii)=", p.cu});
    o.list({"cy(ii)=", p.cv});
    o.list({"u=", p.su});
    o.list({"v=", p.sv});
  }
  o.list({" mesh computed"});
}

}  // namespace

void trim_curve(const Patchkit& p, std::int32_t pto, const MeshRow& row, const Surface& s,
                SurfaceEval& ev, MeshFile& file) {
  const Deinfo& de = p.de;
  const DirEntry* e142 = entry_at(de, pto);
  // Each failed link of the chain ends the whole call with a warning.
  if (!is_type(e142, 142)) {
    say(" warning ... trimming curve must be a 142 type entity");
    return;
  }
  std::int32_t type = 0, crtn = 0, sptr = 0, bptr = 0, cptr = 0, pref = 0;
  {
    ParameterData in(p.sec, *e142);
    // Of the six parameters, only pref and bptr decide what happens next.
    in.list({type, crtn, sptr, bptr, cptr, pref});
  }
  // Only preference values 1 and 3 go on, and bptr then names the curve in parameter space.
  if (pref != 1 && pref != 3) {
    say(" warning ... trimming curve must be of S*B type");
    return;
  }
  const DirEntry* e102 = entry_at(de, bptr);
  if (!is_type(e102, 102)) {
    say(" warning ... trimming curve must be a 102 type entity");
    return;
  }
  std::int32_t nseg = 0;
  std::int32_t segptr[kMaxSegments] = {};
  {
    ParameterData in(p.sec, *e102);
    in.list({type, nseg});
    // The count is checked before the pointers are read, so segptr cannot overflow. A count below
    // 1 returns without a word.
    if (nseg > kMaxSegments) {
      say(" warning ... too many segments in compound curve");
      return;
    }
    if (nseg < 1) return;
    in.rewind();
    // type and nseg are read into themselves again, and the pointers follow them.
    in.list(2 + static_cast<std::size_t>(nseg), [&](std::size_t m) -> rio::Var {
      if (m == 0) return type;
      if (m == 1) return nseg;
      return segptr[m - 2];
    });
  }
  // Every segment gets the larger of the mesh's two counts. For example, inum = 10 and jnum = 25
  // give 25 points.
  const std::int32_t n = std::max(row.inum, row.jnum);
  // The same Segment is reused for each segment. read_segment overwrites the header and the slots
  // that the new counts cover.
  auto g = std::make_unique<Segment>();
  std::vector<CurvePoint> pts;
  // A failed segment moves on to the next one and never ends the loop.
  for (std::int32_t j = 0; j < nseg; ++j) {
    const DirEntry* e126 = entry_at(de, segptr[j]);
    if (!is_type(e126, 126)) {
      say(" warning ... segment in compound curve must be a 126 type entity");
      continue;
    }
    if (!read_segment(p.sec, *e126, *g)) continue;
    // Mapping comes before on_edge, so the edge test is made against the rectangle as meshed.
    map_to_surface(*g, row, s);
    if (on_edge(*g, s)) continue;
    if (!sound(*g)) {
      say(" warning ... segment skipped: weights must be positive, knots non-decreasing");
      continue;
    }
    if (!finite_points(*g)) {
      say(" warning ... segment skipped: a control point is not a finite number");
      continue;
    }
    if (!evaluate(*g, row, s, ev, n, pts)) {
      say(" warning ... segment skipped: a point has no finite value");
      continue;
    }
    list_segment(*g, pts);
    // The points are split into coordinate arrays of n each, in curve order, for file.segment.
    std::vector<float> x, y, z;
    for (const CurvePoint& q : pts) {
      x.push_back(q.x);
      y.push_back(q.y);
      z.push_back(q.z);
    }
    file.segment(row.title, n, x.data(), y.data(), z.data());
  }
}

}  // namespace pk
