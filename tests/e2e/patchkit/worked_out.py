#!/usr/bin/env python3
"""Writes the end-to-end cases of patchkit in the folders beside this script:
the small IGES files of each case (files/), its answers (stdin) and what the
program must show and write (expected/), worked out here from the IGES
record layouts with plain Python formatting, independent of the program.
Run: python3 worked_out.py   (rewrites every case folder it names)"""
import os
import struct
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import case_folder  # noqa: E402


# ----------------------------------------------------------------- records
def rec(text, letter, seq):
    """One 80-column IGES record: 72 columns of text, the section letter,
    the sequence number in 7 columns."""
    return text.ljust(72)[:72] + letter + "%7d" % seq


def iw(v, w):
    """Integer in w columns, w asterisks when it does not fit."""
    s = "%d" % v
    return s.rjust(w) if len(s) <= w else "*" * w


class Entity:
    def __init__(self, type_, params, form=0, stat="00000000", label="",
                 strc=0, lfnt=0, levl=0, view=0, mtrx=0, ldsp=0, lwgt=0,
                 colr=0, subs=0, dsq1=None, per_record=None):
        self.type = type_
        self.params = params  # the parameter text, ending in ";"
        self.form, self.stat, self.label = form, stat, label
        self.strc, self.lfnt, self.levl = strc, lfnt, levl
        self.view, self.mtrx, self.ldsp = view, mtrx, ldsp
        self.lwgt, self.colr, self.subs = lwgt, colr, subs
        self.dsq1 = dsq1          # sequence number written, when forced
        self.per_record = per_record  # values per P record, when forced


def p_chunks(e):
    """The parameter text cut into P record texts of at most 64 columns,
    after a comma."""
    vals = e.params.split(",")
    parts = [v + "," for v in vals[:-1]] + [vals[-1]]
    chunks, cur, n = [], "", 0
    for p in parts:
        if (e.per_record and n == e.per_record) or len(cur) + len(p) > 64:
            chunks.append(cur)
            cur, n = "", 0
        cur += p
        n += 1
    chunks.append(cur)
    return chunks


def iges(entities, start=("a test file for patchkit",),
         glob=("1H,,1H;,4Htest,8Htest.igs,4Htest,4Htest,32,38,6,308,15,;",)):
    """Records of an IGES file of these entities, in directory order, and
    the table values (psq1, dsq1, pcnt) of each entity."""
    d, p, table = [], [], []
    for n, e in enumerate(entities, 1):
        dsq = 2 * n - 1
        chunks = p_chunks(e)
        psq = len(p) + 1
        for c in chunks:
            p.append(c.ljust(64) + "%8d" % dsq + "P" + "%7d" % (len(p) + 1))
        shown = e.dsq1 if e.dsq1 is not None else dsq
        d.append("%8d%8d%8d%8d%8d%8d%8d%8d%8s" % (e.type, psq, e.strc, e.lfnt, e.levl,
                                                  e.view, e.mtrx, e.ldsp, e.stat)
                 + "D" + "%7d" % shown)
        d.append("%8d%8d%8d%8d%8d%8s%8s%8s%8d" % (e.type, e.lwgt, e.colr, len(chunks),
                                                  e.form, "", "", e.label, e.subs)
                 + "D" + "%7d" % (dsq + 1))
        table.append((psq, shown, len(chunks)))
    s = [rec(t, "S", k) for k, t in enumerate(start, 1)]
    g = [rec(t, "G", k) for k, t in enumerate(glob, 1)]
    t = [rec("S%7dG%7dD%7dP%7d" % (len(s), len(g), len(d), len(p)), "T", 1)]
    return s, g, d, p, t, table


def text(records):
    return "".join(r + "\n" for r in records)


# ------------------------------------------------------------ the dialogue
BANNER = "\n PATCHKIT File Translation Software\n\n\n *** IGES FILE MANIPULATION PROGRAM ***\n"
MENU = ("\n OPTIONS:\n\n"
        "    (1) input new IGES file\n"
        "    (2) output directory entry information\n"
        "    (3) output all 128 entities to new IGES file\n"
        "    (4) output specified 128 entities to new mesh file\n"
        "    (5) output specified 144 entities to new mesh file\n"
        "    (6) quit\n"
        "\n enter option: ")
