#!/usr/bin/env python3
"""Checks what a user of the geometry chain looks at, in the folder where
keelseam, alaseam and fairgen ran:

  every row of keelseam.out and alaseam.out is a crossing found on the bulb
  (iint 1), and its point lies on the bilinear surface of bulb.net (closer
  than 1e-4 of the bulb's length);
  the cut row of the trimmed keel (its last row) and of the trimmed wing
  (its first row) lie on the bulb in the same way;
  every point of the faired bulb lies on the input bulb, and its rows do not
  cross: down every column of the file the points run from the top
  centreline towards the bottom one (the line coordinate v of their place
  on the input bulb never falls; points where the bulb closes to a point,
  at its nose and tail, have no v and are left out);
  no file of the chain holds a number that is not finite or a field of
  asterisks.

Usage: check_chain.py SEAMS-FOLDER [OTHER-OUTPUT-FILE ...]
Exit status 1, with a line per failure, when a check fails.
"""
import math
import os
import sys


def read_net(path):
    with open(path) as fh:
        lines = fh.read().splitlines()
    im, jm = int(lines[0][0:5]), int(lines[0][5:10])
    pts = [tuple(float(v) for v in ln.split()) for ln in lines[1:1 + im * jm]]
    return im, jm, [pts[j * im:(j + 1) * im] for j in range(jm)]  # [j - 1][i - 1]


def read_table(path):
    with open(path) as fh:
        rows = [ln.split() for ln in fh.read().splitlines()[1:]]
    return [(int(r[0]), tuple(float(v) for v in r[1:4])) for r in rows]


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def norm(a):
    return math.sqrt(dot(a, a))


class Bulb:
    """The bilinear surface through the points of a network: in the cell
    (i, j) the point a + b s + c t + d s t, s and t from 0 to 1."""

    def __init__(self, path):
        self.im, self.jm, self.p = read_net(path)
        xs = [q[0] for row in self.p for q in row]
        self.length = max(xs) - min(xs)
        self.cells = {}
        for j in range(1, self.jm):
            for i in range(1, self.im):
                p00, p10 = self.p[j - 1][i - 1], self.p[j - 1][i]
                p01, p11 = self.p[j][i - 1], self.p[j][i]
                self.cells[(i, j)] = (p00, sub(p10, p00), sub(p01, p00),
                                      tuple(a - b - c + d for a, b, c, d in zip(p00, p10, p01, p11)))

    @staticmethod
    def point(cell, s, t):
        a, b, c, d = cell
        return tuple(a[k] + b[k] * s + c[k] * t + d[k] * s * t for k in range(3))

    def nearest_in(self, cell, q):
        """(distance, s, t) of the point of one cell nearest to q: the best
        of a 9 by 9 sample, then Gauss-Newton steps kept inside the cell."""
        best = min((norm(sub(self.point(cell, s / 8, t / 8), q)), s / 8, t / 8)
                   for s in range(9) for t in range(9))
        _, s, t = best
        a, b, c, d = cell
        for _ in range(30):
            r = sub(self.point(cell, s, t), q)
            ds = tuple(b[k] + d[k] * t for k in range(3))
            dt = tuple(c[k] + d[k] * s for k in range(3))
            m11, m12, m22 = dot(ds, ds), dot(ds, dt), dot(dt, dt)
            det = m11 * m22 - m12 * m12
            if det <= 1e-30 * max(m11 * m22, 1e-300):
                break
            g1, g2 = dot(ds, r), dot(dt, r)
            s = min(1.0, max(0.0, s - (m22 * g1 - m12 * g2) / det))
            t = min(1.0, max(0.0, t - (m11 * g2 - m12 * g1) / det))
        d2 = norm(sub(self.point(cell, s, t), q))
        return min(best, (d2, s, t))

    def place(self, q):
        """(distance, u, v) of the nearest point of the surface to q."""
        coarse = sorted((min(norm(sub(self.point(c, s, t), q)) for s in (0, 0.5, 1) for t in (0, 0.5, 1)), k)
                        for k, c in self.cells.items())
        best = (math.inf, 0.0, 0.0)
        for _, (i, j) in coarse[:4]:
            d, s, t = self.nearest_in(self.cells[(i, j)], q)
            if d < best[0]:
                best = (d, i + s, j + t)
        return best

    def closed_at(self, u):
        """True where the bulb's section closes to a point (nose, tail)."""
        i = min(self.im - 1, max(1, int(u)))
        ring = [self.point(self.cells[(i, j)], u - i, f) for j in range(1, self.jm) for f in (0, 1)]
        return max(norm(sub(r, ring[0])) for r in ring) < 1e-7 * self.length


