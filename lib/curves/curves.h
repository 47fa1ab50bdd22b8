// Curve routines: arc length, linear interpolation, the cluster function,
// local interpolation and the cubic spline.  Every routine is stateless,
// works on tables of 32-bit floats and writes only its output tables.
//
// Array convention: a table argument is a pointer to its FIRST element, so
// the table's point k (counted from 1, as the routines' documentation counts
// it) is element [k - 1].  Counts are the numbers of points.  Output tables
// must have room for the number of values the routine writes; no routine
// reads or writes outside the counts it is given.
//
// Arithmetic is single precision in a fixed order (only arcxyz keeps its
// Heron product and its running sum in double), so results agree to the
// last printed digit from one build to the next.
#pragma once

#include <cstdint>

namespace curves {

// ---- Arc length -----------------------------------------------------------

// Cumulative chord length of the polyline (x(k), y(k), z(k)), k = 1..n:
// s(1) = 0, s(k+1) = s(k) + |P(k+1) - P(k)|.  n < 1 changes nothing.
void arc3(const float* x, const float* y, const float* z, float* s, std::int32_t n);

// Divides s(1..n) by the entry value of s(n), so that a cumulative length
// runs from 0 to 1.  Nothing changes when s(n) is exactly 0 or n < 1.
void arcn(float* s, std::int32_t n);

// Cumulative arc length with each segment measured along the circle through
// a triple of neighbouring points (Heron's area, radius abc / 4A, the
// shorter arc); an interior segment takes the mean of its two estimates, a
// collinear or degenerate triple gives chords.  The count comes FIRST.
// n = 1 sets s(1) = 0 only; n < 1 changes nothing; n = 2 gives the chord.
void arcxyz(std::int32_t n, const float* x, const float* y, const float* z, float* s);

// ---- Linear interpolation -------------------------------------------------

// Piecewise-linear interpolation of the table (xin(k), yin(k)), k = 1..nin,
// at xout(1..nout) into yout(1..nout).  The table's direction comes from its
// two end values; the end segments extrapolate.  When xin(nin) = xin(1)
// every output is the mean of yin(1..nin); an end segment of two equal
// abscissae gives the mean of its two ordinates.  nin < 1 or nout < 1
// writes nothing.  Only yout is written.
void intrp1(const float* xin, const float* yin, std::int32_t nin, const float* xout,
            float* yout, std::int32_t nout);

// intrp1 for the three ordinate tables x, y, z on the one abscissa s of n
// points, at sout(1..nout), results in xout, yout, zout; one segment search
// per output point.
void intrp3(const float* s, const float* x, const float* y, const float* z, std::int32_t n,
            const float* sout, float* xout, float* yout, float* zout, std::int32_t nout);

// ---- Cluster function -----------------------------------------------------

// Fills t(1..n) with p(u), u = (k-1)/(n-1), where p is a polynomial of
// degree up to 5 with p(0) = 0, p(1) = 1 and, with h = 1/(n-1), end slopes
// ds1/h, ds2/h and end curvatures c1/h^2, c2/h^2 as the degree selects:
//   ideg <= 1   even spacing (p(u) = u);
//   ideg = 2    start slope when ds1 >= 0, else end slope;
//   ideg = 3    both slopes when ds1, ds2 >= 0; start slope and curvature
//               when only ds1 >= 0; end slope and curvature when ds1 < 0;
//   ideg = 4    both slopes and the start curvature when c1 >= 0, else the
//               end curvature;
//   ideg >= 5   both slopes and both curvatures.
// A negative ds1, ds2 or c1 means "not given" where the degree offers a
// choice.  n = 1 gives t(1) = 0; n <= 0 writes nothing.  The values are
// not guaranteed to increase: end spacings far above h turn p back.
void poly(float* t, std::int32_t n, std::int32_t ideg, float ds1, float ds2, float c1, float c2);

// ---- Local interpolation --------------------------------------------------

// Interpolates the table (x(k), y(k)), k = 1..n (x increasing), at
// xout(1..|nout|) into yout(1..|nout|) with a local method of order
// min(|order|, 4), integer part (an order between 0 and 1 acts as 1):
// 1 linear, 2 the mean of the linear value and the neighbouring parabolas,
// 3 the parabolas blended across the interval, 4 the cubic through four
// points.  Where a neighbouring point triple has an area below tol the
// point is interpolated linearly.  nout > 0 carries the interval search on
// from one output point to the next (increasing abscissae); nout < 0
// restarts it for every point.  n = 1 fills every output with y(1);
// nout = 0, n < 1 or order <= 0 writes nothing.
void runatk(std::int32_t n, const float* x, const float* y, std::int32_t nout, const float* xout,
            float* yout, float order, float tol);

// ---- Cubic spline ---------------------------------------------------------

// Fits the interpolating cubic spline through the knots (x(k), y(k)),
// k = 1..n (x strictly monotonic), with an end condition at each end:
// ityp < 2 first derivative, ityp = 2 second derivative, ityp > 2 third
// derivative, of value val1 at knot 1 and val2 at knot n.  Returns the knot
// first and second derivatives in y1k, y2k, and in y3k(k) the third
// derivative of the interval that ends at knot k (y3k(1) = y3k(2)).
//
// mode = 1 evaluates at xo(1..nout): value into yo, first and second
// derivative into y1o, y2o; a point before the first knot is extrapolated
// with the first cubic, a point beyond the last knot gets the last knot's
// values.
//
// Any other mode inverts: for each target yo(i) it finds xo(i) where the
// spline takes that value (Newton's method on the cubic of the bracketing
// interval to an absolute residual of 1.0e-6, at most 50 steps, then
// bisection on that interval; a zero slope at the bracketing knot starts
// from the knot when it meets the target, else from the interval's
// midpoint), with the derivatives there in y1o, y2o.  A
// target beyond the last knot's value gives xo(i) = x(n) and the last
// knot's derivatives.  The targets yo are only read in this mode.
//
// y1k, y2k, y3k need room for n values, xo, yo, y1o, y2o for nout values.
// n < 2 writes nothing.
void spline(const float* x, const float* y, float* xo, float* yo, float* y1o, float* y2o,
            float* y1k, float* y2k, float* y3k, std::int32_t ityp1, std::int32_t ityp2, float val1,
            float val2, std::int32_t n, std::int32_t nout, std::int32_t mode);

}  // namespace curves
