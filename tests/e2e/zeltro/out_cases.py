#!/usr/bin/env python3
"""Works out the zeltro end-to-end cases of the plot tables, the VPP tables
and the Tecplot zone files (the folders out_*).

An independent calculation of what those files must hold, on top of the
force-moment files, deck and run-table arithmetic of worked_rows.py: every
real is rounded to 32 bits after each operation, in the order the steps
give.  As there, KU, R(1,1) and K(1,1) carry identical values and the base
wetted areas are powers of two, so the run corrections change nothing but
the wind-axes rotation of yawed runs.  The viscous mode is 0, so every
ADV- column but ADV-TOT is 0.

Run it from this folder: python3 out_cases.py
"""
import math
import os
import shutil
from decimal import Decimal, ROUND_HALF_EVEN

from worked_rows import (U, add, deck_text, div, f32, fm_text, fw, header, heeled, mul,
                         polar_rows, run_id, stored, sub, totals, wind_axes, convert)

HERE = os.path.dirname(os.path.abspath(__file__))
HEEL_CODES = "000510152025273035"
MSG = " error ... test matrix does not agree with old test matrix\n"


def fwd(v, w, d):
    """fw.d, with the decimal point that Fortran keeps for d = 0."""
    if d > 0:
        return fw(v, w, d)
    s = format(Decimal(v).quantize(Decimal(1), rounding=ROUND_HALF_EVEN), "f") + "."
    return "*" * w if len(s) > w else s.rjust(w)


def ew(v, w, d):
    """1pEw.d: one digit before the point, a two-digit signed exponent."""
    s = "%.*E" % (d, Decimal(v))
    mant, exp = s.split("E")
    return (mant + "E" + ("-" if int(exp) < 0 else "+") + "%02d" % abs(int(exp))).rjust(w)


# The columns (0-based) where the fields of each number record begin.
FIELDS = {}


def fmt(layout, vals):
    """layout: list of (count, w, d), d < 0 for the exponent form."""
    out, n, starts = "", 0, []
    for count, w, d in layout:
        for _ in range(count):
            starts.append(len(out))
            out += ew(vals[n], w, -d) if d < 0 else fwd(vals[n], w, d)
            n += 1
    assert n == len(vals)
    FIELDS[out] = starts
    return out


def interp(xin, ys, x):
    """One output point of the linear interpolation of several tables."""
    n = len(xin)
    if xin[-1] == xin[0]:
        out = []
        for y in ys:
            t = f32(0.0)
            for v in y:
                t = add(t, v)
            out.append(div(t, f32(n)))
        return out
    inc = xin[-1] > xin[0]
    b = n
    for j in range(2, n + 1):
        if (x <= xin[j - 1]) if inc else (x >= xin[j - 1]):
            b = j
            break
    r = div(sub(x, xin[b - 2]), sub(xin[b - 1], xin[b - 2]))
    return [add(mul(r, sub(y[b - 1], y[b - 2])), y[b - 2]) for y in ys]


# ------------------------------------------------------------ run tables
def clr(s):
    """Centres of lateral resistance from the unconverted totals."""
    t = s["t"]
    pi = f32(math.acos(-1.0))
    psi = div(mul(pi, s["yaw"]), f32(180.0))
    sp = add(mul(f32(math.sin(psi)), t[0]), mul(f32(math.cos(psi)), t[2]))
    ok = abs(sp) > f32(1e-6)
    s["vclr"] = div(t[3], sp) if ok and mul(f32(99.99999), abs(sp)) > abs(t[3]) else 0.0
    s["lclr"] = div(t[4], sp) if ok and mul(f32(99.99999), abs(sp)) > abs(t[4]) else 0.0


def tables(runs, ku, deck):
    """The converted KU points and the converted R and K runs."""
    kus = []
    for p in ku:
        s = stored(p, deck)
        totals(s)
        s["vclr"] = s["lclr"] = 0.0
        convert(s, deck)
        kus.append(s)
    fam = {"r": {}, "k": {}}
    for (f, l, k), (_, pts) in runs.items():
        fam[f][(l, k)] = []
        for p in pts:
            s = stored(p, deck)
            wind_axes(s)
            clr(s)
            convert(s, deck)
            fam[f][(l, k)].append(s)
    return kus, fam


def stot(s, order):
    v = s[order[0]]
    for x in order[1:]:
        v = add(v, s[x])
    return v


