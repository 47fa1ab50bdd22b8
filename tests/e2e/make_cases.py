#!/usr/bin/env python3
"""Writes the end-to-end cases of alaseam and keelseam (tests/e2e/alaseam/
and tests/e2e/keelseam/): input networks, standard input, and the expected
standard output and files, worked out with seam_model.py (a single-precision
model written from the file layouts and algorithm descriptions) and, for the
flat cases, checked against rows worked out by hand.
Run from this folder: python3 make_cases.py"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder: each folder is taken for a case
from seam_model import run, net_text, f

HERE = os.path.dirname(os.path.abspath(__file__))
ALA = ("bulb-wing intersection", "alaseam")
KEEL = ("keel-bulb intersection", "keelseam")
ALA_OUT = ("alaseam.out", "alaseam.net")
KEEL_OUT = ("keelseam.out", "keelseam.net")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)


def prompts(src_specs_tries, tgt_specs_tries, echo):
    """alaseam's transcript around the answers (specs as asked)."""
    out = [" intersect source and target", " enter source input filename", " ? "]
    out += src_specs_tries
    out += [" enter target input filename", " ? "]
    out += tgt_specs_tries
    out += echo
    return out


def ask(who):
    return [" enter %s xsi direction ( +/- m/n ) for intersection" % who, " ? ",
            " enter %s eta direction ( +/- m/n )" % who, " ? "]


def echo(ms, ns, mt, nt):
    return [" ms =%5d ns =%5d" % (ms, ns), " mt =%5d nt =%5d" % (mt, nt)]


def grid(imax, jmax, fn):
    return {(i, j): tuple(f(v) for v in fn(i, j)) for j in range(1, jmax + 1)
            for i in range(1, imax + 1)}


def case(prog, name, stdin, files, stdout, out_files=None, status=None, absent=None,
         stderr=None, stderr_exact=None, links=None):
    d = os.path.join(HERE, prog, name)
    write(os.path.join(d, "stdin"), stdin)
    if links:
        write(os.path.join(d, "links"), "".join(" ".join(ln) + "\n" for ln in links))
    for fn, text in files.items():
        write(os.path.join(d, "files", fn), text)
    write(os.path.join(d, "expected", "stdout"), "".join(l + "\n" for l in stdout))
    for fn, text in (out_files or {}).items():
        write(os.path.join(d, "expected", "files", fn), text)
    if status is not None:
        write(os.path.join(d, "expected", "status"), "%d\n" % status)
    if absent:
        write(os.path.join(d, "absent"), "\n".join(absent) + "\n")
    if stderr:
        write(os.path.join(d, "expected", "stderr"), stderr + "\n")
    if stderr_exact is not None:
        write(os.path.join(d, "expected", "stderr_exact"), stderr_exact)


def read_as_empty(name):
    """The one line on standard error for a missing network, read as empty."""
    return "warning: %s: does not exist and is read as empty\n" % name


# ---- flat target, vertical source lines ------------------------------------
# Target: 3 by 4 points on z = 0, x = i - 1, y = (j - 1) / 2: panels of 1 by
# 0.5.  Source: lines of 3 points at z = -1, -0.5, 0.5 (file i along the line)
# at (x, y) of each file j.  Every crossing is at tau = 0.5 on segment 2.
flat = grid(3, 4, lambda i, j: (i - 1, 0.5 * (j - 1), 0.0))
FLAT_NET = net_text(flat, 3, 4, "flat target")
HITS = [(0.5, 0.25), (1.25, 1.125), (1.75, 0.625)]
ZS = [-1.0, -0.5, 0.5]


def lines_net(xy, zs, transposed=False, title="vertical lines"):
    """Source lines at the (x, y) of xy through the heights zs; file i along
    each line, file j from line to line (transposed: the other way)."""
    if transposed:
        pts = {(j, i): (x, y, zs[i - 1]) for j, (x, y) in enumerate(xy, 1)
               for i in range(1, len(zs) + 1)}
        return pts, len(xy), len(zs), net_text(pts, len(xy), len(zs), title)
    pts = {(i, j): (x, y, zs[i - 1]) for j, (x, y) in enumerate(xy, 1)
           for i in range(1, len(zs) + 1)}
    return pts, len(zs), len(xy), net_text(pts, len(zs), len(xy), title)


