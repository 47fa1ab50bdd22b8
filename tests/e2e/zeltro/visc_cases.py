#!/usr/bin/env python3
"""Works out the zeltro end-to-end cases of the viscous step (visc_*).

An independent calculation: it writes each case's force-moment files and
geometry files under files/, its deck as stdin, and the expected standard
output and force table r.tab under expected/, from the formulas of the
viscous step (friction lines, form factors, strip theory, the induced-drag
increment).  Reals are rounded to 32 bits after every operation.

The run matrix is kept so that the run corrections change nothing but the
totals: KU, R(1,1) and K(1,1) hold one identical point at the same speed,
their wetted areas and wetted length are powers of two, every yaw is 0, and
leakage, surfing rudder and hydrostatics are off.  sref = 2 (values per unit
reference area, so no plot or VPP tables); vfac = vunit = xlam = 1,
rho = 1000 and visc = 1e-3, so Rn = 1e6 V L.

Run it from this folder: python3 visc_cases.py
"""
import math
import os
import shutil

from worked_rows import HEADINGS, add, div, f32, fmt, fw, header, mul, row_layout, run_id, sub

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = (14, 6, 2023)


def fpow(a, b): return f32(math.pow(a, b))
def flog10(a): return f32(math.log10(a))


# ------------------------------------------------------------ friction
def cf_lam(rn): return div(1.328, fpow(rn, 0.5))
def cf_turb(rn): return div(0.455, fpow(flog10(rn), 2.58))


def cf_trans(rn):
    if rn < 5e5:
        return cf_lam(rn)
    a = mul(5e5, sub(cf_turb(5e5), cf_lam(5e5)))
    return sub(cf_turb(rn), div(a, rn))


def cf_bound(rn): return min(cf_turb(rn), max(cf_lam(rn), f32(0.00293)))


LINES = {1: cf_lam, 2: cf_turb, 3: cf_trans, 4: cf_bound}


def ff_a(tc): return add(add(1.0, mul(1.2, tc)), mul(70.0, mul(mul(tc, tc), mul(tc, tc))))
def ff_b(tc): return add(add(1.0, mul(2.0, tc)), mul(60.0, mul(mul(tc, tc), mul(tc, tc))))


def band(tc):
    """R1 and R2 of the transition band (only the two bands used here)."""
    if 0.12 <= tc < 0.2:
        lo, hi = 0.12, 0.2
        r1 = 10 ** 4.8 + (10 ** 4.9 - 10 ** 4.8) * (tc - lo) / (hi - lo)
        return r1, 10 ** 5.7
    assert 0 <= tc < 0.06
    lo, hi = 0.0, 0.06
    return (10 ** 4.6 + (10 ** 4.7 - 10 ** 4.6) * (tc - lo) / (hi - lo),
            10 ** 5.5 + (10 ** 5.6 - 10 ** 5.5) * (tc - lo) / (hi - lo))


def strip(iopt, rn, tc):
    """cf x ff of one strip."""
    if iopt <= 4:
        return mul(LINES[iopt](rn), ff_a(tc))
    r1, r2 = band(tc)
    if rn < r2:
        cfl = div(1.328, fpow(min(rn, r1), 0.5))
        cdl = add(mul(mul(0.5, tc), tc), mul(add(tc, 1.0), cfl))
        if rn <= r1:
            return mul(cfl, div(cdl, cfl))
    cft = div(0.455, fpow(flog10(max(rn, 1e7)), 2.58))
    fft = ff_b(tc) if iopt == 5 else ff_a(tc)
    cdt = mul(cft, fft)
    if rn >= r2:
        return mul(cft, fft)
    t = (math.log(rn) - math.log(r1)) / (math.log(r2) - math.log(r1))
    cf = f32(math.exp(math.log(cfl) + t * (math.log(cft) - math.log(cfl))))
    cd = f32(math.exp(math.log(cdl) + t * (math.log(cdt) - math.log(cdl))))
    return mul(cf, div(cd, cf))


def reynolds(v, length):
    return div(mul(mul(v, 1000.0), length), 1.0e-3)


# ------------------------------------------------------------ run data
ZERO6 = [0.0] * 6


def point(V, heel, cf, dy, swet, length, comps=None):
    return dict(V=V, heel=heel, cf=list(cf), dy=list(dy), swet=list(swet), len=list(length),
                comps=comps)


