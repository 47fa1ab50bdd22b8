#!/usr/bin/env python3
"""Works out, independently of the program, everything fairgen prints and
writes for the cases named on the command line: the station tables of the
fill (and of the wing's second pass), the trimmed keel or wing network, the
two size lines, every line of the bulb's boundary curves (curve lengths,
curve points, edge values and the final boundary tables of both halves),
the iteration lines of both stages of both halves and the new bulb network.
Every operation is rounded to a 32-bit float in the order the formulas are
written (real constants such as 0.2 or -2.3 are single-precision constants;
exp, acos, cos, sin and log are the C library's single-precision ones); the
spline and arc-length steps are the single-precision model of the curve
library that the formweld cases share (../formweld/f32model.py); the
fitting polynomial is solved by LU with partial pivoting in the LINPACK
order.  The control update relaxes the column values pcol towards the phi
that the grid equations give at the column (the coefficient of the across
tangent there) and qcol towards psi, as pcol and qcol hold phi and psi.

The sweeps are not guarded: a degenerate cell or a point that meets a
neighbour gives a value that is not a finite number, as IEEE arithmetic
gives it.  After the initial grid of a half and after every sweep the grid
(u, v, from column 1) is checked for folds on its own terms here: no cell
may have its two rows or its two columns cross inside it (segments that
meet at parameters strictly between 0 and 1), nor a signed area (shoelace)
of 0 or against the grid's sense (that of the sum of the cells' areas).  A
sweep that gives a value
that is not a finite number ends the run before its line, with the fold
message when a sweep folded the grid and it has stayed folded since (a fold
of the initial grid that is still there is not named: the sweep is); a
half that ends folded ends the run as well.  A run that ends so writes no network.

The worked-out text is compared with the case's expected/stdout (questions
left out) and expected/files; numbers may differ in the last printed digit
only, anything else is reported as a failure.

Usage: worked_out.py <case folder> ...   (exit status 1 on a difference)
(from this folder, as the test fairgen.worked_out runs it on the grid cases)
"""
import math
import os
import re
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "formweld"))
from f32model import f as _f, arc3, arcxyz, fit, slope3, _m  # noqa: E402
import ctypes  # noqa: E402
for _fn in ("expf", "acosf", "cosf", "sinf", "logf"):
    getattr(_m, _fn).restype = ctypes.c_float
    getattr(_m, _fn).argtypes = [ctypes.c_float]
expf, acosf, cosf, sinf, logf = _m.expf, _m.acosf, _m.cosf, _m.sinf, _m.logf


def f(x):
    """x rounded to a 32-bit float; beyond the float range, an infinity."""
    try:
        return _f(x)
    except OverflowError:
        return math.copysign(math.inf, x)


def finite(x):
    return not (math.isinf(x) or math.isnan(x))


# ---- formats --------------------------------------------------------------
def e16(v):
    """Fortran e16.8 without scale factor: 0.dddddddd E+xx."""
    if v == 0:
        return "%16s" % ("-0.00000000E+00" if math.copysign(1.0, v) < 0 else "0.00000000E+00")
    m, ex = ("%.7E" % abs(v)).split("E")
    digits = m.replace(".", "")
    ex = int(ex) + 1
    s = ("-" if v < 0 else "") + "0." + digits + "E" + ("+" if ex >= 0 else "-") + "%02d" % abs(ex)
    return "%16s" % s


def fdiv(a, b):
    """a / b in IEEE arithmetic (a stretch of length 0 gives infinite spacings;
    only a stretch that is placed uses them)."""
    if math.isnan(a) or math.isnan(b):
        return math.nan
    if b == 0:
        return math.nan if a == 0 else math.copysign(math.inf, a) * math.copysign(1.0, b)
    return f(a / b)


def e13(v):
    """Fortran e13.5: 0.ddddd E+xx."""
    if v == 0:
        return "  0.00000E+00"
    m, ex = ("%.4E" % abs(v)).split("E")
    s = ("-" if v < 0 else "") + "0." + m.replace(".", "") + "E" + ("+" if int(ex) + 1 >= 0 else "-") + "%02d" % abs(int(ex) + 1)
    return "%13s" % s


def f10(v):
    return "%10.5f" % v


# ---- inputs ---------------------------------------------------------------
def read_net(path):
    with open(path) as fh:
        lines = fh.read().splitlines()
    im, jm = int(lines[0][0:5]), int(lines[0][5:10])
    title = lines[0][20:].rstrip()
    vals = [f(float(v)) for ln in lines[1:] for v in ln.split()]
    x = {}
    for k in range(im * jm):
        i, j = k % im + 1, k // im + 1
        x[(i, j)] = tuple(vals[3 * k:3 * k + 3])
    return im, jm, title, x


def read_table(path, n):
    with open(path) as fh:
        lines = fh.read().splitlines()[1:]
    rows = []
    for ln in lines[:n]:
        v = ln.split()
        rows.append([int(v[0])] + [f(float(t)) for t in v[1:8]])
    return rows  # iint, xint, yint, zint, xsis, etas, xsit, etat


# ---- spline (evaluation with first derivative, inverse) --------------------
def spl_eval(x, y, v1, v2, xo):
    y1k, y2k, y3k = fit(x, y, v1, v2)
    n = len(x)
    c = 1 if x[-1] >= x[0] else -1
    val, der = [], []
    for X in xo:
        j = next((j for j in range(n) if f(x[j] - X) * c >= 0), None)
        if j is None:
            val.append(y[-1]); der.append(y1k[-1]); continue
        V = f(X - x[j])
        val.append(f(y[j] + f(V * f(y1k[j] + f(f(V / 2) * f(y2k[j] + f(f(V / 3) * y3k[j])))))))
        der.append(f(y1k[j] + f(V * f(y2k[j] + f(f(V / 2) * y3k[j])))))
    return val, der


def spl_inv(x, y, v1, v2, Y):
    y1k, y2k, y3k = fit(x, y, v1, v2)
    n = len(x)
    c = 1 if y[-1] >= y[0] else -1
    j = next((j for j in range(n) if f(y[j] - Y) * c >= 0), None)
    if j is None:
        return x[-1]
    V = f(f(Y - y[j]) / y1k[j])
    for _ in range(50):
        fv = f(f(y[j] + f(V * f(y1k[j] + f(f(V / 2) * f(y2k[j] + f(f(V / 3) * y3k[j])))))) - Y)
        if -1e-6 <= fv <= 1e-6:
            break
        fp = f(y1k[j] + f(V * f(y2k[j] + f(f(V / 2) * y3k[j]))))
        V = f(V - f(fv / fp))
    return f(x[j] + V)


def end_slopes(v, s):
    return (slope3(v[0], v[1], v[2], s[0], s[1], s[2]),
            slope3(v[-1], v[-2], v[-3], s[-1], s[-2], s[-3]))


