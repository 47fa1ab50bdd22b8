#!/usr/bin/python3
"""Reference values for spline_test.cpp, from scipy's CubicSpline.

Run with Debian's python (python3-scipy):  /usr/bin/python3 spline_reference.py
It prints the C++ table rows that spline_test.cpp holds; the cases here and
there must be kept the same.  Knots and points are rounded to 32-bit floats
first, as the routine sees them.  (The natural ends' second derivatives come
out as rounding noise near 1e-15; the test holds them as 0.)
"""
import numpy as np
from scipy.interpolate import CubicSpline

KNOTS_X = [0.0, 0.7, 1.5, 2.1, 3.4, 4.0]
KNOTS_Y = [1.0, 2.2, 1.9, 0.4, -0.5, 0.3]
POINTS = [-0.3, 0.0, 0.35, 0.7, 1.2, 2.0, 2.1, 2.8, 3.9, 4.0]

CASES = [
    # name, ((order, value) at the first knot, (order, value) at the last);
    # order 1 is a slope condition, 2 a second-derivative condition.
    ("Clamped", ((1, 0.8), (1, -1.2))),
    ("Natural", ((2, 0.0), (2, 0.0))),
    ("SlopeAndCurvature", ((1, -0.5), (2, 1.5))),
]


def f32(v):
    return float(np.float32(v))


def main():
    x = np.array([f32(v) for v in KNOTS_X], dtype=np.float64)
    y = np.array([f32(v) for v in KNOTS_Y], dtype=np.float64)
    for name, bc in CASES:
        bc64 = tuple((k, f32(v)) for k, v in bc)
        cs = CubicSpline(x, y, bc_type=bc64, extrapolate=True)
        print(f"// {name}: ityp1={bc[0][0]} val1={bc[0][1]} ityp2={bc[1][0]} val2={bc[1][1]}")
        for src in POINTS:
            p = f32(src)
            print(f"    {{{src!r}f, {cs(p):.9g}, {cs(p, 1):.9g}, {cs(p, 2):.9g}}},")


if __name__ == "__main__":
    main()