src, si, sj, SRC_NET = lines_net(HITS + [(3.0, 3.0)], ZS)
warn, tab, net = run(src, si, sj, "+m", "+n", (0, 0), flat, 3, 4, "+m", "+n", (0, 0, 0, 0),
                     True, ALA[0])
# Worked by hand: each line meets the plane at tau = 0.5 of segment 2
# (sxsi 2.5); the target position is the panel column / row plus the local
# s = x - (it - 1), t = 2 y - (jt - 1); the last line misses (zeros, its
# etas is its line number 4).
HAND = """ iint      xint      yint      zint      xsis      etas      xsit      etat
    1   0.50000   0.25000   0.00000   2.50000   1.00000   1.50000   1.50000
    1   1.25000   1.12500   0.00000   2.50000   2.00000   2.25000   3.25000
    1   1.75000   0.62500   0.00000   2.50000   3.00000   2.75000   2.25000
    0   0.00000   0.00000   0.00000   0.00000   4.00000   0.00000   0.00000
"""
assert tab == HAND, tab
STD_STDIN = "lines.net\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n"
case("alaseam", "flat_target_crossings", STD_STDIN,
     {"lines.net": SRC_NET, "flat.net": FLAT_NET},
     prompts(ask("source"), ask("target"), echo(3, 4, 3, 4)),
     {"alaseam.out": tab, "alaseam.net": net})
case("keelseam", "flat_target_crossings", STD_STDIN,
     {"lines.net": SRC_NET, "flat.net": FLAT_NET}, [],
     {"keelseam.out": tab, "keelseam.net": net.replace(ALA[0], KEEL[0])})

# ---- the eight target direction specs: one table -----------------------------
src3, si3, sj3, SRC3_NET = lines_net(HITS, ZS)
first_tab = None
for xt in ("+m", "-m", "+n", "-n"):
    for sign in "+-":
        et = sign + ("n" if xt[1] == "m" else "m")
        warn, tab, net = run(src3, si3, sj3, "+m", "+n", (0, 0), flat, 3, 4, xt, et,
                             (0, 0, 0, 0), False, KEEL[0])
        first_tab = first_tab or tab
        assert tab == first_tab and tab == "".join(HAND.splitlines(True)[:4]), (xt, et, tab)
        name = "target_specs_%s%s_%s%s" % ("p" if xt[0] == "+" else "m", xt[1],
                                           "p" if et[0] == "+" else "m", et[1])
        case("keelseam", name, "lines.net\n+m\n+n\n0 0\nflat.net\n%s\n%s\n0 0 0 0\n" % (xt, et),
             {"lines.net": SRC3_NET, "flat.net": FLAT_NET}, [],
             {"keelseam.out": tab, "keelseam.net": net})

# ---- source lines along the file's j, rows in the file's i order ------------
srcT, siT, sjT, SRCT_NET = lines_net(HITS, ZS, transposed=True)
for es in ("+m", "-m"):
    warn, tab, net = run(srcT, siT, sjT, "+n", es, (0, 0), flat, 3, 4, "+m", "+n",
                         (0, 0, 0, 0), False, KEEL[0])
    # Row r is file i = r: its xsis is r, its etas the crossing 2.5 along j.
    assert [l.split()[4:6] for l in tab.splitlines()[1:]] == [
        ["1.00000", "2.50000"], ["2.00000", "2.50000"], ["3.00000", "2.50000"]], tab
    case("keelseam", "source_lines_along_j_%s" % ("plus" if es[0] == "+" else "minus"),
         "lines.net\n+n\n%s\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n" % es,
         {"lines.net": SRCT_NET, "flat.net": FLAT_NET}, [],
         {"keelseam.out": tab, "keelseam.net": net})

