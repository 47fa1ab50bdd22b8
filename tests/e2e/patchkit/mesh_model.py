"""An independent model, in single precision, of what patchkit's options 4
and 5 compute and write: de Boor's bvalue and interv, the rational surface
(its columns along v, then along u), the reversals and the exchange of u and
v, the mesh parameters, the trimming-curve segments, and the number layouts
of the mesh files and of the segment listing (gfortran's list-directed and
e16.8 forms).  Every real is a 32-bit float: each operation is done in
double and rounded to single, which gives the single-precision result
exactly for + - * /."""
import struct


def f32(x):
    """x rounded to the nearest 32-bit float."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


EPS = f32(1.0e-6)


# ----------------------------------------------------------------- splines
def interv(xt, x):
    """(left, mflag) for the 1-based sequence xt (a Python list)."""
    lxt = len(xt)
    if lxt < 1 or x < xt[0]:
        return 1, -1
    if x >= xt[-1]:
        return lxt, 1
    left = 1
    for i in range(1, lxt):
        if xt[i - 1] <= x < xt[i]:
            left = i
    return left, 0


def bvalue(t, bcoef, n, k, x):
    """de Boor's BVALUE for jderiv = 0, 1-based lists given 0-based."""
    i, mflag = interv(t[:n + k], x)
    if mflag != 0:
        return 0.0
    if k == 1:
        return bcoef[i - 1]
    km1 = k - 1
    aj = [0.0] * (k + 2)
    dm = [0.0] * (k + 2)
    dp = [0.0] * (k + 2)
    T = lambda m: t[m - 1]
    jcmin = 1
    imk = i - k
    if imk < 0:
        jcmin = 1 - imk
        for j in range(1, i + 1):
            dm[j] = f32(x - T(i + 1 - j))
        for j in range(i, km1 + 1):
            aj[k - j] = 0.0
            dm[j] = dm[i]
    else:
        for j in range(1, km1 + 1):
            dm[j] = f32(x - T(i + 1 - j))
    jcmax = k
    nmi = n - i
    if nmi < 0:
        jcmax = k + nmi
        for j in range(1, jcmax + 1):
            dp[j] = f32(T(i + j) - x)
        for j in range(jcmax, km1 + 1):
            aj[j + 1] = 0.0
            dp[j] = dp[jcmax]
    else:
        for j in range(1, km1 + 1):
            dp[j] = f32(T(i + j) - x)
    for jc in range(jcmin, jcmax + 1):
        aj[jc] = bcoef[imk + jc - 1]
    for j in range(1, km1 + 1):
        kmj = k - j
        ilo = kmj
        for jj in range(1, kmj + 1):
            num = f32(f32(aj[jj + 1] * dm[ilo]) + f32(aj[jj] * dp[jj]))
            aj[jj] = f32(num / f32(dm[ilo] + dp[jj]))
            ilo -= 1
    return aj[1]


# ---------------------------------------------------------------- surfaces
class Surface:
    """A type-128 surface: w, x, y, z as lists of columns [i][j] (i along u)."""

    def __init__(self, k1, k2, m1, m2, s, t, w, pts, rng, props=(0, 0, 1, 0, 0)):
        self.k1, self.k2, self.m1, self.m2 = k1, k2, m1, m2
        self.s = [f32(v) for v in s]
        self.t = [f32(v) for v in t]
        n1, n2 = k1 + 1, k2 + 1
        # w and pts are given i fastest within j, as in the parameter data.
        self.w = [[f32(w[j * n1 + i]) for j in range(n2)] for i in range(n1)]
        self.x = [[f32(pts[j * n1 + i][0]) for j in range(n2)] for i in range(n1)]
        self.y = [[f32(pts[j * n1 + i][1]) for j in range(n2)] for i in range(n1)]
        self.z = [[f32(pts[j * n1 + i][2]) for j in range(n2)] for i in range(n1)]
        self.u0, self.u1, self.v0, self.v1 = (f32(v) for v in rng)
        self.props = props
        self.raw = (k1, k2, m1, m2, s, t, w, pts, rng)

    def params(self):
        """The IGES parameter data text of the surface."""
        k1, k2, m1, m2, s, t, w, pts, rng = self.raw
        vals = [128, k1, k2, m1, m2] + list(self.props) + list(s) + list(t) + list(w)
        for p in pts:
            vals += list(p)
        vals += list(rng)
        return ",".join(num(v) for v in vals) + ";"

    def copy(self):
        c = Surface.__new__(Surface)
        c.__dict__ = {k: (v[:] if isinstance(v, list) else v) for k, v in self.__dict__.items()}
        for a in ("w", "x", "y", "z"):
            setattr(c, a, [col[:] for col in getattr(self, a)])
        return c


def num(v):
    if isinstance(v, int):
        return "%d" % v
    s = repr(float(v))
    return s


