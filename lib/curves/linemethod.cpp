/*
 * Measures a grid line, then inverts, re-stations and evaluates it with whichever of three
 * interpolators its method selects. measure_line fills the caller's s array and, for the spline
 * method, the end slopes. locate, stretch_stations and evaluate only read that Line, so they must
 * follow measure_line, and the caller's arrays must outlive the Line.
 */
#include "linemethod.h"

#include "curves.h"

namespace curves {

float end_slope3(float f1, float f2, float f3, float s1, float s2, float s3) {
  return f1 * (2.0f * s1 - s2 - s3) / ((s1 - s2) * (s1 - s3)) +
         f2 * (s1 - s3) / ((s2 - s1) * (s2 - s3)) + f3 * (s1 - s2) / ((s3 - s1) * (s3 - s2));
}

float first_end_slope(const float* f, const float* s, std::int32_t n) {
  (void)n;
  // Only the first three points count, so n goes unused; the caller must still supply at least
  // three.
  return end_slope3(f[0], f[1], f[2], s[0], s[1], s[2]);
}

float last_end_slope(const float* f, const float* s, std::int32_t n) {
  // The last three points are taken in reverse, end point first, so the same parabola formula
  // gives the slope at s(n).
  return end_slope3(f[n - 1], f[n - 2], f[n - 3], s[n - 1], s[n - 2], s[n - 3]);
}

LineMethod line_method(std::int32_t n, bool force_linear) {
  if (force_linear || n <= 2) return LineMethod::linear;
  return n == 3 ? LineMethod::local : LineMethod::spline;
}

Line measure_line(const float* x, const float* y, const float* z, std::int32_t n, float* s,
                  LineMethod method) {
  Line line;
  line.x = x;
  line.y = y;
  line.z = z;
  line.n = n;
  line.method = method;
  line.s = s;
  if (method == LineMethod::linear) {
    arc3(x, y, z, s, n);
  } else {
    arcxyz(n, x, y, z, s);
  }
  // The length test keeps end_slope3 from dividing by zero, since with all points equal every s is
  // 0. The n test covers a spline method passed in explicitly for fewer points.
  if (method == LineMethod::spline && n >= 3 && !line.too_short()) {
    for (int a = 0; a < 3; ++a) {
      const float* f = line.coord(static_cast<Axis>(a));
      line.slope_first[a] = first_end_slope(f, s, n);
      line.slope_last[a] = last_end_slope(f, s, n);
    }
  }
  return line;
}

Line measure_line(const float* x, const float* y, const float* z, std::int32_t n, float* s,
                  bool force_linear) {
  return measure_line(x, y, z, n, s, line_method(n, force_linear));
}

float locate(const Line& line, Axis a, float target, const SplineWork& work) {
  const float* f = line.coord(a);
  float result = 0.0f;
  switch (line.method) {
    case LineMethod::linear:
      // Inverse lookup: the coordinate is the abscissa table and s the ordinate, with one output
      // point.
      intrp1(f, line.s, line.n, &target, &result, 1);
      break;
    case LineMethod::local:
      // The two tables are in the reverse order of evaluate's runatk call, which again inverts the
      // line.
      runatk(line.n, f, line.s, 1, &target, &result, kLocalOrder, kLocalTol);
      break;
    case LineMethod::spline:
      spline(line.s, f, &result, &target, work.y1o, work.y2o, work.y1k, work.y2k, work.y3k, 1, 1,
             line.slope_first[a], line.slope_last[a], line.n, 1, 0);
      break;
  }
  return result;
}

void evaluate(const Line& line, const float* stations, std::int32_t nout, float* xo, float* yo,
              float* zo, const SplineWork& work) {
  float* out[3] = {xo, yo, zo};
  switch (line.method) {
    case LineMethod::linear:
      // One call interpolates all three coordinates, so each segment search is shared.
      intrp3(line.s, line.x, line.y, line.z, line.n, stations, xo, yo, zo, nout);
      break;
    case LineMethod::local:
      for (int a = 0; a < 3; ++a) {
        runatk(line.n, line.s, line.coord(static_cast<Axis>(a)), nout, stations, out[a],
               kLocalOrder, kLocalTol);
      }
      break;
    case LineMethod::spline:
      for (int a = 0; a < 3; ++a) {
        // Evaluation only reads the stations; the spline's xo argument is
        // not written in this mode.
        spline(line.s, line.coord(static_cast<Axis>(a)), const_cast<float*>(stations), out[a],
               work.y1o, work.y2o, work.y1k, work.y2k, work.y3k, 1, 1, line.slope_first[a],
               line.slope_last[a], line.n, nout, 1);
      }
      break;
  }
}

void stretch_stations(const Line& line, float length, float* t) {
  const float total = line.length();
  // The division by s(n) needs a line that is not too_short. Example: s = 0, 3, 6, 12, 15 with
  // length 5 gives t = 0, 1, 2, 4, 5.
  for (int k = 0; k < line.n; ++k) t[k] = length * line.s[k] / total;
}

}  // namespace curves
