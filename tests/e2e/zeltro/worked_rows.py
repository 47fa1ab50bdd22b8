#!/usr/bin/env python3
"""Works out the zeltro end-to-end cases force_tables and force_units.

An independent calculation of what the force tables must hold: it writes
each case's force-moment files under files/, its deck as stdin, and the
expected standard output and tables under expected/, following the file
layouts and the order of the steps.  Every real is rounded to 32 bits after
each operation, in the order the steps give.  The data are chosen so that
the run corrections leave every value but the wind-axes rotation of the
yawed runs unchanged: KU, R(1,1) and K(1,1) carry identical values, no
leakage or surfing correction is switched on, the viscous mode is 0, and the
wetted areas of the base runs are powers of two.

Run it from this folder: python3 worked_rows.py
"""
import math
import os
import struct
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def add(a, b): return f32(a + b)
def sub(a, b): return f32(a - b)
def mul(a, b): return f32(a * b)
def div(a, b): return f32(a / b)


def fw(v, w, d):
    """Fortran fw.d of a 32-bit value (no value here lies on a tie)."""
    s = format(Decimal(v).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN), "f")
    if s.startswith("-") and Decimal(s) == 0:
        raise ValueError(f"negative zero for {v}")
    if len(s) > w and s.startswith("0."):
        s = s[1:]
    if len(s) > w and s.startswith("-0."):
        s = "-" + s[2:]
    return "*" * w if len(s) > w else s.rjust(w)


def fmt(layout, vals):
    """layout: list of (count, w, d)."""
    out, n = "", 0
    for count, w, d in layout:
        for _ in range(count):
            out += fw(vals[n], w, d)
            n += 1
    assert n == len(vals)
    return out


HEEL_CODES = "000510152025273035"


def run_id(fam, l, k):
    case = "a00" if l == 1 else "r%02d" % (l - 1)
    return fam + HEEL_CODES[2 * (k - 1):2 * k] + case


# ---------------------------------------------------------------- fm files
def point(V, heel, yaw, sink, trim, cf, dy, swet=(16, 2, 1, 0, 0.75, 0),
          length=(8, 0.5, 0, 0, 0, 0), dkeel=0.0, drudr=0.0):
    return dict(V=V, heel=heel, yaw=yaw, dkeel=dkeel, drudr=drudr, sink=sink, trim=trim,
                swet=list(swet), len=list(length), sl=[0.5] * 6, st=[0.25] * 6,
                cf=list(cf), dy=list(dy))


def fm_text(ftype, points, ptype=None):
    ptype = ftype if ptype is None else ptype
    comp = ptype in (3, 4, 103, 104)
    wl = 101 <= ptype <= 199
    nlab = 6 + (6 if ftype in (3, 4, 103, 104) else 0) + (1 if 101 <= ftype <= 199 else 0)
    t = "     speed      heel       yaw     dkeel     drudr      sink      trim" + "%8d\n" % ftype
    names = ["swethl swetkl swetbl swetbb swetrd swetwg"] * nlab
    for n in names:
        t += "".join(x.rjust(13) for x in n.split()) + "\n"
    for p in points:
        t += "".join(fw(f32(p[x]), 10, 5) for x in
                     ("V", "heel", "yaw", "dkeel", "drudr", "sink", "trim")) + "%8d\n" % ptype
        groups = [p["swet"], p["len"], p["sl"], p["st"]]
        if comp:
            groups += [[0.001 * (g + 1)] * 6 for g in range(6)]
        groups += [p["cf"], p["dy"]]
        if wl:
            groups.append([0.3] * 6)
        for g in groups:
            t += " " + " ".join(repr(x) for x in g) + "\n"
    return t


