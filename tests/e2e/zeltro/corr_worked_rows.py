#!/usr/bin/env python3
"""Works out the zeltro end-to-end cases corr_*: the hydrostatic steps and the
run corrections seen in the force tables.

An independent calculation: it writes each case's force-moment files under
files/, its deck as stdin, and the expected standard output and tables under
expected/.  The deck's scaling values are all 1 (q switches: sl and st 0, cf
and dy 1), so the run tables start with the values of the files.  Every real
is rounded to 32 bits after each operation, in the order the steps give:
at-rest and added hydrostatics, leakage, surfing rudder, upright transfer
(with its friction line and warnings), upright anchor, wind axes and totals,
the viscous step in its negative mode (span efficiency 1: no induced drag;
totals cf + dy), and the conversion of the force tables (sref 2, so neither
plot nor VPP tables are written).

Run it from this folder: python3 corr_worked_rows.py
"""
import math
import os
import shutil

import worked_rows
from worked_rows import HEADINGS, add, div, f32, fmt, fw, header, mul, row_layout, sub

HERE = os.path.dirname(os.path.abspath(__file__))


def run_id(fam, l, k):
    if fam in ("ku", "nu"):
        return fam
    return worked_rows.run_id(fam, l, k)


def line(text, fam, l=1, k=1):
    return text.rstrip() + " " + run_id(fam, l, k) + "\n"


# Quantity numbers.
SPEED, HEEL, YAW, DKEEL, DRUDR, SINK, TRIM = 1, 2, 3, 4, 5, 6, 7
SWETHL, SWETKL, SWETBL, SWETBB, SWETRD, SWETWG, SWETFR, XWETHL = 8, 9, 10, 11, 12, 13, 14, 15
WCREW, XCREW, WXCREW = 18, 19, 20
ST, CF, DY, T = 27, 33, 39, 45
VHL, VKL, VBL, VWG, VRD, VFR, VAP, WL = 60, 66, 72, 78, 84, 90, 96, 102
WDY = 33
COMPONENT_TYPES = (3, 4, 103, 104)


# ------------------------------------------------------------ input files
def point(V, heel=0.0, yaw=0.0, sink=0.0, trim=0.0, swet=(0,) * 6, length=(0,) * 6,
          st=(0,) * 6, cf=(0,) * 6, dy=(0,) * 6, comp=None):
    """comp: six groups of six (vhl vkl vbl vwg vrd vfr) or None."""
    return dict(V=V, heel=heel, yaw=yaw, sink=sink, trim=trim, swet=list(swet),
                len=list(length), st=list(st), cf=list(cf), dy=list(dy), comp=comp)


def fm_text(ptype, points):
    comp = ptype in COMPONENT_TYPES
    nlab = 6 + (6 if comp else 0)
    t = "     speed      heel       yaw     dkeel     drudr      sink      trim" + "%8d\n" % ptype
    t += ("       cfxsl        cfysl        cfzsl        cmxsl        cmysl        cmzsl\n"
          * nlab)
    for p in points:
        t += "".join(fw(f32(p[x]), 10, 5) for x in ("V", "heel", "yaw")) + fw(0.0, 10, 5) * 2
        t += fw(f32(p["sink"]), 10, 5) + fw(f32(p["trim"]), 10, 5) + "%8d\n" % ptype
        groups = [p["swet"], p["len"], [0.0] * 6, p["st"]]
        if comp:
            groups += p["comp"]
        groups += [p["cf"], p["dy"]]
        for g in groups:
            t += " " + " ".join(repr(float(x)) for x in g) + "\n"
    return t