def intrp1(xin, yin, xo):
    n = len(xin)
    if xin[-1] == xin[0]:
        # a curve of length 0 (a bulb closed to a point): the mean
        return [f(sum_f(yin) / f(n))] * len(xo)
    inc = xin[-1] > xin[0]
    out = []
    for X in xo:
        b = next((j for j in range(1, n) if (X <= xin[j] if inc else X >= xin[j])), n - 1)
        r = f(f(X - xin[b - 1]) / f(xin[b] - xin[b - 1]))
        out.append(f(f(r * f(yin[b] - yin[b - 1])) + yin[b - 1]))
    return out


# ---- the station table's fill and the wing's second pass -------------------
COLS = 7  # x, y, z, xsis, etas, xsit, etat: columns 1..7 of a row


def fill(rows):
    cur = [[r[c] for r in rows if r[0] != 0] for c in range(1, 8)]
    s = arcxyz(cur[0], cur[1], cur[2])
    s = [f(v / s[-1]) for v in s]
    sl = [end_slopes(c, s) for c in cur]
    par = [spl_inv(s, cur[3], sl[3][0], sl[3][1], r[4]) for r in rows]
    for c in (0, 1, 2, 4, 5, 6):
        val, _ = spl_eval(s, cur[c], sl[c][0], sl[c][1], par)
        for i, r in enumerate(rows):
            r[c + 1] = val[i]


def second_pass(rows):
    n = len(rows)
    cur = [[r[c] for r in rows] for c in range(1, 8)]
    s = arcxyz(cur[0], cur[1], cur[2])
    s = [f(v / s[-1]) for v in s]
    sl = [end_slopes(c, s) for c in cur]
    par = [spl_inv(s, cur[3], sl[3][0], sl[3][1], r[4]) for r in rows]
    _, xd = spl_eval(s, cur[0], sl[0][0], sl[0][1], par)
    xs = list(xd)
    for i in range(1, n - 1):
        line = intrp1([par[i - 1], par[i + 1]], [xd[i - 1], xd[i + 1]], [par[i]])[0]
        xs[i] = f(f(0.5) * f(xd[i] + line))
    a, b = end_slopes(xs, s)
    sle = spl_inv(s, xs, a, b, 0.0)
    ile = (n + 1) // 2
    npar = []
    for i in range(1, n + 1):
        if i < ile:
            npar.append(f(s[0] + f(f(f(s[i - 1] - s[0]) * f(sle - s[0])) / f(s[ile - 1] - s[0]))))
        elif i == ile:
            npar.append(sle)
        else:
            npar.append(f(sle + f(f(f(s[i - 1] - s[ile - 1]) * f(s[-1] - sle)) / f(s[-1] - s[ile - 1]))))
    for c in range(7):
        val, _ = spl_eval(s, cur[c], sl[c][0], sl[c][1], npar)
        for i, r in enumerate(rows):
            r[c + 1] = val[i]


def sum_f(values):
    total = 0.0
    for v in values:
        total = f(total + v)
    return total


def table_lines(rows):
    return [" %5d" % (i + 1) + "".join(f10(v) for v in r[1:8]) for i, r in enumerate(rows)]


# ---- fitting polynomial -----------------------------------------------------
def ssgefa(a):
    n = 6
    ipvt = [0] * n
    for k in range(n - 1):
        col = [abs(a[i][k]) for i in range(k, n)]
        l = k + col.index(max(col))
        ipvt[k] = l
        if a[l][k] == 0:
            return None
        a[l][k], a[k][k] = a[k][k], a[l][k]
        t = f(-1.0 / a[k][k])
        for i in range(k + 1, n):
            a[i][k] = f(t * a[i][k])
        for j in range(k + 1, n):
            t = a[l][j]
            if l != k:
                a[l][j], a[k][j] = a[k][j], t
            for i in range(k + 1, n):
                a[i][j] = f(a[i][j] + f(t * a[i][k]))
    ipvt[n - 1] = n - 1
    if a[n - 1][n - 1] == 0:
        return None
    return ipvt


def ssgesl(a, ipvt, b):
    n = 6
    for k in range(n - 1):
        l = ipvt[k]
        t = b[l]
        if l != k:
            b[l], b[k] = b[k], t
        for i in range(k + 1, n):
            b[i] = f(b[i] + f(t * a[i][k]))
    for k in range(n - 1, -1, -1):
        b[k] = f(b[k] / a[k][k])
        t = -b[k]
        for i in range(k):
            b[i] = f(b[i] + f(t * a[i][k]))


def fitpoly(n, ideg, ds1, ds2, c1, c2):
    h = f(1.0 / f(n - 1))
    co = [1.0, 0.0, 0.0, 0.0, 0.0]
    if ideg == 2:
        co[0] = f(ds1 / h) if ds1 >= 0 else f(2 - f(ds2 / h))
        co[1] = f(1 - co[0])
    elif ideg >= 3:
        d = min(ideg, 5)
        hh, uh = f(h * h), f(1 - h)
        a = [[0.0] * 6 for _ in range(6)]
        b = [0.0] * 6

        def pos(row, u0):
            p = 1.0
            for c in range(6):
                a[row][c] = p if (c <= 3 or c <= d) else 0.0
                p = f(p * u0)

        def curv1(row):
            for c, v in zip(range(2, 6), (2.0, 6.0, 12.0, 20.0)):
                a[row][c] = v if (c <= 3 or c <= d) else 0.0
        a[0][0] = 1.0
        pos(1, 1.0); b[1] = 1.0
        if d == 3 and ds1 < 0:
            pos(2, uh); b[2] = f(1 - ds2)
        else:
            pos(2, h); b[2] = ds1
        if d == 3 and ds1 >= 0 and ds2 < 0:
            a[3][2] = 2.0; b[3] = f(c1 / hh)
        elif d == 3 and ds1 < 0:
            curv1(3); b[3] = f(c2 / hh)
        else:
            pos(3, uh); b[3] = f(1 - ds2)
        if d == 3:
            a[4][4] = 1.0
        elif d == 4 and c1 < 0:
            curv1(4); b[4] = f(c2 / hh)
        else:
            a[4][2] = 2.0; b[4] = f(c1 / hh)
        if d == 5:
            curv1(5); b[5] = f(c2 / hh)
        else:
            a[5][5] = 1.0
        ipvt = ssgefa(a)
        if ipvt is None:
            return [f(f(k) / f(n - 1)) for k in range(n)]
        ssgesl(a, ipvt, b)
        co = b[1:6]
    t = []
    for k in range(n):
        u = f(f(k) / f(n - 1))
        t.append(f(u * f(co[0] + f(u * f(co[1] + f(u * f(co[2] + f(u * f(co[3] + f(u * co[4]))))))))))
    return t



# ---- the grid generator: control functions, sweeps, angles, update ---------
def vsub(a, b): return [f(a[k] - b[k]) for k in range(3)]
def vadd(a, b): return [f(a[k] + b[k]) for k in range(3)]
def vscale(c, a): return [f(c * a[k]) for k in range(3)]
def vdot(a, b): return f(f(f(a[0] * b[0]) + f(a[1] * b[1])) + f(a[2] * b[2]))
def vnorm(a): return f(math.sqrt(vdot(a, a)))
def vcross(a, b):
    return [f(f(a[1] * b[2]) - f(a[2] * b[1])), f(f(a[2] * b[0]) - f(a[0] * b[2])),
            f(f(a[0] * b[1]) - f(a[1] * b[0]))]


