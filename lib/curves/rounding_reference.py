#!/usr/bin/python3
"""Last-bit reference values for rounding_test.cpp.

An independent single-precision emulation of poly, spline (evaluation mode)
and runatk with numpy's float32: every operation rounded to float in the
order the routines' algorithms give.  Run with Debian's python (numpy):
    /usr/bin/python3 rounding_reference.py
It prints the C++ table rows that rounding_test.cpp holds; the cases here
and there must be kept the same.
"""
import numpy as np

F = np.float32


def hexf(v):
    mant, exp = float(F(v)).hex().split("p")
    if "." in mant:
        mant = mant.rstrip("0")
        if mant.endswith("."):
            mant += "0"
    return mant + "p" + exp + "f"


def poly(n, ideg, ds1, ds2, c1, c2):
    ds1, ds2, c1, c2 = F(ds1), F(ds2), F(c1), F(c2)
    h = F(F(1) / F(n - 1))
    h2 = F(h * h)
    a = [F(0)] * 6
    if ideg <= 1:
        a[1] = F(1)
    elif ideg == 2:
        a[1] = F(ds1 / h) if ds1 >= 0 else F(F(2) - F(ds2 / h))
        a[2] = F(F(1) - a[1])
    elif ideg == 3:
        if ds1 >= 0 and ds2 >= 0:
            a[1] = F(ds1 / h)
            a[2] = F(F(F(3) - F(F(2) * a[1])) - F(ds2 / h))
        elif ds1 >= 0:
            a[1] = F(ds1 / h)
            a[2] = F(F(F(0.5) * c1) / h2)
        else:
            a[1] = F(F(F(F(F(0.5) * c2) / h2) - F(F(F(2) * ds2) / h)) + F(3))
            a[2] = F(F(F(F(F(3) * ds2) / h) - F(c2 / h2)) - F(3))
        a[3] = F(F(F(1) - a[1]) - a[2])
    else:
        a[1] = F(ds1 / h)
        if ideg == 4:
            m = [[F(1), F(1), F(1)], [F(2), F(3), F(4)],
                 [F(2), F(0), F(0)] if c1 >= 0 else [F(2), F(6), F(12)]]
            r = [F(F(1) - a[1]), F(F(ds2 / h) - a[1]), F(c1 / h2) if c1 >= 0 else F(c2 / h2)]
        else:
            a[2] = F(F(F(0.5) * c1) / h2)
            m = [[F(1), F(1), F(1)], [F(3), F(4), F(5)], [F(6), F(12), F(20)]]
            r = [F(F(F(1) - a[1]) - a[2]), F(F(F(ds2 / h) - a[1]) - F(F(2) * a[2])),
                 F(F(c2 / h2) - F(F(2) * a[2]))]
        for k in range(2):  # elimination without pivoting
            for i in range(k + 1, 3):
                f = F(m[i][k] / m[k][k])
                for j in range(k, 3):
                    m[i][j] = F(m[i][j] - F(f * m[k][j]))
                r[i] = F(r[i] - F(f * r[k]))
        v3 = F(r[2] / m[2][2])
        v2 = F(F(r[1] - F(m[1][2] * v3)) / m[1][1])
        v1 = F(F(F(r[0] - F(m[0][1] * v2)) - F(m[0][2] * v3)) / m[0][0])
        if ideg == 4:
            a[2], a[3], a[4] = v1, v2, v3
        else:
            a[3], a[4], a[5] = v1, v2, v3
    t = []
    for k in range(n):
        u = F(F(k) / F(n - 1))
        q = F(u * a[5])
        q = F(u * F(a[4] + q))
        q = F(u * F(a[3] + q))
        q = F(u * F(a[2] + q))
        t.append(F(u * F(a[1] + q)))
    return t


