#!/usr/bin/env python3
"""Checks the expected files of fairgen's grid cases against what the
program must guarantee, independently of its own arithmetic:

  every point of the new bulb lies on the bilinear surface of the input bulb;
  the centrelines (rows 1 and jmo) stay in the plane z = 0 (the keel is a flat
  plate in that plane) and, without a wing, the maximum-half-breadth row stays
  in the plane y = 0 of the input's row;
  the trimmed keel keeps its rows clear of the bulb and ends in the
  intersection row of the table;
  with no sweeps (nit1 = nit2 = 0) the boundary rows, the boundary columns and
  column 2 are the same as with sweeps, and only interior points move;
  the wing case is symmetric about y = 0: upper row j mirrors lower row
  jmo + 1 - j;
  with a wing the rows do not cross: down every column of the file the
  angle about the bulb's axis (atan2(z, y), 0 on the top centreline) grows,
  so the upper half's copy of row jmoh lies on the upper side of the wing's
  footprint (y >= 0 for this wing) and the lower half's copy on the lower
  side; the wing with its stations the other way round gives the same grid;
  with keel and wing the trimmed networks are those of the keel and the
  wing cases;
  where every station intersects, the printed station table (after the fill
  and smooth) is the table that was read, since the splines pass through
  their knots.

Usage: check_grid.py   (from this folder; checks every case it knows)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fixtures  # noqa: E402


def read_net(path):
    with open(path) as f:
        lines = f.read().splitlines()
    imax, jmax = int(lines[0][0:5]), int(lines[0][5:10])
    pts = [tuple(float(v) for v in ln.split()) for ln in lines[1:]]
    assert len(pts) == imax * jmax, path
    return imax, jmax, pts, lines[0][20:]


def on_surface(p, tol=2e-6):
    """Distance of p from the bilinear surface of bulb.net (x fixes u)."""
    x, y, z = p
    u = fixtures.u_of_x(min(max(x, 0.0), fixtures.LENGTH))
    best = 1e9
    for j in range(1, fixtures.JMI):
        a, b = fixtures.surface(u, j), fixtures.surface(u, j + 1)
        dy, dz = b[1] - a[1], b[2] - a[2]
        den = dy * dy + dz * dz
        f = 0.0 if den == 0 else ((y - a[1]) * dy + (z - a[2]) * dz) / den
        f = min(max(f, 0.0), 1.0)
        q = (a[0], a[1] + f * dy, a[2] + f * dz)
        best = min(best, max(abs(q[k] - p[k]) for k in range(3)))
    return best <= tol


def check(cond, what):
    if not cond:
        print("FAILED:", what)
        sys.exit(1)


def rows(imax, pts):
    return [pts[k:k + imax] for k in range(0, len(pts), imax)]


def bulb_checks(case, wing):
    imax, jmax, pts, _ = read_net(os.path.join(HERE, case, "expected/files/bulbnew.net"))
    check(all(on_surface(p) for p in pts), case + ": every point on the input bulb")
    r = rows(imax, pts)
    check(all(abs(p[2]) < 1e-7 for p in r[0]), case + ": top centreline in z = 0")
    check(all(abs(p[2]) < 1e-7 for p in r[-1]), case + ": bottom centreline in z = 0")
    if not wing:
        check(all(abs(p[1]) < 1e-7 for p in r[(jmax + 1) // 2 - 1]), case + ": mhb row in y = 0")
    return imax, jmax, r


def station_tables(case):
    """The station tables printed in the case's standard output."""
    tables, cur = [], []
    for line in open(os.path.join(HERE, case, "expected/stdout")):
        if line.startswith(" ") and len(line.rstrip("\n")) == 76 and line[6:7] == " ":
            if int(line[1:6]) == 1 and cur:
                tables.append(cur)
                cur = []
            cur.append([float(line[1 + 5 + 10 * k:1 + 5 + 10 * (k + 1)]) for k in range(7)])
        elif cur:
            tables.append(cur)
            cur = []
    return tables


def same_table(printed, rows, what):
    check(len(printed) == len(rows), what + ": one row per station")
    for p, r in zip(printed, rows):
        check(all(abs(a - float("%10.5f" % b)) < 1.5e-5 for a, b in zip(p, r[1:])), what)