# ---- extrapolation flags -----------------------------------------------------
# L1 meets the plane before its first point (tau -1 on segment 1, i1s), L2
# beyond its last (tau 2 on segment 2, i2s); L3 .. L6 cross at tau 0.5 but
# outside the target: before its first column (s = -0.2, i1t), beyond its
# last (s = 1.5, i2t), before its first row (t = -0.5, i3t), beyond its last
# row (t = 1.5, i4t).
ext_pts = {}
EXT = [((0.5, 0.25), [0.25, 0.5, 1.0]), ((1.25, 1.125), [-1.0, -0.5, -0.25]),
       ((-0.2, 0.25), ZS), ((2.5, 0.75), ZS), ((0.5, -0.25), ZS), ((1.5, 1.75), ZS)]
for j, ((x, y), zs) in enumerate(EXT, 1):
    for i, z in enumerate(zs, 1):
        ext_pts[(i, j)] = (f(x), f(y), f(z))
EXT_NET = net_text(ext_pts, 3, 6, "lines off the target")
warn, tab_on, net_on = run(ext_pts, 3, 6, "+m", "+n", (1, 1), flat, 3, 4, "+m", "+n",
                           (1, 1, 1, 1), True, ALA[0])
rows = [l.split() for l in tab_on.splitlines()[1:]]
assert [r[0] for r in rows] == ["1", "1", "-1", "-1", "-1", "-1"], tab_on
assert rows[0][4] == "0.00000" and rows[1][4] == "4.00000", tab_on
assert rows[2][6] == "0.80000" and rows[3][6] == "3.50000", tab_on
assert rows[4][7] == "0.50000" and rows[5][7] == "4.50000", tab_on
case("alaseam", "extrapolation_flags_on", "lines.net\n+m\n+n\n1,1\nflat.net\n+m\n+n\n1\n1 1\n1\n",
     {"lines.net": EXT_NET, "flat.net": FLAT_NET},
     prompts(ask("source"), ask("target"), echo(3, 6, 3, 4)),
     {"alaseam.out": tab_on, "alaseam.net": net_on})
warn, tab_off, net_off = run(ext_pts, 3, 6, "+m", "+n", (0, 0), flat, 3, 4, "+m", "+n",
                             (0, 0, 0, 0), False, KEEL[0])
assert all(l.startswith("    0") for l in tab_off.splitlines()[1:]), tab_off
case("keelseam", "extrapolation_flags_off", "lines.net\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n",
     {"lines.net": EXT_NET, "flat.net": FLAT_NET}, [],
     {"keelseam.out": tab_off, "keelseam.net": net_off})

# ---- two crossings: first panel against smallest residual --------------------
# A U-shaped target (bottom z = 0, wall y = 1, top z = 1) over x = 0 .. 2;
# the bottom's corner (x 2, y 0) raised to z = 0.3 twists the bottom panel of
# column 2.  Line 1 (x 0.5) crosses two flat panels (residual 0 both): both
# programs keep the lower segment.  Line 2 (x 1.5) crosses the twisted panel
# on segment 1 and the flat top on segment 2.
U = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
u_pts = {}
for j, (y, z) in enumerate(U, 1):
    for i in range(1, 4):
        zz = 0.3 if (i, j) == (3, 1) else z
        u_pts[(i, j)] = (f(i - 1.0), f(y), f(zz))
U_NET = net_text(u_pts, 3, 4, "twisted u")
src2, s2i, s2j, SRC2_NET = lines_net([(0.5, 0.5), (1.5, 0.5)], [-0.5, 0.5, 1.5])
_, tab_a, net_a = run(src2, s2i, s2j, "+m", "+n", (0, 0), u_pts, 3, 4, "+m", "+n", (0, 0, 0, 0),
                      True, ALA[0])
_, tab_k, net_k = run(src2, s2i, s2j, "+m", "+n", (0, 0), u_pts, 3, 4, "+m", "+n", (0, 0, 0, 0),
                      False, KEEL[0])
ra = [l.split() for l in tab_a.splitlines()[1:]]
rk = [l.split() for l in tab_k.splitlines()[1:]]
assert ra[0] == rk[0] and ra[0][4] == "1.50000", (tab_a, tab_k)
assert ra[1][4].startswith("1.") and rk[1][4] == "2.50000", (tab_a, tab_k)
U_STDIN = "lines.net\n+m\n+n\n0 0\nu.net\n+m\n+n\n0 0 0 0\n"
case("alaseam", "two_crossings_first_panel", U_STDIN, {"lines.net": SRC2_NET, "u.net": U_NET},
     prompts(ask("source"), ask("target"), echo(3, 2, 3, 4)),
     {"alaseam.out": tab_a, "alaseam.net": net_a})