# ------------------------------------------------------------- the steps
def stored(p, deck):
    """The run-table values of one point after reading (cf, dy: d = 1)."""
    lam = f32(deck["xlam"])
    l2 = mul(lam, lam)
    vp = mul(f32(deck["vfac"]), f32(p["V"]))
    s = dict(speed=mul(vp, f32(math.sqrt(lam))), heel=f32(p["heel"]), yaw=f32(p["yaw"]),
             dkeel=f32(p["dkeel"]), drudr=f32(p["drudr"]), sink=mul(f32(p["sink"]), lam),
             trim=f32(p["trim"]))
    sw = [mul(f32(x), l2) for x in p["swet"]]
    s["swethl"], s["swetkl"], s["swetbl"], _, s["swetrd"], s["swetwg"] = sw
    s["xwethl"] = mul(f32(p["len"][0]), lam)
    s["swetfr"] = mul(f32(p["len"][1]), l2)
    l3 = mul(l2, lam)
    assert deck["qcf"] == 1 and deck["qdy"] == 1  # divisor 1: force areas as in the file
    for g in ("cf", "dy"):
        f = f32(deck["f" + g])
        s[g] = [mul(mul(f32(x), f), l2) for x in p[g][:3]]
        s[g].append(mul(mul(mul(f32(p[g][3]), f), f32(deck["lx" + g])), l3))
        s[g] += [mul(mul(mul(f32(x), f), f32(deck["l" + g])), l3) for x in p[g][4:]]
    return s


def wind_axes(s):
    pi = f32(math.acos(-1.0))
    psi = div(mul(pi, s["yaw"]), f32(180.0))
    c, sn = f32(math.cos(psi)), f32(math.sin(psi))
    for g in ("dy", "cf"):
        x, z = s[g][0], s[g][2]
        s[g][0] = add(mul(z, sn), mul(x, c))
        s[g][2] = sub(mul(z, c), mul(x, sn))
    s["t"] = [add(a, b) for a, b in zip(s["cf"], s["dy"])]


def totals(s):
    s["t"] = [add(a, b) for a, b in zip(s["cf"], s["dy"])]


def convert(s, deck):
    sref, lref, lxref = f32(deck["sref"]), f32(deck["lref"]), f32(deck["lxref"])
    V = s["speed"]
    s["speed"] = mul(V, f32(deck["vunit"]))
    roll, length = mul(lxref, sref), mul(lref, sref)
    s["cfxcf"] = div(s["cf"][0], sref)
    dy, t = s["dy"], s["t"]
    for g in (dy, t):
        g[0], g[1], g[2] = div(g[0], sref), div(g[1], sref), div(g[2], sref)
        g[3] = div(g[3], roll)
        g[4], g[5] = div(g[4], length), div(g[5], length)
    if deck["qout"] != 0:
        q = mul(mul(f32(0.5), f32(deck["rho"])), mul(V, V))
        for g in (dy, t):
            for m in range(6):
                g[m] = mul(g[m], q)


def row_layout(deck):
    if abs(deck["sref"] - 1) < 1e-6:
        if abs(deck["qout"] - 1) < 1e-6:
            return [(1, 5, 2), (4, 5, 1), (7, 10, 1), (5, 10, 5)]
        return [(1, 5, 2), (4, 5, 1), (2, 10, 5), (5, 10, 4), (5, 10, 5)]
    return [(1, 5, 2), (4, 5, 1), (2, 10, 6), (2, 10, 5), (3, 10, 6), (5, 10, 5)]


def row(s, deck):
    stot = s["swethl"]
    for x in ("swetkl", "swetbl", "swetwg", "swetrd", "swetfr"):
        stot = add(stot, s[x])
    t = s["t"]
    return fmt(row_layout(deck), [s["speed"], s["heel"], s["yaw"], s["drudr"], s["dkeel"],
                                  s["dy"][0], t[0], t[1], t[2], t[3], t[4], t[5], s["sink"],
                                  s["trim"], s["xwethl"], s["swethl"], stot])


def qpolar(al, ad):
    if len(al) < 2:
        return 0.0, 0.0, 0.0, 0.0
    a = b = c = d = 0.0
    for x, y in zip(al, ad):
        x2 = mul(x, x)
        a, b, c, d = add(a, y), add(b, x2), add(c, mul(x2, x2)), add(d, mul(x2, y))
    n = f32(len(al))
    det = sub(mul(c, n), mul(b, b))
    if det == 0:
        return 0.0, 0.0, 0.0, 0.0
    ad0 = div(sub(mul(c, a), mul(b, d)), det)
    k = div(sub(mul(d, n), mul(b, a)), det)
    tr = div(f32(1.0), f32(math.sqrt(mul(f32(6.28318), k)))) if k > 0 else 0.0
    return ad0, k, 0.0, tr


