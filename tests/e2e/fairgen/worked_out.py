#!/usr/bin/env python3
"""Works out, independently of the program, what fairgen prints and writes
before its grid sweeps for the cases named on the command line: the station
tables of the fill (and of the wing's second pass), the trimmed keel or wing
network, the two size lines and every line of the bulb's boundary curves
(curve lengths, curve points, edge values and the final boundary tables of
both halves).  Every operation is rounded to a 32-bit float; the spline and
arc-length steps are the single-precision model of the curve library that
the formweld cases share (../formweld/f32model.py); the fitting polynomial
is solved by LU with partial pivoting in the LINPACK order.

The worked-out text is compared with the case's expected/stdout (up to the
first iteration line) and expected/files; numbers may differ in the last
printed digit only (a rounding of a different but equally valid order of
the same sums), anything else is reported as a failure.

Usage: worked_out.py <case folder> ...   (exit status 1 on a difference)
(from this folder: the cases keel, wing and keel_no_sweeps)
"""
import math
import os
import re
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "formweld"))
from f32model import f, arc3, arcxyz, fit, slope3  # noqa: E402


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
        self.upper()
        rows = self.half(1)
        bulb = ["%5d%5d%10s%s" % (self.imo, self.jmo + int(self.wing), "", self.btitle)]
        bulb += rows[:self.imo * (self.jmoh - 1 + int(self.wing))]
        self.lower()
        bulb += self.half(self.jmoh)
        if not self.sweeps:
            self.nets["bulbnew.net"] = bulb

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
            if r[6] > f(self.imi - 0.9):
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
        even = f(0.2 / f(self.imo - 1))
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
        even = f(0.2 / f(self.imo - 1))
        return (f(f(even * total) / sle), f(f(f(0.1 / f(te - le)) * f(ste - sle)) / sle),
                f(f(f(ste - sle) / f(te - le)) / f(total - ste)), f(f(even * total) / f(total - ste)))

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
                                          f(0.1 / g), f(1.0 / g), 0.0, 0.0), self.ikle, 1)
            self.row_table(" final bulb tcl", 1)
        c = self.row_curve(self.jmih)
        smhb = c[0][-1]
        self.val(" smhb=", smhb)
        if not self.wing:
            self.plain_row(c, self.jmoh)
        else:
            t = self.wtab
            ile = (len(t) + 1) // 2
            u1, u2 = t[ile - 1][6], t[-1][6]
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
                tgt = t[-1][7]
                for k in range(len(S)):
                    r = f(f(S[k] - S[-1]) / f(S[0] - S[-1]))
                    v[k] = f(v[k] + f(f(f(3 * f(r * r)) - f(2 * f(f(r * r) * r))) * f(tgt - v[k])))
                self.store_row((S, u, v), self.iwte, self.jmoh)
            self.wing_stretch(True)
            self.row_table(" final bulb mhb", self.jmoh)
        self.fore_aft(1, 1)

    def wing_stretch(self, upper):
        t = self.wtab
        fp = self.footprint(t)
        ile = (len(t) + 1) // 2
        g = f(self.iwte - self.iwle)
        s1 = fp[0][-1] if upper else fp[0][0]
        self.store_row(self.place(fp, self.iwte - self.iwle + 1, fp[0][ile - 1], s1, 3,
                                  f(0.1 / g), f(1.0 / g), 0.0, 0.0), self.iwle, self.jmoh)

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
        return ["".join(e16(c) for c in self.map(self.u[(i, j)], self.v[(i, j)]))
                for j in range(r, r + self.jmoh) for i in range(1, self.imo + 1)]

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
        U = max(min(u, float(self.imi)), 1.0)
        V = max(min(v, float(self.jmi)), 1.0)
        iu, jv = min(self.imi - 1, int(U)), min(self.jmi - 1, int(V))
        fu, fv = f(U - iu), f(V - jv)
        w = [f(f(1 - fu) * f(1 - fv)), f(fu * f(1 - fv)), f(f(1 - fu) * fv), f(fu * fv)]
        p = [self.bulb[(iu, jv)], self.bulb[(iu + 1, jv)], self.bulb[(iu, jv + 1)], self.bulb[(iu + 1, jv + 1)]]
        return [f(f(f(f(w[0] * p[0][c]) + f(w[1] * p[1][c])) + f(w[2] * p[2][c])) + f(w[3] * p[3][c]))
                for c in range(3)]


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
        upper = [ln for ln in exp if not ln.startswith(" iter,")]
        bad += compare(os.path.basename(folder) + "/stdout", c.out, upper)
        for name, lines in c.nets.items():
            with open(os.path.join(folder, "expected", "files", name)) as fh:
                bad += compare(os.path.basename(folder) + "/" + name, lines, fh.read().splitlines())
    print("%d differences" % bad)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