# ----------------------------------------------------------- plot tables
PLOT_HEADINGS = (
    "  VEL HEEL  YAW  RUD  TAB    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR"
    "      SINK      TRIM    L-HULL    S-HULL   S-TOTAL   ADV-TOT   ADV-HLL   ADV-APP"
    "   ADV-FIN   ADV-BLB   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT\n")
PLOT_UNITS = (
    "  kts  deg  deg  deg  deg       m^2       m^2       m^2         m         m"
    "         m       deg         m       m^2       m^2       m^2       m^2       m^2"
    "       m^2       m^2       m^2       m^2       m^4\n")
VPP_UNITS = (
    "  kts  deg  deg  deg  deg       m^2       m^2       kgf         m         m"
    "        mm       deg         m       m^2       m^2       m^2       m^2       m^2"
    "       m^2       m^2       m^2       m^2     kgf^2\n")


class Old:
    """The comparison with a table's ".old" copy, read free-form, and what
    standard error says about it once the table is written."""

    def __init__(self, text, table=""):
        self.recs = None if text is None else text.split("\n")[:-1]
        self.pos = 0
        self.out = ""
        self.table = table
        self.written = 0  # records of the new table so far
        self.compared = 0
        self.differ = 0
        self.first = ""  # the first row that did not agree
        self.ended = ""  # why the comparison ended early

    def _new_record(self, row):
        return "%s, record %d" % (self.table, self.written) + (" (%s)" % row if row else "")

    def _end(self, why):
        self.out += MSG
        self.ended = why + "; no later row is compared"
        self.recs = None

    def _eof(self, row):
        self._end("record %d: end of file, but %s is written" % (self.pos + 1,
                                                                   self._new_record(row)))

    def skip(self):
        self.written += 1
        if self.recs is None:
            return
        if self.pos >= len(self.recs):
            self._eof("")
        else:
            self.pos += 1

    def compare(self, v, h, a, t, row=""):
        self.written += 1
        if self.recs is None:
            return 1.0, 1.0
        vals = []
        while len(vals) < 7:
            if self.pos >= len(self.recs):
                self._eof(row)
                return 1.0, 1.0
            self.pos += 1
            words = self.recs[self.pos - 1].replace(",", " ").split()
            for place, word in enumerate(words, 1):
                if len(vals) == 7:
                    break
                try:
                    vals.append(f32(float(word)))
                except ValueError:  # asterisks or run-together fields
                    self._end('record %d: cannot read "%s" as a real (item %d)'
                              % (self.pos, word, place))
                    return 1.0, 1.0
        self.compared += 1
        speed_ok = abs(sub(vals[0], v)) < f32(0.006)
        heel_ok = abs(sub(vals[1], h)) < f32(0.06)
        if speed_ok and heel_ok:
            return ratio(a, vals[5]), ratio(t, vals[6])
        self.out += MSG
        self.differ += 1
        if self.differ == 1:
            olds, news = [], []
            if not speed_ok:
                olds.append("speed " + fw(vals[0], 20, 5).strip())
                news.append(fw(v, 20, 5).strip())
            if not heel_ok:
                olds.append("heel " + fw(vals[1], 20, 5).strip())
                news.append(fw(h, 20, 5).strip())
            self.first = "record %d: %s, but %s in %s" % (self.pos, " and ".join(olds),
                                                         " and ".join(news), self._new_record(row))
        return 1.0, 1.0

    def report(self):
        if not self.differ and not self.ended:
            return ""
        parts = []
        if self.differ:
            parts.append(self.first + "; rows that do not agree: %d of %d compared"
                         % (self.differ, self.compared))
        if self.ended:
            parts.append(self.ended)
        return "error: %s.old, %s\n" % (self.table, "; ".join(parts))


def ratio(new, old):
    if not abs(old) > f32(1e-6):
        return 99.0
    return max(min(div(new, old), f32(99.9)), f32(-99.9))


def plot_row(s, old, row):
    side = s["t"][2]
    a, t = s["dy"][0], s["t"][0]
    r1, r2 = old.compare(s["speed"], s["heel"], a, t, row)
    vals = [s["speed"], s["heel"], s["yaw"], s["drudr"], s["dkeel"], a, t, side, s["vclr"],
            s["lclr"], s["sink"], s["trim"], s["xwethl"], s["swethl"],
            stot(s, ("swethl", "swetkl", "swetbl", "swetwg", "swetrd", "swetfr")),
            s["cfxcf"], 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, mul(side, side), r1, r2]
    return fmt([(1, 5, 2), (4, 5, 1), (20, 10, 5)], vals) + "\n"