case("keelseam", "two_crossings_smallest_residual", U_STDIN,
     {"lines.net": SRC2_NET, "u.net": U_NET}, [], {"keelseam.out": tab_k, "keelseam.net": net_k})

# ---- direction spec messages -------------------------------------------------
flat_out = {"alaseam.out": HAND, "alaseam.net": run(src, si, sj, "+m", "+n", (0, 0), flat, 3, 4,
                                                   "+m", "+n", (0, 0, 0, 0), True, ALA[0])[2]}
x, e = ask("source")[:2], ask("source")[2:]
tries = (x + [" invalid spec for dxs = m+"] + x + [" invalid spec for dxs =  +"] + x +
         [" invalid spec for dxs = +x"] + x + e +
         [" inconsistent specs for dxs=+m and des=-m"] + x + e + [" invalid spec for des = x "] + e)
tx, te = ask("target")[:2], ask("target")[2:]
ttries = tx + te + [" inconsistent specs for dxt=-n and det=+n"] + tx + te
case("alaseam", "direction_spec_messages",
     "lines.net\nm+\n +m\n+x\n+M\n-M\n+m\nx\n+N\n0\n0\nflat.net\n-n\n+N\n+M\n+n\n0 0 0 0\n",
     {"lines.net": SRC_NET, "flat.net": FLAT_NET},
     prompts(tries, ttries, echo(3, 4, 3, 4)), flat_out)
case("keelseam", "direction_spec_messages",
     "lines.net\n+m\n-m\n+m\n+nx\n0 0\nflat.net\n+q\n+m\n++\n+n\n0 0 0 0\n",
     {"lines.net": SRC_NET, "flat.net": FLAT_NET},
     [" inconsistent specs for dxs=+m and des=-m", " invalid spec for dxt = +q",
      " invalid spec for det = ++"],
     {"keelseam.out": HAND, "keelseam.net": run(src, si, sj, "+m", "+n", (0, 0), flat, 3, 4,
                                                "+m", "+n", (0, 0, 0, 0), False, KEEL[0])[2]})
# A NUL byte among the two characters read is shown as \0 in the message.
NUL_STDIN = "lines.net\n+\0n\n+m\n\0n\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n"
case("alaseam", "direction_spec_with_nul_is_shown", NUL_STDIN,
     {"lines.net": SRC_NET, "flat.net": FLAT_NET},
     prompts(x + [" invalid spec for dxs = +\\0"] + x + e + [" invalid spec for des = \\0n"] + e,
             ask("target"), echo(3, 4, 3, 4)), flat_out)
case("keelseam", "direction_spec_with_nul_is_shown", NUL_STDIN,
     {"lines.net": SRC_NET, "flat.net": FLAT_NET},
     [" invalid spec for dxs = +\\0", " invalid spec for des = \\0n"],
     {"keelseam.out": HAND, "keelseam.net": flat_out["alaseam.net"].replace(ALA[0], KEEL[0])})
case("keelseam", "end_of_input_in_spec_question", "lines.net\n+m\n+m\n",
     {"lines.net": SRC_NET}, [" inconsistent specs for dxs=+m and des=+m"], status=1,
     absent=["keelseam.out", "keelseam.net"])

# ---- missing and refused inputs -----------------------------------------------
# A missing network reads as empty, is not created, and standard error says
# so in one line; the table holds only its header, written over an older one.
TABLE_HEADER = " iint      xint      yint      zint      xsis      etas      xsit      etat\n"
case("alaseam", "missing_source",
     "nothere.net\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n", {"flat.net": FLAT_NET},
     prompts(ask("source"), ask("target"), echo(0, 0, 3, 4)),
     {"alaseam.out": TABLE_HEADER,
      "alaseam.net": "    2    0          bulb-wing intersection\n"},
     absent=["nothere.net"], stderr_exact=read_as_empty("nothere.net"))