# A prompt leaves its record open; the next write (an empty record) ends
# it, so the empty line that follows a prompt shows as its line end.
READ_PROMPT = "\n read new IGES file\n\n enter filename: "
LIST_PROMPT = "\n output IGES file directory information to file\n\n enter filename (* for screen): "
EXPORT_PROMPT = "\n output all 128 entities to new IGES file\n\n enter filename: "
HEADING = " type psq1 levl view mtrx dsq1 lwgt colr form     label blnk sbsw usef hier"


def read_lines(s, g, d, p, t):
    """Progress lines of option 1 for a file that reads to its end."""
    out = "\n"
    for name, recs, label in (("start", s, " is  ="), ("global", g, " ig  =")):
        if recs:
            out += " reading %s section\n" % name
        out += label + "%8d" % len(recs) + "\n"
    if d:
        out += " reading directory section\n"
    out += " ient=" + "%8d" % (len(d) // 2) + "\n"
    if p:
        out += " reading parameter section\n"
    out += " ip  =" + "%8d" % len(p) + "\n"
    out += " reading terminate section\n it  =" + "%8d" % len(t) + "\n"
    return out


def listing(entities, table):
    out = ""
    for n, (e, (psq, dsq, pcnt)) in enumerate(zip(entities, table), 1):
        if (n - 1) % 10 == 0:
            out += "\n" + HEADING + "\n\n"
        st = int(e.stat)
        vals = [e.type, psq, e.levl, e.view, e.mtrx, dsq, e.lwgt, e.colr, e.form]
        out += "".join(iw(v, 5) for v in vals) + "  " + e.label.rjust(8)[:8]
        out += "".join(iw(v, 5) for v in (st // 1000000, st % 1000000 // 10000,
                                          st % 10000 // 100, st % 100)) + "\n"
    return out


def trailing_renumbered(e, new_seq):
    """The parameter text of a type-128 entity with the pointers that may
    follow its own values (a count of associativities and their pointers,
    then a count of properties and their pointers) renumbered, each right-
    justified in the columns of the old one, and the warnings for those set
    to 0.  The counts K1, K2, M1, M2 fix where the surface's values end."""
    vals = e.params.rstrip(";").split(",")
    k1, k2, m1, m2 = (int(v) for v in vals[1:5])
    at = 10 + (k1 + m1 + 2) + (k2 + m2 + 2) + 4 * (k1 + 1) * (k2 + 1) + 4
    warn = ""
    for name in ("associativity", "property"):
        if at >= len(vals):
            break
        count = int(vals[at])
        at += 1
        for _ in range(count):
            old = int(vals[at])
            to = new_seq.get(abs(old), 0) if old else 0
            if old and to == 0:
                warn += (" warning ... 128 entity at D%7d: %s pointer%8d"
                         " names no exported entity, set to 0\n" % (e.dsq, name, old))
            vals[at] = ("%d" % (-to if old < 0 else to)).rjust(len(vals[at]))
            at += 1
    return ",".join(vals) + ";", warn


def not_finite(text_):
    """True when the real `text_` is NaN, an infinity or beyond the range of
    a 32-bit float once rounded to one."""
    v = float(text_)
    if v != v or v in (float("inf"), float("-inf")):
        return True
    try:
        struct.pack("<f", v)
    except OverflowError:
        return True
    return False


def finite_surface(e):
    """False when a real of the surface's own values (knots, weights,
    control points, parameter range: those after its ten integers) is not a
    finite 32-bit float."""
    vals = e.params.rstrip(";").split(",")
    k1, k2, m1, m2 = (int(v) for v in vals[1:5])
    own = 10 + (k1 + m1 + 2) + (k2 + m2 + 2) + 4 * (k1 + 1) * (k2 + 1) + 4
    return not any(not_finite(v) for v in vals[10:own])


def export(s, g, entities, table, params):
    """The new IGES file of the type-128 entities, and the warnings for the
    surfaces it leaves out (a value that is not a finite number), then for
    the pointers (directory fields, then those that follow a surface's own
    parameter values) that name entities it does not hold."""
    new_seq, m, out_warn = {}, 0, ""
    for n, (e, (psq, dsq, pcnt)) in enumerate(zip(entities, table), 1):
        if e.type != 128:
            continue
        if not finite_surface(e):
            out_warn += (" warning ... 128 entity at D%7d: a parameter value is not a finite"
                         " number, left out\n" % dsq)
            continue
        m += 1
        new_seq[2 * n - 1] = 2 * m - 1
    dout, pout, warn, pwarn = [], [], out_warn, ""
    for n, (e, (psq, dsq, pcnt)) in enumerate(zip(entities, table), 1):
        if 2 * n - 1 not in new_seq:
            continue
        f = {}
        for name, neg in (("strc", True), ("lfnt", True), ("levl", True), ("view", False),
                          ("mtrx", False), ("ldsp", False), ("colr", True)):
            v = getattr(e, name)
            if (neg and v < 0) or (not neg and v > 0):
                to = new_seq.get(-v if neg else v, 0)
                if to == 0:
                    warn += (" warning ... 128 entity at D%7d: %s pointer%8d"
                             " names no exported entity, set to 0\n" % (dsq, name, v))
                v = -to if neg else to
            f[name] = v
        my = new_seq[2 * n - 1]
        dout.append("%8d%8d%8d%8d%8d%8d%8d%8d%8d" % (e.type, len(pout) + 1, f["strc"], f["lfnt"],
                                                     f["levl"], f["view"], f["mtrx"], f["ldsp"],
                                                     int(e.stat)) + "D%7d" % my)
        dout.append("%8d%8d%8d%8d%8d%16s%8s%8d" % (e.type, e.lwgt, f["colr"], pcnt, e.form, "",
                                                   e.label.rjust(8), e.subs) + "D%7d" % (my + 1))
        e.dsq = dsq
        text_, w = trailing_renumbered(e, new_seq)
        pwarn += w
        renumbered = Entity(e.type, text_, per_record=e.per_record)
        chunks = p_chunks(renumbered)
        # Each value keeps its columns, so the records break where they did.
        assert len(chunks) == pcnt
        for c in chunks:
            pout.append(c.ljust(64)[:64] + " %7dP%7d" % (my, len(pout) + 1))
    term = "S%7dG%7dD%7dP%7d%40sT%7d" % (len(s), len(g), len(dout), len(pout), "", 1)
    return text(s + g + dout + pout + [term]), warn + pwarn


# ---------------------------------------------------------------- entities
def bilinear(x0, y0, z0, dx, dy):
    """A bilinear type-128 surface: one patch of degree 1 by 1 with unit
    weights over the unit square of its parameters."""
    pts = [(x0, y0, z0), (x0 + dx, y0, z0), (x0, y0 + dy, z0 + 0.5), (x0 + dx, y0 + dy, z0 + 0.5)]
    vals = ["128", "1", "1", "1", "1", "0", "0", "1", "0", "0",
            "0.0", "0.0", "1.0", "1.0", "0.0", "0.0", "1.0", "1.0",
            "1.0", "1.0", "1.0", "1.0"]
    for p in pts:
        vals += ["%.1f" % c for c in p]
    vals += ["0.0", "1.0", "0.0", "1.0"]
    return ",".join(vals) + ";"


MATRIX = "124,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0;"
LINE126 = "126,1,1,0,0,1,0,0.0,0.0,1.0,1.0,1.0,1.0,0.5,0.0,0.0,0.5,1.0,0.0,0.0,1.0,0.0,0.0,1.0;"


def five_kinds():
    """A 124 matrix, a bilinear 128 that it transforms (3 P records), a 126
    line in parameter space, the 102 of that one segment, the 128 base
    surface of a trimmed surface (5 P records), its 142 and the 144."""
    return [
        Entity(124, MATRIX, label="XFORM"),
        Entity(128, bilinear(0.0, 0.0, 0.0, 2.0, 1.0), label="HULL", mtrx=1, per_record=10),
        Entity(126, LINE126, stat="00010500", label="SEG"),
        Entity(102, "102,1,5;", stat="00010500", label="COMP"),
        Entity(128, bilinear(1.0, 2.0, 0.0, 1.0, 1.0), stat="00010000", label="BASE",
               per_record=6),
        Entity(142, "142,1,9,7,0,1;", stat="00010000", label="BOUND"),
        Entity(144, "144,9,1,0,11;", label="TRIM"),
    ]


# ------------------------------------------------------------------- cases
def write_case(name, stdin, stdout, files=None, expected_files=None, status=0,
               stderr=None, absent=None, stderr_exact=None):
    case_folder.write_case(os.path.join(HERE, name), stdin, files or {}, stdout,
                           out_files=expected_files, status=status, stderr=stderr,
                           absent=absent, stderr_exact=stderr_exact)


def export_case(name, fname, ents):
    """A case that reads the IGES file of these entities and exports its
    type-128 entities to "out.igs"."""
    s, g, d, p, t, table = iges(ents)
    new, warn = export(s, g, ents, table, p)
    write_case(
        name,
        "1\n%s\n3\nout.igs\n6\n" % fname,
        BANNER + MENU + READ_PROMPT + read_lines(s, g, d, p, t) + MENU + EXPORT_PROMPT + "\n"
        + warn + MENU,
        files={fname: text(s + g + d + p + t)},
        expected_files={"out.igs": new})


def main():
    scratch = ["fort.11", "fort.12", "fort.13", "fort.14", "fort.15", "fort.21"]

    # Read, list on the screen, export: a missing name is asked again, the
    # user's own fort.11 stays as it was, no scratch file appears.
    ents = five_kinds()
    s, g, d, p, t, table = iges(ents)
    new, warn = export(s, g, ents, table, p)
    own = "the user's own file\n"
    write_case(
        "read-list-export",
        "1\nmissing.igs\nfive.igs\n2\n*\n3\nsurfaces.igs\n6\n",
        BANNER + MENU + READ_PROMPT + READ_PROMPT + read_lines(s, g, d, p, t)
        + MENU + LIST_PROMPT + listing(ents, table)
        + MENU + EXPORT_PROMPT + "\n" + warn + MENU,
        files={"five.igs": text(s + g + d + p + t), "fort.11": own},
        expected_files={"surfaces.igs": new, "fort.11": own},
        absent=scratch[1:])

    # Names that cannot be opened are asked again with no message on the
    # screen; standard error names each and says why.
    ents = five_kinds()
    s, g, d, p, t, table = iges(ents)
    write_case(
        "unopenable-names-say-why",
        "1\nmissing.igs\nnofolder/a.igs\ndir\n\nfive.igs\n6\n",
        BANNER + MENU + READ_PROMPT * 5 + read_lines(s, g, d, p, t) + MENU,
        files={"five.igs": text(s + g + d + p + t), "dir/keep": ""},
        stderr="error: missing.igs: cannot open for reading: No such file or directory\n"
               "error: nofolder/a.igs: cannot open for reading: No such file or directory\n"
               "error: dir: cannot open for reading: Is a directory\n"
               "error: a blank file name cannot be opened",
        absent=scratch)

    # Twelve entries listed into a file: two headings; a status of 01 01 05
    # 00; a sequence number too wide for its five columns, written as
    # asterisks, which the file's warning names.  The same on the screen:
    # the asterisks show there, with no warning.
    ents = [Entity(124, MATRIX, label="M%d" % k) for k in range(1, 13)]
    ents[4].stat = "01010500"
    ents[11].dsq1 = 100023
    s, g, d, p, t, table = iges(ents)
    listed = listing(ents, table)
    assert "*****" in listed
    write_case(
        "listing-into-a-file",
        "1\ntwelve.igs\n2\nlist.txt\n2\n*\n6\n",
        BANNER + MENU + READ_PROMPT + read_lines(s, g, d, p, t) + MENU + LIST_PROMPT + "\n" +
        case_folder.asterisk_warning("list.txt", listed) + MENU + LIST_PROMPT + listed + MENU,
        files={"twelve.igs": text(s + g + d + p + t)},
        expected_files={"list.txt": listed})

    # No Global section; no type-128 entity: the export holds Start and
    # Terminate only.
    ents = [Entity(124, MATRIX)]
    s, g, d, p, t, table = iges(ents, glob=())
    new, warn = export(s, g, ents, table, p)
    write_case(
        "no-global-section-no-surface",
        "1\nnoglob.igs\n3\nnone.igs\n6\n",
        BANNER + MENU + READ_PROMPT + read_lines(s, g, d, p, t) + MENU + EXPORT_PROMPT + MENU,
        files={"noglob.igs": text(s + g + d + p + t)},
        expected_files={"none.igs": new})

    # Before any file: nothing listed, the export holds its Terminate record
    # only, options 4 and 5 show their heading; answers 7, 0, -1 and a word
    # show the menu again.
    write_case(
        "before-any-file",
        "7\n0\n-1\nfour\n2\n*\n3\nempty.igs\n4\n5\n6\n",
        BANNER + MENU * 5 + LIST_PROMPT + MENU + EXPORT_PROMPT + MENU
        + "\n output specified 128 entities to new mesh file\n" + MENU
        + "\n output specified 144 entities to new mesh file\n" + MENU,
        expected_files={"empty.igs": "S      0G      0D      0P      0%40sT      1\n" % ""},
        absent=scratch)

    # A second file replaces the first one's table and sections.
    first = five_kinds()
    s1, g1, d1, p1, t1, tab1 = iges(first)
    second = [Entity(128, bilinear(0.0, 0.0, 0.0, 1.0, 1.0), label="ONLY",
                     stat="00000001")]
    s2, g2, d2, p2, t2, tab2 = iges(second, start=("second", "file"))
    new, warn = export(s2, g2, second, tab2, p2)
    write_case(
        "second-file-replaces-first",
        "1\nfirst.igs\n1\nsecond.igs\n2\n*\n3\nout.igs\n6\n",
        BANNER + MENU + READ_PROMPT + read_lines(s1, g1, d1, p1, t1)
        + MENU + READ_PROMPT + read_lines(s2, g2, d2, p2, t2)
        + MENU + LIST_PROMPT + listing(second, tab2) + MENU + EXPORT_PROMPT + MENU,
        files={"first.igs": text(s1 + g1 + d1 + p1 + t1),
               "second.igs": text(s2 + g2 + d2 + p2 + t2)},
        expected_files={"out.igs": new})

    # Pointers of a surface: to another exported surface (renumbered), to a
    # colour definition and a view it does not hold (0, with warnings);
    # plain values (level 5, colour 3, line font 1) stay.
    ents = [
        Entity(314, "314,100.0,0.0,0.0;", label="RED"),
        Entity(128, bilinear(0.0, 0.0, 0.0, 1.0, 1.0), label="A", levl=5, colr=3, lfnt=1),
        Entity(410, "410,1,1.0,0,0,0,0,0,0;", label="VIEW"),
        Entity(128, bilinear(0.0, 1.0, 0.0, 1.0, 1.0), label="B", strc=-3, colr=-1, view=5,
               ldsp=4),
    ]
    export_case("export-pointers", "ptr.igs", ents)

    # Pointers that follow a surface's own parameter values (counts K1 = 2,
    # K2 = 1, M1 = 2, M2 = 1 on the strip): a property pointer to a 406 the
    # new file does not hold (0, warning), one to a surface it does hold (13
    # becomes 5, right-justified in its two columns); an associativity
    # pointer to a 124 (0, warning); a surface with none stays as it was.
    strip = ("128,2,1,2,1,0,0,1,0,0,0.0,0.0,0.0,1.0,1.0,1.0,0.0,0.0,1.0,1.0,"
             "1.0,0.7071,1.0,1.0,0.7071,1.0,"
             "0.0,0.0,-1.0,0.0,1.0,-1.0,0.0,1.0,0.0,4.0,0.0,-0.5,4.0,0.5,-0.5,4.0,0.5,0.0,"
             "0.0,1.0,0.0,1.0,0,2,1,13;")
    plain = bilinear(0.0, 1.0, 0.0, 1.0, 1.0)[:-1] + ",1,5,0;"
    ents = [
        Entity(406, "406,1,5;", form=1, label="LEVELS"),
        Entity(128, strip, label="STRIP"),
        Entity(124, MATRIX, label="NOTE"),
        Entity(128, plain, label="PLAIN"),
        Entity(124, MATRIX),
        Entity(124, MATRIX),
        Entity(128, bilinear(0.0, 2.0, 0.0, 1.0, 1.0), label="LAST"),
    ]
    export_case("export-trailing-pointers", "trail.igs", ents)

    # Surfaces with a control point x of nan, a weight of inf, a control
    # point z of 1.0E400 and a control point y of 1.0E39 (beyond the float
    # range) are left out, with warnings; the surface that is kept points at
    # two of them (its view field, a property pointer after its own values):
    # both pointers become 0, with the pointer warnings.
    def spoilt(at, value, label):
        vals = bilinear(0.0, 0.0, 0.0, 1.0, 1.0).rstrip(";").split(",")
        vals[at] = value
        return Entity(128, ",".join(vals) + ";", label=label)

    kept = Entity(128, bilinear(0.0, 1.0, 0.0, 1.0, 1.0)[:-1] + ",0,1,9;", label="KEPT", view=1)
    ents = [spoilt(22, "nan", "NANX"), kept, spoilt(19, "inf", "INFW"),
            spoilt(24, "1.0E400", "FARZ"), spoilt(23, "1.0E39", "FARY")]
    export_case("export-leaves-out-non-finite", "odd.igs", ents)

    # Stops on the reader's own messages: exit status 2, and standard error
    # names the file, the record where the reader stopped and what it
    # expected there.
    ents = five_kinds()[:2]
    s, g, d, p, t, table = iges(ents)
    d_wanted = "the second D record of directory entry %d was expected (D in column 73), but "
    cut = "the record is cut short after %d characters (an IGES record holds 80)"
    head = "\n reading start section\n is  =       1\n reading global section\n ig  =       1\n"
    write_case(
        "odd-directory-records",
        "1\nodd.igs\n6\n",
        BANNER + MENU + READ_PROMPT + head + " reading directory section\n"
        " error reading directory section\n",
        files={"odd.igs": text(s + g + d[:3] + p + t)}, status=2,
        stderr_exact="error: odd.igs, record 6: " + d_wanted % 2 + 'column 73 holds "P"\n')
    write_case(
        "record-after-terminate",
        "1\nblank.igs\n6\n",
        BANNER + MENU + READ_PROMPT + read_lines(s, g, d, p, t)[:-len(" it  =       1\n")]
        + " error reading file\n",
        files={"blank.igs": text(s + g + d + p + t + [" " * 80])}, status=2,
        stderr_exact="error: blank.igs, record %d: another T record or the end of the file was"
        " expected (T in column 73), but column 73 is blank\n" % (len(s + g + d + p + t) + 1))
    # A file cut in the middle of a record (here of P record 2, the first of
    # the surface's), a file with one short record (the second D record of
    # entry 1, cut to 60 characters) and one whose first D record of entry 2
    # is cut to 50 characters (where that record or the 124's one P record
    # was due): the stop names the record, what it should have been (as
    # far as the directory read so far tells) and that it is cut short.
    whole = text(s + g + d + p + t)
    at = len(text(s + g + d + p[:1])) + 31
    short = s + g + d[:1] + [d[1][:60]] + d[2:] + p + t
    between = s + g + d[:2] + [d[2][:50]] + d[3:] + p + t
    psq, dsq, pcnt = table[1]
    p_wanted = ("parameter record %d of the entity at D %d, which has parameter records %d to %d,"
                " was expected (P in column 73), but " % (psq, dsq, psq, psq + pcnt - 1))
    assert table[0] == (1, 1, 1)
    entry_wanted = ("the first D record of directory entry 2 or parameter record 1 of the entity"
                    " at D 1, which has parameter record 1, was expected (D or P in column 73),"
                    " but ")
    for name, fname, content, lines, record, message in (
            ("cut-in-a-record-is-named", "cut.igs", whole[:at],
             read_lines(s, g, d, p[:1], []).split(" reading terminate")[0]
             + " error reading file\n", len(s + g + d) + 2, p_wanted + cut % 31),
            ("short-record-is-named", "short.igs", text(short),
             head + " reading directory section\n error reading directory section\n",
             len(s + g) + 2, d_wanted % 1 + cut % 60),
            ("directory-cut-between-entries", "between.igs", text(between),
             read_lines(s, g, d[:2], [], []).split(" reading terminate")[0]
             + " error reading file\n", len(s + g) + 3, entry_wanted + cut % 50)):
        write_case(name, "1\n%s\n6\n" % fname, BANNER + MENU + READ_PROMPT + lines,
                   files={fname: content}, status=2,
                   stderr_exact="error: %s, record %d: %s\n" % (fname, record, message))

    # The example's yacht.igs with record 15, P record 5 of the hull (the
    # entity at D 1, P records 1 to 27), cut to 50 characters: the stop
    # names that P record, from the example's own directory entries.
    yacht = open(os.path.join(HERE, "..", "..", "..", "examples", "geometry", "yacht.igs")).read()
    yrecs = yacht.split("\n")[:-1]
    ys, yg, yd, yp = ([r for r in yrecs if r[72:73] == c] for c in "SGDP")
    first_p = len(ys + yg + yd)
    cut_at = 15
    k = cut_at - first_p  # the cut record's place in the parameter section
    owner = next((int(yd[n][73:80]), int(yd[n][8:16]), int(yd[n + 1][24:32]))
                 for n in range(0, len(yd), 2)
                 if int(yd[n][8:16]) <= k < int(yd[n][8:16]) + int(yd[n + 1][24:32]))
    assert owner == (1, 1, 27) and k == 5
    ycut = yrecs[:cut_at - 1] + [yrecs[cut_at - 1][:50]] + yrecs[cut_at:]
    write_case(
        "example-parameter-record-cut",
        "1\nshort.igs\n6\n",
        BANNER + MENU + READ_PROMPT
        + read_lines(ys, yg, yd, yp[:k - 1], []).split(" reading terminate")[0]
        + " error reading file\n",
        files={"short.igs": text(ycut)}, status=2,
        stderr_exact="error: short.igs, record %d: parameter record %d of the entity at D %d,"
        " which has parameter records %d to %d, was expected (P in column 73), but "
        % (cut_at, k, owner[0], owner[1], owner[1] + owner[2] - 1) + cut % 50 + "\n")
    # A network file given as the IGES file: its first record is no IGES
    # record, so the file is named as no IGES file, where a start record was
    # due.
    net = "    2    2    0     hull\n" + "".join(
        "%16.8e%16.8e%16.8e\n" % (x, y, 0.0) for y in (0.0, 1.0) for x in (0.0, 1.0))
    write_case(
        "network-file-is-not-iges",
        "1\nhull.net\n6\n",
        BANNER + MENU + READ_PROMPT + "\n is  =       0\n ig  =       0\n ient=       0\n"
        " ip  =       0\n error reading file\n",
        files={"hull.net": net}, status=2,
        stderr_exact="error: hull.net, record 1: the start record of an IGES file was expected"
        " (S in column 73), but " + cut % len(net.split("\n")[0])
        + "; the file is not an IGES file\n")

    # Unhandled read errors: exit status 1 and a diagnostic.
    write_case(
        "ends-without-terminate",
        "1\nshort.igs\n6\n",
        BANNER + MENU + READ_PROMPT + read_lines(s, g, d, p, t).split(" ip  =")[0],
        files={"short.igs": text(s + g + d + p)}, status=1, stderr="short.igs")
    write_case("end-of-input-at-menu", "", BANNER + MENU, status=1, stderr="standard input")
    write_case("end-of-input-at-file-name", "1\n", BANNER + MENU + READ_PROMPT, status=1,
               stderr="standard input")
    # A record holding a NUL byte (here in an entity's label, which the
    # listing shows and the export and the mesh titles copy): a read error
    # naming the file and the record, the NUL shown as \0.
    ents = five_kinds()
    ents[0].label = "XF\0RM"
    s, g, d, p, t, table = iges(ents)
    write_case(
        "record-holding-nul-is-read-error",
        "1\nnul.igs\n2\n*\n6\n",
        BANNER + MENU + READ_PROMPT + "\n reading start section\n is  =       1\n"
        " reading global section\n ig  =       1\n reading directory section\n",
        files={"nul.igs": text(s + g + d + p + t)}, status=1,
        stderr='error: nul.igs, record 4: the record "%s" holds a NUL byte'
        % d[1].replace("\0", "\\0"), absent=scratch)
    bad = iges(five_kinds()[:2])
    p_short = bad[3][:-1]  # the surface's last P record is missing
    s, g, d, t = bad[0], bad[1], bad[2], [rec("S      1G      1D      4P      3", "T", 1)]
    write_case(
        "export-beyond-parameter-section",
        "1\ncut.igs\n3\nout.igs\n6\n",
        BANNER + MENU + READ_PROMPT + read_lines(s, g, d, p_short, t) + MENU + EXPORT_PROMPT,
        files={"cut.igs": text(s + g + d + p_short + t)}, status=1, stderr="cut.igs",
        absent=["out.igs"])


if __name__ == "__main__":
    main()