def powi(x, n):
    r = 1.0
    for _ in range(abs(n)):
        r = f(r * x)
    return r if n >= 0 else f(1.0 / r)


class Arr:
    """A view of a global array (a dict keyed by (i, j)) from element (i0, j0)."""
    def __init__(self, d, i0, j0):
        self.d, self.i0, self.j0 = d, i0, j0
    def __getitem__(self, k):
        return self.d[(self.i0 + k[0] - 1, self.j0 + k[1] - 1)]
    def __setitem__(self, k, val):
        self.d[(self.i0 + k[0] - 1, self.j0 + k[1] - 1)] = val


TINY = f(1e-6)


def normalised(s):
    n = len(s)
    if s[-1] > TINY:
        rr = f(1.0 / s[-1])
        return [0.0] + [f(v * rr) for v in s[1:]]
    return [0.0] + [f(f(k) / f(n - 1)) for k in range(1, n)]


def xyzst(R, im, jm, sx, sy):
    for side, j in ((1, 1), (2, jm)):
        s = [0.0]
        for i in range(2, im + 1):
            s.append(f(s[-1] + vnorm(vsub(R(i, j), R(i - 1, j)))))
        for i, val in enumerate(normalised(s)):
            sx[(i + 1, side)] = val
    for side, i in ((1, 1), (2, im)):
        s = [0.0]
        for j in range(2, jm + 1):
            s.append(f(s[-1] + vnorm(vsub(R(i, j), R(i, j - 1)))))
        for j, val in enumerate(normalised(s)):
            sy[(j + 1, side)] = val


def tm_line(r, n):
    out = []
    total = 0.0
    for k in range(1, n + 1):
        if k == 1:
            d1 = vsub(r(2), r(1))
            d2 = vsub(vscale(0.5, vsub(vsub(vscale(8.0, r(2)), vscale(7.0, r(1))), r(3))), vscale(3.0, vsub(r(2), r(1))))
        elif k == n:
            d1 = vsub(r(n), r(n - 1))
            d2 = vadd(vscale(3.0, vsub(r(n), r(n - 1))), vscale(0.5, vsub(vsub(vscale(8.0, r(n - 1)), vscale(7.0, r(n))), r(n - 2))))
        else:
            d1 = vscale(0.5, vsub(r(k + 1), r(k - 1)))
            d2 = vadd(vsub(r(k + 1), vscale(2.0, r(k))), r(k - 1))
        out.append(0.0 if vnorm(d1) <= TINY else f(-f(vdot(d1, d2) / vdot(d1, d1))))
        if k > 1:
            total = f(total + vnorm(vsub(r(k), r(k - 1))))
    return [0.0] * n if total < TINY else out


def blend_tfi(W, sa, sb, im, jm):
    for j in range(2, jm):
        for i in range(2, im):
            a1, a2, b1, b2 = sa[(i, 1)], sa[(i, 2)], sb[(j, 1)], sb[(j, 2)]
            d = f(1 - f(f(a2 - a1) * f(b2 - b1)))
            s_ = f(f(a1 + f(f(a2 - a1) * b1)) / d)
            t_ = f(f(b1 + f(f(b2 - b1) * a1)) / d)
            for w in W:
                w[i, j] = f(f(f(f(f(f(1 - t_) * w[i, 1]) + f(t_ * w[i, jm])) + f(f(1 - s_) * w[1, j]))
                              + f(s_ * w[im, j])) -
                            f(f(f(f(f(f(1 - s_) * f(1 - t_)) * w[1, 1]) + f(f(s_ * f(1 - t_)) * w[im, 1]))
                                + f(f(f(1 - s_) * t_) * w[1, jm])) + f(f(s_ * t_) * w[im, jm])))


def tandm(R, im, jm, sx, sy, phi, psi):
    for j in (1, jm):
        for i, val in enumerate(tm_line(lambda k: R(k, j), im)):
            phi[i + 1, j] = val
    for i in (1, im):
        for j, val in enumerate(tm_line(lambda k: R(i, k), jm)):
            psi[i, j + 1] = val
    xyzst(R, im, jm, sx, sy)
    for j in range(2, jm):
        phi[1, j] = f(f(sy[(j, 1)] * phi[1, jm]) + f(f(1 - sy[(j, 1)]) * phi[1, 1]))
        phi[im, j] = f(f(sy[(j, 2)] * phi[im, jm]) + f(f(1 - sy[(j, 2)]) * phi[im, 1]))
    for i in range(2, im):
        psi[i, 1] = f(f(sx[(i, 1)] * psi[im, 1]) + f(f(1 - sx[(i, 1)]) * psi[1, 1]))
        psi[i, jm] = f(f(sx[(i, 2)] * psi[im, jm]) + f(f(1 - sx[(i, 2)]) * psi[1, jm]))
    blend_tfi((phi, psi), sx, sy, im, jm)