case("keelseam", "missing_source_is_named_and_read_as_empty",
     "missing.net\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n",
     {"flat.net": FLAT_NET, "keelseam.out": HAND}, [],
     {"keelseam.out": TABLE_HEADER,
      "keelseam.net": "    2    0          keel-bulb intersection\n"},
     absent=["missing.net"], stderr_exact=read_as_empty("missing.net"))
# The table and the network written never take the place of a network read:
# a stop that names both, before either is written.
REFUSED = " error: the output file %s is the input file %s of this run; nothing is written"
case("alaseam", "target_named_as_the_output_network",
     "nothere.net\n+m\n+n\n0 0\nalaseam.net\n+m\n+n\n0 0 0 0\n", {"alaseam.net": FLAT_NET},
     prompts(ask("source"), ask("target"), echo(0, 0, 3, 4)) +
     [REFUSED % ("alaseam.net", "alaseam.net")],
     {"alaseam.net": FLAT_NET}, status=2, absent=["nothere.net", "alaseam.out"],
     stderr_exact=read_as_empty("nothere.net"))
case("keelseam", "target_named_as_the_output_table",
     "missing.net\n+m\n+n\n0 0\nkeelseam.out\n+m\n+n\n0 0 0 0\n", {"keelseam.out": FLAT_NET},
     [REFUSED % ("keelseam.out", "keelseam.out")],
     {"keelseam.out": FLAT_NET}, status=2, absent=["missing.net", "keelseam.net"],
     stderr_exact=read_as_empty("missing.net"))
# Nor are the table and the curve one file, by a link between their names:
# to an older table, which stays as it was, or to a name not there yet,
# which is not made.
ONE_FILE = " error: the output files %s and %s are one file; nothing is written"
case("keelseam", "curve_linked_to_the_table", STD_STDIN,
     {"lines.net": SRC_NET, "flat.net": FLAT_NET, "keelseam.out": HAND}, [ONE_FILE % KEEL_OUT],
     {"keelseam.out": HAND}, status=2, links=[("symlink", "keelseam.net", "keelseam.out")])
case("alaseam", "curve_linked_to_a_table_not_there", STD_STDIN,
     {"lines.net": SRC_NET, "flat.net": FLAT_NET},
     prompts(ask("source"), ask("target"), echo(3, 4, 3, 4)) + [ONE_FILE % ALA_OUT],
     status=2, absent=["alaseam.out"], links=[("symlink", "alaseam.net", "alaseam.out")])
case("keelseam", "file_name_too_long", "%s.net\n+m\n+n\n0 0\n" % ("n" * 77), {},
     [" error ... source file name is longer than 80 characters"], status=2,
     absent=["keelseam.out", "keelseam.net"])

d = os.path.join(HERE, "keelseam", "blank_source_name")
case("keelseam", "blank_source_name", "\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n",
     {"flat.net": FLAT_NET}, [], status=1, absent=["keelseam.out", "keelseam.net"])
write(os.path.join(d, "expected", "stderr"), "a blank file name cannot be opened\n")

# ---- networks that cannot be opened or read ------------------------------------
# Only a name absent from an existing folder is a missing network.  Any other
# name that cannot be opened is an open error, and a value that is not a
# finite float, or one that a slash or a null value leaves unread, a read
# error naming the file and the point (i, j) of the file: status 1, the
# reason on standard error, no output file.  alaseam has asked every
# question by then; the size echo would follow both reads.
def with_point(text, imax, i, j, record):
    """The network text with the record of file point (i, j) replaced."""
    lines = text.split("\n")
    lines[(j - 1) * imax + i] = record
    return "\n".join(lines)