def stored(fam, points):
    """The run table of one run after reading, with every scaling value 1."""
    wide = fam in ("r", "k", "ku")
    nq = 107 if wide else 44
    q = {j: [] for j in range(1, nq + 1)}
    for p in points:
        vals = {j: 0.0 for j in range(1, nq + 1)}
        vals[SPEED], vals[HEEL], vals[YAW] = f32(p["V"]), f32(p["heel"]), f32(p["yaw"])
        vals[SINK], vals[TRIM] = f32(p["sink"]), f32(p["trim"])
        sw = [f32(x) for x in p["swet"]]
        vals[SWETHL], vals[SWETKL], vals[SWETBL], vals[SWETBB], vals[SWETRD], vals[SWETWG] = sw
        ln = [f32(x) for x in p["len"]]
        vals[XWETHL], vals[SWETFR], vals[17], vals[WCREW], vals[XCREW], vals[WXCREW] = ln
        for m in range(6):
            vals[ST + m] = f32(p["st"][m])
            if wide:
                vals[CF + m] = f32(p["cf"][m])
                vals[DY + m] = f32(p["dy"][m])
                if p["comp"]:
                    for g in range(6):
                        vals[VHL + 6 * g + m] = f32(p["comp"][g][m])
            else:
                vals[WDY + m] = f32(p["dy"][m])
        for j in q:
            q[j].append(vals[j])
    return dict(fam=fam, q=q, n=len(points))


# ------------------------------------------------------------ interpolation
def intrp(xin, yin, xout):
    n = len(xin)
    if xin[-1] == xin[0]:
        s = 0.0
        for y in yin:
            s = add(s, y)
        mean = div(s, f32(n))
        return [mean for _ in xout]
    inc = xin[-1] > xin[0]
    out = []
    for xo in xout:
        b = n
        for j in range(2, n + 1):
            if (xo <= xin[j - 1]) if inc else (xo >= xin[j - 1]):
                b = j
                break
        r = div(sub(xo, xin[b - 2]), sub(xin[b - 1], xin[b - 2]))
        out.append(add(mul(r, sub(yin[b - 1], yin[b - 2])), yin[b - 2]))
    return out


def at(run, j, xout):
    return intrp(run["q"][SPEED], run["q"][j], xout)


def usable(run):
    return run is not None and run["n"] > 0


def dyq(run):
    return DY if run["fam"] in ("r", "k", "ku") else WDY


