#include "trim.h"

#include <algorithm>
#include <cmath>

#include "curves.h"
#include "files.h"
#include "rio.h"

namespace fair {

namespace {

constexpr int kCols = 7;  // x, y, z, xsis, etas, xsit, etat

// Derivative at s1 of the parabola through (s1, f1), (s2, f2), (s3, f3).
float parabola_slope(float s1, float s2, float s3, float f1, float f2, float f3) {
  return f1 * (2.0f * s1 - s2 - s3) / ((s1 - s2) * (s1 - s3)) +
         f2 * (s1 - s3) / ((s2 - s3) * (s2 - s1)) + f3 * (s1 - s2) / ((s3 - s2) * (s3 - s1));
}

// A curve of n points with its seven columns and normalised arc length.
struct Curve {
  int n = 0;
  float col[kCols][kStations] = {};
  float s[kStations] = {};
  float slope1[kCols] = {}, slope2[kCols] = {};

  void measure() {
    curves::arcxyz(n, col[0], col[1], col[2], s);
    curves::arcn(s, n);
    for (int c = 0; c < kCols; ++c) end_slopes(col[c], slope1[c], slope2[c]);
  }
  void end_slopes(const float* f, float& a, float& b) const {
    a = parabola_slope(s[0], s[1], s[2], f[0], f[1], f[2]);
    b = parabola_slope(s[n - 1], s[n - 2], s[n - 3], f[n - 1], f[n - 2], f[n - 3]);
  }
};

// Scratch of one spline call.
struct SplineWork {
  float y1k[kStations], y2k[kStations], y3k[kStations];
  float y1o[kStations], y2o[kStations];
};

// Parameters at which the spline of ordinate f (end slopes a, b) over the
// curve's s takes the targets.
void invert(const Curve& c, const float* f, float a, float b, const float* targets, int nt,
            float* par) {
  SplineWork w;
  float yo[kStations];
  std::copy(targets, targets + nt, yo);
  curves::spline(c.s, f, par, yo, w.y1o, w.y2o, w.y1k, w.y2k, w.y3k, 1, 1, a, b, c.n, nt, 0);
}

// Values (and first derivatives, when d1 is given) of column f at the
// parameters.
void evaluate(const Curve& c, const float* f, float a, float b, const float* par, int np,
              float* out, float* d1 = nullptr) {
  SplineWork w;
  float xo[kStations];
  std::copy(par, par + np, xo);
  curves::spline(c.s, f, xo, out, w.y1o, w.y2o, w.y1k, w.y2k, w.y3k, 1, 1, a, b, c.n, np, 1);
  if (d1) std::copy(w.y1o, w.y1o + np, d1);
}

float* column(Table& t, int c) {
  float* cols[kCols] = {t.xint, t.yint, t.zint, t.xsis, t.etas, t.xsit, t.etat};
  return cols[c];
}

// Writes the trimmed appendage into `out`: rows j1..j2 of the network (i
// fastest), with the intersection row before them (root) or after them
// (keel).
template <int I, int J>
void write_trimmed(rio::Out& out, const Network<I, J>& net, const Table& t, int j1, int j2,
                   bool section_first) {
  const int nrows = std::max(0, j2 - j1 + 1);
  write_header(out, net.im, nrows + 1, net.title);
  auto section = [&] {
    for (int i = 0; i < t.n; ++i) write_point(out, t.xint[i], t.yint[i], t.zint[i]);
  };
  if (section_first) section();
  for (int j = j1; j <= j2; ++j)
    for (int i = 1; i <= net.im; ++i) write_point(out, net.x(i, j), net.y(i, j), net.z(i, j));
  if (!section_first) section();
}

// Wing file: the intersection row, then the rows above the largest etas.
void write_wing(Run& run) {
  const Table& t = run.wingtab;
  const float etamax = *std::max_element(t.etas, t.etas + t.n);
  int jw = run.wingnet.jm + 1;
  for (int j = 1; j <= run.wingnet.jm; ++j)
    if (static_cast<float>(j) > etamax) {
      jw = j;
      break;
    }
  write_trimmed(run.wing_file, run.wingnet, t, jw, run.wingnet.jm, true);
}

// Moves a wing trailing edge that lies within 0.9 of the bulb's tail onto
// the tail point of the bulb's maximum-half-breadth row.
void tail_edge(Run& run, int i, float station) {
  Table& t = run.wingtab;
  const Network<kBulbI, kBulbJ>& b = run.bulbnet;
  if (!(t.xsit[i] > static_cast<float>(b.im) - 0.9f)) return;
  const int jmih = (b.jm + 1) / 2;
  t.xsis[i] = station;
  t.xsit[i] = static_cast<float>(b.im);
  t.etat[i] = static_cast<float>(jmih);
  t.xint[i] = b.x(b.im, jmih);
  t.yint[i] = b.y(b.im, jmih);
  t.zint[i] = b.z(b.im, jmih);
}

}  // namespace

int intersected(const Table& t) {
  return static_cast<int>(std::count_if(t.iint, t.iint + t.n, [](int k) { return k != 0; }));
}

bool repeated_point(const Table& t) {
  int prev = -1;
  for (int i = 0; i < t.n; ++i) {
    if (t.iint[i] == 0) continue;
    if (prev >= 0 && t.xint[i] == t.xint[prev] && t.yint[i] == t.yint[prev] &&
        t.zint[i] == t.zint[prev])
      return true;
    prev = i;
  }
  return false;
}

void fill_table(Table& t) {
  Curve c;
  for (int i = 0; i < t.n; ++i) {
    if (t.iint[i] == 0) continue;
    for (int k = 0; k < kCols; ++k) c.col[k][c.n] = column(t, k)[i];
    ++c.n;
  }
  c.measure();
  float par[kStations];
  invert(c, c.col[3], c.slope1[3], c.slope2[3], t.xsis, t.n, par);
  for (int k : {0, 1, 2, 4, 5, 6}) {
    float out[kStations];
    evaluate(c, c.col[k], c.slope1[k], c.slope2[k], par, t.n, out);
    std::copy(out, out + t.n, column(t, k));
  }
}

// The completed table must give stations that are finite numbers and that
// follow one another along the intersection curve: a strictly increasing
// chord length from station to station (so no two neighbouring stations
// share a point).  A table value that is finite but far out of range (1e20,
// say), or an xsis column without a rise, overflows or collapses the
// stations; the run stops before any file takes its place and before the
// bulb's boundary rows interpolate along the curve.
static void check_stations(Table& t) {
  for (int k = 0; k < kCols; ++k) {
    const float* c = column(t, k);
    if (!std::all_of(c, c + t.n, [](float v) { return std::isfinite(v); }))
      rio::stop(" error ... intersection table gives stations that are not finite numbers");
  }
  float s[kStations];
  curves::arc3(t.xint, t.yint, t.zint, s, t.n);
  for (int i = 1; i < t.n; ++i)
    if (!(s[i] > s[i - 1]) || !std::isfinite(s[i]))
      rio::stop(" error ... intersection table gives stations that collapse onto one another");
}

void trim_keel(Run& run) {
  Table& t = run.keeltab;
  const int n = t.n;
  if (t.iint[0] == 0 || t.iint[n - 1] == 0)
    rio::stop(" error ... keel le or te does not intersect bulb");
  t.zint[0] = 0.0f;
  t.etat[0] = 1.0f;
  t.xsis[0] = 1.0f;
  t.zint[n - 1] = 0.0f;
  t.etat[n - 1] = 1.0f;
  t.xsis[n - 1] = static_cast<float>(n);
  fill_table(t);
  check_stations(t);
  print_table(t);
  const float etamin = *std::min_element(t.etas, t.etas + n);
  int jk = 0;
  for (int j = run.keelnet.jm; j >= 1; --j)
    if (static_cast<float>(j) < etamin) {
      jk = j;
      break;
    }
  open_network(run.keel_file, run.keel_out);
  write_trimmed(run.keel_file, run.keelnet, t, 1, jk, false);
}

void trim_wing(Run& run) {
  Table& t = run.wingtab;
  const int n = t.n;
  if (t.iint[0] == 0 || t.iint[n - 1] == 0)
    rio::stop(" error ... wing upper or lower te does not intersect bulb");
  tail_edge(run, 0, 1.0f);
  tail_edge(run, n - 1, static_cast<float>(n));
  fill_table(t);
  check_stations(t);
  print_table(t);
  // The file is created here, after the first pass, so that a name that
  // cannot be created is reported at this point; it receives the network of
  // the second pass, which would replace the first pass's network anyway.
  open_network(run.wing_file, run.wing_out);

  // Second pass: all stations form the curve.
  Curve c;
  c.n = n;
  for (int k = 0; k < kCols; ++k) std::copy(column(t, k), column(t, k) + n, c.col[k]);
  c.measure();
  float par[kStations];
  invert(c, c.col[3], c.slope1[3], c.slope2[3], t.xsis, n, par);
  float xv[kStations], xd[kStations], xs[kStations];
  evaluate(c, c.col[0], c.slope1[0], c.slope2[0], par, n, xv, xd);
  // Smooth x' with the straight line through its neighbours.
  std::copy(xd, xd + n, xs);
  for (int i = 1; i < n - 1; ++i) {
    float ends_p[2] = {par[i - 1], par[i + 1]};
    float ends_d[2] = {xd[i - 1], xd[i + 1]};
    float line = 0.0f;
    curves::intrp1(ends_p, ends_d, 2, &par[i], &line, 1);
    xs[i] = 0.5f * (xd[i] + line);
  }
  // The leading edge: where the smoothed x' is 0.
  float a = 0.0f, b = 0.0f;
  c.end_slopes(xs, a, b);
  float zero = 0.0f, sle = 0.0f;
  invert(c, xs, a, b, &zero, 1, &sle);
  // Re-space the stations about it, each side keeping its relative spacing.
  const int ile = (n + 1) / 2;
  const float* s = c.s;
  float np[kStations];
  for (int i = 1; i <= n; ++i) {
    if (i < ile)
      np[i - 1] = s[0] + (s[i - 1] - s[0]) * (sle - s[0]) / (s[ile - 1] - s[0]);
    else if (i == ile)
      np[i - 1] = sle;
    else
      np[i - 1] = sle + (s[i - 1] - s[ile - 1]) * (s[n - 1] - sle) / (s[n - 1] - s[ile - 1]);
  }
  for (int k = 0; k < kCols; ++k) {
    float out[kStations];
    evaluate(c, c.col[k], c.slope1[k], c.slope2[k], np, n, out);
    std::copy(out, out + n, column(t, k));
  }
  check_stations(t);
  print_table(t);
  write_wing(run);
}

}  // namespace fair
