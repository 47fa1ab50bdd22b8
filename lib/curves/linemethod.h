// Re-stationing a grid line by its point count, shared by the editor's
// commands that move points along a line (respline, truncate, tranatx,
// tranxlin) and the three-point end derivative that they and splitbulb and
// transom use for end slopes.
//
// A grid line of n points (x, y, z) is measured and interpolated with a
// method chosen by n:
//   n <= 2   chord length (arc3), linear interpolation (intrp1 / intrp3);
//   n == 3   circle-arc length (arcxyz), local interpolation (runatk) of
//            order 2 with tolerance 1.0e-6;
//   n >= 4   circle-arc length (arcxyz), cubic spline with slope end
//            conditions given by the three-point end derivatives of each
//            coordinate against arc length.
// A line whose length is at most 1.0e-6 is to be left unchanged
// (Line::too_short).  The linear method can be forced (tranxlin).
//
// Typical use (tranatx):
//   curves::Line line = curves::measure_line(w1, w2, w3, nj, w4, ilin != 0);
//   if (line.too_short()) continue;                      // leave the line
//   curves::SplineWork work{w9, w10, w11, w12, w13};
//   float stran = curves::locate(line, curves::kX, xtran, work);
//   curves::stretch_stations(line, stran, w8);
//   curves::evaluate(line, w8, nj, w5, w6, w7, work);
// truncate sets line.slope_first before locate/evaluate to impose its nose
// condition; respline multiplies poly's values by line.length() for its
// stations.
//
// Arrays are pointers to their first element (point 1 is element [0]); the
// Line only points at the caller's arrays and owns nothing.
#pragma once

#include <cstdint>

namespace curves {

enum class LineMethod { linear, local, spline };

// Coordinate index for Line::coord, the slopes and locate.
enum Axis : int { kX = 0, kY = 1, kZ = 2 };

// A line of at most this length is left unchanged.
constexpr float kShortLine = 1.0e-6f;
// Order and area tolerance of the local method.
constexpr float kLocalOrder = 2.0f;
constexpr float kLocalTol = 1.0e-6f;

// Slope at the first point of the parabola through (s1, f1), (s2, f2),
// (s3, f3), the end point first:
//   f1 (2 s1 - s2 - s3) / ((s1 - s2)(s1 - s3))
//   + f2 (s1 - s3) / ((s2 - s1)(s2 - s3)) + f3 (s1 - s2) / ((s3 - s1)(s3 - s2)).
// The three abscissae must differ.
float end_slope3(float f1, float f2, float f3, float s1, float s2, float s3);

// The three-point end derivative of f against s over the first three points
// (1, 2, 3) and over the last three (n, n-1, n-2).  n must be at least 3.
float first_end_slope(const float* f, const float* s, std::int32_t n);
float last_end_slope(const float* f, const float* s, std::int32_t n);

// Method by point count; force_linear selects the linear method for any n.
LineMethod line_method(std::int32_t n, bool force_linear = false);

// Scratch of the spline method: y1o and y2o need room for the number of
// output points (at least 1), y1k, y2k, y3k for the line's n points.  The
// other methods do not touch it.  Contents on return are undefined.
struct SplineWork {
  float* y1o;
  float* y2o;
  float* y1k;
  float* y2k;
  float* y3k;
};

// A measured grid line.  x, y, z and s are the caller's arrays of n values.
struct Line {
  const float* x = nullptr;
  const float* y = nullptr;
  const float* z = nullptr;
  std::int32_t n = 0;
  LineMethod method = LineMethod::linear;
  float* s = nullptr;  // arc length from point 1, s(1) = 0
  // d(x, y, z)/ds at the first and at the last point: the three-point end
  // derivatives, set for the spline method only (0 otherwise).  A caller
  // may change them before locate/evaluate to impose its own end slopes.
  float slope_first[3] = {0.0f, 0.0f, 0.0f};
  float slope_last[3] = {0.0f, 0.0f, 0.0f};

  const float* coord(Axis a) const { return a == kX ? x : a == kY ? y : z; }
  // s(n); 0 for a line of no points.
  float length() const { return n >= 1 ? s[n - 1] : 0.0f; }
  // True when the line is to be left unchanged: length at most 1.0e-6.
  bool too_short() const { return !(length() > kShortLine); }
};

// Measures the line with the given method: the arc length into s (chords
// for the linear method, circle arcs otherwise) and, for the spline method
// with at least three points, the end slopes.  s needs room for n values.
Line measure_line(const float* x, const float* y, const float* z, std::int32_t n, float* s,
                  LineMethod method);
// The same with the method by point count (or forced linear).
Line measure_line(const float* x, const float* y, const float* z, std::int32_t n, float* s,
                  bool force_linear = false);

// The arc length at which coordinate `a` of the line takes the value
// `target` (the line inverted):
//   linear  intrp1 with the coordinate as abscissa and s as ordinate;
//   local   runatk (one output) likewise;
//   spline  the inverse spline of the coordinate against s with the line's
//           end slopes of that coordinate; a target beyond the last point's
//           value gives the line's length.
// Outside the line the linear and local methods extrapolate from an end
// segment.  The target is taken by value and never changed.
float locate(const Line& line, Axis a, float target, const SplineWork& work);

// The points of the line at the arc lengths stations(1..nout), into
// xo, yo, zo (room for nout values each; they must not be the line's own
// arrays).  The local method runs with a positive output count (stations in
// increasing order); the spline method evaluates each coordinate against s
// with its end slopes (a station beyond the end gives the last point).
void evaluate(const Line& line, const float* stations, std::int32_t nout, float* xo, float* yo,
              float* zo, const SplineWork& work);

// Stations that keep the line's relative spacing over a new length:
// t(k) = (length * s(k)) / s(n), k = 1..n (product first).  Needs a line
// that is not too_short.
void stretch_stations(const Line& line, float length, float* t);

}  // namespace curves