BASE_SWET = (16.0, 2.0, 1.0, 0.0, 0.5, 0.25)
BASE_LEN = (8.0, 0.125, 0, 0, 0, 0)


def base_point(V=2.0):
    return point(V, 0.0, (0.0123, 0.001, 0.002, 0.003, 0.004, 0.005),
                 (0.0456, -1.25, 0.0, 0.0, 0.0, 2.5), BASE_SWET, BASE_LEN)


def fm_text(ftype, points):
    comp = ftype in (3, 4, 103, 104)
    nlab = 6 + (6 if comp else 0)
    t = "     speed      heel       yaw     dkeel     drudr      sink      trim" + "%8d\n" % ftype
    for _ in range(nlab):
        t += "       swethl       swetkl       swetbl\n"
    for p in points:
        t += "".join(fw(f32(x), 10, 5) for x in (p["V"], p["heel"], 0, 0, 0, 0.01, 0.25))
        t += "%8d\n" % ftype
        groups = [p["swet"], p["len"], [0.5] * 6, [0.25] * 6]
        if comp:
            groups += p["comps"]
        groups += [p["cf"], p["dy"]]
        for g in groups:
            t += " " + " ".join(repr(float(x)) for x in g) + "\n"
    return t


def net_text(imax, jmax, fn):
    t = "%5d%5d    0     network\n" % (imax, jmax)
    for j in range(1, jmax + 1):
        for i in range(1, imax + 1):
            t += "".join("%16.8e" % v for v in fn(i, j)) + "\n"
    return t


def flat_net(i, j):
    return (float(i), float(j), 0.0)


# ------------------------------------------------------------ outputs
LAYOUT = row_layout(dict(sref=2.0, qout=0.0))


def table_row(p, cf):
    """cf: the viscous group after the viscous step."""
    dy = [f32(x) for x in p["dy"]]
    t = [add(a, b) for a, b in zip(cf, dy)]
    sw = [f32(x) for x in p["swet"]]
    stot = sw[0]
    for x in (sw[1], sw[2], sw[5], sw[4], f32(p["len"][1])):
        stot = add(stot, x)
    vals = [f32(p["V"]), f32(p["heel"]), 0.0, 0.0, 0.0, div(dy[0], 2.0)]
    vals += [div(x, 2.0) for x in t]
    vals += [f32(0.01), f32(0.25), f32(p["len"][0]), sw[0], stot]
    return fmt(LAYOUT, vals)


def deck(title, ivisc, block, span=None):
    t = ("ZELTRO control deck\n" + title + "\n"
         "vfac vunit visc rho xlam\n1.0 1.0 1.0e-3 1000.0 1.0\n"
         "fsl lsl lxsl qsl\n1.0 1.0 1.0 0.0\n"
         "fst lst lxst qst\n1.0 1.0 1.0 0.0\n"
         "fcf lcf lxcf qcf\n1.0 1.0 1.0 1.0\n"
         "fdy ldy lxdy qdy\n1.0 1.0 1.0 1.0\n"
         "sref lref lxref qout\n2.0 1.0 1.0 0.0\n"
         "istat ivisc ileak irest isurf\n0 %d 0 0 0\n" % ivisc)
    if span:
        t += "bcos bsin espan\n%s %s %s\n" % span
    return t + block


def block(geodir, comps, frud=True):
    """comps: (option, file name) of hull, keel, bulb, wing, rudder, front rudder."""
    t = "geometry directory\n" + geodir + "\n"
    names = ["hull", "keel", "bulb", "wing", "rudder", "front rudder"]
    for n, (opt, name) in zip(names if frud else names[:5], comps if frud else comps[:5]):
        t += n + ": option, file\n" + ("%5d" % opt if opt is not None else "     ") + "     " + name + "\n"
    return t


OFF = [(0, "none")] * 6


def comps_with(**kw):
    order = ["hull", "keel", "bulb", "wing", "rudr", "frud"]
    c = list(OFF)
    for k, v in kw.items():
        c[order.index(k)] = v
    return c