UNREAD = "no value (a slash or a null value left it unread)"
NOT_FINITE = "a value that is not a finite number"
OPEN = "cannot open for reading: "
REFUSED = [  # program, case, source, target, changed input, standard error
    ("alaseam", "source_in_missing_folder", "nofolder/lines.net", "flat.net", {},
     "nofolder/lines.net: " + OPEN + "No such file or directory"),
    ("keelseam", "target_through_plain_file", "lines.net", "flat.net/bulb.net", {},
     "flat.net/bulb.net: " + OPEN + "Not a directory"),
    ("keelseam", "target_is_a_directory", "lines.net", "sub", {}, "sub: " + OPEN + "Is a directory"),
    ("alaseam", "source_name_with_nul", "lines\0.net", "flat.net", {},
     "lines\\0.net: " + OPEN + "Invalid argument"),
    ("keelseam", "source_value_nan", "lines.net", "flat.net",
     {"lines.net": with_point(SRC_NET, 3, 2, 3, "0.5 1.125 nan")},
     "lines.net: point (2, 3): " + NOT_FINITE),
    ("alaseam", "target_value_beyond_float_range", "lines.net", "flat.net",
     {"flat.net": with_point(FLAT_NET, 3, 3, 4, "2.0 1.5 1e39")},
     "flat.net: point (3, 4): " + NOT_FINITE),
    ("keelseam", "target_value_infinite", "lines.net", "flat.net",
     {"flat.net": with_point(FLAT_NET, 3, 1, 2, "-Infinity 0.5 0")},
     "flat.net: point (1, 2): " + NOT_FINITE),
    ("alaseam", "source_value_left_by_slash", "lines.net", "flat.net",
     {"lines.net": with_point(SRC_NET, 3, 3, 1, "0.5 0.25 /")},
     "lines.net: point (3, 1): " + UNREAD),
    ("keelseam", "source_value_left_null", "lines.net", "flat.net",
     {"lines.net": with_point(SRC_NET, 3, 1, 4, "3.0,,-1.0")},
     "lines.net: point (1, 4): " + UNREAD),
]
for prog, name, source, target, changed, err in REFUSED:
    inputs = {"lines.net": SRC_NET, "flat.net": FLAT_NET, "sub/keep.net": FLAT_NET}
    inputs.update(changed)
    case(prog, name, "%s\n+m\n+n\n0 0\n%s\n+m\n+n\n0 0 0 0\n" % (source, target), inputs,
         prompts(ask("source"), ask("target"), []) if prog == "alaseam" else [],
         status=1, absent=[prog + ".out", prog + ".net"], stderr=err)

# ---- numbers that do not fit the table -----------------------------------------
# A yacht in millimetres: a wing (the source; xsi "+n" along the span, eta
# "+m", so one row per chordwise station) meets the port side of a bulb of
# radius 700 about the axis y = 0, z = -2000.  The table keeps its layout:
# an x of 1000 or more and a y of -100 or less fill their ten columns and
# run into the number before them; a z of -1000 or less does not fit and is
# written as asterisks.  The table's close says both.
bulb = grid(3, 5, lambda i, j: (1000.0 + 1500.0 * (i - 1),
                                700.0 * math.cos(math.radians((90, 150, 180, 210, 270)[j - 1])),
                                -2000.0 + 700.0 * math.sin(math.radians((90, 150, 180, 210,
                                                                          270)[j - 1]))))
wing = grid(4, 3, lambda i, j: ((1520.1731, 1800.0, 2100.0, 2400.0)[i - 1], -1500.0 + 600.0 * (j - 1),
                                -1999.3 - 0.0001 * (600.0 * (j - 1) - 800.0)))
warn, tab, net = run(wing, 4, 3, "+n", "+m", (0, 0), bulb, 3, 5, "+m", "+n", (0, 0, 0, 0), True,
                     ALA[0])
assert tab.splitlines()[1].startswith("    11520.17310-699.") and "*" * 10 in tab, tab
assert warn == [" warning ... alaseam.out: values too large for their fields are written as"
                " asterisks, first in record 2, column 26; values that fill their fields run"
                " together, first in record 2, column 6"], warn
case("alaseam", "yacht_in_millimetres",
     "wing.net\n+n\n+m\n0 0\nbulb.net\n+m\n+n\n0 0 0 0\n",
     {"wing.net": net_text(wing, 4, 3, "wing in mm"), "bulb.net": net_text(bulb, 3, 5, "bulb in mm")},
     prompts(ask("source"), ask("target"), echo(3, 4, 3, 5)) + warn,
     {"alaseam.out": tab, "alaseam.net": net})