def uvsolv(case, G, im, jm, phi, psi, omega, it):
    u, v, R = G["u"], G["v"], G["R"]
    k = it - 4 * int(it / 4)
    irange = list(range(2, im)) if k in (1, 3) else list(range(im - 1, 1, -1))
    jrange = list(range(2, jm)) if k in (1, 2) else list(range(jm - 1, 1, -1))
    total, qmax, bad = 0.0, 0.0, 0
    for j in jrange:
        for i in irange:
            r = R(i, j)
            rk = vscale(0.5, vsub(R(i + 1, j), R(i - 1, j)))
            re_ = vscale(0.5, vsub(R(i, j + 1), R(i, j - 1)))
            rkk = vadd(vsub(R(i + 1, j), vscale(2.0, r)), R(i - 1, j))
            ree = vadd(vsub(R(i, j + 1), vscale(2.0, r)), R(i, j - 1))
            rke = vscale(0.25, vadd(vsub(vsub(R(i + 1, j + 1), R(i - 1, j + 1)), R(i + 1, j - 1)), R(i - 1, j - 1)))
            g11, g22, g12 = vdot(rk, rk), vdot(re_, re_), vdot(rk, re_)
            g = f(f(g11 * g22) - f(g12 * g12))
            g11k, g11e = f(2 * vdot(rk, rkk)), f(2 * vdot(rk, rke))
            g22k, g22e = f(2 * vdot(re_, rke)), f(2 * vdot(re_, ree))
            g12k = f(vdot(rk, rke) + vdot(re_, rkk))
            g12e = f(vdot(rk, ree) + vdot(re_, rke))
            gk = f(f(f(g22 * g11k) + f(g11 * g22k)) - f(f(2 * g12) * g12k))
            ge = f(f(f(g22 * g11e) + f(g11 * g22e)) - f(f(2 * g12) * g12e))
            tk = f(fdiv(f(f(g22 * gk) - f(g12 * ge)), f(2 * g)) - f(g22k - g12e))
            te = f(fdiv(f(f(g11 * ge) - f(g12 * gk)), f(2 * g)) - f(g11e - g12k))
            p, q = phi[i, j], psi[i, j]
            ak = f(f(0.5 * abs(p)) * min(f(abs(p) / 2), 1.0))
            ae = f(f(0.5 * abs(q)) * min(f(abs(q) / 2), 1.0))
            D = f(f(f(1 + ae) * g11) + f(f(1 + ak) * g22))
            for w in (u, v):
                wk = f(0.5 * f(w[i + 1, j] - w[i - 1, j]))
                we = f(0.5 * f(w[i, j + 1] - w[i, j - 1]))
                wkk = f(f(w[i + 1, j] - f(2 * w[i, j])) + w[i - 1, j])
                wee = f(f(w[i, j + 1] - f(2 * w[i, j])) + w[i, j - 1])
                dw = fdiv(f(0.5 * f(f(f(f(g11 * f(f(ae * wee) + f(q * we))) + f(g22 * f(f(ak * wkk) + f(p * wk))))
                                        + f(te * we)) + f(tk * wk))), D)
                w[i, j] = f(w[i, j] + f(omega * dw))
            G["set"](i, j, case.map(u[i, j], v[i, j]))
            rn = R(i, j)
            dd = min(vdot(vsub(R(i + 1, j), r), vsub(R(i + 1, j), r)), vdot(vsub(R(i - 1, j), r), vsub(R(i - 1, j), r)),
                     vdot(vsub(R(i, j - 1), r), vsub(R(i, j - 1), r)), vdot(vsub(R(i, j + 1), r), vsub(R(i, j + 1), r)))
            mv = vsub(rn, r)
            qq = fdiv(vdot(mv, mv), dd)
            qmax = max(qmax, qq)
            total = f(total + qq)
            if not bad and not (finite(u[i, j]) and finite(v[i, j]) and finite(total)):
                bad = j
    if bad:
        return None, bad
    return (f(f(math.sqrt(total)) / f((im - 2) * (jm - 2))), f(math.sqrt(qmax))), 0


RIGHT = f(0.5 * acosf(-1.0))


def angdel(R, im, jm, sx, sy, angi, angj, deli, delj, dec):
    xyzst(R, im, jm, sx, sy)
    modes = ((3, 1), (3, 1), (1, 1), (1, 1))
    for side in range(1, 5):
        iang, ispc = modes[side - 1]
        row = side <= 2
        n = im if row else jm
        col = side if row else side - 2
        ang, dl, s = (angi, deli, sx) if row else (angj, delj, sy)
        if row:
            jb = 1 if side == 1 else jm
            r = lambda k: R(k, jb)
            acr = (lambda k: vsub(R(k, 2), R(k, 1))) if side == 1 else (lambda k: vsub(R(k, jm), R(k, jm - 1)))
        else:
            ib = 1 if side == 3 else im
            r = lambda k: R(ib, k)
            acr = (lambda k: vsub(R(2, k), R(1, k))) if side == 3 else (lambda k: vsub(R(im, k), R(im - 1, k)))
        for k in range(1, n + 1):
            al = vsub(r(2), r(1)) if k == 1 else (vsub(r(n), r(n - 1)) if k == n else vscale(0.5, vsub(r(k + 1), r(k - 1))))
            ti, tj = (al, acr(k)) if row else (acr(k), al)
            li, lj = vnorm(ti), vnorm(tj)
            if li < TINY or lj < TINY:
                ang[(k, col)] = RIGHT
            else:
                c = f(vdot(ti, tj) / f(lj * li))
                ang[(k, col)] = acosf(max(min(c, 1.0), -1.0))
            dl[(k, col)] = lj if row else li
        if iang == 3:
            ea = f(f(-2.3) / max(dec[2 * side - 2], TINY))
            eb = f(f(-2.3) / max(dec[2 * side - 1], TINY))
            for k in range(1, n + 1):
                sk = s[(k, col)]
                fac = expf(max(f(ea * sk), -75.0, f(eb * f(1 - sk))))
                ang[(k, col)] = f(f(fac * f(ang[(k, col)] - RIGHT)) + RIGHT)


def relax(v, w, c1, c2):
    delta = f(w - v)
    step = min(f(abs(delta) * c1), f(max(abs(v), 1.0) * c2))
    return f(v + (step if delta >= 0 else -step))


