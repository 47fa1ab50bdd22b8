"""Single-precision model of alaseam and keelseam, written from their file
layouts and algorithm descriptions (not from the programs): the oriented
network read, the panel frames, the line-panel search with both choices of
candidate, and the intersection table and network.  Every operation is
rounded to a 32-bit float (f) in the order the description writes it.
Used by make_cases.py to work out the expected files of the cases."""
import math
import struct


def f(x):
    """x rounded to a 32-bit float; beyond the float range, an infinity."""
    try:
        return struct.unpack('f', struct.pack('f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def add(a, b): return f(a + b)
def sub(a, b): return f(a - b)
def mul(a, b): return f(a * b)
def div(a, b):
    if b == 0:  # IEEE division: no exception
        return math.nan if a == 0 or a != a else math.copysign(math.inf, a) * math.copysign(1, b)
    return f(a / b)
def sqrt(a): return f(math.sqrt(a))


LO = f(-1e-6)
HI = add(1.0, f(1e-6))
COEF = f(1e-6)


def orient(points, imax, jmax, xs, es):
    """points[(i, j)] of the file -> (m, n, stored dict (p, q) -> point)."""
    iup = xs == '+m' or es == '+m'
    jup = xs == '+n' or es == '+n'
    m, n = (jmax, imax) if xs[1] == 'n' else (imax, jmax)
    st = {}
    for j in range(1, jmax + 1):
        for i in range(1, imax + 1):
            fi = i if iup else imax + 1 - i
            fj = j if jup else jmax + 1 - j
            st[(fj, fi) if xs[1] == 'n' else (fi, fj)] = points[(i, j)]
    return m, n, st


def dot(a, b):
    return add(add(mul(a[0], b[0]), mul(a[1], b[1])), mul(a[2], b[2]))


def vsub(a, b):
    return tuple(sub(a[k], b[k]) for k in range(3))


def panels(m, n, st):
    """List of panel dicts in p order, and the warning lines."""
    out, warn = [], []
    if n < 2 or m < 2:
        return out, warn
    for j in range(1, n):
        for i in range(1, m):
            p = i + (j - 1) * (m - 1)
            P = [st[(i, j)], st[(i + 1, j)], st[(i + 1, j + 1)], st[(i, j + 1)]]
            C = tuple(mul(0.25, add(add(add(P[0][k], P[1][k]), P[2][k]), P[3][k])) for k in range(3))
            T1 = tuple(mul(0.25, sub(sub(add(P[1][k], P[2][k]), P[0][k]), P[3][k])) for k in range(3))
            T2 = tuple(mul(0.25, sub(sub(add(P[2][k], P[3][k]), P[0][k]), P[1][k])) for k in range(3))
            N = (sub(mul(T1[1], T2[2]), mul(T1[2], T2[1])),
                 sub(mul(T1[2], T2[0]), mul(T1[0], T2[2])),
                 sub(mul(T1[0], T2[1]), mul(T1[1], T2[0])))
            an = sqrt(dot(N, N))
            if COEF > sqrt(mul(4.0, an)):
                warn.append(" warning from panels: panel%5d sqrt(area) < eps" % p)
                an = div(mul(COEF, COEF), 4.0)
            nv = tuple(div(N[k], an) for k in range(3))
            a2 = sqrt(dot(T2, T2))
            e2 = tuple(div(T2[k], a2) for k in range(3))
            TN = (sub(mul(T2[1], N[2]), mul(T2[2], N[1])),
                  sub(mul(T2[2], N[0]), mul(T2[0], N[2])),
                  sub(mul(T2[0], N[1]), mul(T2[1], N[0])))
            den = mul(a2, an)
            e1 = tuple(div(TN[k], den) for k in range(3))
            cx = [dot(e1, vsub(P[c], C)) for c in range(4)]
            ce = [dot(e2, vsub(P[c], C)) for c in range(4)]
            skew = div(abs(dot(vsub(P[3], C), nv)), add(sqrt(dot(T1, T1)), a2))
            if skew > 0.5:
                warn.append(" warning from panels: panel%5d skewz > skewmx" % p)
            out.append(dict(C=C, e1=e1, e2=e2, n=nv, cx=cx, ce=ce))
    return out, warn


def roots(al, be, ga, ext_lo, ext_hi):
    got = []

    def take(r):
        if LO < r < HI:
            got.append((r, 1))
        elif r <= LO and ext_lo:
            got.append((r, -1))
        elif r >= HI and ext_hi:
            got.append((r, -1))
    if abs(al) <= COEF:
        if abs(be) > COEF:
            take(div(-ga, be))
        return got
    d = sub(mul(be, be), mul(mul(4.0, al), ga))
    if d < 0:
        d = 0.0
    sq = sqrt(d)
    take(div(sub(sq, be), mul(2.0, al)))
    take(div(sub(-be, sq), mul(2.0, al)))
    return got


def surfx(ms, ns, src, flags_s, mt, nt, pans, flags_t, first):
    """Per line k: (iint, x, y, z, sxsi, txsi, teta), zeros when missed."""
    i1s, i2s = flags_s
    i1t, i2t, i3t, i4t = flags_t
    rows = []
    for k in range(1, ns + 1):
        best = None
        row = (0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0)
        done = False
        for i in range(1, ms):
            A, B = src[(i, k)], src[(i + 1, k)]
            for it in range(1, mt):
                for jt in range(1, nt):
                    pn = pans[it + (jt - 1) * (mt - 1) - 1]
                    C, nv = pn['C'], pn['n']
                    da = dot(nv, vsub(A, C))
                    db = dot(nv, vsub(B, C))
                    if da == db:
                        continue
                    tau = div(da, sub(da, db))
                    if not (tau >= LO or (i == 1 and i1s)):
                        continue
                    if not (tau <= HI or (i == ms - 1 and i2s)):
                        continue
                    xa, xb = dot(pn['e1'], vsub(A, C)), dot(pn['e1'], vsub(B, C))
                    ea, eb = dot(pn['e2'], vsub(A, C)), dot(pn['e2'], vsub(B, C))
                    xp = add(xa, mul(tau, sub(xb, xa)))
                    ep = add(ea, mul(tau, sub(eb, ea)))
                    x1, x2, x3, x4 = pn['cx']
                    h1, h2, h3, h4 = pn['ce']
                    a, b, c = sub(x2, x1), sub(x4, x1), sub(sub(add(x1, x3), x2), x4)
                    d, e, g = sub(h2, h1), sub(h4, h1), sub(sub(add(h1, h3), h2), h4)
                    dx, de = sub(xp, x1), sub(ep, h1)
                    sr = roots(sub(mul(c, d), mul(g, a)),
                               sub(sub(add(mul(d, b), mul(g, dx)), mul(a, e)), mul(c, de)),
                               sub(mul(dx, e), mul(de, b)),
                               it == 1 and i1t, it == mt - 1 and i2t)
                    if not sr:
                        continue
                    tr = roots(sub(mul(c, e), mul(g, b)),
                               sub(sub(add(mul(e, a), mul(g, dx)), mul(b, d)), mul(c, de)),
                               sub(mul(dx, d), mul(de, a)),
                               jt == 1 and i3t, jt == nt - 1 and i4t)
                    if not tr:
                        continue
                    taken = False
                    for s, fs in sr:
                        for t, ft in tr:
                            xst = add(add(add(x1, mul(a, s)), mul(b, t)), mul(mul(c, s), t))
                            est = add(add(add(h1, mul(d, s)), mul(e, t)), mul(mul(g, s), t))
                            r1, r2 = sub(est, ep), sub(xst, xp)
                            res = sqrt(add(mul(r1, r1), mul(r2, r2)))
                            X = tuple(add(A[q], mul(sub(B[q], A[q]), tau)) for q in range(3))
                            pos = (add(float(i), tau), add(float(it), s), add(float(jt), t))
                            # A pair whose residual, point or positions are
                            # not all finite numbers is no candidate.
                            if not all(math.isfinite(v) for v in (res,) + X + pos):
                                continue
                            taken = True
                            if best is None or res < best:
                                best = res
                                row = (1 if fs == 1 and ft == 1 else -1,) + X + pos
                    if first and taken:
                        done = True
                        break
                if done:
                    break
            if done:
                break
        rows.append(row)
    return rows


def back(xs, es, m, n, p, q):
    """Stored position (p along xsi, q along eta) -> file (i, j)."""
    pf = p if xs[0] == '+' else sub(float(m + 1), p)
    qf = q if es[0] == '+' else sub(float(n + 1), q)
    return (qf, pf) if xs[1] == 'n' else (pf, qf)


def e16(v):
    """A value as the e16.8 edit writes it (no scale factor); a value that
    is not finite fills the field with asterisks."""
    if not math.isfinite(v):
        return "*" * 16
    if v == 0:
        return "  0.00000000E+00" if math.copysign(1, v) > 0 else " -0.00000000E+00"
    mant, ex = ("%.7e" % abs(v)).split('e')
    digits = mant.replace('.', '')
    s = ("-" if v < 0 else "") + "0." + digits + "E%+03d" % (int(ex) + 1)
    return s.rjust(16)


def f10(v):
    s = "%10.5f" % v
    return s if math.isfinite(v) and len(s) <= 10 else "*" * 10


def close_warning(name, records, first):
    """The warning line written when the file `name` is closed, or None.
    `records` holds the numeric records of the file from record `first` on,
    each a list of (field text, value finite) side by side from column 1.
    A field of asterisks is noted, and a field whose text has no blank in
    front, right after another number (the two run together and can no
    longer be read apart); the first of each kind is named."""
    star = joined = None
    not_finite = False
    for r, fields in enumerate(records, first):
        col = 1
        for k, (text, finite) in enumerate(fields):
            if text.startswith("*"):
                star = star or (r, col)
                not_finite = not_finite or not finite
            elif k > 0 and not text.startswith(" "):
                joined = joined or (r, col)
            col += len(text)
    said = []
    if star:
        said.append("values too large for their fields %sare written as asterisks, "
                    "first in record %d, column %d"
                    % ("or not finite numbers " if not_finite else "", star[0], star[1]))
    if joined:
        said.append("values that fill their fields run together, first in record %d, "
                    "column %d" % joined)
    return " warning ... %s: %s" % (name, "; ".join(said)) if said else None


def tables(ms, ns, xs, es, mt, nt, xt, et, rows, title, names):
    """Texts of the intersection table and network (i5,7f10.5 rows and
    3e16.8 points), and the warning lines their closes write; `names` are
    the two file names."""
    order = range(ns, 0, -1) if es[0] == '-' else range(1, ns + 1)
    out = [" iint      xint      yint      zint      xsis      etas      xsit      etat"]
    fields = []
    for k in order:
        ii, x, y, z, sx, tx, te = rows[k - 1]
        a = back(xs, es, ms, ns, sx, float(k))
        b = back(xt, et, mt, nt, tx, te)
        fields.append([("%5d" % ii, True)] + [(f10(v), math.isfinite(v))
                                               for v in (x, y, z, a[0], a[1], b[0], b[1])])
        out.append("".join(t for t, _ in fields[-1]))
    pts = [[(e16(v), math.isfinite(v)) for v in rows[k - 1][1:4]] for k in order]
    if es[1] == 'n':
        head = "%5d%5d%10s%s" % (2, ns, "", title)
        recs = [p for p in pts for _ in range(2)]
    else:
        head = "%5d%5d%10s%s" % (ns, 2, "", title)
        recs = pts * 2
    net = [head] + ["".join(t for t, _ in p) for p in recs]
    warns = [w for w in (close_warning(names[0], fields, 2), close_warning(names[1], recs, 2)) if w]
    return "\n".join(out) + "\n", "\n".join(net) + "\n", warns


def as_written(pts):
    """The points as a network file written by net_text holds them."""
    return {k: tuple(f(float(e16(f(c)))) for c in v) for k, v in pts.items()}


def run(src_pts, simax, sjmax, xs, es, fs, tgt_pts, timax, tjmax, xt, et, ft, first, title):
    """The whole run on file point dicts; returns (warnings, table, network),
    the warnings being the panel warnings and then those written as the two
    files are closed.  The points are taken as net_text writes them (eight
    digits), since that is what the programs read."""
    src_pts, tgt_pts = as_written(src_pts), as_written(tgt_pts)
    ms, ns, sst = orient(src_pts, simax, sjmax, xs, es)
    mt, nt, tst = orient(tgt_pts, timax, tjmax, xt, et)
    pans, warn = panels(mt, nt, tst)
    rows = surfx(ms, ns, sst, fs, mt, nt, pans, ft, first)
    prog = "alaseam" if first else "keelseam"
    tab, net, closing = tables(ms, ns, xs, es, mt, nt, xt, et, rows, title,
                               (prog + ".out", prog + ".net"))
    return warn + closing, tab, net


def net_text(pts, imax, jmax, title):
    lines = ["%5d%5d%10s%s" % (imax, jmax, "", title)]
    for j in range(1, jmax + 1):
        for i in range(1, imax + 1):
            lines.append("".join(e16(f(v)) for v in pts[(i, j)]))
    return "\n".join(lines) + "\n"
