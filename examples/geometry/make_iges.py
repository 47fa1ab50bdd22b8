#!/usr/bin/env python3
"""Writes yacht.igs, the IGES file of the example yacht: the hull and the
keel fin of the ZELTRO example (../zeltro/geometry/hull.net and keel.net)
as rational B-spline surfaces (entity type 128), each network's points
taken as the control points of a clamped cubic surface with unit weights,
and the root line of the keel as a rational B-spline curve (type 126), so
that the file holds one entity that is not a surface.

Run it from this folder: python3 make_iges.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
GEOMETRY = os.path.join(HERE, "..", "zeltro", "geometry")


def read_net(name):
    """imax, jmax, title and the points (i fastest) of a network file."""
    lines = open(os.path.join(GEOMETRY, name)).read().splitlines()
    imax, jmax = int(lines[0][0:5]), int(lines[0][5:10])
    title = lines[0][20:].strip()
    pts = [tuple(float(r[k:k + 16]) for k in (0, 16, 32)) for r in lines[1:1 + imax * jmax]]
    return imax, jmax, title, pts


def real(v):
    s = "%.8G" % v
    return s if ("." in s or "E" in s) else s + "."


def knots(n, degree):
    """Clamped uniform knots for n control points."""
    inner = n - degree - 1
    return [0.0] * (degree + 1) + [k / (inner + 1) for k in range(1, inner + 1)] + [1.0] * (degree + 1)


def surface(imax, jmax, pts):
    m1, m2 = min(3, imax - 1), min(3, jmax - 1)
    v = [128, imax - 1, jmax - 1, m1, m2, 0, 0, 1, 0, 0]
    v += knots(imax, m1) + knots(jmax, m2)
    v += [1.0] * (imax * jmax)
    for p in pts:
        v += list(p)
    v += [0.0, 1.0, 0.0, 1.0]
    return v


def curve(pts):
    n = len(pts)
    m = min(3, n - 1)
    v = [126, n - 1, m, 0, 0, 1, 0] + knots(n, m) + [1.0] * n
    for p in pts:
        v += list(p)
    return v + [0.0, 1.0, 0.0, 0.0, 0.0]


def param_records(values, de, first_seq):
    """P records of one entity: values separated by commas, ending in ";",
    at most 64 columns each."""
    words = [real(x) if isinstance(x, float) else str(x) for x in values]
    recs, cur = [], ""
    for k, w in enumerate(words):
        w += ";" if k == len(words) - 1 else ","
        if len(cur) + len(w) > 64:
            recs.append(cur)
            cur = ""
        cur += w
    recs.append(cur)
    return [r.ljust(64) + "%8dP%7d" % (de, first_seq + k) for k, r in enumerate(recs)]


def hollerith(s):
    return "%dH%s" % (len(s), s)


def main():
    hi, hj, _, hull = read_net("hull.net")
    ki, kj, _, keel = read_net("keel.net")
    entities = [  # type, label, parameter values
        (128, "HULL", surface(hi, hj, hull)),
        (126, "KEELROOT", curve(keel[:ki])),
        (128, "KEEL", surface(ki, kj, keel)),
    ]
    start = ["Example yacht of the suite: hull and keel fin of a 1:10 model, metres."]
    fields = [hollerith(","), hollerith(";"), hollerith("yacht"), hollerith("yacht.igs"),
              hollerith("make_iges.py"), hollerith("1.0"), "32", "38", "6", "308", "15",
              hollerith("yacht"), "1.", "6", hollerith("M"), "1", "0.01",
              hollerith("20261214.120000"), "1.E-06", "30.", hollerith("example"),
              hollerith("example"), "11", "0", hollerith("20261214.120000")]
    g, cur = [], ""
    for k, field in enumerate(fields):
        piece = field + (";" if k == len(fields) - 1 else ",")
        if len(cur) + len(piece) > 72:
            g.append(cur)
            cur = ""
        cur += piece
    g.append(cur)

    d, p = [], []
    for n, (etype, label, values) in enumerate(entities, 1):
        de = 2 * n - 1
        recs = param_records(values, de, len(p) + 1)
        d.append("%8d%8d%8d%8d%8d%8d%8d%8d%8s" % (etype, len(p) + 1, 0, 1, 0, 0, 0, 0,
                                                  "00000000") + "D%7d" % de)
        d.append("%8d%8d%8d%8d%8d%8s%8s%8s%8d" % (etype, 0, 0, len(recs), 0, "", "",
                                                  label.rjust(8), 0) + "D%7d" % (de + 1))
        p += recs
    out = [s.ljust(72) + "S%7d" % (k + 1) for k, s in enumerate(start)]
    out += [s.ljust(72) + "G%7d" % (k + 1) for k, s in enumerate(g)]
    out += d + p
    out.append("S%7dG%7dD%7dP%7d%40sT%7d" % (len(start), len(g), len(d), len(p), "", 1))
    with open(os.path.join(HERE, "yacht.igs"), "w") as f:
        f.write("".join(r + "\n" for r in out))


if __name__ == "__main__":
    main()