# Finite coordinates whose difference overflows: line 1 from z = -3e38 to
# 3e38 crosses the flat target at tau 0, but its z there is inf * 0, not a
# number.  Such a pair is no candidate: the line's row is the row of a line
# that misses, and no value of either file is written as asterisks.  Line 2
# crosses as usual.
over = {(1, 1): (0.5, 0.25, -3e38), (2, 1): (0.5, 0.25, 3e38),
        (1, 2): (1.25, 1.125, -1.0), (2, 2): (1.25, 1.125, 1.0)}
warn, tab, net = run(over, 2, 2, "+m", "+n", (0, 0), flat, 3, 4, "+m", "+n", (0, 0, 0, 0),
                     False, KEEL[0])
assert tab.splitlines()[1:] == [
    "    0   0.00000   0.00000   0.00000   0.00000   1.00000   0.00000   0.00000",
    "    1   1.25000   1.12500   0.00000   1.50000   2.00000   2.25000   3.25000"], tab
assert warn == [], warn
case("keelseam", "overflowing_point_is_no_candidate",
     "lines.net\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n",
     {"lines.net": net_text(over, 2, 2, "overflowing line"), "flat.net": FLAT_NET}, warn,
     {"keelseam.out": tab, "keelseam.net": net})

# ---- storage messages --------------------------------------------------------
STAR = "*****"


INFO = "the intersection info arrays"  # the first check
PANELS = "the panel arrays"  # the second check
POINTS = "the panel arrays with the intersection point arrays after them"  # the third


def storage(src, imax_s, jmax_s, tgt, imax_t, jmax_t, arrays, lw):
    """Standard error after a storage stop: the numbers that show as STAR.
    The sizes are the files' own (their headers' counts), not as turned."""
    return ("error: source %s (%d by %d points), target %s (%d by %d points): %s "
            "need the work array up to value %d, more than the 500000 values it holds\n"
            % (src, imax_s, jmax_s, tgt, imax_t, jmax_t, arrays, lw))


zeros = lambda n: "3*0\n" * n  # n points at 0, 0, 0
case("keelseam", "mnread_network_too_large", "big.net\n+m\n+n\n0 0\nflat.net\n+m\n+n\n0 0 0 0\n",
     {"big.net": "  500  400          too big\n", "flat.net": FLAT_NET},
     [" message from mnread:", " network nw=" + STAR, " greater than work array size mw=" + STAR],
     status=2, absent=["keelseam.out", "keelseam.net"],
     stderr_exact="error: big.net, record 1: the network of 500 by 400 points takes 600000 "
     "values, more than the 500000 the work array holds\n")
case("keelseam", "mnread_negative_count", "lines.net\n+m\n+n\n0 0\nneg.net\n+m\n+n\n0 0 0 0\n",
     {"lines.net": SRC_NET, "neg.net": "   -3    4          negative\n"},
     # the counts as read, before any point
     [" message from mnread:", " network imax=   -3 jmax=    4",
      " counts of points must not be negative"],
     status=2, absent=["keelseam.out", "keelseam.net"],
     stderr_exact="error: neg.net, record 1: the header gives -3 by 4 points; a count of points "
     "cannot be negative\n")
# lw = 3P + 2 + 4ns - 1 with P = ns = 71429 (a 1-point-wide source), no target.
case("alaseam", "storage_intersection_info",
     "wide.net\n+m\n+n\n0 0\nnothere.net\n+m\n+n\n0 0 0 0\n",
     {"wide.net": "    171429          wide\n" + zeros(71429)},
     prompts(ask("source"), ask("target"), echo(1, 71429, 0, 0)) +
     [" message from alaseam:", " storage for intersection info arrays lw=" + STAR,
      " greater than work array size mw=" + STAR],
     status=2, absent=["alaseam.out", "alaseam.net", "nothere.net"],
     stderr_exact=read_as_empty("nothere.net") +
     storage("wide.net", 1, 71429, "nothere.net", 0, 0, INFO,
             3 * 71429 + 2 + 4 * 71429 - 1))