# ------------------------------------------------------------ the steps
class Matrix:
    def __init__(self, runs, deck):
        self.runs = runs  # {(fam, l, k): run}; KU and NU at (fam, 1, 1)
        self.deck = deck
        self.out = ""

    def get(self, fam, l=1, k=1):
        return self.runs.get((fam, l, k))

    def descending(self):
        for k in range(9, 0, -1):
            for l in range(100, 0, -1):
                yield l, k

    def ascending(self):
        for k in range(1, 10):
            for l in range(1, 101):
                yield l, k

    def hydro_order(self):
        for l, k in self.descending():
            for fam in ("r", "w", "k", "n"):
                if self.get(fam, l, k) is not None:
                    yield fam, l, k
        for fam in ("ku", "nu"):
            if self.get(fam) is not None:
                yield fam, 1, 1

    def atrest(self):
        for fam, l, k in self.hydro_order():
            run = self.get(fam, l, k)
            text, rest = "   at-rest hydrostatics for", [0.0] * 6
            base = self.get(fam, 1, k) if fam not in ("ku", "nu") else None
            if any(v < f32(1e-6) for v in run["q"][SPEED]):
                rest = [at(run, ST + m, [0.0])[0] for m in range(6)]
            elif base is not None and any(v < f32(1e-6) for v in base["q"][SPEED]):
                rest = [at(base, ST + m, [0.0])[0] for m in range(6)]
            else:
                text = "   no at-rest hydrostatics for"
            self.out += line(text, fam, l, k)
            for m in range(6):
                run["q"][ST + m] = [sub(x, rest[m]) for x in run["q"][ST + m]]

    def static(self):
        rho = f32(self.deck["rho"])
        for fam, l, k in self.hydro_order():
            run = self.get(fam, l, k)
            self.out += line("   adding hydrostatics for", fam, l, k)
            for i, v in enumerate(run["q"][SPEED]):
                if not v > f32(1e-6):
                    continue
                qd = mul(mul(f32(0.5), rho), mul(v, v))
                for m in range(6):
                    s = div(run["q"][ST + m][i], qd)
                    run["q"][ST + m][i] = s
                    run["q"][dyq(run) + m][i] = add(run["q"][dyq(run) + m][i], s)

    def leak_pair(self, chain):
        for src, text in chain:
            if usable(src):
                return text, at(src, dyq(src), [0.0])[0], at(src, dyq(src) + 2, [0.0])[0]
        return "   no leakage for", 0.0, 0.0

    def remove(self, fam, l, k, pair):
        run = self.get(fam, l, k)
        if run is None:
            return
        text, dx, dz = pair
        self.out += line(text, fam, l, k)
        d = dyq(run)
        run["q"][d] = [sub(x, dx) for x in run["q"][d]]
        run["q"][d + 2] = [sub(x, dz) for x in run["q"][d + 2]]

    def leakage(self):
        g = self.get
        for l, k in self.descending():
            if g("r", l, k) is not None or g("w", l, k) is not None:
                pair = self.leak_pair([
                    (g("w", l, k), "   heeled and yawed rudder-on wakes-off leakage for"),
                    (g("w", 1, k), "   heeled rudder-on wakes-off leakage for"),
                    (g("w", 1, 1), "   upright rudder-on wakes-off leakage for"),
                    (g("r", 1, k), "   heeled rudder-on wakes-on leakage for"),
                    (g("r", 1, 1), "   upright rudder-on wakes-on leakage for")])
                self.remove("r", l, k, pair)
                self.remove("w", l, k, pair)
            if g("k", l, k) is not None or g("n", l, k) is not None:
                pair = self.leak_pair([
                    (g("n", l, k), "   heeled and yawed rudder-off wakes-off leakage for"),
                    (g("n", 1, k), "   heeled rudder-off wakes-off leakage for"),
                    (g("n", 1, 1), "   upright rudder-off wakes-off leakage for"),
                    (g("k", 1, 1), "   upright rudder-off wakes-on leakage for")])
                self.remove("k", l, k, pair)
                self.remove("n", l, k, pair)
        if g("ku") is not None or g("nu") is not None:
            pair = self.leak_pair([(g("nu"), "   upright rudder-off wakes-off leakage for"),
                                   (g("ku"), "   upright rudder-off wakes-on leakage for")])
            self.remove("ku", 1, 1, pair)
            self.remove("nu", 1, 1, pair)

    def surfing(self):
        g = self.get
        for l, k in self.descending():
            r = g("r", l, k)
            if r is None:
                continue
            text, wd, nd = "   no surfing rudder for", None, None
            for (pl, pk), t in (((l, k), "   heeled and yawed surfing rudder for"),
                                ((1, k), "   heeled surfing rudder for"),
                                ((1, 1), "   upright surfing rudder for")):
                w, n = g("w", pl, pk), g("n", pl, pk)
                if usable(w) and usable(n):
                    text = t
                    wd, nd = at(w, WDY, r["q"][SPEED]), at(n, WDY, r["q"][SPEED])
                    break
            self.out += line(text, "r", l, k)
            if wd is None:
                wd = nd = [0.0] * r["n"]
            r["q"][DY] = [add(sub(nd[i], wd[i]), x) for i, x in enumerate(r["q"][DY])]

    def friction(self, base, ku, j0, area, p, i):
        f = base["q"][j0][p]
        if f <= 0:
            for m in range(6):
                ku["q"][j0 + m][i] = 0.0
            return
        s = area(p)
        vku = ku["q"][SPEED][i]
        if s == 0 or vku <= 0:
            return  # the friction line has no finite value: interpolation kept
        cf = div(f, s)
        x = f32(math.pow(div(f32(0.455), cf), div(f32(1.0), f32(2.58))))
        re = f32(math.pow(f32(10.0), x))
        y = f32(math.log10(div(mul(re, vku), base["q"][SPEED][p])))
        cf2 = div(f32(0.455), f32(math.pow(y, f32(2.58))))
        first = mul(cf2, s)
        ku["q"][j0][i] = first
        for m in range(1, 6):
            ku["q"][j0 + m][i] = div(mul(base["q"][j0 + m][p], first), f)

    def carry(self, base, ku, groups):
        vr, vku = base["q"][SPEED], ku["q"][SPEED]
        for j0, _ in groups:
            for m in range(6):
                ku["q"][j0 + m] = at(base, j0 + m, vku)
        nr = base["n"]
        for i, v in enumerate(vku):
            if v > vr[nr - 1]:
                self.out += ("** WARNING ** upright speed " + fw(v, 10, 5) +
                             " > max heeled/yawed speed" + fw(vr[nr - 1], 10, 5) + "\n")
                if vr[nr - 1] > 0:
                    for j0, area in groups:
                        self.friction(base, ku, j0, area, nr - 1, i)
        for i, v in enumerate(vku):
            if i >= 1 and nr >= 2 and vr[1] > v:
                self.out += ("** WARNING ** upright speed " + fw(v, 10, 5) +
                             " < min heeled/yawed speed" + fw(vr[1], 10, 5) + "\n")
                if vr[1] > 0:
                    for j0, area in groups:
                        self.friction(base, ku, j0, area, 1, i)

    def upright(self):
        base, ku = self.get("r", 1, 1), self.get("ku")
        if not usable(base) or ku is None:
            return
        bq = base["q"]
        if self.deck["ivisc"] < 0 and self.deck["ivcmps"][0]:
            self.carry(base, ku, [(VRD, lambda p: bq[SWETRD][p]),
                                  (VFR, lambda p: bq[SWETFR][p])])
            for m in range(6):
                ku["q"][CF + m] = [add(add(ku["q"][VRD + m][i], c), ku["q"][VFR + m][i])
                                   for i, c in enumerate(ku["q"][CF + m])]
        elif self.deck["ivisc"] < 0:
            def total(p):
                s = bq[SWETHL][p]
                for j in (SWETKL, SWETBL, SWETWG, SWETRD, SWETFR):
                    s = add(s, bq[j][p])
                return s
            self.carry(base, ku, [(CF, total)])
        nr = base["n"]
        for j in (SWETRD, SWETFR):
            ku["q"][j] = at(base, j, ku["q"][SPEED])
            for i, v in enumerate(ku["q"][SPEED]):
                if v > bq[SPEED][nr - 1]:
                    ku["q"][j][i] = bq[j][nr - 1]

    def anchor_run(self, run, base, ku, components):
        self.out += line("   upright anchor for", run["fam"], run["l"], run["k"])
        v = run["q"][SPEED]
        diff = [DY + m for m in range(6)] + [SINK, TRIM, WCREW, XCREW, WXCREW]
        ratio = [SWETHL, XWETHL, SWETKL, SWETBL, SWETBB, SWETWG]
        if components:
            groups = [VHL, VKL, VBL, VWG] + ([VRD, VFR] if run["fam"] == "r" else []) + [CF]
            diff += [j0 + m for j0 in groups for m in range(6)]
        diff += [WL + m for m in range(6)]
        for j in diff:
            b, u = at(base, j, v), at(ku, j, v)
            run["q"][j] = [add(sub(u[i], b[i]), x) for i, x in enumerate(run["q"][j])]
        for j in ratio:
            b, u = at(base, j, v), at(ku, j, v)
            run["q"][j] = [div(mul(u[i], x), b[i]) if b[i] > f32(1e-6) else x
                           for i, x in enumerate(run["q"][j])]

    def anchor(self):
        ku = self.get("ku")
        ivisc, ivc = self.deck["ivisc"], self.deck["ivcmps"]
        for l, k in self.descending():
            for fam, flag in (("r", ivc[0]), ("k", ivc[1])):
                run, base = self.get(fam, l, k), self.get(fam, 1, 1)
                if run is not None and usable(base) and usable(ku):
                    self.anchor_run(run, base, ku, ivisc < 0 and ivc[2] and flag)

    @staticmethod
    def rotate(q, j0, i, c, s):
        x, z = q[j0][i], q[j0 + 2][i]
        q[j0][i] = add(mul(z, s), mul(x, c))
        q[j0 + 2][i] = sub(mul(z, c), mul(x, s))

    @staticmethod
    def totals(q, i):
        for m in range(6):
            q[T + m][i] = add(q[CF + m][i], q[DY + m][i])
            s = q[VKL + m][i]
            for j0 in (VBL, VWG, VRD, VFR):
                s = add(s, q[j0 + m][i])
            q[VAP + m][i] = s

    def wind(self):
        pi = f32(math.acos(-1.0))

        def turn(q, i):
            psi = div(mul(pi, q[YAW][i]), f32(180.0))
            return f32(math.cos(psi)), f32(math.sin(psi))
        for l, k in self.ascending():
            for fam in ("r", "k"):
                run = self.get(fam, l, k)
                if run is not None:
                    self.out += line("   wind axes for", fam, l, k)
                    for i in range(run["n"]):
                        self.rotate(run["q"], DY, i, *turn(run["q"], i))
        for l, k in self.ascending():
            for fam in ("r", "k"):
                run = self.get(fam, l, k)
                if run is None:
                    continue
                q = run["q"]
                for i in range(run["n"]):
                    c, s = turn(q, i)
                    self.rotate(q, CF, i, c, s)
                    for j0 in (VHL, VKL, VBL, VWG, VRD, VFR):
                        self.rotate(q, j0, i, c, s)
                    self.totals(q, i)  # t from the rotated cf and dy groups
                    self.rotate(q, WL, i, c, s)
        ku = self.get("ku")
        if ku is not None:
            for i in range(ku["n"]):
                self.totals(ku["q"], i)

    def viscous_negative(self):
        # Span efficiency 1: the induced-drag increment is 0; the totals are
        # cf + dy again.
        for (fam, _, _), run in self.runs.items():
            if fam in ("r", "k", "ku"):
                for i in range(run["n"]):
                    for m in range(6):
                        run["q"][T + m][i] = add(run["q"][CF + m][i], run["q"][DY + m][i])