def polar_rows(runs, k, m, sref):
    """[speed, heel, AD0, K, AL0, TR] of each base run (l = 1) of heel k that
    has a polar: runs at its speed for at least two values of l (m = 0) or
    three (else); TR scaled by sqrt(sref)."""
    rows = []
    base = runs.get((1, k), [])
    for i, b in enumerate(base):
        vb = b["speed"]
        al, ad, nr, drop = [], [], 0, False
        for l in range(1, 101):
            got = False
            for j, s in enumerate(runs.get((l, k), [])):
                if abs(sub(s["speed"], vb)) < f32(0.01):
                    if l == 1 and j < i:
                        drop = True
                        break
                    al.append(s["t"][2])
                    ad.append(s["t"][0])
                    got = True
            if drop:
                break
            nr += got
        if drop or nr < (2 if m == 0 else 3):
            continue
        ad0, kk, al0, tr = qpolar(al, ad)
        rows.append([vb, b["heel"], ad0, kk, al0, mul(tr, f32(math.sqrt(f32(sref))))])
    return rows


HEADINGS = ("  VEL HEEL  YAW  RUD  TAB  DRAG-INV  DRAG-TOT  VERT-FOR  SIDE-FOR"
            "  ROLL-MOM   YAW-MOM PITCH-MOM      SINK      TRIM    L-HULL    S-HULL   S-TOTAL\n"
            "  kts  deg  deg  deg  deg       m^2       m^2       m^2       m^2"
            "       m^3       m^3       m^3         m       deg         m       m^2       m^2\n")


def header(title, date):
    day, mon, yr = date
    return ("KORVAN " + title.ljust(96) + "QMT/KVL " + "%2d" % day + " " +
            "JanFebMarAprMayJunJulAugSepOctNovDec"[3 * mon - 3:3 * mon] + " " + "%2d" % (yr % 100))


def deck_text(title, deck):
    return ("ZELTRO control deck\n" + title + "\n"
            "vfac vunit visc rho xlam\n"
            f"{deck['vfac']} {deck['vunit']} 1.19e-6 {deck['rho']} {deck['xlam']}\n"
            "fsl lsl lxsl qsl\n1.0 1.0 1.0 0.0\n"
            "fst lst lxst qst\n1.0 1.0 1.0 0.0\n"
            "fcf lcf lxcf qcf\n1.0 1.0 1.0 1.0\n"
            f"fdy ldy lxdy qdy\n1.0 {deck['ldy']} {deck['lxdy']} 1.0\n"
            f"sref lref lxref qout\n{deck['sref']} {deck['lref']} {deck['lxref']} {deck['qout']}\n"
            "istat ivisc ileak irest isurf\n0 0 0 0 0\n")


