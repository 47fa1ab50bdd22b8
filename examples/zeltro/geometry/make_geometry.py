#!/usr/bin/env python3
"""Writes the component geometry of the ZELTRO example: model-scale networks
of the hull, keel fin, bulb, wing, rudder and front rudder (x aft, y up,
z to starboard; lengths in metres).

Orientation that the viscous step expects:
  keel, rudder, front rudder: section j is one side of the fin from the
      leading edge (i = 1) to the trailing edge (i = imax);
  wing: section j wraps from the trailing edge along the upper surface,
      around the leading edge (i = (imax + 1) / 2) and back along the lower;
  bulb: i from the nose to the tail, j around one half from the top to the
      bottom centreline, z >= 0;
  hull: read but not used by the viscous step.

Run it from this folder: python3 make_geometry.py
"""
import math


def write(name, title, imax, jmax, fn):
    with open(name, "w") as f:
        f.write("%5d%5d%5d     %s\n" % (imax, jmax, 0, title))
        for j in range(1, jmax + 1):
            for i in range(1, imax + 1):
                f.write("".join("%16.8e" % v for v in fn(i, j)) + "\n")


def naca(t, u):
    """Half thickness of a symmetric 4-digit section of thickness ratio t at u = x/c."""
    return 5 * t * (0.2969 * math.sqrt(u) - 0.1260 * u - 0.3516 * u ** 2 + 0.2843 * u ** 3
                    - 0.1036 * u ** 4)


def cosine(n, k):
    """Chordwise station k of n, clustered at both edges."""
    return 0.5 * (1 - math.cos(math.pi * (k - 1) / (n - 1)))


def fin(x_root, y_root, span, c_root, c_tip, sweep, t, imax, jmax):
    def fn(i, j):
        s = (j - 1) / (jmax - 1)
        c = c_root + (c_tip - c_root) * s
        u = cosine(imax, i)
        return (x_root + sweep * s + u * c, y_root - span * s, naca(t, u) * c)
    return fn


def hull(i, j):
    # Half hull, i along the waterline from bow to stern, j from the keel
    # line up to the sheer.
    x = 2.5 * (i - 1) / 10
    beam = 0.42 * math.sin(math.pi * min(1.0, 0.15 + 0.85 * x / 2.5))
    v = (j - 1) / 5
    return (x, -0.18 * (1 - v) + 0.12 * v, beam * math.sin(0.5 * math.pi * v))


def bulb(i, j):
    length, radius = 0.75, 0.055
    u = cosine(13, i)
    r = radius * math.sqrt(max(0.0, 1 - (2 * u - 1) ** 2)) if 1 < i < 13 else 0.0
    a = math.pi * (j - 1) / 8
    return (1.02 + length * u, -0.68 + r * math.cos(a), r * math.sin(a))


def wing(i, j):
    imax, jmax = 17, 5
    ile = (imax + 1) // 2
    s = (j - 1) / (jmax - 1)
    c = 0.16 - 0.06 * s
    k = ile - i if i <= ile else i - ile            # 0 at the leading edge
    u = cosine(ile, k + 1)                          # 1 at the trailing edge
    y = naca(0.10, u) * c * (1 if i <= ile else -1)
    return (1.36 + 0.04 * s + u * c, -0.70 + y - 0.02 * s, 0.05 + 0.30 * s)


def main():
    write("hull.net", "example hull", 11, 6, hull)
    write("keel.net", "example keel fin", 13, 7,
          fin(1.10, -0.18, 0.45, 0.34, 0.24, 0.08, 0.12, 13, 7))
    write("bulb.net", "example bulb", 13, 9, bulb)
    write("wing.net", "example wing", 17, 5, wing)
    write("rudder.net", "example rudder", 11, 6,
          fin(2.20, -0.02, 0.38, 0.16, 0.10, 0.05, 0.12, 11, 6))
    write("frudder.net", "example front rudder", 9, 5,
          fin(0.45, -0.10, 0.22, 0.12, 0.08, 0.03, 0.12, 9, 5))


if __name__ == "__main__":
    main()