def finite_file(path):
    """The first token of the file that is a number that is not finite, or a
    field of asterisks; None when there is none."""
    with open(path, errors="replace") as fh:
        for n, line in enumerate(fh, 1):
            for tok in line.split():
                if "*" in tok:
                    return "%s record %d: %s" % (path, n, tok)
                try:
                    if not math.isfinite(float(tok)):
                        return "%s record %d: %s" % (path, n, tok)
                except ValueError:
                    pass
    return None


def main():
    seams = sys.argv[1]
    bulb = Bulb(os.path.join(seams, "bulb.net"))
    tol = 1e-4 * bulb.length
    failures = []
    checked = {}  # what was checked: [points, largest distance from the bulb]

    def on_bulb(point, what, group):
        d, _, _ = bulb.place(point)
        seen = checked.setdefault(group, [0, 0.0])
        seen[0] += 1
        seen[1] = max(seen[1], d)
        if not d < tol:
            failures.append("%s lies %.3g from the bulb (limit %.3g)" % (what, d, tol))

    for table in ("keelseam.out", "alaseam.out"):
        for k, (iint, point) in enumerate(read_table(os.path.join(seams, table)), 1):
            if iint != 1:
                failures.append("%s row %d: no crossing found (iint %d)" % (table, k, iint))
            else:
                on_bulb(point, "%s row %d" % (table, k), table + " rows")
    im, jm, keel = read_net(os.path.join(seams, "keel-trimmed.net"))
    for i in range(im):
        on_bulb(keel[jm - 1][i], "keel-trimmed.net cut row, point %d" % (i + 1),
                "keel-trimmed.net cut row")
    im, jm, wing = read_net(os.path.join(seams, "wing-trimmed.net"))
    for i in range(im):
        on_bulb(wing[0][i], "wing-trimmed.net cut row, point %d" % (i + 1),
                "wing-trimmed.net cut row")

    im, jm, faired = read_net(os.path.join(seams, "bulb-faired.net"))
    for i in range(im):
        vs = []
        for j in range(jm):
            d, u, v = bulb.place(faired[j][i])
            seen = checked.setdefault("bulb-faired.net points", [0, 0.0])
            seen[0] += 1
            seen[1] = max(seen[1], d)
            if not d < tol:
                failures.append("bulb-faired.net point %d,%d lies %.3g from the bulb" % (i + 1, j + 1, d))
            if not bulb.closed_at(u):
                vs.append((j + 1, v))
        for (ja, va), (jb, vb) in zip(vs, vs[1:]):
            if vb < va - 1e-6:
                failures.append("bulb-faired.net rows %d and %d cross at column %d (v %.6f, %.6f)"
                                % (ja, jb, i + 1, va, vb))

    names = ["keelseam.out", "keelseam.net", "alaseam.out", "alaseam.net", "keel-trimmed.net",
             "wing-trimmed.net", "bulb-faired.net"]
    for path in [os.path.join(seams, n) for n in names] + sys.argv[2:]:
        bad = finite_file(path)
        if bad:
            failures.append("not a finite number: " + bad)

    for group, (n, d) in checked.items():
        print("%s: %d points, largest distance from the bulb %.2g (limit %.2g)" % (group, n, d, tol))
    for f in failures:
        print("FAILED:", f)
    print("chain checks: %d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