def main():
    same_table(station_tables("keel")[0], fixtures.keel_rows(), "keel: station table as read")
    same_table(station_tables("wing")[0], fixtures.wing_rows(), "wing: first-pass table as read")
    # Keel with sweeps and without.
    im, jm, swept = bulb_checks("keel", False)
    _, _, still = bulb_checks("keel_no_sweeps", False)
    jmoh = (jm + 1) // 2
    moved = 0
    for j in range(jm):
        for i in range(im):
            fixed_pt = j in (0, jmoh - 1, jm - 1) or i in (0, 1, im - 1)
            if fixed_pt:
                check(swept[j][i] == still[j][i], "keel: boundary point %d,%d unchanged" % (i + 1, j + 1))
            elif swept[j][i] != still[j][i]:
                moved += 1
    check(moved > 0, "keel: the sweeps move interior points")
    ki, kj, kp, _ = read_net(os.path.join(HERE, "keel/expected/files/keelnew.net"))
    keel = [fixtures.keel_point(i, j) for j in range(1, 5) for i in range(1, fixtures.IMK + 1)]
    check((ki, kj) == (fixtures.IMK, 5), "keel: rows 1 to 4 and the intersection row")
    check(all(abs(a - b) < 1e-7 for p, q in zip(kp, keel) for a, b in zip(p, q)), "keel: rows kept")
    table = fixtures.keel_rows()
    last = kp[4 * fixtures.IMK:]
    check(all(abs(p[0] - t[1]) < 6e-6 and abs(p[1] - t[2]) < 6e-6 and p[2] == 0.0
              for p, t in zip(last, table)), "keel: last row is the intersection row")
    # Wing: symmetric about y = 0, the file holds row jmoh twice.
    im, jm1, r = bulb_checks("wing", True)
    jm = jm1 - 1
    jmoh = (jm + 1) // 2
    upper = r[:jmoh]
    lower = r[jmoh:]                       # rows jmoh .. jmo
    for j in range(jmoh):
        a, b = upper[j], lower[jmoh - 1 - j]
        for i in range(im):
            check(abs(a[i][0] - b[i][0]) < 2e-4 and abs(a[i][1] + b[i][1]) < 2e-4
                  and abs(a[i][2] - b[i][2]) < 2e-4,
                  "wing: upper row %d mirrors lower row at i = %d" % (j + 1, i + 1))
    for case in ("wing", "wing_lower_side_first", "keel_and_wing"):
        im, jm1, r = bulb_checks(case, True)
        jmoh = jm1 // 2
        for i in range(im):
            col = [math.atan2(p[2], p[1]) for p in (r[j][i] for j in range(jm1))
                   if math.hypot(p[1], p[2]) > 1e-6]          # not at the nose or tail point
            check(all(a <= b + 1e-6 for a, b in zip(col, col[1:])),
                  "%s: rows in order about the axis at i = %d" % (case, i + 1))
        check(all(p[1] >= -1e-7 for p in r[jmoh - 1]), case + ": upper copy of row jmoh on the upper side")
        check(all(p[1] <= 1e-7 for p in r[jmoh]), case + ": lower copy of row jmoh on the lower side")
    _, _, a = bulb_checks("wing", True)
    _, _, b = bulb_checks("wing_lower_side_first", True)
    check(all(abs(p[k] - q[k]) < 2e-6 for ra, rb in zip(a, b) for p, q in zip(ra, rb) for k in range(3)),
          "wing: the same grid with the stations the other way round")
    for name in ("keelnew.net", "wingnew.net"):
        both = open(os.path.join(HERE, "keel_and_wing/expected/files", name)).read()
        alone = open(os.path.join(HERE, name[:4], "expected/files", name)).read()
        check(both == alone, "keel_and_wing: " + name + " as with the appendage alone")
    # Iteration lines: nit1 = 3, nit2 = 2 number 1, 2, 3, 3, then 4, 5, 5 in
    # each half; a single sweep (factor 0) leaves the grid of no sweeps.
    iters = [ln.split("=")[1].split()[0] for ln in
             open(os.path.join(HERE, "iteration_numbering/expected/stdout")) if "iter," in ln]
    check(iters == "1 2 3 3 4 5 5 1 2 3 3 4 5 5".split(), "iteration numbering")
    one = open(os.path.join(HERE, "single_sweep_moves_nothing/expected/files/bulbnew.net")).read()
    none = open(os.path.join(HERE, "keel_no_sweeps/expected/files/bulbnew.net")).read()
    check(one == none, "a single sweep moves nothing")
    print("all checks passed")


if __name__ == "__main__":
    main()