def write_case(name, stdin, runs, files=None, rows=None, option_lines=(), title="Viscous step",
               status=0, stderr=None, env=None, absent=None, tail=""):
    """runs: {(fam, l, k): (ftype, points)}; rows: {(l, k): [cf group per point]} of R."""
    case = os.path.join(HERE, name)
    shutil.rmtree(case, ignore_errors=True)
    fdir = os.path.join(case, "files")
    os.makedirs(os.path.join(case, "expected"))
    os.makedirs(fdir)
    open(os.path.join(case, "stdin"), "w").write(stdin)
    open(os.path.join(case, "faketime"), "w").write("%04d-%02d-%02d 12:00:00\n" % (
        DATE[2], DATE[1], DATE[0]))
    for (fam, l, k), (ftype, pts) in runs.items():
        open(os.path.join(fdir, run_id(fam, l, k) + ".fm"), "w").write(fm_text(ftype, pts))
    open(os.path.join(fdir, "ku.fm"), "w").write(fm_text(0, [base_point()]))
    for fname, text in (files or {}).items():
        path = os.path.join(fdir, fname)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").write(text)
    if env:
        open(os.path.join(case, "env"), "w").write(env)

    out = "\n ZELTRO - KORVAN Post-Processing Software\n\n"
    keys = [r for r in runs if runs[r][1]]
    for fam, l, k in sorted(keys, key=lambda r: (-r[2], -r[1], r[0] != "r")):
        out += "   upright anchor for " + run_id(fam, l, k) + "\n"
    for fam, l, k in sorted(keys, key=lambda r: (r[2], r[1], r[0] != "r")):
        out += "   wind axes for " + run_id(fam, l, k) + "\n"
    out += "".join(line + "\n" for line in option_lines) + tail
    open(os.path.join(case, "expected", "stdout"), "w").write(out)
    if status:
        open(os.path.join(case, "expected", "status"), "w").write("%d\n" % status)
    if stderr:
        open(os.path.join(case, "expected", "stderr"), "w").write(stderr + "\n")
    if absent:
        open(os.path.join(case, "absent"), "w").write("".join(a + "\n" for a in absent))
    if rows is None:
        return
    text = "\n" * 4 + header(title, DATE) + "\n\n" + HEADINGS
    for k in range(1, 10):
        n = 0
        for l in range(1, 101):
            if ("r", l, k) not in runs or not runs[("r", l, k)][1]:
                continue
            n += 1
            if n <= 2:
                text += "\n"
            for p, cf in zip(runs[("r", l, k)][1], rows[(l, k)]):
                text += table_row(p, cf) + "\n"
    os.makedirs(os.path.join(case, "expected", "files"))
    open(os.path.join(case, "expected", "files", "r.tab"), "w").write(text)


def matrix(extra):
    runs = {("r", 1, 1): (0, [base_point()]), ("k", 1, 1): (0, [base_point()])}
    runs.update(extra)
    return runs


# ------------------------------------------------------------ the cases
def r_rows(runs, cf_of):
    """The viscous group after the viscous step of every point of every R run."""
    return {(l, k): [cf_of(p) for p in ps] for (fam, l, k), (_, ps) in runs.items() if fam == "r"}


def positive_cf(d, areas):
    """cfxcf = ADV-HLL + d + the five appendage areas; members 2-6 are 0."""
    hll, fin, blb, wng, rud, frd = areas
    x = add(add(add(add(add(add(hll, d), fin), blb), wng), rud), frd)
    return [x, 0.0, 0.0, 0.0, 0.0, 0.0]


def heeled_point(V, heel, side, swethl=20.5, xwethl=8.25, swet=None):
    sw = swet or (swethl, 22.5, 11.25, 3.0, 8.5, 40.5)
    return point(V, heel, (0.011, 0.001, 0.002, 0.003, 0.004, 0.005),
                 (0.052, -1.5, side, 0.4, 0.02, 1.25), sw, (xwethl, 30.5, 0, 0, 0, 0))