def spline(x, y, xo, ityp1, val1, ityp2, val2):
    x = [F(v) for v in x]
    y = [F(v) for v in y]
    val1, val2 = F(val1), F(val2)
    n = len(x)
    h = [F(x[k + 1] - x[k]) for k in range(n - 1)]
    s = [F(F(y[k + 1] - y[k]) / h[k]) for k in range(n - 1)]
    e, g = [F(0)] * n, [F(0)] * n
    if ityp1 < 2:
        e[0], g[0] = F(F(F(3) * F(s[0] - val1)) / h[0]), F(-0.5)
    elif ityp1 == 2:
        e[0], g[0] = val1, F(0)
    else:
        e[0], g[0] = F(F(-val1) * h[0]), F(1)
    for k in range(1, n - 1):
        d = F(F(F(2) * F(h[k - 1] + h[k])) + F(h[k - 1] * g[k - 1]))
        e[k] = F(F(F(F(6) * F(s[k] - s[k - 1])) - F(h[k - 1] * e[k - 1])) / d)
        g[k] = F(F(-h[k]) / d)
    hl, sl = h[n - 2], s[n - 2]
    if ityp2 < 2:
        r, a = F(F(F(3) * F(val2 - sl)) / hl), F(0.5)
    elif ityp2 == 2:
        r, a = val2, F(0)
    else:
        r, a = F(val2 * hl), F(-1)
    m, y1, y3 = [F(0)] * n, [F(0)] * n, [F(0)] * n
    m[n - 1] = F(F(r - F(a * e[n - 2])) / F(F(a * g[n - 2]) + F(1)))
    for k in range(n - 2, -1, -1):
        m[k] = F(e[k] + F(g[k] * m[k + 1]))
        y3[k + 1] = F(F(m[k + 1] - m[k]) / h[k])
        y1[k + 1] = F(s[k] + F(F(h[k] * F(F(F(2) * m[k + 1]) + m[k])) / F(6)))
    y1[0] = F(s[0] - F(F(h[0] * F(F(F(2) * m[0]) + m[1])) / F(6)))
    y3[0] = y3[1]
    c = F(1) if x[n - 1] > x[0] else F(-1)
    out = []
    for xv in (F(v) for v in xo):
        j = next((j for j in range(n) if F(F(x[j] - xv) * c) >= 0), None)
        if j is None:
            out.append((y[n - 1], y1[n - 1], m[n - 1]))
            continue
        v = F(xv - x[j])
        yo = F(y[j] + F(v * F(y1[j] + F(F(v / F(2)) * F(m[j] + F(F(v / F(3)) * y3[j]))))))
        d1 = F(y1[j] + F(v * F(m[j] + F(F(v / F(2)) * y3[j]))))
        d2 = F(m[j] + F(v * y3[j]))
        out.append((yo, d1, d2))
    return y1, m, y3, out


def runatk(x, y, xo, nout, order, tol):
    x = [F(v) for v in x]
    y = [F(v) for v in y]
    n = len(x)
    order, tol = F(order), F(tol)
    k0 = max(int(min(abs(float(order)), 4.0)), 1)
    X = lambda i: x[i - 1]
    Y = lambda i: y[i - 1]

    def nev(v, xl, yl, xh, yh):
        if xh == xl:
            return F(F(yl + yh) / F(2))
        return F(F(F(yh * F(v - xl)) + F(yl * F(xh - v))) / F(xh - xl))

    out = []
    j = 2
    for v in (F(q) for q in xo):
        if nout < 0:
            j = 2
        while j < n and X(j) <= v:
            j += 1
        L = j - 1
        al = F(1)
        if L > 1:
            al = F(F(0.5) * F(F(F(Y(L) - Y(L - 1)) * F(X(L) - X(L + 1)))
                               + F(F(Y(L + 1) - Y(L)) * F(X(L) - X(L - 1)))))
        ar = F(1)
        if L < n - 1:
            ar = F(F(0.5) * F(F(F(Y(L + 1) - Y(L)) * F(X(L + 1) - X(L + 2)))
                               + F(F(Y(L + 2) - Y(L + 1)) * F(X(L + 1) - X(L)))))
        k = 1 if (n == 2 or tol > abs(al) or tol > abs(ar)) else k0
        lin = nev(v, X(L), Y(L), X(L + 1), Y(L + 1))
        if k == 1:
            out.append(lin)
            continue
        ql = qr = None
        if L > 1:
            p = nev(v, X(L - 1), Y(L - 1), X(L), Y(L))
            ql = nev(v, X(L - 1), p, X(L + 1), lin)
        if L < n - 1:
            p = nev(v, X(L + 1), Y(L + 1), X(L + 2), Y(L + 2))
            qr = nev(v, X(L), lin, X(L + 2), p)
        if ql is None or qr is None:
            q = ql if qr is None else qr
            out.append(F(F(q + lin) / F(2)) if k == 2 else q)
            continue
        mean = F(F(F(ql + F(F(2) * lin)) + qr) / F(4))
        blend = mean
        if X(L + 1) != X(L):
            blend = F(F(F(ql * F(X(L + 1) - v)) + F(qr * F(v - X(L)))) / F(X(L + 1) - X(L)))
        if k == 2:
            out.append(mean)
        elif k == 3 or X(L + 2) == X(L - 1):
            out.append(blend)
        else:
            out.append(F(F(F(ql * F(X(L + 2) - v)) + F(qr * F(v - X(L - 1)))) / F(X(L + 2) - X(L - 1))))
    return out