def make_case(name, title, deck, date, runs, ku, absent, joined=()):
    """runs: {(fam, l, k): (ftype, points)}; ku: points of ku.fm.
    joined: (zone file, record, column) of the zone files (not worked out
    here) where a number fills its field right after another one."""
    case = os.path.join(HERE, name)
    files = os.path.join(case, "files")
    exp = os.path.join(case, "expected", "files")
    os.makedirs(files, exist_ok=True)
    if os.path.isdir(exp):
        for old in os.listdir(exp):
            os.remove(os.path.join(exp, old))
    os.makedirs(exp, exist_ok=True)
    deck = dict(deck, fcf=1.0, fdy=1.0, lcf=1.0, lxcf=1.0)
    open(os.path.join(case, "stdin"), "w").write(deck_text(title, deck))
    open(os.path.join(case, "absent"), "w").write("".join(a + "\n" for a in absent))
    open(os.path.join(case, "faketime"), "w").write("%04d-%02d-%02d 12:00:00\n" % (
        date[2], date[1], date[0]))
    if ku is not None:
        open(os.path.join(files, "ku.fm"), "w").write(fm_text(0, ku))
    for (fam, l, k), (ftype, pts) in runs.items():
        text = fm_text(ftype, pts)
        if len(pts) > 51:
            text += "\n"  # a blank record after the last point ends the points
        open(os.path.join(files, run_id(fam, l, k) + ".fm"), "w").write(text)

    hdr = header(title, date)
    out = "\n ZELTRO - KORVAN Post-Processing Software\n\n"
    for k in range(1, 10):
        for l in range(1, 101):
            for fam in "rk":
                if len(runs.get((fam, l, k), (0, []))[1]) > 51:
                    out += (" message from stfmin: " + run_id(fam, l, k) +
                            ".fm holds more than 51 points; the first 51 are kept\n")
    keys = sorted(runs, key=lambda r: (r[2], r[1], r[0] != "r"))
    for fam, l, k in sorted(runs, key=lambda r: (-r[2], -r[1], r[0] != "r")):
        if ku is not None and (fam, 1, 1) in runs:
            out += "   upright anchor for " + run_id(fam, l, k) + "\n"
    for fam, l, k in keys:
        out += "   wind axes for " + run_id(fam, l, k) + "\n"
    for zone, record, column in joined:
        out += (" warning ... %s: values that fill their fields run together, first in record"
                " %d, column %d\n" % (zone, record, column))
    open(os.path.join(case, "expected", "stdout"), "w").write(out)

    # KU: upright totals, no rotation.
    text = "\n" * 4 + hdr + "\n\n" + HEADINGS + "\n"
    for p in ku or []:
        s = stored(p, deck)
        totals(s)
        convert(s, deck)
        text += row(s, deck) + "\n"
    if ku is not None:
        open(os.path.join(exp, "ku.tab"), "w").write(text)

    for fam in ("r", "k"):
        if not any(r[0] == fam for r in runs):
            continue  # a family without files has no tables
        table = {}
        text = "\n" * 4 + hdr + "\n\n" + HEADINGS
        for k in range(1, 10):
            nruns = 0
            for l in range(1, 101):
                if (fam, l, k) not in runs or not runs[(fam, l, k)][1]:
                    continue
                nruns += 1
                if nruns <= 2:
                    text += "\n"
                table[(l, k)] = []
                for p in runs[(fam, l, k)][1][:51]:
                    s = stored(p, deck)
                    wind_axes(s)
                    convert(s, deck)
                    table[(l, k)].append(s)
                    text += row(s, deck) + "\n"
        open(os.path.join(exp, fam + ".tab"), "w").write(text)

        unit = abs(deck["sref"] - 1) < 1e-6
        lay = ([(2, 5, 1), (1, 10, 5), (1, 10, 7), (1, 10, 4), (1, 10, 4)] if unit else
               [(2, 5, 1), (1, 10, 6), (1, 10, 6), (1, 10, 5), (1, 10, 4)])
        text = ("\n" * 4 + hdr + "\n\nAD=ADO+K*(AL-ALO)**2 ; TR=1/SQRT(2*PI*K/SREF)\n\n" +
                " " * 8 + " HEEL  VEL       AD0         K       AL0        TR\n" +
                " " * 8 + "  deg  kts       l^2     1/l^2       l^2         l\n")
        for k in range(1, 10):
            for m in ((0, 1) if k == 1 else (1,)):
                rows = [" " * 8 + fmt(lay, [heel, vb, ad0, kk, al0, tr])
                        for vb, heel, ad0, kk, al0, tr in polar_rows(table, k, m, deck["sref"])]
                if rows:
                    text += "\n" + "\n".join(rows) + "\n"
        open(os.path.join(exp, fam + "tr.tab"), "w").write(text)


# ------------------------------------------------------------- the cases
def upright(V, sink, trim, cf, dy):
    return point(V, 0.0, 0.0, sink, trim, cf, dy)


U = [upright(2.0, 0.01234, 0.25, (0.0123, 0, 0, 0, 0, 0), (0.0456, -1.234, 0, 0, 0, 2.5)),
     upright(3.0, 0.02345, 0.375, (0.0234, 0, 0, 0, 0, 0), (0.0987, -2.345, 0, 0, 0, 3.75))]


def heeled(V, heel, yaw, side, drag, roll, yawm, rud=0.0, tab=0.0):
    return point(V, heel, yaw, 0.01, 0.3, (0.013 + 0.001 * V, 0, 0, 0, 0, 0),
                 (drag, -1.5 * V, side, roll, yawm, 1.25 * V),
                 swet=(20.5, 2.25, 1.125, 3.0, 0.8, 0.4), length=(8.25, 0.3, 0, 0, 0, 0),
                 dkeel=tab, drudr=rud)


