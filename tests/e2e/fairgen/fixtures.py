#!/usr/bin/env python3
"""Writes the input files of fairgen's end-to-end cases, worked out
independently of the program:

  bulb.net      an ellipsoid-like bulb (x aft, y up, z >= 0 to starboard),
                13 stations by 9 lines, nose collapsed to a point, tail cut
                off with a finite section; x depends on the station only
  keel.net      a flat keel plate in the plane z = 0 that hangs through the
                bulb's top
  wing.net      a wing of symmetric section (about y = 0) that sticks out of
                the bulb's side along z
  keelseam.out  the intersection tables that keelseam and alaseam write for
  alaseam.out   them, computed here on the bilinear surface of bulb.net

Usage: fixtures.py <folder> [--lower-side-first]   (writes the five files
there; with the option the wing's stations run the other way round, from the
lower trailing edge over the leading edge to the upper one)
"""
import math
import os
import sys

IMI, JMI = 13, 9
JMIH = (JMI + 1) // 2
LENGTH, HALF, RADIUS = 0.9, 0.5, 0.1


def f32(v):
    """The value as the e16.8 text of the file gives it back."""
    return float("%16.8e" % v)


def bulb_point(i, j):
    x = LENGTH * (i - 1) / (IMI - 1)
    r = RADIUS * math.sqrt(max(0.0, 1 - ((x - HALF) / HALF) ** 2))
    jj = j if j <= JMIH else JMI + 1 - j           # mirror image about y = 0
    a = 0.5 * math.pi * (jj - 1) / (JMIH - 1)
    y = r * math.cos(a) if jj < JMIH else 0.0
    z = r * math.sin(a) if jj > 1 else 0.0
    return (x, -y if j > JMIH else y, z)


BULB = {(i, j): tuple(map(f32, bulb_point(i, j))) for i in range(1, IMI + 1)
        for j in range(1, JMI + 1)}


def surface(u, v):
    """Bilinear map of grid-index coordinates on bulb.net."""
    iu, jv = min(IMI - 1, int(u)), min(JMI - 1, int(v))
    fu, fv = u - iu, v - jv
    p = [BULB[(iu, jv)], BULB[(iu + 1, jv)], BULB[(iu, jv + 1)], BULB[(iu + 1, jv + 1)]]
    w = [(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv]
    return tuple(sum(w[k] * p[k][c] for k in range(4)) for c in range(3))


def u_of_x(x):
    """Station coordinate u of a bulb point at x (x depends on i only)."""
    for i in range(1, IMI):
        x0, x1 = BULB[(i, 1)][0], BULB[(i + 1, 1)][0]
        if x0 <= x <= x1:
            return i + (x - x0) / (x1 - x0)
    raise ValueError(x)


def v_of_y(u, y):
    """Line coordinate v on the z >= 0 side where the bulb at u has height y."""
    for j in range(1, JMI):
        ya, yb = surface(u, j)[1], surface(u, j + 1)[1]
        if min(ya, yb) <= y <= max(ya, yb) and ya != yb:
            return j + (y - ya) / (yb - ya)
    raise ValueError(y)


def write_net(path, title, imax, jmax, point):
    with open(path, "w") as f:
        f.write("%5d%5d%10s%s\n" % (imax, jmax, "", title))
        for j in range(1, jmax + 1):
            for i in range(1, imax + 1):
                f.write("".join("%16.8e" % c for c in point(i, j)) + "\n")


def write_table(path, rows):
    with open(path, "w") as f:
        f.write(" iint      xint      yint      zint      xsis      etas      xsit      etat\n")
        for r in rows:
            f.write("%5d" % r[0] + "".join("%10.5f" % v for v in r[1:]) + "\n")


# Keel: 9 stations from x = 0.3 to 0.6, 6 rows from y = 0.35 down to 0.0.
IMK, JMK = 9, 6
KX0, KX1, KY0, KDY = 0.3, 0.6, 0.35, 0.07


def keel_point(i, j):
    return (KX0 + (KX1 - KX0) * (i - 1) / (IMK - 1), KY0 - KDY * (j - 1), 0.0)


def keel_rows():
    rows = []
    for i in range(1, IMK + 1):
        x = f32(keel_point(i, 1)[0])
        u = u_of_x(x)
        # On the plane z = 0 the bulb surface is its top line (v = 1).
        y = surface(u, 1.0)[1]
        etas = 1 + (KY0 - y) / KDY
        rows.append((1, x, y, 0.0, i, etas, u, 1.0))
    return rows


# Wing: 9 stations around a symmetric section (upper trailing edge, leading
# edge at station 5, lower trailing edge), 5 rows from z = 0 to z = 0.3.
IMW, JMW = 9, 5
ILE = (IMW + 1) // 2
WX0, WCHORD, WTHICK, WDZ = 0.35, 0.2, 0.12, 0.075


def wing_section(i):
    k = ILE - i if i <= ILE else i - ILE              # 0 at the leading edge
    t = 0.5 * (1 - math.cos(math.pi * k / (ILE - 1)))  # 1 at the trailing edge
    half = 5 * WTHICK * (0.2969 * math.sqrt(t) - 0.1260 * t - 0.3516 * t ** 2
                         + 0.2843 * t ** 3 - 0.1036 * t ** 4) * WCHORD
    if k == ILE - 1:
        half = 0.0                                    # closed trailing edge
    return WX0 + WCHORD * t, half if i <= ILE else -half


def wing_point(i, j):
    x, y = wing_section(i)
    return (x, y, WDZ * (j - 1))


def wing_rows():
    rows = []
    for i in range(1, IMW + 1):
        x, y = (f32(c) for c in wing_point(i, 1)[:2])
        u = u_of_x(x)
        v = v_of_y(u, y)
        z = surface(u, v)[2]
        rows.append((1, x, y, z, i, 1 + z / WDZ, u, v))
    return rows


def lower_side_first_point(i, j):
    """The wing with its stations the other way round."""
    return wing_point(IMW + 1 - i, j)


def lower_side_first_rows():
    """Its table: the rows of wing_rows in the other order, each row's xsis
    its own station."""
    return [(r[0], *r[1:4], i + 1, *r[5:]) for i, r in enumerate(reversed(wing_rows()))]


def main_into(out, lower_first=False):
    write_net(os.path.join(out, "bulb.net"), "test bulb", IMI, JMI, bulb_point)
    write_net(os.path.join(out, "keel.net"), "flat keel", IMK, JMK, keel_point)
    write_net(os.path.join(out, "wing.net"), "symmetric wing", IMW, JMW,
              lower_side_first_point if lower_first else wing_point)
    write_table(os.path.join(out, "keelseam.out"), keel_rows())
    write_table(os.path.join(out, "alaseam.out"),
                lower_side_first_rows() if lower_first else wing_rows())


def main():
    main_into(sys.argv[1], "--lower-side-first" in sys.argv[2:])


if __name__ == "__main__":
    main()