def heading(hdr, units, old, extra):
    text = "\n" * 4 + hdr + "\n\n" + PLOT_HEADINGS + units + "\n" * extra
    for _ in range(8 + extra):
        old.skip()
    return text


def plot_table(pts_or_runs, hdr, old, upright, family="r"):
    if upright:
        text = heading(hdr, PLOT_UNITS, old, 1)
        for i, s in enumerate(pts_or_runs, 1):
            text += plot_row(s, old, "run ku, point %d" % i)
        return text
    text = heading(hdr, PLOT_UNITS, old, 0)
    for k in range(1, 10):
        n = 0
        for l in range(1, 101):
            pts = pts_or_runs.get((l, k), [])
            if not pts:
                continue
            n += 1
            if n <= 2:
                old.skip()
                text += "\n"
            for i, s in enumerate(pts, 1):
                text += plot_row(s, old, "run %s, point %d" % (run_id(family, l, k), i))
    return text


# ------------------------------------------------------------ VPP tables
def vpp_table(runs, hdr, pairs, deck, old):
    text = heading(hdr, VPP_UNITS, old, 1)
    heels, forces = [p[0] for p in pairs], [p[1] for p in pairs]
    rho, vunit = f32(deck["rho"]), f32(deck["vunit"])
    for k in range(1, 10):
        ref = runs.get((4, k), [])
        if len(ref) < 2:
            continue
        F = interp(heels, [forces], ref[0]["heel"])[0]
        F2 = mul(F, F)
        for r in ref[1:]:
            g = []
            for l in range(2, 101):
                pts = runs.get((l, k), [])
                if len(pts) < 2:
                    continue
                for s in pts[1:]:
                    if abs(sub(s["speed"], r["speed"])) < f32(1e-6):
                        v = div(s["speed"], vunit)
                        sf = div(mul(mul(mul(f32(0.5), rho), mul(v, v)), s["t"][2]),
                                 f32(9.80665))
                        g.append(dict(sf=sf, sf2=mul(sf, sf), s=s))
            if len(g) < 2:
                continue
            x1 = [p["sf"] for p in g]
            x2 = [p["sf2"] for p in g]
            col = lambda f: [f(p["s"]) for p in g]
            yaw, rud, tab, vclr, lclr = interp(x1, [col(lambda s: s["yaw"]),
                                                    col(lambda s: s["drudr"]),
                                                    col(lambda s: s["dkeel"]),
                                                    col(lambda s: s["vclr"]),
                                                    col(lambda s: s["lclr"])], F)
            adinv, adtot, sink, trim, shull, lhull, st, advtot = interp(x2, [
                col(lambda s: s["dy"][0]), col(lambda s: s["t"][0]),
                col(lambda s: mul(s["sink"], f32(1000.0))), col(lambda s: s["trim"]),
                col(lambda s: s["swethl"]), col(lambda s: s["xwethl"]),
                col(lambda s: stot(s, ("swethl", "swetkl", "swetbl", "swetrd", "swetwg",
                                       "swetfr"))),
                col(lambda s: s["cfxcf"])], F2)
            r1, r2 = old.compare(r["speed"], r["heel"], adinv, adtot)
            vals = [r["speed"], r["heel"], yaw, rud, tab, adinv, adtot, F, vclr, lclr, sink,
                    trim, lhull, shull, st, advtot, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, F2, r1, r2]
            text += fmt([(1, 5, 2), (4, 5, 1), (2, 10, 5), (1, 10, 1), (2, 10, 5), (1, 10, 2),
                         (4, 10, 5), (7, 10, 5), (1, 10, 0), (2, 10, 5)], vals) + "\n"
    return text


# ------------------------------------------------------------ zone files
RUN_VARS = ("VARIABLES=vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,"
            "sink,trim,hxl,hsw,swet\n")


def zone_head(hdr, vars_, name, n):
    return ('TITLE="' + hdr.rstrip(" ").replace('"', "'") + '"\n' + vars_ +
            'ZONE T="' + name + '", I=' + "%5d" % n + "\n")