def hull_cases():
    names = {1: "laminar", 2: "turbulent", 3: "transition", 4: "bounded"}
    # Speeds chosen to put each line's interesting branch in use:
    # Rn = 1e6 V xwethl; 0.05 x 8 = 4e5 is below the transition at 5e5,
    # 0.05 x 8.25 above the bounded line's floor crossing for the low speed.
    for opt, word in names.items():
        pts = [heeled_point(0.05, 0.0, 0.0, xwethl=8.25), heeled_point(2.0, 0.0, 0.0)]
        runs = matrix({("r", 2, 1): (0, pts)})

        def hull_cf(p, line=LINES[opt]):
            rn = reynolds(f32(p["V"]), f32(p["len"][0]))
            return positive_cf(0.0, [mul(mul(line(rn), f32(1.04)), f32(p["swet"][0])), 0, 0, 0, 0, 0])
        rows = r_rows(runs, hull_cf)
        write_case("visc_hull_" + word,
                   deck("Viscous step", 1, block("none", comps_with(hull=(opt, "hull.net")))),
                   runs, files={"hull.net": net_text(2, 2, flat_net)}, rows=rows,
                   option_lines=["hull stripping, option%5d" % opt])


def induced(side, heel, bcos, bsin, espan):
    pi = f32(math.acos(-1.0))
    a = div(mul(pi, f32(heel)), 180.0)
    b = add(mul(f32(bsin), f32(math.sin(a))), mul(f32(bcos), f32(math.cos(a))))
    s = f32(side)
    return div(mul(div(mul(s, s), mul(mul(b, b), mul(2.0, pi))), sub(1.0, f32(espan))), f32(espan))


def induced_case():
    span = ("0.9", "0.2", "0.8")
    runs = matrix({("r", 2, 1): (0, [heeled_point(2.0, 0.0, 0.75)]),
                   ("r", 1, 8): (0, [heeled_point(2.0, 30.0, 0.6), heeled_point(3.0, 30.0, 0.0)])})
    rows = r_rows(runs, lambda p: positive_cf(induced(p["dy"][2], p["heel"], 0.9, 0.2, 0.8),
                                              [0] * 6))
    write_case("visc_induced_heel", deck("Viscous step", 2, block("none", OFF), span), runs,
               rows=rows)


def negative_case():
    """ivisc = -2: the solver's cf group plus the increment; no geometry is read."""
    comps = [[0.001 * (g + 1)] * 6 for g in range(6)]
    p = heeled_point(2.0, 30.0, 0.6)
    p["comps"] = comps
    runs = matrix({("r", 1, 8): (3, [p])})

    def negative_cf(q):
        cf = [f32(x) for x in q["cf"]]
        cf[0] = add(cf[0], induced(q["dy"][2], q["heel"], 0.9, 0.2, 0.8))
        return cf
    rows = r_rows(runs, negative_cf)
    write_case("visc_negative_mode",
               deck("Viscous step", -2,
                    block("/no/such/dir", comps_with(hull=(2, "hull.net"), keel=(7, "keel.net"))),
                    ("0.9", "0.2", "0.8")),
               runs, rows=rows)


def cylinder(i, j):
    a = math.pi * (j - 1) / 6.0
    return (float(i - 1), 0.5 * math.cos(a), 0.5 * math.sin(a))


def cylinder_ff():
    """Sections: regular 12-gons of circumradius 0.5 (area 3 R^2 = 0.75),
    length L = 4: d = (4 A / pi)^0.5, r = d / L, FF = 1 + 1.5 r^1.5 + 7 r^3."""
    pi = f32(math.acos(-1.0))
    d = fpow(div(mul(4.0, 0.75), pi), 0.5)
    r = div(d, 4.0)
    return add(add(1.0, mul(1.5, fpow(r, 1.5))), mul(7.0, mul(mul(r, r), r)))


def bulb_case():
    ff = cylinder_ff()
    pts = [heeled_point(0.1, 0.0, 0.0), heeled_point(2.0, 0.0, 0.0)]
    runs = matrix({("r", 2, 1): (0, pts)})
    rows = r_rows(runs, lambda p: positive_cf(0.0, [
        0, 0, mul(mul(ff, cf_trans(reynolds(f32(p["V"]), 4.0))), f32(p["swet"][2])), 0, 0, 0]))
    write_case("visc_bulb_cylinder",
               deck("Viscous step", 1, block("geo", comps_with(bulb=(3, "bulb.net")))),
               runs, files={"geo/bulb.net": net_text(5, 7, cylinder)}, rows=rows,
               option_lines=["bulb stripping, option    3"])