def main():
    make_case(
        "force_tables", "Test matrix: upright, heeled and yawed runs",
        dict(vfac=1.0, vunit=2.0, rho=1025.0, xlam=1.0, sref=2.0, lref=4.0, lxref=8.0,
             qout=0.0, qcf=1, qdy=1, ldy=1.0, lxdy=1.0),
        (5, 3, 2007),
        {
            ("r", 1, 1): (0, U),
            ("r", 2, 1): (103, [heeled(2.0, 0.0, 3.0, 0.41, 0.052, 1.11, 0.21, rud=2.5),
                                heeled(3.0, 0.0, 3.0, 0.62, 0.108, 1.72, 0.33, rud=2.5)]),
            ("r", 3, 1): (0, [heeled(3.0, 0.0, 6.0, 1.23, 0.131, 3.4, -0.45, rud=-3.0)]),
            ("k", 1, 1): (0, U),
            ("k", 2, 1): (0, [heeled(2.0, 0.0, 0.0, 0.37, 0.061, 1.0, 0.2, tab=1.5),
                              heeled(3.0, 0.0, 0.0, 0.55, 0.117, 1.5, 0.3, tab=1.5)]),
            ("r", 1, 3): (0, [heeled(2.0, 10.0, 0.0, 0.05, 0.049, 0.4, 0.02),
                              heeled(3.0, 10.0, 0.0, 0.08, 0.101, 0.6, 0.03),
                              heeled(3.004, 10.0, 0.0, 0.09, 0.102, 0.61, 0.031)]),
            ("r", 6, 3): (101, [heeled(2.0, 10.0, 2.0, 0.51, 0.066, 2.1, 0.11, rud=1.0),
                                heeled(3.0, 10.0, 2.0, 0.77, 0.139, 3.2, 0.17, rud=1.0)]),
            ("r", 8, 3): (0, [heeled(2.0, 10.0, 4.0, 0.93, 0.088, 4.0, 0.19, rud=2.0),
                              heeled(3.0, 10.0, 4.0, 1.41, 0.189, 6.1, 0.29, rud=2.0)]),
            ("r", 1, 5): (0, []),
        },
        U, ["ku.plot", "r.plot", "k.plot", "rvpp.plot", "kvpp.plot"])
    make_case(
        "force_units", "Forces at full size",
        dict(vfac=1.5, vunit=1.943844, rho=1.025, xlam=4.0, sref=1.0, lref=1.0, lxref=1.0,
             qout=1.0, qcf=1, qdy=1, ldy=0.5, lxdy=0.25),
        (28, 11, 2024),
        {
            ("r", 1, 1): (0, U),
            ("r", 2, 1): (0, [heeled(2.0, 0.0, 5.0, 0.41, 0.052, 1.11, 0.21),
                              heeled(3.0, 0.0, 5.0, 0.62, 0.108, 1.72, 0.33)]),
            ("r", 3, 1): (0, [heeled(2.0, 0.0, -5.0, -0.43, 0.055, -1.13, -0.2),
                              heeled(3.0, 0.0, -5.0, -0.6, 0.111, -1.7, -0.3)]),
        },
        U, ["k.tab", "ktr.tab", "ku.plot", "r.plot", "rvpp.plot"],
        # At 3 kn the drag force in newtons (e.g. -1557.5491) fills the f10.4
        # field of the zone record right after the side force (81.09882).
        joined=[(z, 5, 46) for z in ("ku.zon", "r00a00.zon", "r00r01.zon", "r00r02.zon")])
    make_case(
        "long_run_keeps_51_points", "A run of 53 points",
        dict(vfac=1.0, vunit=1.0, rho=1025.0, xlam=1.0, sref=0.5, lref=2.0, lxref=2.0,
             qout=0.0, qcf=1, qdy=1, ldy=1.0, lxdy=1.0),
        (1, 1, 2030),
        {("r", 1, 1): (0, [heeled(0.1 * i, 0.0, 0.0, 0.01 * i, 0.001 * i, 0.1, 0.05)
                           for i in range(1, 54)])},
        None, ["ku.tab", "k.tab", "ktr.tab"])


if __name__ == "__main__":
    main()