def run_zone(pts, hdr, name, deck):
    unit = abs(deck["sref"] - 1) < 1e-6
    lay = ([(1, 5, 2), (4, 5, 1), (2, 10, 5), (2, 10, 4), (2, 10, 5), (1, 10, 4), (2, 10, 5),
            (3, 10, 4)] if unit else
           [(1, 5, 2), (4, 5, 1), (2, 10, 6), (2, 10, 5), (2, 10, 5), (1, 10, 6), (2, 10, 5),
            (3, 10, 4)])
    text = zone_head(hdr, RUN_VARS, name, len(pts))
    for s in pts:
        t = s["t"]
        text += fmt(lay, [s["speed"], s["heel"], s["yaw"], s["drudr"], s["dkeel"], s["dy"][0],
                          t[0], t[1], t[2], s["vclr"], s["lclr"], t[5], s["sink"], s["trim"],
                          s["xwethl"], s["swethl"],
                          stot(s, ("swethl", "swetkl", "swetbl", "swetrd", "swetfr",
                                   "swetwg"))]) + "\n"
    return text


def zone_files(kus, fam, present, hdr, deck):
    """{name: text} of every zone file, in the order they are written."""
    out = {}
    if kus is not None:
        out["ku.zon"] = run_zone(kus, hdr, "ku", deck)
    for k in range(1, 10):
        for l in range(1, 101):
            for f in ("r", "k"):
                if (f, l, k) in present:
                    name = run_id(f, l, k)
                    out[name + ".zon"] = run_zone(fam[f][(l, k)], hdr, name, deck)
    for f in ("r", "k"):
        if not any(p[0] == f for p in present):
            continue
        for k in range(1, 10):
            for m in ((0, 1) if k == 1 else (1,)):
                rows = polar_rows(fam[f], k, m, deck["sref"])
                if rows:
                    name = f + HEEL_CODES[2 * k - 2:2 * k] + ("t0" if m == 0 else "tr")
                    out[name + ".zon"] = (
                        zone_head(hdr, "VARIABLES=vs,hl,cdo,xk,clo,tr\n", name, len(rows)) +
                        "".join(fmt([(2, 10, 5), (4, 13, -5)], r) + "\n" for r in rows))
    return out


def asterisk_warning(name, text, headings):
    """The warning after a file whose number records (those after its
    `headings` heading records) hold a field of asterisks, or a number that
    fills its field right after another number (the two run together): the
    first of each kind."""
    lines = text.split("\n")
    star = joined = None
    for n in range(headings, len(lines)):
        c = lines[n].find("*")
        if c >= 0 and star is None:
            star = (n + 1, c + 1)
        for c in FIELDS.get(lines[n], [])[1:]:
            if joined is None and lines[n][c] not in " *":
                joined = (n + 1, c + 1)
    said = []
    if star:
        said.append("values too large for their fields are written as asterisks,"
                    " first in record %d, column %d" % star)
    if joined:
        said.append("values that fill their fields run together, first in record %d,"
                    " column %d" % joined)
    return " warning ... %s: %s\n" % (name, "; ".join(said)) if said else ""


# ------------------------------------------------------------- the cases
def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").write(text)


def stop_case(name, title, deck, date, runs, ku, links, said, kept, olds=None, older=None):
    """A run that stops after the corrections, before any output is written,
    with the line `said` (links: "hardlink"/"symlink" lines made in the
    working folder; older: {name: text} of files an earlier run left there).
    The files named in `kept` stay as they were."""
    make_case(name, title, deck, date, runs, ku, olds=olds)
    case = os.path.join(HERE, name)
    shutil.rmtree(os.path.join(case, "expected", "files"))
    if olds:
        os.remove(os.path.join(case, "expected", "stderr_exact"))
    for n, text in (older or {}).items():
        write(os.path.join(case, "files", n), text)
    write(os.path.join(case, "links"), "".join(" ".join(link) + "\n" for link in links))
    with open(os.path.join(case, "expected", "stdout")) as fh:
        lines = fh.read().split("\n")
    shown = [ln for ln in lines[:3]] + [ln for ln in lines[3:] if ln.startswith("   ")]
    write(os.path.join(case, "expected", "stdout"), "\n".join(shown) + "\n" + said + "\n")
    write(os.path.join(case, "expected", "status"), "2\n")
    os.makedirs(os.path.join(case, "expected", "files"))
    for n in kept:
        shutil.copy(os.path.join(case, "files", n), os.path.join(case, "expected", "files", n))
    # Nothing is written: no table, plot or zone file is there afterwards.
    there = set(kept) | {link[1] for link in links}
    write(os.path.join(case, "absent"),
          "".join(n + "\n" for n in ("r.tab", "k.tab", "rtr.tab", "ktr.tab", "r.plot",
                                      "k.plot", "ku.zon", "r00t0.zon", "r00tr.zon")
                  if n not in there))