def mirror(t, p0, p1):
    c = f32(t[0] + t[-1])
    return [f32(c - t[len(t) - 1 - m]) for m in range(len(t))], f32(c - p1), f32(c - p0)


def prepare(surf, iyzflp, xs, ys, zs, iflip, jflip, ijflip):
    """Orientation, scaling, reversals and exchange on a copy of the surface."""
    s = surf.copy()
    n1, n2 = s.k1 + 1, s.k2 + 1
    for i in range(n1):
        for j in range(n2):
            if iyzflp == 1:
                s.y[i][j], s.z[i][j] = s.z[i][j], s.y[i][j]
            s.x[i][j] = f32(s.x[i][j] * xs)
            s.y[i][j] = f32(s.y[i][j] * ys)
            s.z[i][j] = f32(s.z[i][j] * zs)
    if iflip != 0:
        for a in ("w", "x", "y", "z"):
            setattr(s, a, getattr(s, a)[::-1])
        s.s, s.u0, s.u1 = mirror(s.s, s.u0, s.u1)
    if jflip == 1:
        for a in ("w", "x", "y", "z"):
            setattr(s, a, [col[::-1] for col in getattr(s, a)])
        s.t, s.v0, s.v1 = mirror(s.t, s.v0, s.v1)
    if ijflip == 1:
        for a in ("w", "x", "y", "z"):
            m = getattr(s, a)
            setattr(s, a, [[m[i][j] for i in range(n1)] for j in range(n2)])
        s.k1, s.k2, s.m1, s.m2 = s.k2, s.k1, s.m2, s.m1
        s.s, s.t = s.t, s.s
        s.u0, s.v0 = s.v0, s.u0
        s.u1, s.v1 = s.v1, s.u1
    return s


def surface_point(s, u, v):
    """The surface point at (u, v), literally: every column along v."""
    n1, n2, k1, k2 = s.k1 + 1, s.k2 + 1, s.m1 + 1, s.m2 + 1
    d = [bvalue(s.t, s.w[i], n2, k2, v) for i in range(n1)]
    D = bvalue(s.s, d, n1, k1, u)
    out = []
    for c in (s.x, s.y, s.z):
        e = [bvalue(s.t, [f32(s.w[i][j] * c[i][j]) for j in range(n2)], n2, k2, v)
             for i in range(n1)]
        out.append(f32(bvalue(s.s, e, n1, k1, u) / D))
    return out


def upper(p, p0, p1):
    return min(p, f32(p1 - f32(EPS * f32(p1 - p0))))


def even(n):
    """The cluster function of degree 1: t(m) = (m - 1) / (n - 1)."""
    return [f32(float(m) / float(n - 1)) for m in range(n)]


def quadratic(n, slope):
    """The cluster function of degree 2 with the start slope given (as the
    dialogue stores it, divided by n - 1): p(u) = u (a1 + u a2)."""
    h = f32(1.0 / float(n - 1))
    a1 = f32(f32(slope / float(n - 1)) / h)
    a2 = f32(1.0 - a1)
    out = []
    for m in range(n):
        u = f32(float(m) / float(n - 1))
        out.append(f32(u * f32(a1 + f32(u * a2))))
    return out


def arc3(pts):
    """Cumulative chord lengths of a polyline of (x, y, z) points, each
    distance summed as dz^2 + (dy^2 + dx^2), the curve library's order."""
    s = [0.0]
    for a, b in zip(pts, pts[1:]):
        dx, dy, dz = (f32(b[c] - a[c]) for c in range(3))
        s.append(f32(s[-1] + f32(f32(f32(dz * dz) + f32(f32(dy * dy) + f32(dx * dx))) ** 0.5)))
    return s


def intrp1(xin, yin, xout):
    """Piecewise-linear interpolation on ascending abscissae: the segment that
    ends at the first xin >= x (else the last), r (y1 - y0) + y0."""
    out = []
    for xo in xout:
        b = next((j for j in range(1, len(xin)) if xo <= xin[j]), len(xin) - 1)
        x0, dx = xin[b - 1], f32(xin[b] - xin[b - 1])
        if dx == 0.0:
            out.append(f32(f32(yin[b - 1] + yin[b]) / 2.0))
            continue
        r = f32(f32(xo - x0) / dx)
        out.append(f32(f32(r * f32(yin[b] - yin[b - 1])) + yin[b - 1]))
    return out