# ------------------------------------------------------------ force tables
# sref 2, lref = lxref = 1: values per unit reference area.
LAYOUT = row_layout(dict(sref=2.0, qout=0.0))


def row(q, i):
    sref = f32(2.0)
    stot = q[SWETHL][i]
    for j in (SWETKL, SWETBL, SWETWG, SWETRD, SWETFR):
        stot = add(stot, q[j][i])
    vals = [q[SPEED][i], q[HEEL][i], q[YAW][i], q[DRUDR][i], q[DKEEL][i], div(q[DY][i], sref),
            div(q[T][i], sref), div(q[T + 1][i], sref), div(q[T + 2][i], sref),
            div(q[T + 3][i], sref), div(q[T + 4][i], sref), div(q[T + 5][i], sref),
            q[SINK][i], q[TRIM][i], q[XWETHL][i], q[SWETHL][i], stot]
    return fmt(LAYOUT, vals) + "\n"


def tables(mx, hdr):
    files = {}
    ku = mx.get("ku")
    if ku is not None:
        text = "\n" * 4 + hdr + "\n\n" + HEADINGS + "\n"
        for i in range(ku["n"]):
            text += row(ku["q"], i)
        files["ku.tab"] = text
    for fam in ("r", "k"):
        if not any(f == fam for f, _, _ in mx.runs):
            continue
        text = "\n" * 4 + hdr + "\n\n" + HEADINGS
        for k in range(1, 10):
            count = 0
            for l in range(1, 101):
                run = mx.get(fam, l, k)
                if run is None or run["n"] == 0:
                    continue
                count += 1
                if count <= 2:
                    text += "\n"
                for i in range(run["n"]):
                    text += row(run["q"], i)
        files[fam + ".tab"] = text
    return files