def phipsi(R, im, jm, phi, psi, phi0, psi0, st, deck, omega, relx, rlim):
    if omega < 0: omega = 0.5
    if relx < 0: relx = f(0.1)
    if rlim < 0: rlim = f(0.1)
    c1, c2 = min(omega, relx), min(omega, rlim)
    dxi, deta = f(1.0 / f(im - 1)), f(1.0 / f(jm - 1))
    mode, dcy, ipa, ipb = deck
    ex = [f(f(-2.3) / max(dcy[l], TINY)) if mode[l] > 0 else 0.0 for l in range(4)]
    lines = []
    for side in (1, 2):
        jb, d = (1, 1) if side == 1 else (jm, -1)
        lines.append((mode[side - 1], im, lambda k, m, jb=jb, d=d: R(k, jb + d * m), d, st["prow"], st["qrow"],
                      st["angi"], st["deli"], side, False, ipa[side - 1], ipb[side - 1],
                      lambda k, jb=jb: (phi0[(k, jb)], psi0[(k, jb)])))
    for side in (1, 2):
        ib, d = (1, 1) if side == 1 else (im, -1)
        lines.append((mode[side + 1], jm, lambda k, m, ib=ib, d=d: R(ib + d * m, k), d, st["pcol"], st["qcol"],
                      st["angj"], st["delj"], side, True, ipa[side + 1], ipb[side + 1],
                      lambda k, ib=ib: (phi0[(ib, k)], psi0[(ib, k)])))
    for md, n, r, d, pv, qv, ang, dl, col, column, pa, pb, back in lines:
        if md <= 0:
            for k in range(1, n + 1):
                pv[(k, col)], qv[(k, col)] = back(k)
            continue
        T, E = [], []
        for k in range(1, n + 1):
            t = vsub(r(2, 0), r(1, 0)) if k == 1 else (vsub(r(n, 0), r(n - 1, 0)) if k == n else vscale(0.5, vsub(r(k + 1, 0), r(k - 1, 0))))
            e = vscale(float(d), vsub(r(k, 1), r(k, 0)))
            nv = vcross(t, e)
            nn = vnorm(nv)
            lt = vnorm(t)
            if lt > TINY and f(math.sqrt(nn)) > TINY:
                th, de = ang[(k, col)], dl[(k, col)]
                le = vnorm(e)
                pw = pa if le > de else pb
                ln = f(f(de * powi(f(de / le), pw)) / lt)
                nh = [f(c / nn) for c in nv]
                e = vscale(ln, vadd(vscale(cosf(th), t), vscale(sinf(th), vcross(nh, t))))
            T.append(t); E.append(e)
        for k in range(1, n + 1):
            t, e = T[k - 1], E[k - 1]
            if k == 1:
                rtt = vsub(vscale(0.5, vsub(vsub(vscale(8.0, r(2, 0)), vscale(7.0, r(1, 0))), r(3, 0))), vscale(3.0, t))
                rte = vsub(E[1], E[0])
            elif k == n:
                rtt = vadd(vscale(0.5, vsub(vsub(vscale(8.0, r(n - 1, 0)), vscale(7.0, r(n, 0))), r(n - 2, 0))), vscale(3.0, t))
                rte = vsub(E[n - 1], E[n - 2])
            else:
                rtt = vadd(vsub(r(k + 1, 0), vscale(2.0, r(k, 0))), r(k - 1, 0))
                rte = vscale(0.5, vsub(E[k], E[k - 2]))
            ree = vsub(vscale(0.5, vsub(vsub(vscale(8.0, r(k, 1)), vscale(7.0, r(k, 0))), r(k, 2))), vscale(f(3.0 * d), e))
            g11, g22, g12 = vdot(t, t), vdot(e, e), vdot(t, e)
            g = f(f(g11 * g22) - f(g12 * g12))
            RR = vsub(vadd(vscale(g11, ree), vscale(g22, rtt)), vscale(f(2 * g12), rte))
            er, tr = vdot(e, RR), vdot(t, RR)
            P = f(f(f(g12 * er) - f(g22 * tr)) / f(g22 * g))
            Q = f(f(f(g12 * tr) - f(g11 * er)) / f(g11 * g))
            # on a column the along tangent is the j direction: phi is Q's
            pv[(k, col)] = relax(pv[(k, col)], Q if column else P, c1, c2)
            qv[(k, col)] = relax(qv[(k, col)], P if column else Q, c1, c2)
    pr, qr, pc, qc = st["prow"], st["qrow"], st["pcol"], st["qcol"]
    for rowv, colv, out, bk in ((pr, pc, phi, phi0), (qr, qc, psi, psi0)):
        c11 = f(0.5 * f(rowv[(1, 1)] + colv[(1, 1)]))
        cm1 = f(0.5 * f(rowv[(im, 1)] + colv[(1, 2)]))
        c1m = f(0.5 * f(rowv[(1, 2)] + colv[(jm, 1)]))
        cmm = f(0.5 * f(rowv[(im, 2)] + colv[(jm, 2)]))
        for j in range(1, jm + 1):
            B1 = expf(max(f(f(ex[0] * f(j - 1)) * deta), -75.0)) if mode[0] > 0 else 0.0
            B2 = expf(max(f(f(ex[1] * f(jm - j)) * deta), -75.0)) if mode[1] > 0 else 0.0
            pL = c11 if j == 1 else (c1m if j == jm else colv[(j, 1)])
            pR = cm1 if j == 1 else (cmm if j == jm else colv[(j, 2)])
            for i in range(1, im + 1):
                C2 = expf(max(f(f(ex[2] * f(i - 1)) * dxi), -75.0)) if mode[2] > 0 else 0.0
                C1 = expf(max(f(f(ex[3] * f(im - i)) * dxi), -75.0)) if mode[3] > 0 else 0.0
                pB = c11 if i == 1 else (cm1 if i == im else rowv[(i, 1)])
                pT = c1m if i == 1 else (cmm if i == im else rowv[(i, 2)])
                S = f(f(f(f(f(f(B1 * pB) + f(B2 * pT)) + f(C1 * pR)) + f(C2 * pL))
                        - f(B1 * f(f(C1 * cm1) + f(C2 * c11)))) - f(B2 * f(f(C1 * cmm) + f(C2 * c1m))))
                W = f(f(f(f(B1 + B2) + C1) + C2) - f(f(B1 + B2) * f(C1 + C2)))
                out[i, j] = f(f(W * S) + f(f(1 - W) * bk[(i, j)]))
    return omega, relx, rlim


def ramp(n, F):
    nh = int(0.5 * n)
    r = expf(f(logf(4.0) / f(nh))) if nh > 0 else float("inf")
    return nh, r, f(f(F / 4.0) / r)