def refusal_case(name, title, deck, date, runs, ku, links, output, input_name, olds=None):
    """A run whose output would take the place of one of its inputs: it
    stops naming both files, and the input stays as it was."""
    stop_case(name, title, deck, date, runs, ku, links,
              " error: the output file %s is the input file %s of this run; nothing is written"
              % (output, input_name), [input_name], olds=olds)


def make_case(name, title, deck, date, runs, ku, olds=None, vpp=None, absent=(), fits=(),
              links=()):
    """ku: the points of the upright run, None for a matrix without it.
    olds: {table name: function(expected table text) -> old copy text}.
    fits: (table, record, column) of the drag-polar fit tables (not worked
    out here) whose numbers run together, in the order they are written.
    links: "hardlink"/"symlink" lines made in the working folder."""
    case = os.path.join(HERE, name)
    if os.path.isdir(case):
        shutil.rmtree(case)
    files = os.path.join(case, "files")
    exp = os.path.join(case, "expected", "files")
    os.makedirs(files)
    os.makedirs(exp)
    deck = dict(deck, fcf=1.0, fdy=1.0, lcf=1.0, lxcf=1.0, qcf=1, qdy=1, ldy=1.0, lxdy=1.0)
    write(os.path.join(case, "stdin"), deck_text(title, deck))
    write(os.path.join(case, "faketime"), "%04d-%02d-%02d 12:00:00\n" % (date[2], date[1],
                                                                       date[0]))
    if ku is not None:
        write(os.path.join(files, "ku.fm"), fm_text(0, ku))
    for (f, l, k), (ftype, pts) in runs.items():
        write(os.path.join(files, run_id(f, l, k) + ".fm"), fm_text(ftype, pts))
    if vpp is not None:
        write(os.path.join(files, "vpp.data"), vpp[0])
    if absent:
        write(os.path.join(case, "absent"), "".join(a + "\n" for a in absent))
    if links:
        write(os.path.join(case, "links"), "".join(" ".join(link) + "\n" for link in links))

    hdr = header(title, date)
    out = "\n ZELTRO - KORVAN Post-Processing Software\n\n"
    # Without the upright run no run is anchored to it.
    for f, l, k in sorted(runs if ku is not None else (), key=lambda r: (-r[2], -r[1],
                                                                       r[0] != "r")):
        out += "   upright anchor for " + run_id(f, l, k) + "\n"
    for f, l, k in sorted(runs, key=lambda r: (r[2], r[1], r[0] != "r")):
        out += "   wind axes for " + run_id(f, l, k) + "\n"
    for table, record, column in fits:
        out += (" warning ... %s: values that fill their fields run together, first in record"
                " %d, column %d\n" % (table, record, column))

    kus, fam = tables(runs, ku or [], deck)
    if ku is None:
        kus = None
    plots = abs(deck["sref"] - 1) < 1e-6 and abs(deck["qout"]) < 1e-6
    olds = olds or {}
    expected = {}
    err = ""
    if plots:
        for table, data, upright in (("ku.plot", kus, True), ("r.plot", fam["r"], False),
                                     ("k.plot", fam["k"], False)):
            if data is None or (not upright and not data):
                continue
            plain = plot_table(data, hdr, Old(None), upright)
            old = None
            if table in olds:
                old = olds[table](plain)
                write(os.path.join(files, table + ".old"), old)
            o = Old(old, table)
            expected[table] = plot_table(data, hdr, o, upright, table[0])
            out += o.out + asterisk_warning(table, expected[table], 8)
            err += o.report()
        if vpp is not None and len(vpp[1]) >= 2:
            for table, data in (("rvpp.plot", fam["r"]), ("kvpp.plot", fam["k"])):
                if data:
                    expected[table] = vpp_table(data, hdr, vpp[1], deck, Old(None))
                    out += asterisk_warning(table, expected[table], 8)
    zones = zone_files(kus, fam, runs.keys(), hdr, deck)
    for table, text in zones.items():
        out += asterisk_warning(table, text, 3)
    expected.update(zones)
    for table, text in expected.items():
        write(os.path.join(exp, table), text)
    write(os.path.join(case, "expected", "stdout"), out)
    # With old copies, standard error says what differs in them, once per
    # copy, or nothing.
    if olds:
        write(os.path.join(case, "expected", "stderr_exact"), err)


def yawed(V, yaw, side, drag, roll, yawm, heel=0.0, rud=0.0, tab=0.0):
    return heeled(V, heel, yaw, side, drag, roll, yawm, rud=rud, tab=tab)