# lw = 2 + 3 * 22500 + 20 * 149 * 149 - 1 = 511521: a 150 by 150 target.
case("keelseam", "storage_panels", "nothere.net\n+m\n+n\n0 0\nbig.net\n+m\n+n\n0 0 0 0\n",
     {"big.net": "  150  150          big\n" + zeros(22500)},
     [" message from keelseam:", " storage for panel arrays lw=" + STAR,
      " greater than work array size mw=" + STAR],
     status=2, absent=["keelseam.out", "keelseam.net"],
     stderr_exact=read_as_empty("nothere.net") +
     storage("nothere.net", 0, 0, "big.net", 150, 150, PANELS, 511521))
# lw = 3P + 2 + 27 + 4ns + 80 + 3ns - 1 = 500108 with P = ns = 50000 and a
# 3 by 3 target of zero area: its four panel warnings come first.
case("alaseam", "storage_points_after_panel_warnings",
     "wide.net\n+m\n+n\n0 0\nzero.net\n+m\n+n\n0 0 0 0\n",
     {"wide.net": "    150000          wide\n" + zeros(50000),
      "zero.net": "    3    3          zero\n" + zeros(9)},
     prompts(ask("source"), ask("target"), echo(1, 50000, 3, 3)) +
     [" warning from panels: panel%5d sqrt(area) < eps" % p for p in range(1, 5)] +
     [" message from alaseam:", " storage for panel arrays lw=" + STAR,
      " greater than work array size mw=" + STAR],
     status=2, absent=["alaseam.out", "alaseam.net"],
     stderr_exact=storage("wide.net", 1, 50000, "zero.net", 3, 3, POINTS, 500108))
# A 13 by 7 keel and a 1029 by 22 sheet, both turned by their direction
# answers (+n, +m): stored 7 by 13 and 22 by 1029.  The sheet is folded on
# itself at every row and column, so every panel is a flat unit square and
# gives no warning.  With ns = 13, K = 3*91 + 2 + 3*22638 + 4*13 = 68241:
# the panel arrays end at K + 20*21*1028 - 1 = 500000, which fits, and the
# intersection point arrays after them at 500000 + 3*13 = 500039, which does
# not.  Standard error gives the files' own sizes.
folded = lambda imax, jmax: "".join("%d %d 0\n" % (i % 2, j % 2) for j in range(1, jmax + 1)
                                    for i in range(1, imax + 1))
KEEL_13_7 = "   13    7          keel\n" + zeros(91)
case("keelseam", "storage_points_turned_networks",
     "keel.net\n+n\n+m\n0 0\nsheet.net\n+n\n+m\n0 0 0 0\n",
     {"keel.net": KEEL_13_7, "sheet.net": " 1029   22          folded sheet\n" + folded(1029, 22)},
     [" message from keelseam:", " storage for panel arrays lw=" + STAR,
      " greater than work array size mw=" + STAR],
     status=2, absent=["keelseam.out", "keelseam.net"],
     stderr_exact=storage("keel.net", 13, 7, "sheet.net", 1029, 22, POINTS,
                          3 * 91 + 2 + 3 * 22638 + 4 * 13 + 20 * 21 * 1028 + 3 * 13 - 1))
# The same keel with a 300 by 75 target, both turned: alaseam echoes the
# turned counts (ms = 7, ns = 13, mt = 75, nt = 300), standard error the
# files' own.  lw = 3*91 + 2 + 3*22500 + 4*13 + 20*74*299 - 1 = 510346.
case("alaseam", "storage_panels_turned_networks",
     "keel.net\n+n\n+m\n0 0\nbulb.net\n+n\n+m\n0 0 0 0\n",
     {"keel.net": KEEL_13_7, "bulb.net": "  300   75          bulb\n" + zeros(22500)},
     prompts(ask("source"), ask("target"), echo(7, 13, 75, 300)) +
     [" message from alaseam:", " storage for panel arrays lw=" + STAR,
      " greater than work array size mw=" + STAR],
     status=2, absent=["alaseam.out", "alaseam.net"],
     stderr_exact=storage("keel.net", 13, 7, "bulb.net", 300, 75, PANELS,
                          3 * 91 + 2 + 3 * 22500 + 4 * 13 + 20 * 74 * 299 - 1))
print("cases written")