# ------------------------------------------------------------ the cases
def deck_text(title, sw, viscous):
    istat, ivisc, ileak, irest, isurf = sw
    t = ("ZELTRO control deck\n" + title + "\n"
         "vfac vunit visc rho xlam\n1.0 1.0 1.19e-6 2.0 1.0\n"
         "fsl lsl lxsl qsl\n1.0 1.0 1.0 0.0\n"
         "fst lst lxst qst\n1.0 1.0 1.0 0.0\n"
         "fcf lcf lxcf qcf\n1.0 1.0 1.0 1.0\n"
         "fdy ldy lxdy qdy\n1.0 1.0 1.0 1.0\n"
         "sref lref lxref qout\n2.0 1.0 1.0 0.0\n"
         "istat ivisc ileak irest isurf\n"
         f"{istat} {ivisc} {ileak} {irest} {isurf}\n")
    if viscous:
        t += "geometry directory\n.\n"
        for comp in ("hull", "keel", "bulb", "wing", "rudder"):
            t += f"{comp}: option, file\n    0     none\n"
    return t


def make_case(name, title, sw, date, runs):
    """runs: {(fam, l, k): (run type, points)}."""
    istat, ivisc, ileak, irest, isurf = sw
    case = os.path.join(HERE, name)
    shutil.rmtree(case, ignore_errors=True)
    files = os.path.join(case, "files")
    exp = os.path.join(case, "expected", "files")
    os.makedirs(files)
    os.makedirs(exp)
    open(os.path.join(case, "stdin"), "w").write(deck_text(title, sw, ivisc != 0))
    open(os.path.join(case, "faketime"), "w").write(
        "%04d-%02d-%02d 12:00:00\n" % (date[2], date[1], date[0]))
    open(os.path.join(case, "absent"), "w").write(
        "ku.plot\nr.plot\nk.plot\nrvpp.plot\nkvpp.plot\n")
    for (fam, l, k), (ptype, pts) in runs.items():
        open(os.path.join(files, run_id(fam, l, k) + ".fm"), "w").write(fm_text(ptype, pts))

    def comp_ok(key):
        return (ivisc < 0 and key in runs and runs[key][1] and
                runs[key][0] in COMPONENT_TYPES)
    deck = dict(rho=2.0, ivisc=ivisc,
                ivcmps=[comp_ok(("r", 1, 1)), comp_ok(("k", 1, 1)), comp_ok(("ku", 1, 1))])
    mx = Matrix({}, deck)
    for (fam, l, k), (ptype, pts) in runs.items():
        run = stored(fam, pts)
        run["l"], run["k"] = l, k
        mx.runs[(fam, l, k)] = run
    mx.out = "\n ZELTRO - KORVAN Post-Processing Software\n\n"
    if irest:
        mx.atrest()
    if istat:
        mx.static()
    if ileak:
        mx.leakage()
    if isurf:
        mx.surfing()
    mx.upright()
    mx.anchor()
    mx.wind()
    if ivisc < 0:
        mx.viscous_negative()
    open(os.path.join(case, "expected", "stdout"), "w").write(mx.out)
    for fname, text in tables(mx, header(title, date)).items():
        open(os.path.join(exp, fname), "w").write(text)