# ---- boundary curves --------------------------------------------------------
class Case:
    def __init__(self, folder):
        self.folder = folder
        with open(os.path.join(folder, "stdin")) as fh:
            recs = fh.read().splitlines()
        ans = recs[1:6:2]
        self.keel, self.wing = ans[0].strip() != "none", ans[2].strip() != "none"
        k = 6 + 2 * (int(self.keel) + 1 + int(self.wing))
        deck = [recs[k + 2 * m + 1].split() for m in range(6 + int(self.keel) + int(self.wing))]
        self.imo, self.jmo = int(deck[0][0]), int(deck[0][1])
        self.sweeps = int(deck[1][0]) > 0 or int(deck[2][0]) > 0
        self.nit1, self.omg1 = int(deck[1][0]), f(float(deck[1][1]))
        self.nit2, self.omg2, self.relx, self.rlim = int(deck[2][0]), *(f(float(t)) for t in deck[2][1:4])
        mods = [int(t) for t in deck[3]]
        reals = [f(float(t)) for t in deck[4]]
        ipw = [int(t) for t in deck[5]]
        self.dec = reals[4:12]
        self.cdeck = (mods[0:4], reals[0:4], ipw[0::2], ipw[1::2])
        self.X, self.phi, self.psi, self.phi0, self.psi0 = {}, {}, {}, {}, {}
        m = 6
        if self.keel:
            self.ikle, self.ikte = map(int, deck[m]); m += 1
        if self.wing:
            self.iwle, self.iwte = map(int, deck[m])
        files = os.path.join(folder, "files")
        self.imi, self.jmi, self.btitle, self.bulb = read_net(os.path.join(files, "bulb.net"))
        self.jmih, self.jmoh = (self.jmi + 1) // 2, (self.jmo + 1) // 2
        self.out, self.nets = [], {}
        self.u, self.v = {}, {}
        if self.keel:
            self.keel_step(files)
        if self.wing:
            self.wing_step(files)
        self.out.append(" imi,jmi,jmih=" + "%5d%5d%5d" % (self.imi, self.jmi, self.jmih))
        self.out.append(" imo,jmo,jmoh=" + "%5d%5d%5d" % (self.imo, self.jmo, self.jmoh))
        self.out.append(" 205 loop finished")
        try:
            self.upper()
            rows = self.half(1)
            bulb = ["%5d%5d%10s%s" % (self.imo, self.jmo + int(self.wing), "", self.btitle)]
            bulb += rows[:self.imo * (self.jmoh - 1 + int(self.wing))]
            self.lower()
            bulb += self.half(self.jmoh)
            self.nets["bulbnew.net"] = bulb
        except Stop as stop:
            self.out.append(str(stop))
            self.nets = {}

    # appendages
    def keel_step(self, files):
        im, jm, title, net = read_net(os.path.join(files, "keel.net"))
        t = read_table(os.path.join(files, "keelseam.out"), im)
        for r, st in ((t[0], 1), (t[-1], im)):
            r[3], r[7], r[4] = 0.0, 1.0, float(st)
        fill(t)
        self.out += table_lines(t)
        etamin = min(r[5] for r in t)
        jk = next((j for j in range(jm, 0, -1) if j < etamin), 0)
        lines = ["%5d%5d%10s%s" % (im, jk + 1, "", title)]
        lines += ["".join(e16(c) for c in net[(i, j)]) for j in range(1, jk + 1) for i in range(1, im + 1)]
        lines += ["".join(e16(c) for c in r[1:4]) for r in t]
        self.nets["keelnew.net"] = lines
        self.ktab = t

    def wing_file(self, t, im, jm, title, net):
        etamax = max(r[5] for r in t)
        jw = next((j for j in range(1, jm + 1) if j > etamax), jm + 1)
        lines = ["%5d%5d%10s%s" % (im, jm - jw + 2, "", title)]
        lines += ["".join(e16(c) for c in r[1:4]) for r in t]
        lines += ["".join(e16(c) for c in net[(i, j)]) for j in range(jw, jm + 1) for i in range(1, im + 1)]
        self.nets["wingnew.net"] = lines

    def wing_step(self, files):
        im, jm, title, net = read_net(os.path.join(files, "wing.net"))
        t = read_table(os.path.join(files, "alaseam.out"), im)
        for r, st in ((t[0], 1), (t[-1], im)):
            if r[6] > f(self.imi - f(0.9)):
                r[4], r[6], r[7] = float(st), float(self.imi), float(self.jmih)
                r[1:4] = self.bulb[(self.imi, self.jmih)]
        fill(t)
        self.out += table_lines(t)
        second_pass(t)
        self.out += table_lines(t)
        self.wing_file(t, im, jm, title, net)
        self.wtab = t

    # curves
    def bulb_curve(self, pts, uv):
        x, y, z = ([p[c] for p in pts] for c in range(3))
        return arc3(x, y, z), [q[0] for q in uv], [q[1] for q in uv]

    def place(self, curve, n, s0, s1, d, ds1, ds2, c1, c2):
        s, u, v = curve
        t = fitpoly(n, d, ds1, ds2, c1, c2)
        S = [f(s0 + f(f(s1 - s0) * tk)) for tk in t]
        return S, intrp1(s, u, S), intrp1(s, v, S)

    def store_row(self, p, i0, j):
        for k in range(len(p[0])):
            self.u[(i0 + k, j)], self.v[(i0 + k, j)] = p[1][k], p[2][k]

    def val(self, label, v):
        self.out.append(label + e16(v))

    def table(self, title, keys):
        self.out.append(title)
        for idx, key in keys:
            self.out.append(" %5d" % idx + e16(self.u[key]) + e16(self.v[key]))

    def row_curve(self, j):
        return self.bulb_curve([self.bulb[(k, j)] for k in range(1, self.imi + 1)],
                               [(float(k), float(j)) for k in range(1, self.imi + 1)])

    def footprint(self, t):
        return self.bulb_curve([r[1:4] for r in t], [(r[6], r[7]) for r in t])

    def plain_row(self, c, j):
        even = f(f(0.2) / f(self.imo - 1))
        self.store_row(self.place(c, self.imo, 0.0, c[0][-1], 3, even, even, 0.0, 0.0), 1, j)

    def edges(self, c, u1, u2, l1, l2):
        for k in range(len(c[0])):
            self.out.append(" " + e16(c[0][k]) + e16(c[1][k]) + e16(c[2][k]))
        self.val(" uout(1)=", u1)
        self.val(" uout(2)=", u2)
        s1, s2 = intrp1(c[1], c[0], [u1, u2])
        self.val(l1, s1)
        self.val(l2, s2)
        return s1, s2

    def spacings(self, total, sle, ste, le, te):
        even = f(f(0.2) / f(self.imo - 1))
        return (fdiv(f(even * total), sle), fdiv(f(f(f(0.1) / f(te - le)) * f(ste - sle)), sle),
                fdiv(f(f(ste - sle) / f(te - le)), f(total - ste)), fdiv(f(even * total), f(total - ste)))

    def row_table(self, title, j):
        self.table(title, [(i, (i, j)) for i in range(1, self.imo + 1)])

    def upper(self):
        c = self.row_curve(1)
        stcl = c[0][-1]
        self.val(" stcl=", stcl)
        if not self.keel:
            self.plain_row(c, 1)
        else:
            t = self.ktab
            skle, skte = self.edges(c, t[0][6], t[-1][6], " skle=", " skte=")
            n1, n2, t1, t2 = self.spacings(stcl, skle, skte, self.ikle, self.ikte)
            if self.ikle > 1:
                self.store_row(self.place(c, self.ikle, 0.0, skle, 4, n1, n2, -1.0, 0.0), 1, 1)
            if self.ikte < self.imo:
                self.store_row(self.place(c, self.imo - self.ikte + 1, skte, stcl, 3, t1, t2, 0.0, 0.0),
                               self.ikte, 1)
            if self.ikle < self.ikte:
                fp = self.footprint(t)
                g = f(self.ikte - self.ikle)
                self.store_row(self.place(fp, self.ikte - self.ikle + 1, 0.0, fp[0][-1], 3,
                                          f(f(0.1) / g), f(1.0 / g), 0.0, 0.0), self.ikle, 1)
            self.row_table(" final bulb tcl", 1)
        c = self.row_curve(self.jmih)
        smhb = c[0][-1]
        self.val(" smhb=", smhb)
        if not self.wing:
            self.plain_row(c, self.jmoh)
        else:
            t = self.wtab
            ile = (len(t) + 1) // 2
            ute = self.upper_te()
            u1, u2 = t[ile - 1][6], t[ute - 1][6]
            swle, swte = self.edges(c, u1, u2, " swle=", " swte=")
            vw = intrp1(c[1], c[2], [u1, u2])
            self.val(" vwle=", vw[0])
            self.val(" vwte=", vw[1])
            n1, n2, t1, t2 = self.spacings(smhb, swle, swte, self.iwle, self.iwte)
            if self.iwle > 1:
                S, u, v = self.place(c, self.iwle, 0.0, swle, 3, n1, n2, 0.0, 0.0)
                tgt = t[ile - 1][7]
                for k in range(len(S)):
                    r = f(f(S[k] - S[0]) / f(S[-1] - S[0]))
                    v[k] = f(v[k] + f(f(f(3 * f(r * r)) - f(2 * f(f(r * r) * r))) * f(tgt - v[k])))
                self.store_row((S, u, v), 1, self.jmoh)
            if self.iwte < self.imo:
                S, u, v = self.place(c, self.imo - self.iwte + 1, swte, smhb, 3, t1, t2, 0.0, 0.0)
                tgt = t[ute - 1][7]
                for k in range(len(S)):
                    r = f(f(S[k] - S[-1]) / f(S[0] - S[-1]))
                    v[k] = f(v[k] + f(f(f(3 * f(r * r)) - f(2 * f(f(r * r) * r))) * f(tgt - v[k])))
                self.store_row((S, u, v), self.iwte, self.jmoh)
            self.wing_stretch(True)
            self.row_table(" final bulb mhb", self.jmoh)
        self.fore_aft(1, 1)

    def upper_te(self):
        """The trailing-edge station of the wing's side on the bulb's upper
        half: the side (stations 1..ile or ile..imw) whose etat are smaller
        on average, nearer the top centreline v = 1; ile..imw on a tie."""
        t = self.wtab
        n, ile = len(t), (len(t) + 1) // 2
        mean = lambda rows: f(sum_f(r[7] for r in rows) / f(len(rows)))
        return 1 if mean(t[:ile]) < mean(t[ile - 1:]) else n

    def wing_stretch(self, upper):
        t = self.wtab
        fp = self.footprint(t)
        ile = (len(t) + 1) // 2
        g = f(self.iwte - self.iwle)
        ute = self.upper_te()
        s1 = fp[0][(ute if upper else len(t) + 1 - ute) - 1]
        self.store_row(self.place(fp, self.iwte - self.iwle + 1, fp[0][ile - 1], s1, 3,
                                  f(f(0.1) / g), f(1.0 / g), 0.0, 0.0), self.iwle, self.jmoh)

    def fore_aft(self, j0, jin0):
        ds = f(0.5 / f(self.jmoh - 1))
        for col, u, label, title, io in ((2, 1.0, " sfor=", " final bulb fore", 1),
                                         (self.imi, float(self.imi), " saft=", " final bulb aft", self.imo)):
            c = self.bulb_curve([self.bulb[(col, jin0 + k)] for k in range(self.jmih)],
                                [(u, float(jin0 + k)) for k in range(self.jmih)])
            self.val(label, c[0][-1])
            S, uu, vv = self.place(c, self.jmoh, 0.0, c[0][-1], 3, ds, ds, 0.0, 0.0)
            for k in range(self.jmoh):
                self.u[(io, j0 + k)], self.v[(io, j0 + k)] = uu[k], vv[k]
            self.table(title, [(j, (io, j)) for j in range(j0, j0 + self.jmoh)])

    def lower(self):
        # What is printed after the upper half's sweeps: the lower half's
        # boundary lines.
        self.lower_out = len(self.out)
        if self.wing:
            self.wing_stretch(False)
            self.row_table(" final bulb mhb", self.jmoh)
        c = self.row_curve(self.jmi)
        self.val(" sbcl=", c[0][-1])
        self.plain_row(c, self.jmo)
        self.row_table(" final bulb bcl", self.jmo)
        self.fore_aft(self.jmoh, self.jmih)


    # the grid of a half without sweeps: the transfinite grid of the whole
    # half, then again of the sub-grid from column 2, mapped onto the bulb
    def half(self, r):
        self.tfi(1, r, self.imo)
        self.tfi(2, r, self.imo - 1)
        for j in range(r, r + self.jmoh):
            for i in range(1, self.imo + 1):
                self.X[(i, j)] = self.map(self.u[(i, j)], self.v[(i, j)])
        self.sweep(r)
        return ["".join(e16(c) for c in self.X[(i, j)])
                for j in range(r, r + self.jmoh) for i in range(1, self.imo + 1)]

    def iteration(self, it, res):
        self.out.append(" iter,resrms,resmax=" + "%5d" % it + e13(res[0]) + e13(res[1]))

    def sweep(self, r):
        im, jm = self.imo - 1, self.jmoh
        G = {"u": Arr(self.u, 2, r), "v": Arr(self.v, 2, r),
             "R": lambda i, j: self.X[(i + 1, r + j - 1)]}
        G["set"] = lambda i, j, p: self.X.__setitem__((i + 1, r + j - 1), p)
        R = G["R"]
        phi, psi = Arr(self.phi, 2, r), Arr(self.psi, 2, r)
        sx, sy = {}, {}
        tandm(R, im, jm, sx, sy, phi, psi)
        watch = Watch(self, r)
        watch.look(0)
        res = (0.0, 0.0)
        if self.nit1 > 0:
            nh, rr, omega = ramp(self.nit1, self.omg1)
            it = 1
            for _ in range(self.nit1):
                if it <= nh:
                    omega = f(omega * rr)
                res = watch.swept(it, *uvsolv(self, G, im, jm, phi, psi, omega, it))
                self.iteration(it, res)
                it += 1
            self.iteration(it - 1, res)
        st = {k: {} for k in ("prow", "qrow", "pcol", "qcol", "angi", "angj", "deli", "delj")}
        angdel(R, im, jm, sx, sy, st["angi"], st["angj"], st["deli"], st["delj"], self.dec)
        for k in range(1, im + 1):
            st["prow"][(k, 1)], st["prow"][(k, 2)] = phi[k, 1], phi[k, jm]
            st["qrow"][(k, 1)], st["qrow"][(k, 2)] = psi[k, 1], psi[k, jm]
        for k in range(1, jm + 1):
            st["pcol"][(k, 1)], st["pcol"][(k, 2)] = phi[1, k], phi[im, k]
            st["qcol"][(k, 1)], st["qcol"][(k, 2)] = psi[1, k], psi[im, k]
        phi0, psi0 = {}, {}
        for j in range(1, jm + 1):
            for i in range(1, im + 1):
                phi0[(i, j)], psi0[(i, j)] = phi[i, j], psi[i, j]
        if self.nit2 > 0:
            nh, rr, omega = ramp(self.nit2, self.omg2)
            relx, rlim = self.relx, self.rlim
            it = self.nit1 + 1
            for _ in range(self.nit2):
                if it - self.nit1 <= nh:
                    omega = f(omega * rr)
                omega, relx, rlim = phipsi(R, im, jm, phi, psi, phi0, psi0, st, self.cdeck, omega, relx, rlim)
                res = watch.swept(it, *uvsolv(self, G, im, jm, phi, psi, omega, it))
                self.iteration(it, res)
                it += 1
            self.iteration(it - 1, res)
        watch.end()

    def tfi(self, i0, j0, im):
        jm = self.jmoh
        U = lambda i, j: self.u[(i0 + i - 1, j0 + j - 1)]
        V = lambda i, j: self.v[(i0 + i - 1, j0 + j - 1)]

        def dist(pts):
            s = [0.0]
            for a, b in zip(pts, pts[1:]):
                du, dv = f(b[0] - a[0]), f(b[1] - a[1])
                s.append(f(s[-1] + f(math.sqrt(f(f(du * du) + f(dv * dv))))))
            n = len(s)
            if s[-1] > f(1e-6):
                rr = f(1.0 / s[-1])
                return [0.0] + [f(v * rr) for v in s[1:]]
            return [0.0] + [f(f(k) / f(n - 1)) for k in range(1, n)]
        su = [dist([(U(i, j), V(i, j)) for i in range(1, im + 1)]) for j in (1, jm)]
        sv = [dist([(U(i, j), V(i, j)) for j in range(1, jm + 1)]) for i in (1, im)]
        for j in range(2, jm):
            for i in range(2, im):
                a1, a2, b1, b2 = su[0][i - 1], su[1][i - 1], sv[0][j - 1], sv[1][j - 1]
                d = f(1 - f(f(a2 - a1) * f(b2 - b1)))
                s_ = f(f(a1 + f(f(a2 - a1) * b1)) / d)
                t_ = f(f(b1 + f(f(b2 - b1) * a1)) / d)
                for w, W in ((self.u, U), (self.v, V)):
                    val = f(f(f(f(f(f(1 - t_) * W(i, 1)) + f(t_ * W(i, jm))) + f(f(1 - s_) * W(1, j)))
                              + f(s_ * W(im, j))) -
                            f(f(f(f(f(f(1 - s_) * f(1 - t_)) * W(1, 1)) + f(f(s_ * f(1 - t_)) * W(im, 1)))
                                + f(f(f(1 - s_) * t_) * W(1, jm))) + f(f(s_ * t_) * W(im, jm))))
                    w[(i0 + i - 1, j0 + j - 1)] = val

    def map(self, u, v):
        # clamped to the input network; a parameter that is not a number (a
        # sweep that gave one) maps as 1, as the program maps it
        U = min(u, float(self.imi)) if u >= 1.0 else 1.0
        V = min(v, float(self.jmi)) if v >= 1.0 else 1.0
        iu, jv = min(self.imi - 1, int(U)), min(self.jmi - 1, int(V))
        fu, fv = f(U - iu), f(V - jv)
        w = [f(f(1 - fu) * f(1 - fv)), f(fu * f(1 - fv)), f(f(1 - fu) * fv), f(fu * fv)]
        p = [self.bulb[(iu, jv)], self.bulb[(iu + 1, jv)], self.bulb[(iu, jv + 1)], self.bulb[(iu + 1, jv + 1)]]
        return [f(f(f(f(w[0] * p[0][c]) + f(w[1] * p[1][c])) + f(w[2] * p[2][c])) + f(w[3] * p[3][c]))
                for c in range(3)]