POLY_CASES = [  # n, ideg, ds1, ds2, c1, c2
    (9, 2, 0.05, -1.0, 0.0, 0.0),
    (9, 2, -1.0, 0.07, 0.0, 0.0),
    (11, 3, 0.03, 0.17, 0.0, 0.0),
    (11, 3, 0.03, -1.0, 0.004, 0.0),
    (11, 3, -1.0, 0.13, 0.0, -0.006),
    (7, 4, 0.1, 0.3, 0.0, -1.0),
    (7, 4, 0.1, 0.3, -1.0, 0.0),
    (13, 5, 0.02, 0.11, 0.001, -0.003),
]

SPLINE_X = [0.0, 0.7, 1.5, 2.1, 3.4, 4.0]
SPLINE_Y = [1.0, 2.2, 1.9, 0.4, -0.5, 0.3]
SPLINE_AT = [-0.3, 0.35, 1.2, 2.0, 2.8, 3.9]
SPLINE_CASES = [  # ityp1, val1, ityp2, val2
    (1, 0.8, 1, -1.2),
    (2, 0.0, 2, 0.0),
    (3, 2.5, 1, 0.6),
]

RUNATK_X = [0.0, 0.6, 1.7, 2.1, 3.3, 4.6]
RUNATK_Y = [0.3, 1.9, 1.1, 2.7, 0.4, 0.9]
RUNATK_AT = [-0.4, 0.3, 1.0, 1.9, 2.5, 3.9, 5.1]


def vec(values, indent):
    """A braced list of float literals, five to a line."""
    lits = [hexf(v) for v in values]
    lines = [", ".join(lits[k:k + 5]) for k in range(0, len(lits), 5)]
    return "{" + (",\n" + " " * (indent + 1)).join(lines) + "}"


def main():
    print("// poly: n, ideg, ds1, ds2, c1, c2, t")
    for c in POLY_CASES:
        print(f"    {{{c[0]}, {c[1]}, {c[2]!r}f, {c[3]!r}f, {c[4]!r}f, {c[5]!r}f,")
        print(f"     {vec(poly(*c), 5)}}},")
    print("// spline: ityp1, val1, ityp2, val2, y1k, y2k, y3k, yo, y1o, y2o")
    for c in SPLINE_CASES:
        y1, m, y3, out = spline(SPLINE_X, SPLINE_Y, SPLINE_AT, *c)
        rows = [y1, m, y3, [o[0] for o in out], [o[1] for o in out], [o[2] for o in out]]
        body = ",\n     ".join(vec(row, 5) for row in rows)
        print(f"    {{{c[0]}, {c[1]!r}f, {c[2]}, {c[3]!r}f,\n     {body}}},")
    print("// runatk: order, yout (nout negative)")
    for order in (2.0, 3.0, 4.0):
        out = runatk(RUNATK_X, RUNATK_Y, RUNATK_AT, -len(RUNATK_AT), order, 1.0e-6)
        print(f"    {{{order!r}f,\n     {vec(out, 5)}}},")


if __name__ == "__main__":
    main()