def home_case():
    """The hull through "~/" in its name, the bulb through "$HOME/" in the directory."""
    pts = [heeled_point(2.0, 0.0, 0.0)]
    runs = matrix({("r", 2, 1): (0, pts)})
    ff = cylinder_ff()

    def home_cf(p):
        hll = mul(mul(cf_turb(reynolds(f32(p["V"]), f32(p["len"][0]))), f32(1.04)),
                  f32(p["swet"][0]))
        blb = mul(mul(ff, cf_turb(reynolds(f32(p["V"]), 4.0))), f32(p["swet"][2]))
        return positive_cf(0.0, [hll, 0, blb, 0, 0, 0])
    rows = r_rows(runs, home_cf)
    write_case("visc_geometry_home",
               deck("Viscous step", 1,
                    block("$HOME/bulbs", comps_with(hull=(2, "~/hulls/h1.net"),
                                                    bulb=(2, "bulb.net")))),
               runs, files={"home/hulls/h1.net": net_text(2, 2, flat_net),
                            "home/bulbs/bulb.net": net_text(5, 7, cylinder)},
               rows=rows, env="HOME={tmp}/home\nQSUB_HOME=\nQSUB_WORKDIR=\n",
               option_lines=["hull stripping, option    2", "bulb stripping, option    2"])


TABLES = ["ku.tab", "r.tab", "k.tab", "rtr.tab", "ktr.tab"]


def failure_cases():
    runs = matrix({("r", 2, 1): (0, [heeled_point(2.0, 0.0, 0.0)])})
    # A geometry file that cannot be opened: the message names the file and
    # gives the reason, as every open error does.
    write_case("visc_missing_geometry",
               deck("Viscous step", 1, block("geo", comps_with(hull=(1, "hull.net")))),
               runs, status=1,
               stderr="geo/hull.net: cannot open the hull geometry file: No such file or directory",
               absent=TABLES + ["geo/hull.net"])
    write_case("visc_geometry_is_a_directory",
               deck("Viscous step", 1, block("geo", comps_with(hull=(1, "hull.net")))),
               runs, files={"geo/hull.net/keep": ""}, status=1,
               stderr="geo/hull.net: cannot open the hull geometry file: Is a directory",
               absent=TABLES)
    # A NUL byte in the name is shown as \0 and the message kept whole.
    write_case("visc_geometry_name_with_nul",
               deck("Viscous step", 1, block("geo", comps_with(hull=(1, "hu\0ll.net")))),
               runs, files={"geo/hu": net_text(2, 2, flat_net)}, status=1,
               stderr="geo/hu\\0ll.net: cannot open the hull geometry file: Invalid argument",
               absent=TABLES)
    write_case("visc_size_limit",
               deck("Viscous step", 1, block("none", comps_with(keel=(1, "keel.net")))),
               runs, files={"keel.net": "  202    2\n"}, absent=TABLES, status=2,
               tail="error ... keel array size exceeds maximum(s)\n")
    write_case("visc_undefined_option",
               deck("Viscous step", 1, block("none", comps_with(hull=(5, "hull.net")))),
               runs, absent=TABLES, status=2,
               tail=" error ... hull stripping, option    5 is not 1 to 4\n")
    # The block ends after the rudder record: the front rudder is off.
    write_case("visc_block_without_front_rudder",
               deck("Viscous step", 1, block("none", comps_with(hull=(2, "hull.net")), frud=False)),
               runs, files={"hull.net": net_text(2, 2, flat_net)},
               option_lines=["hull stripping, option    2"])
    # bsin = -1, bcos = 1: at a heel of 45 degrees sin and cos round to the
    # same float, so the effective span b is exactly 0 and the increment has
    # no value.
    zruns = matrix({("r", 1, 5): (0, [heeled_point(2.0, 45.0, 0.6)])})
    write_case("visc_zero_span",
               deck("Viscous step", 2, block("none", OFF), ("1.0", "-1.0", "0.8")),
               zruns, absent=TABLES, status=2, tail=" error ... effective span is zero in run r20a00\n")
    write_case("visc_short_block",
               deck("Viscous step", 1, block("none", OFF, frud=False).rsplit("\n", 3)[0] + "\n"),
               runs, status=1, stderr="standard input", absent=TABLES)


# ---- fins and wing
KX = [0.0, 0.25, 0.5, 0.75, 1.0]
KZ = [0.0, 0.075, 0.1, 0.075, 0.0]  # z = 0.4 x (1 - x): tc = max(z_i + z_i+1) = 0.175