# ---- folds -----------------------------------------------------------------
class Stop(Exception):
    """The run's stop with its message."""


def fold(u, v, i0, j0, im, jm):
    """The first cell (i, j), rows outer, of the grid (u, v) of im by jm
    points from (i0, j0) that is folded, and how: "rows" when its two rows
    cross inside it, "columns" when its two columns do, "turned" when its
    signed area is 0 or against the grid's sense (that of the sum of the
    cells' areas); None when there is none.  A value that is not finite
    makes the cell folded."""
    P = lambda i, j: (u[(i0 + i - 1, j0 + j - 1)], v[(i0 + i - 1, j0 + j - 1)])

    def area(pts):  # twice the signed area, by the shoelace formula
        return sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(pts, pts[1:] + pts[:1]))

    def crossing(a, b, c, d):
        """Segments ab and cd meet at parameters strictly inside both."""
        e, g, h = (b[0] - a[0], b[1] - a[1]), (d[0] - c[0], d[1] - c[1]), (c[0] - a[0], c[1] - a[1])
        den = e[0] * g[1] - e[1] * g[0]
        if den == 0:
            return False
        s = (h[0] * g[1] - h[1] * g[0]) / den
        t = (h[0] * e[1] - h[1] * e[0]) / den
        return 0 < s < 1 and 0 < t < 1
    cells = [(i, j) for j in range(1, jm) for i in range(1, im)]
    quad = lambda i, j: [P(i, j), P(i + 1, j), P(i + 1, j + 1), P(i, j + 1)]
    total = sum(area(quad(i, j)) for i, j in cells)
    sense = (total > 0) - (total < 0)
    for i, j in cells:
        a, b, c, d = quad(i, j)
        if crossing(a, b, d, c):
            return i, j, "rows"
        if crossing(a, d, b, c):
            return i, j, "columns"
        if not area([a, b, c, d]) * sense > 0:
            return i, j, "turned"
    return None


