#include "extend_grid.h"

#include <cmath>

#include "curves.h"
#include "rio.h"

namespace fw {

namespace {

bool low_edge(Edge e) { return e == Edge::imin || e == Edge::jmin; }
bool along_i(Edge e) { return e == Edge::imin || e == Edge::imax; }

// One grid line that crosses the edge: point k (1-based) lies at
// base + stride * (k - 1) of the store's arrays.
struct CrossLine {
  int base;
  int stride;
  int at(int k) const { return base + stride * (k - 1); }
};

CrossLine cross_line(Edge e, int c) {
  if (along_i(e)) return CrossLine{kDim * (c - 1), 1};
  return CrossLine{c - 1, kDim};
}

// The extrapolation of one cross line from its three points at the edge.
struct EdgeFit {
  float pe[3];    // the edge point
  float d1[3];    // index derivatives of x, y, z
  float dq;       // index derivative of the parameter
  float ddq;      // its second index derivative
  float dpdq[3];  // chain rule: dP/dq
  float c[3];     // chain rule: the quadratic coefficient
};

float distance(const float* a, const float* b) {
  const float dx = b[0] - a[0];
  const float dy = b[1] - a[1];
  const float dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// One-sided index derivatives from the edge value e, its neighbour a and
// the next value b.
float first_diff(bool low, float e, float a, float b) {
  if (low) return (4.0f * a - 3.0f * e - b) / 2.0f;
  return (3.0f * e - 4.0f * a + b) / 2.0f;
}

float second_diff(float e, float a, float b) { return b + (e - 2.0f * a); }

EdgeFit fit_edge(const Store& s, Edge edge, Param param, int n, const CrossLine& line) {
  const bool low = low_edge(edge);
  const int ke = low ? 1 : n;
  const int ka = low ? 2 : n - 1;
  const int kb = low ? 3 : n - 2;
  const float* arrays[3] = {s.x, s.y, s.z};
  float pa[3], pb[3];
  EdgeFit f{};
  float d2[3];
  for (int a = 0; a < 3; ++a) {
    f.pe[a] = arrays[a][line.at(ke)];
    pa[a] = arrays[a][line.at(ka)];
    pb[a] = arrays[a][line.at(kb)];
    f.d1[a] = first_diff(low, f.pe[a], pa[a], pb[a]);
    d2[a] = second_diff(f.pe[a], pa[a], pb[a]);
  }
  if (param == Param::s) {
    // Arc length from the edge, increasing with the index.
    const float l1 = distance(f.pe, pa);
    const float l2 = distance(pa, pb);
    const float sa = low ? l1 : -l1;
    const float sb = low ? l1 + l2 : -(l1 + l2);
    f.dq = first_diff(low, 0.0f, sa, sb);
    f.ddq = second_diff(0.0f, sa, sb);
  } else {
    const int q = static_cast<int>(param);
    f.dq = f.d1[q];
    f.ddq = d2[q];
  }
  const float k1 = 1.0f / f.dq;
  const float k2 = -(k1 * (k1 * k1)) * f.ddq;
  for (int a = 0; a < 3; ++a) {
    f.dpdq[a] = f.d1[a] * k1;
    f.c[a] = 0.5f * (f.d1[a] * k2 + d2[a] * (k1 * k1));
  }
  return f;
}

// The faired value of a coordinate at the parameter step h from its edge
// value pe.
float faired(float pe, float h, float dpdq, float c, float fair) {
  const float pl = pe + h * dpdq;
  const float pq = pl + (h * h) * c;
  if (fair <= 0.0f) return pe;
  if (fair < 1.0f) return pe + (pl - pe) * fair;
  if (fair < 2.0f) return pq + (pl - pq) * (2.0f - fair);
  return pq;
}

// Where the new lines go: the parameter step h from the edge of new line
// number m (1 = next to the edge at a high edge, 1 = outermost at a low
// edge) and, for a coordinate, its new value q.
using Placement = void (*)(const ExtendRequest& req, const EdgeFit& f, float qe, int m,
                           const float* t, float& q, float& h);

void place_even(const ExtendRequest& req, const EdgeFit&, float qe, int m, const float*, float& q,
                float& h) {
  const float d = req.value;
  const float np = static_cast<float>(req.npts);
  if (req.param == Param::s) {
    h = low_edge(req.edge) ? (static_cast<float>(m - 1) / np) * d - d
                           : (static_cast<float>(m) / np) * d;
    return;
  }
  q = low_edge(req.edge) ? d + (static_cast<float>(m - 1) / np) * (qe - d)
                         : qe + (static_cast<float>(m) / np) * (d - qe);
  h = q - qe;
}

void place_clustered(const ExtendRequest& req, const EdgeFit&, float qe, int m, const float* t,
                     float& q, float& h) {
  const float d = req.value;
  const bool low = low_edge(req.edge);
  if (req.param == Param::s) {
    h = low ? d - t[m - 1] * d : t[m] * d;
    return;
  }
  q = low ? (d + qe) - t[m - 1] * d : qe + t[m] * d;
  h = q - qe;
}

// The cubic cluster distribution of dextend for one cross line into t
// (npts + 1 values): its spacing at the edge continues the grid's.
void cluster_for(const ExtendRequest& req, const EdgeFit& f, float* t) {
  const float np = static_cast<float>(req.npts);
  const bool low = low_edge(req.edge);
  float fe = low ? f.dq / (0.0f - req.value / np) : f.dq / (req.value / np);
  float fo = 0.0f;
  if (fe <= 1.0f) {
    fe = fe > 0.0f ? fe : 0.0f;
    fo = 3.0f - 2.0f * fe;
  } else {
    fe = fe < 3.0f ? fe : 3.0f;
    fo = (3.0f - fe) / 2.0f;
  }
  const float ds_edge = fe / np;
  const float ds_outer = fo / np;
  curves::poly(t, req.npts + 1, 3, low ? ds_outer : ds_edge, low ? ds_edge : ds_outer, 0.0f, 0.0f);
}

void refuse(const char* text, std::int32_t value) {
  rio::Out::std_out().write("(a,i5)", {text, value});
}

bool grow(Store& s, const ExtendRequest& req, Placement place, bool clustered) {
  const bool in_i = along_i(req.edge);
  const std::int32_t n = in_i ? s.imax : s.jmax;
  const std::int32_t ncross = in_i ? s.jmax : s.imax;
  if (req.npts > kDim - n) {
    refuse(in_i ? " error ... inew > idim = " : " error ... jnew > jdim = ", kDim);
    return false;
  }
  if (req.npts <= 0) return true;
  if (n < 3) {
    refuse(in_i ? " error ... extend needs 3 or more points in i, imax ="
                : " error ... extend needs 3 or more points in j, jmax =",
           n);
    return false;
  }
  float* arrays[3] = {s.x, s.y, s.z};
  float* t = s.w[0];
  const bool low = low_edge(req.edge);
  const bool coordinate = req.param != Param::s;
  const int q_axis = coordinate ? static_cast<int>(req.param) : -1;
  // New point m of a cross line fitted by f (cluster_for has filled t).
  auto new_point = [&](const EdgeFit& f, int m, float p[3]) {
    const float qe = coordinate ? f.pe[q_axis] : 0.0f;
    float q = 0.0f;
    float h = 0.0f;
    place(req, f, qe, m, t, q, h);
    for (int a = 0; a < 3; ++a) {
      p[a] = a == q_axis ? q : faired(f.pe[a], h, f.dpdq[a], f.c[a], req.fair);
    }
  };
  // Every new point is worked out before anything changes: the chain rule of
  // the fairing divides by the parameter's change at the edge, and a change
  // that is zero or barely above it gives no finite point.
  for (int c = 1; c <= ncross; ++c) {
    const EdgeFit f = fit_edge(s, req.edge, req.param, n, cross_line(req.edge, c));
    bool finite = !(req.fair > 0.0f) || std::isfinite(1.0f / f.dq);
    if (finite && clustered) cluster_for(req, f, t);
    for (int m = 1; finite && m <= req.npts; ++m) {
      float p[3];
      new_point(f, m, p);
      finite = std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
    }
    if (!finite) {
      refuse(in_i ? " error ... parameter does not change at the edge of line j ="
                  : " error ... parameter does not change at the edge of line i =",
             c);
      return false;
    }
  }
  for (int c = 1; c <= ncross; ++c) {
    const CrossLine line = cross_line(req.edge, c);
    const EdgeFit f = fit_edge(s, req.edge, req.param, n, line);
    if (low) {
      for (int k = n; k >= 1; --k) {
        for (float* a : arrays) a[line.at(k + req.npts)] = a[line.at(k)];
      }
    }
    if (clustered) cluster_for(req, f, t);
    for (int m = 1; m <= req.npts; ++m) {
      float p[3];
      new_point(f, m, p);
      const int k = low ? m : n + m;
      for (int a = 0; a < 3; ++a) arrays[a][line.at(k)] = p[a];
    }
  }
  if (in_i) {
    s.imax += req.npts;
  } else {
    s.jmax += req.npts;
  }
  return true;
}

}  // namespace

bool extend(Store& s, const ExtendRequest& req) { return grow(s, req, place_even, false); }

bool dextend(Store& s, const ExtendRequest& req) { return grow(s, req, place_clustered, true); }

}  // namespace fw