def mesh(s, inum, jnum, clos=(0, 0, 0, 0), tu=None, refit=(0, 0)):
    """Points [j][i] of a mesh, evenly spaced unless the u distribution tu
    is given, after refit = (irefit, jrefit) passes: each pass moves the
    parameters of every u line (lines of 1e-6 or longer), then of every v
    line (1e-5 or longer), so that the points follow the distribution along
    the chord length of the points of the last evaluation, then evaluates
    and closes again."""
    tu, tv = tu or even(inum), even(jnum)
    U = [[f32(s.u0 + f32(f32(s.u1 - s.u0) * tu[i])) for i in range(inum)] for j in range(jnum)]
    V = [[f32(s.v0 + f32(f32(s.v1 - s.v0) * tv[j])) for i in range(inum)] for j in range(jnum)]

    def evaluate():
        pts = []
        for j in range(jnum):
            row = []
            for i in range(inum):
                x, y, z = surface_point(s, upper(U[j][i], s.u0, s.u1),
                                        upper(V[j][i], s.v0, s.v1))
                if (clos[0] and i == 0) or (clos[1] and i == inum - 1) or \
                   (clos[2] and j == 0) or (clos[3] and j == jnum - 1):
                    z = 0.0
                row.append((x, y, z))
            pts.append(row)
        return pts

    pts = evaluate()
    ci = cj = 0
    while ci < refit[0] or cj < refit[1]:
        if ci < refit[0]:
            for j in range(jnum):
                sl = arc3(pts[j])
                if sl[-1] >= EPS:
                    t = [f32(v * sl[-1]) for v in tu]
                    U[j], V[j] = intrp1(sl, U[j], t), intrp1(sl, V[j], t)
        if cj < refit[1]:
            for i in range(inum):
                sl = arc3([pts[j][i] for j in range(jnum)])
                if sl[-1] >= f32(1.0e-5):
                    t = [f32(v * sl[-1]) for v in tv]
                    un = intrp1(sl, [U[j][i] for j in range(jnum)], t)
                    vn = intrp1(sl, [V[j][i] for j in range(jnum)], t)
                    for j in range(jnum):
                        U[j][i], V[j][i] = un[j], vn[j]
        ci, cj = ci + 1, cj + 1
        pts = evaluate()
    return pts


# ------------------------------------------------------------ curve segments
class Segment:
    def __init__(self, k, m, knots, w, pts, rng, props=(0, 0, 1, 0)):
        self.k, self.m = k, m
        self.knots = [f32(v) for v in knots]
        self.w = [f32(v) for v in w]
        self.pts = [tuple(f32(c) for c in p) for p in pts]
        self.rng = [f32(v) for v in rng]
        self.props = props

    def params(self):
        vals = [126, self.k, self.m] + list(self.props) + self.knots + self.w
        for p in self.pts:
            vals += list(p)
        vals += self.rng + [0.0, 0.0, 1.0]
        return ",".join(num(v) for v in vals) + ";"


def segment_points(seg, s, n, iflip, jflip, ijflip, clos=(0, 0, 0, 0)):
    """The listing values and the surface points of a segment, or None for an
    edge segment.  s is the surface as meshed (after prepare)."""
    su = f32(s.s[0] + s.s[-1])
    st = f32(s.t[0] + s.t[-1])
    cu, cv = (st, su) if ijflip == 1 else (su, st)
    xs = [p[0] for p in seg.pts]
    ys = [p[1] for p in seg.pts]
    zs = [p[2] for p in seg.pts]
    if iflip != 0:
        xs = [f32(cu - x) for x in xs]
    if jflip == 1:
        ys = [f32(cv - y) for y in ys]
    if ijflip == 1:
        xs, ys = ys, xs
    tol_u = f32(EPS * abs(f32(s.u1 - s.u0)))
    tol_v = f32(EPS * abs(f32(s.v1 - s.v0)))
    for c, at, tol in ((xs, s.u0, tol_u), (xs, s.u1, tol_u), (ys, s.v0, tol_v), (ys, s.v1, tol_v)):
        if all(abs(f32(v - at)) <= tol for v in c):
            return None
    uc0, uc1 = seg.rng
    t = even(n)
    nc, k = seg.k + 1, seg.m + 1
    ulast = f32(uc1 - f32(EPS * f32(uc1 - uc0)))
    umax = f32(s.u1 - f32(EPS * f32(s.u1 - s.u0)))
    vmax = f32(s.v1 - f32(EPS * f32(s.v1 - s.v0)))
    rows = []
    for ii in range(n):
        tau = f32(uc0 + f32(t[ii] * f32(uc1 - uc0)))
        u = min(tau, ulast)
        ration = bvalue(seg.knots, seg.w, nc, k, u)
        cx = f32(bvalue(seg.knots, [f32(seg.w[i] * xs[i]) for i in range(nc)], nc, k, u) / ration)
        cy = f32(bvalue(seg.knots, [f32(seg.w[i] * ys[i]) for i in range(nc)], nc, k, u) / ration)
        uu = min(cx, umax)
        vv = min(cy, vmax)
        x, y, z = surface_point(s, uu, vv)
        if (clos[0] and uu == s.u0) or (clos[1] and uu == umax) or \
           (clos[2] and vv == s.v0) or (clos[3] and vv == vmax):
            z = 0.0
        rows.append(dict(u=u, ration=ration, cx=cx, cy=cy, uu=uu, vv=vv, p=(x, y, z)))
    return dict(xs=xs, ys=ys, zs=zs, rows=rows)