# The run matrix of the plot-table cases: KU; R with the base run, two yawed
# runs and one without points at heel 00, three runs at heel 10; K with the
# base run and one run at heel 00.
PLOT_RUNS = {
    ("r", 1, 1): (0, U),
    ("r", 2, 1): (0, [yawed(2.0, 3.0, 0.41, 0.052, 1.11, 0.21, rud=2.5),
                      yawed(3.0, 3.0, 0.62, 0.108, 1.72, 0.33, rud=2.5)]),
    ("r", 3, 1): (0, [yawed(2.0, 6.0, 1.23, 0.131, 3.4, -0.45, rud=-3.0),
                      yawed(3.0, 6.0, 1.31, 0.175, 3.6, -0.5, rud=-3.0)]),
    ("r", 4, 1): (0, []),
    ("r", 1, 3): (0, [yawed(2.0, 0.0, 0.05, 0.049, 0.4, 0.02, heel=10.0),
                      yawed(3.0, 0.0, 0.08, 0.101, 0.6, 0.03, heel=10.0)]),
    ("r", 6, 3): (0, [yawed(2.0, 2.0, 0.51, 0.066, 2.1, 0.11, heel=10.0, rud=1.0),
                      yawed(3.0, 2.0, 0.77, 0.139, 3.2, 0.17, heel=10.0, rud=1.0)]),
    ("r", 8, 3): (0, [yawed(2.0, 4.0, 0.93, 0.088, 4.0, 0.19, heel=10.0, rud=2.0),
                      yawed(3.0, 4.0, 1.41, 0.189, 6.1, 0.29, heel=10.0, rud=2.0)]),
    ("k", 1, 1): (0, U),
    ("k", 2, 1): (0, [yawed(2.0, 0.0, 0.37, 0.061, 1.0, 0.2, tab=1.5),
                      yawed(3.0, 0.0, 0.55, 0.117, 1.5, 0.3, tab=1.5)]),
}

PLOT_DECK = dict(vfac=1.0, vunit=2.0, rho=1025.0, xlam=1.0, sref=1.0, lref=1.0, lxref=1.0,
                 qout=0.0)


def halve_adinv(line_no):
    """The old copy with AD-INV (columns 26-35) of one record halved."""
    def change(text):
        recs = text.split("\n")
        r = recs[line_no]
        half = f32(float(r[25:35]) / 2)
        recs[line_no] = r[:25] + fw(half, 10, 5) + r[35:]
        return "\n".join(recs)
    return change


def new_speed(line_no, speed):
    def change(text):
        recs = text.split("\n")
        recs[line_no] = speed + recs[line_no][5:]
        return "\n".join(recs)
    return change


def speeds_shifted(by):
    """The old copy with the speed of every row raised, as after a change of
    the speed unit: every row is a mismatch."""
    def change(text):
        recs = text.split("\n")
        for n in range(8, len(recs)):
            if recs[n].strip():
                recs[n] = fw(f32(float(recs[n][:5]) + by), 5, 2) + recs[n][5:]
        return "\n".join(recs)
    return change


def first_records(n):
    """The old copy cut after its first n records."""
    return lambda text: "".join(r + "\n" for r in text.split("\n")[:n])