class Watch:
    def __init__(self, case, r):
        self.case, self.r, self.since, self.cell = case, r, None, None
        self.name = "upper" if r == 1 else "lower"

    def look(self, sweep):
        c = fold(self.case.u, self.case.v, 1, self.r, self.case.imo, self.case.jmoh)
        if c is None:
            self.since = None
        elif self.since is None:
            self.since, self.cell = sweep, c

    def folded(self):
        when = "its initial grid" if self.since == 0 else "sweep %d" % self.since
        i, j, how = self.cell
        j += self.r - 1
        what = {"rows": "rows %d and %d cross between columns %d and %d" % (j, j + 1, i, i + 1),
                "columns": "columns %d and %d cross between rows %d and %d" % (i, i + 1, j, j + 1),
                "turned": "the cell of rows %d and %d, columns %d and %d is turned over"
                          % (j, j + 1, i, i + 1)}[how]
        raise Stop(" error ... bulb grid folds in the %s half from %s on: %s" % (self.name, when, what))

    def swept(self, it, res, bad):
        if bad:
            if self.since:
                self.folded()
            raise Stop(" error ... bulb grid gives values that are not finite numbers in the %s half"
                       " at sweep %d, row %d" % (self.name, it, self.r + bad - 1))
        self.look(it)
        return res

    def end(self):
        if self.since is not None:
            self.folded()


# ---- comparison ---------------------------------------------------------------
NUM = re.compile(r"-?\d*\.\d+(?:E[+-]\d+)?")


def same(want, got):
    """Equal, or equal but for the last printed digit of some numbers."""
    if want == got:
        return True
    a, b = NUM.findall(want), NUM.findall(got)
    if NUM.sub("#", want) != NUM.sub("#", got) or len(a) != len(b):
        return False
    for p, q in zip(a, b):
        if p == q:
            continue
        mant = p.split("E")[0]
        ulp = 10.0 ** -(len(mant.split(".")[1])) * (10.0 ** int(p.split("E")[1]) if "E" in p else 1.0)
        if abs(float(p) - float(q)) > 1.01 * ulp:
            return False
    return True


def compare(name, want, got):
    bad = 0
    for n in range(max(len(want), len(got))):
        w = want[n] if n < len(want) else "<none>"
        g = got[n] if n < len(got) else "<none>"
        if not same(w, g):
            print("%s line %d:\n  worked out: %r\n  expected:   %r" % (name, n + 1, w, g))
            bad += 1
    return bad


def main():
    bad = 0
    for folder in sys.argv[1:]:
        c = Case(folder)
        with open(os.path.join(folder, "expected", "stdout")) as fh:
            exp = [ln for ln in fh.read().splitlines()]
        exp = [ln for ln in exp if not (ln.startswith("enter ") or ln == " ? ")]
        bad += compare(os.path.basename(folder) + "/stdout", c.out, exp)
        for name, lines in c.nets.items():
            with open(os.path.join(folder, "expected", "files", name)) as fh:
                bad += compare(os.path.basename(folder) + "/" + name, lines, fh.read().splitlines())
    print("%d differences" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