def flat(V, st=(0,) * 6, dy=(0,) * 6, cf=(0,) * 6, **kw):
    swet = kw.pop("swet", (10.0, 1.0, 0.5, 0.0, 0.25, 0.0))
    length = kw.pop("length", (6.0, 0.0, 0.0, 80.0, 1.5, 120.0))
    return point(V, st=st, dy=dy, cf=cf, swet=swet, length=length, **kw)


def main():
    # At-rest and added hydrostatics: rest points, a borrowed base case, a
    # run without any, and KU; rho 2, so q = V^2.
    st0 = (40.0, 200.0, 8.0, 30.0, 4.0, 16.0)
    make_case(
        "corr_hydrostatics", "Hydrostatic adjustments", (1, 0, 0, 1, 0), (14, 2, 2025),
        {
            ("r", 1, 1): (0, [flat(0.0, st=st0, dy=(0.02, 0.1, 0.01, 0.3, 0.01, 0.2), sink=0.01),
                              flat(2.0, st=(44.0, 196.0, 8.0, 30.0, 4.0, 12.0),
                                   dy=(0.05, 0.2, 0.02, 0.4, 0.02, 0.3), sink=0.02),
                              flat(4.0, st=(56.0, 184.0, 8.0, 30.0, 4.0, 0.0),
                                   dy=(0.09, 0.4, 0.03, 0.6, 0.03, 0.4), sink=0.04)]),
            ("r", 2, 1): (0, [flat(2.0, yaw=0.0, st=(45.0, 190.0, 12.0, 38.0, 6.0, 14.0),
                                   dy=(0.06, 0.2, 0.12, 0.5, 0.02, 0.3)),
                              flat(4.0, yaw=0.0, st=(60.0, 172.0, 24.0, 62.0, 10.0, 4.0),
                                   dy=(0.11, 0.4, 0.25, 0.9, 0.04, 0.4))]),
            ("k", 1, 1): (0, [flat(2.0, st=(10.0, 20.0, 0.0, 0.0, 0.0, 4.0),
                                   dy=(0.04, 0.2, 0.0, 0.0, 0.0, 0.3)),
                              flat(4.0, st=(12.0, 20.0, 0.0, 0.0, 0.0, 8.0),
                                   dy=(0.08, 0.4, 0.0, 0.0, 0.0, 0.4))]),
            ("ku", 1, 1): (0, [flat(0.0, st=st0, dy=(0.0, 0.1, 0.0, 0.0, 0.0, 0.2), sink=0.01),
                               flat(2.0, st=(42.0, 198.0, 8.0, 30.0, 4.0, 14.0),
                                    dy=(0.05, 0.2, 0.0, 0.0, 0.0, 0.3), sink=0.02),
                               flat(4.0, st=(52.0, 190.0, 8.0, 30.0, 4.0, 8.0),
                                    dy=(0.09, 0.4, 0.0, 0.0, 0.0, 0.4), sink=0.05)]),
        })

    # Leakage and surfing rudder through their source chains, upright
    # anchor of R and K, wind axes at yaw 30.
    def leaky(V, drag, side, yaw=0.0):
        return flat(V, yaw=yaw, dy=(drag, 0.5, side, 0.25, 0.125, 0.75),
                    cf=(0.003, 0.0, 0.0, 0.0, 0.0, 0.0))
    make_case(
        "corr_leak_surf", "Leakage and surfing rudder", (0, 0, 1, 0, 1), (3, 9, 2024),
        {
            ("r", 1, 1): (0, [leaky(0.0, 0.01, 0.02), leaky(2.0, 0.05, 0.03),
                              leaky(4.0, 0.12, 0.05)]),
            ("r", 2, 1): (0, [leaky(2.0, 0.07, 0.31, yaw=30.0), leaky(4.0, 0.15, 0.52, yaw=30.0)]),
            ("r", 3, 1): (0, [leaky(2.0, 0.08, 0.41, yaw=2.0), leaky(4.0, 0.17, 0.63, yaw=2.0)]),
            ("r", 1, 2): (0, [leaky(2.0, 0.06, 0.21), leaky(4.0, 0.14, 0.33)]),
            ("w", 1, 1): (0, [leaky(1.0, 0.005, 0.011), leaky(3.0, 0.045, 0.017)]),
            ("w", 2, 1): (0, [leaky(0.0, 0.004, 0.009), leaky(4.0, 0.1, 0.4)]),
            ("n", 1, 1): (0, [leaky(0.0, 0.003, 0.007), leaky(4.0, 0.08, 0.009)]),
            ("n", 2, 1): (0, [leaky(0.0, 0.002, 0.006), leaky(4.0, 0.09, 0.35)]),
            ("k", 1, 1): (0, [leaky(0.0, 0.009, 0.018), leaky(4.0, 0.1, 0.04)]),
            ("k", 1, 3): (0, [leaky(2.0, 0.05, 0.22), leaky(4.0, 0.11, 0.3)]),
            ("ku", 1, 1): (0, [leaky(0.0, 0.008, 0.001), leaky(2.0, 0.04, 0.002),
                               leaky(4.0, 0.1, 0.003)]),
            ("nu", 1, 1): (0, [leaky(1.0, 0.006, 0.002), leaky(3.0, 0.03, 0.004)]),
        })

    # Upright transfer with the solver's component groups (run type 3):
    # KU is faster and slower than the base run's range, the friction line
    # carries the rudder groups, the component groups are anchored.
    def comp(V, scale, yaw=0.0, heel=0.0, rudder=True):
        groups = [[0.004 * scale, 0.0001, 0.0002, 0.0003, 0.0004, 0.0005],
                  [0.001 * scale, 0.0, 0.0001, 0.0, 0.0, 0.0],
                  [0.0005 * scale, 0.0, 0.0, 0.0, 0.0, 0.0],
                  [0.0, 0.0, 0.0, 0.0, 0.0, 0.0],
                  [0.0008 * scale if rudder else 0.0, 0.0, 0.0002, 0.0001, 0.0, 0.0],
                  [0.0003 * scale if rudder else 0.0, 0.0, 0.0, 0.0, 0.0, 0.0]]
        cf = [sum(g[m] for g in groups) for m in range(6)]
        swet = (10.0, 1.0, 0.5, 0.0, 0.25 if rudder else 0.0, 0.0)
        length = (6.0, 0.125 if rudder else 0.0, 0.0, 80.0, 1.5, 120.0)
        return point(V, heel=heel, yaw=yaw, swet=swet, length=length, cf=cf,
                     dy=(0.001 * V, 0.1, 0.05 * yaw, 0.2, 0.01, 0.3), comp=groups)
    make_case(
        "corr_upright_transfer", "Upright transfer", (0, -1, 0, 0, 0), (21, 6, 2023),
        {
            ("r", 1, 1): (3, [comp(1.0, 1.2), comp(2.0, 1.1), comp(4.0, 1.0)]),
            ("r", 2, 1): (3, [comp(2.0, 1.3, yaw=30.0), comp(4.0, 1.2, yaw=30.0)]),
            ("k", 1, 1): (3, [comp(2.0, 1.1, rudder=False), comp(4.0, 1.0, rudder=False)]),
            ("k", 1, 2): (3, [comp(3.0, 1.4, heel=5.0, rudder=False)]),
            ("ku", 1, 1): (3, [comp(1.0, 1.3, rudder=False), comp(1.5, 1.2, rudder=False),
                               comp(3.0, 1.0, rudder=False), comp(6.0, 0.9, rudder=False)]),
        })

    # Without the component groups in the base run (run type 0) the whole cf
    # group is carried on the total wetted area.
    make_case(
        "corr_upright_friction", "Upright friction line", (0, -1, 0, 0, 0), (1, 1, 2026),
        {
            ("r", 1, 1): (0, [flat(2.0, cf=(0.05, 0.001, 0.002, 0.003, 0.004, 0.005),
                                   dy=(0.01, 0.1, 0.0, 0.0, 0.0, 0.2)),
                              flat(3.0, cf=(0.045, 0.001, 0.002, 0.003, 0.004, 0.006),
                                   dy=(0.02, 0.1, 0.0, 0.0, 0.0, 0.2)),
                              flat(5.0, cf=(0.04, 0.002, 0.003, 0.004, 0.005, 0.007),
                                   dy=(0.04, 0.1, 0.0, 0.0, 0.0, 0.2))]),
            ("ku", 1, 1): (3, [comp(2.0, 1.0, rudder=False), comp(2.5, 1.0, rudder=False),
                               comp(8.0, 1.0, rudder=False)]),
        })

    # A KU point at rest below the base run's range: the warning is written
    # and the friction line, which has no value at speed 0, is not used.
    make_case(
        "corr_upright_rest_point", "Upright run with a point at rest", (0, -1, 0, 0, 0),
        (9, 10, 2025),
        {
            ("r", 1, 1): (0, [flat(2.0, cf=(0.05, 0.001, 0.002, 0.003, 0.004, 0.005)),
                              flat(3.0, cf=(0.045, 0.001, 0.002, 0.003, 0.004, 0.006)),
                              flat(5.0, cf=(0.04, 0.002, 0.003, 0.004, 0.005, 0.007))]),
            ("ku", 1, 1): (0, [flat(0.0), flat(0.0), flat(4.0)]),
        })


if __name__ == "__main__":
    main()