def keel_net(twist=False, cant=False, rev_i=False, rev_j=False, flat=False, jmax=4):
    pts = {}
    for j in range(1, jmax + 1):
        for i in range(1, 6):
            x, y, z = KX[i - 1], -2.0 * (j - 1) / (jmax - 1), 0.0 if flat else KZ[i - 1]
            if twist and 1 < j < jmax:
                t = math.radians(3.0 if j == 2 else -4.0)
                dx = x - 0.25
                x, z = 0.25 + dx * math.cos(t) - z * math.sin(t), dx * math.sin(t) + z * math.cos(t)
            if cant:
                c = math.radians(25.0)
                dy, dz = y - 0.4, z + 0.7
                y, z = 0.4 + dy * math.cos(c) - dz * math.sin(c), -0.7 + dy * math.sin(c) + dz * math.cos(c)
            pts[(i, j)] = (x, y, z)

    def fn(i, j):
        return pts[(6 - i if rev_i else i, jmax + 1 - j if rev_j else j)]
    return net_text(5, jmax, fn)


def wing_net():
    def fn(i, j):
        k = 5 - i if i <= 5 else i - 5
        return (KX[k], -2.0 * (j - 1) / 3, KZ[k] if i <= 5 else -KZ[k])
    return net_text(9, 4, fn)


def fin_drag(iopt, V, swet, tc, chord=1.0):
    # Every strip alike, so the area weights sum to 1: Cd = cf ff of one strip.
    return mul(strip(iopt, reynolds(f32(V), f32(chord)), f32(tc)), f32(swet))


def fin_cases():
    pts = [heeled_point(0.3, 0.0, 0.0), heeled_point(5.0, 0.0, 0.0)]
    runs = matrix({("r", 2, 1): (0, pts)})

    def rows_for(fn):
        return r_rows(runs, lambda p: positive_cf(0.0, fn(p)))

    keel_rows = rows_for(lambda p: [0, fin_drag(6, p["V"], p["swet"][1], 0.175), 0, 0, 0, 0])
    variants = {
        "visc_keel_symmetric": keel_net(),
        "visc_keel_canted_twisted": keel_net(twist=True, cant=True),
        "visc_keel_reversed": keel_net(rev_i=True, rev_j=True, twist=True, cant=True),
    }
    for name, net in variants.items():
        write_case(name, deck("Viscous step", 1, block("none", comps_with(keel=(6, "keel.net")))),
                   runs, files={"keel.net": net}, rows=keel_rows,
                   option_lines=["keel stripping, option    6"])
    write_case("visc_wing_section",
               deck("Viscous step", 1, block("none", comps_with(wing=(6, "wing.net")))),
               runs, files={"wing.net": wing_net()},
               rows=rows_for(lambda p: [0, 0, 0, fin_drag(6, p["V"], p["swet"][5], 0.175), 0, 0]),
               option_lines=["wing stripping, option    6"])
    # A flat fin as rudder (option 5) and front rudder (option 6): at
    # V = 0.03 laminar (Rn 3e4 below R1 = 10^4.6), at 0.3 transitional,
    # at 5 turbulent.
    fpts = [heeled_point(0.03, 0.0, 0.0), heeled_point(0.3, 0.0, 0.0), heeled_point(5.0, 0.0, 0.0)]
    fruns = matrix({("r", 2, 1): (0, fpts)})
    frows = r_rows(fruns, lambda p: positive_cf(0.0, [
        0, 0, 0, 0, fin_drag(5, p["V"], p["swet"][4], 0.0), fin_drag(6, p["V"], p["len"][1], 0.0)]))
    write_case("visc_flat_fin_transition",
               deck("Viscous step", 1, block("none", comps_with(rudr=(5, "fin.net"),
                                                                frud=(6, "fin.net")))),
               fruns, files={"fin.net": keel_net(flat=True)}, rows=frows,
               option_lines=["rudr stripping, option    5", "frud stripping, option    6"])
    write_case("visc_fin_too_small",
               deck("Viscous step", 1, block("none", comps_with(keel=(2, "keel.net")))),
               runs, files={"keel.net": net_text(1, 5, flat_net)},
               absent=TABLES, status=2, tail=" error ... keel network too small for strips\n")


def main():
    hull_cases()
    induced_case()
    negative_case()
    bulb_case()
    home_case()
    failure_cases()
    fin_cases()


if __name__ == "__main__":
    main()