def main():
    make_case("out_plot_tables", "Plot tables of a small matrix", PLOT_DECK, (5, 3, 2007),
              PLOT_RUNS, U, absent=["rvpp.plot", "kvpp.plot", "k00tr.zon", "r05tr.zon",
                                    "r10t0.zon", "r20tr.zon"])
    # An output is never written over a file the run reads: a force-moment
    # file that is also the upright table under a second name, or an old
    # copy of a plot table (read only after the tables are written) that
    # leads to the plot table itself.
    refusal_case("out_table_is_a_force_moment_file", "Plot tables of a small matrix", PLOT_DECK,
                 (5, 3, 2007), PLOT_RUNS, U, [("hardlink", "ku.tab", "ku.fm")], "ku.tab",
                 "ku.fm")
    # A zone file of the polar fits is an output like the tables, checked with
    # them before the first is written.
    refusal_case("out_zone_file_is_a_force_moment_file", "Plot tables of a small matrix",
                 PLOT_DECK, (5, 3, 2007), PLOT_RUNS, U, [("symlink", "r00t0.zon", "r00r01.fm")],
                 "r00t0.zon", "r00r01.fm")
    # No two outputs are one file: r.tab and k.tab two names of one older
    # table, which stays as it was.
    stop_case("out_two_tables_one_file", "Plot tables of a small matrix", PLOT_DECK,
              (5, 3, 2007), PLOT_RUNS, U, [("hardlink", "k.tab", "r.tab")],
              " error: the output files r.tab and k.tab are one file; nothing is written",
              ["r.tab"], older={"r.tab": "a table of an earlier run\n"})
    refusal_case("out_old_copy_leads_to_its_table", "Plot tables of a small matrix", PLOT_DECK,
                 (5, 3, 2007), PLOT_RUNS, U, [("symlink", "r.plot", "r.plot.old")], "r.plot",
                 "r.plot.old", olds={"r.plot": lambda x: x})
    make_case("out_plot_old_equal", "Plot tables of a small matrix", PLOT_DECK, (5, 3, 2007),
              PLOT_RUNS, U, olds={t: (lambda x: x) for t in ("ku.plot", "r.plot", "k.plot")})
    # r.plot: record 10 is the second row of the base run; k.plot: record 13
    # is the second row of K(2,1).
    make_case("out_plot_old_changed", "Plot tables of a small matrix", PLOT_DECK, (5, 3, 2007),
              PLOT_RUNS, U, olds={"r.plot": halve_adinv(10), "k.plot": new_speed(13, " 6.50")})
    # Every speed of the old r.plot differs: a message line per row, and one
    # line on standard error that names the first and counts them.
    make_case("out_plot_old_speeds_differ", "Plot tables of a small matrix", PLOT_DECK,
              (5, 3, 2007), PLOT_RUNS, U, olds={"r.plot": speeds_shifted(0.5)})
    # An old copy that ends after the first row of heel 00's second run, and
    # one whose second row has asterisks in the speed column: one message
    # each, ratios 1 from there on, and every table is still written.
    make_case("out_plot_old_short", "Plot tables of a small matrix", PLOT_DECK, (5, 3, 2007),
              PLOT_RUNS, U, olds={"r.plot": first_records(13), "k.plot": new_speed(10, "*****")})

    # VPP: the reference run r03 at heel 10 (heel index 3) has points at 2, 3
    # and 4 knots model speed (4, 6 and 8 in output units); point 1 only gives
    # the heel.  At 6 the points of cases 2, 3 and 4 are gathered, at 8 those
    # of cases 2 and 4; the single-point case 5 and the base case never count.
    def h(V, side, drag, roll, yawm, rud, sink):
        p = yawed(V, 0.0, side, drag, roll, yawm, heel=10.0, rud=rud)
        p["sink"] = sink
        return p
    vpp_runs = {
        ("r", 1, 1): (0, U),
        ("r", 1, 3): (0, [h(3.0, 0.9, 0.5, 9.0, 0.9, 0.0, 0.02)]),
        ("r", 2, 3): (0, [h(2.0, 0.2, 0.05, 0.06, 0.05, 0.0, 0.01),
                          h(3.0, 3.5, 0.09, 1.05, 0.06, 0.5, 0.012),
                          h(4.0, 2.0, 0.16, 0.6, 0.08, 1.0, 0.014)]),
        ("r", 3, 3): (0, [h(2.0, 0.25, 0.06, 0.075, 0.06, 0.0, 0.01),
                          h(3.0, 4.5, 0.12, 1.44, 0.1, 2.0, 0.016)]),
        ("r", 4, 3): (0, [h(2.0, 0.3, 0.07, 0.09, 0.07, 0.0, 0.01),
                          h(3.0, 5.0, 0.15, 1.7, 0.12, 3.0, 0.02),
                          h(4.0, 3.0, 0.25, 1.05, 0.16, 4.0, 0.022)]),
        ("r", 5, 3): (0, [h(3.0, 9.0, 0.13, 1.3, 0.11, 2.5, 0.017)]),
        ("k", 1, 1): (0, U),
        ("k", 4, 1): (0, [yawed(2.0, 0.0, 0.1, 0.02, 0.2, 0.01),
                          yawed(3.0, 0.0, 0.2, 0.05, 0.4, 0.02)]),
        ("k", 5, 1): (0, [yawed(2.0, 0.0, 0.15, 0.03, 0.3, 0.015),
                          yawed(3.0, 0.0, 0.3, 0.08, 0.6, 0.03)]),
    }
    # Required side force: 1500 kgf at heel 0 and 2500 at 20, so 2000 at
    # heel 10; the pairs are given by descending heel, and the last record
    # holds an incomplete pair.
    pairs = [(f32(20.0), f32(2500.0)), (f32(0.0), f32(1500.0))]
    vpp_text = "required side force\n heel   kgf\n 20.0  2500.0\n  0.0, 1500.0\n 30.0\n"
    make_case("out_vpp_tables", "VPP tables at a required side force",
              dict(vfac=1.0, vunit=2.0, rho=1025.0, xlam=1.0, sref=1.0, lref=1.0, lxref=1.0,
                   qout=0.0),
              (28, 11, 2024), vpp_runs, U, vpp=(vpp_text, pairs),
              # The fitted xk of heel 10 (-0.0024230) fills its f10.7 field
              # right after the fitted cdo (0.28151) in both fit tables.
              fits=(("rtr.tab", 12, 29), ("ktr.tab", 12, 29)))

    # A run matrix of family r alone (no upright run, no k): the plot, VPP
    # and polar zone files of k and ku are not written, so their names are
    # no outputs of the run, even where they lead to files it writes.
    r_only = {run: data for run, data in vpp_runs.items() if run[0] == "r"}
    r_only.update({run: PLOT_RUNS[run] for run in (("r", 2, 1), ("r", 3, 1))})
    vpp_deck = dict(vfac=1.0, vunit=2.0, rho=1025.0, xlam=1.0, sref=1.0, lref=1.0, lxref=1.0,
                    qout=0.0)
    not_written = ["ku.tab", "k.tab", "ktr.tab", "ku.zon", "k00a00.zon", "k00tr.zon",
                   "k10tr.zon"]
    make_case("out_r_only_plot_table_names_a_table", "Rudder-on runs alone", vpp_deck,
              (28, 11, 2024), r_only, None, vpp=(vpp_text, pairs), fits=(("rtr.tab", 18, 29),),
              links=[("symlink", "k.plot", "r.tab"), ("symlink", "kvpp.plot", "rtr.tab"),
                     ("symlink", "ku.plot", "r.plot")],
              absent=not_written + ["k00t0.zon"])
    make_case("out_r_only_polar_zone_names_a_zone", "Rudder-on runs alone", vpp_deck,
              (28, 11, 2024), r_only, None, vpp=(vpp_text, pairs), fits=(("rtr.tab", 18, 29),),
              links=[("symlink", "k00t0.zon", "r00t0.zon")],
              absent=not_written + ["ku.plot", "k.plot", "kvpp.plot"])

    # Zone files alone: sref 0.5 writes no plot or VPP table and prints the
    # zone rows with their second layout; a double quote in the title.
    make_case("out_zone_files", 'Zones of "half" area',
              dict(vfac=1.0, vunit=2.0, rho=1025.0, xlam=1.0, sref=0.5, lref=2.0, lxref=4.0,
                   qout=0.0),
              (1, 12, 2026), PLOT_RUNS, U,
              vpp=("a\nb\n0 100\n20 200\n", []),
              absent=["ku.plot", "r.plot", "k.plot", "rvpp.plot", "kvpp.plot"])
    # Only what the run writes counts among its outputs: with no plot table
    # written, a plot table's name that leads to a zone file written is no
    # second output of that file.
    make_case("out_zone_file_under_a_plot_table_name", 'Zones of "half" area',
              dict(vfac=1.0, vunit=2.0, rho=1025.0, xlam=1.0, sref=0.5, lref=2.0, lxref=4.0,
                   qout=0.0),
              (1, 12, 2026), PLOT_RUNS, U, links=[("symlink", "r.plot", "r00t0.zon")],
              absent=["ku.plot", "k.plot", "rvpp.plot", "kvpp.plot"])

    # A reference area within 1e-6 of 1 counts as 1: the plot tables are
    # written and the zone files take the layout of a unit reference area.
    make_case("out_plot_sref_near_one", "Reference area next to one",
              dict(PLOT_DECK, sref=1.0000005), (29, 2, 2028), PLOT_RUNS, U,
              absent=["rvpp.plot", "kvpp.plot"])

    # Forces (qout 1, sref 1): no plot or VPP table even with a side-force
    # table at hand, yet every zone file is written, "ku.zon" included, its
    # number layout following sref alone.
    make_case("out_zone_forces", "Zones of forces", dict(PLOT_DECK, qout=1.0), (7, 7, 2031),
              PLOT_RUNS, U, vpp=("a\nb\n0 100\n20 200\n", []),
              absent=["ku.plot", "r.plot", "k.plot", "rvpp.plot", "kvpp.plot"])


if __name__ == "__main__":
    main()