# ------------------------------------------------------------ number forms
def e16_8(v):
    """gfortran's e16.8 (no scale factor): 0.dddddddd, E, signed exponent."""
    if v == 0:
        body = "0.00000000E+00"
        return (("-" if struct.pack("<f", v)[3] & 0x80 else "") + body).rjust(16)
    s = "%.7e" % abs(v)
    mant, exp = s.split("e")
    digits = mant.replace(".", "")
    e = int(exp) + 1
    body = "0." + digits + "E" + ("-" if e < 0 else "+") + "%02d" % abs(e)
    return (("-" if v < 0 else "") + body).rjust(16)


def list_real(v):
    """gfortran's list-directed form of a single-precision value (1pg16.9e2),
    without the separating blank."""
    a = abs(v)
    if a == 0:
        return ("%.8f" % v).rjust(12) + "    "
    s = "%.8e" % a
    x = int(s.split("e")[1])
    if -1 <= x <= 8:
        return ("%.*f" % (8 - x, v)).rjust(12) + "    "
    mant, exp = ("%.8e" % v).split("e")
    return (mant + "E" + ("-" if int(exp) < 0 else "+") + "%02d" % abs(int(exp))).rjust(16)


def list_int(v):
    return "%11d" % v


def listed(*items):
    """One free-form write of texts, integers and reals."""
    out, prev_text = "", False
    for k, it in enumerate(items):
        is_text = isinstance(it, str)
        if k == 0 or not (is_text and prev_text):
            out += " "
        if is_text:
            out += it
        elif isinstance(it, int):
            out += list_int(it)
        else:
            out += list_real(it)
        prev_text = is_text
    return out + "\n"


# -------------------------------------------------------------- mesh files
def points_of(pts):
    """(x list, y list, z list), i fastest, of points [j][i]."""
    flat = [p for row in pts for p in row]
    return [p[0] for p in flat], [p[1] for p in flat], [p[2] for p in flat]


def tecplot_zone(title, pts):
    inum, jnum = len(pts[0]), len(pts)
    out = 'ZONE T="%s", I=%3d, J=%3d\n' % (title.rstrip().replace('"', "'"), inum, jnum)
    for row in pts:
        for p in row:
            out += "".join(e16_8(c) for c in p) + "\n"
    return out


def network(title, pts):
    inum, jnum = len(pts[0]), len(pts)
    out = "%5d%5d%10s%s\n" % (inum, jnum, "", title.rstrip())
    for row in pts:
        for p in row:
            out += "".join(e16_8(c) for c in p) + "\n"
    return out


def gridgen(pts):
    inum, jnum = len(pts[0]), len(pts)
    xs, ys, zs = points_of(pts)
    return listed(inum, jnum) + listed(*xs) + listed(*ys) + listed(*zs)


def plot3d(grids, option):
    out = ""
    if option >= 2 or len(grids) >= 2:
        out += listed(len(grids))
    dims = []
    for g in grids:
        dims += [len(g[0]), len(g), 1]
    out += listed(*dims)
    for g in grids:
        xs, ys, zs = points_of(g)
        out += listed(*(xs + ys + zs))
    return out


def segment_listing(seg, res):
    """The segment listing on standard output and ' mesh computed'."""
    out = "\n"
    out += listed(" parameter data has been read")
    out += listed("iges,kc,mc,icplan,icopen,icrat,icper")
    out += listed(126, seg.k, seg.m, *seg.props)
    out += listed("(sc(i),i=1,ncap)") + listed(*seg.knots)
    out += listed("(wc(i),i=1,kcp)") + listed(*seg.w)
    cps = []
    for x, y, z in zip(res["xs"], res["ys"], res["zs"]):
        cps += [x, y, z]
    out += listed("(xcc(i),ycc(i),zcc(i),i=1,kcp)") + listed(*cps)
    out += listed("uc0,uc1") + listed(*seg.rng)
    for ii, r in enumerate(res["rows"], 1):
        out += listed("ii=", ii) + listed("u=", r["u"]) + listed("ration=", r["ration"])
        out += listed("cx(ii)=", r["cx"]) + listed("cy(ii)=", r["cy"])
        out += listed("u=", r["uu"]) + listed("v=", r["vv"])
    out += listed(" mesh computed")
    return out


def segment_mesh(res):
    """The n by 2 mesh of a segment: both rows the same points."""
    row = [r["p"] for r in res["rows"]]
    return [row, row]
