#!/usr/bin/env python3
"""Works out collect's end-to-end cases (every folder beside this script).

Run files are written here in the solver's layout; the expected collected
file is built from the point values themselves with the record layouts of
the collected file: title "(2a,i8)", label records "(2a)", point records
"(7f10.5,i8)", group records "(6e13.5)".

Run it from anywhere: python3 cases.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from case_folder import asterisk_warning, write_case  # noqa: E402
from fortran_edits import ew, fw, iw, pew  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
BANNER = "\n COLLECT Results from KORVAN Code\n\n"
GROUPS = ["swet", "len", "sl", "st", "vhl", "vkl", "vbl", "vwg", "vrd", "vfr", "cf", "dy", "wl"]
LABELS = {
    "swet": ["swethl", "swetkl", "swetbl", "swetbb", "swetrd", "swetwg"],
    "len": ["xwethl", "xxxxxx", "xxxxxx", "wcrew", "xcrew", "wxcrew"],
}
for g in GROUPS[2:]:
    LABELS[g] = [q + g for q in ("cfx", "cfy", "cfz", "cmx", "cmy", "cmz")]


def groups_of(rtype):
    comp = rtype in (3, 4, 103, 104)
    wl = 101 <= rtype <= 199
    return [g for g in GROUPS if (g not in ("vhl", "vkl", "vbl", "vwg", "vrd", "vfr") or comp)
            and (g != "wl" or wl)]


def point(k, rtype, speed=None, heel=None):
    """Point k of a run: distinct, exactly representable-enough values."""
    p = {"f": [speed if speed is not None else 2.0 + 0.5 * k,
               heel if heel is not None else 10.0, 2.0 + k, 0.25, -1.5, -0.0125 * k, 0.03125 * k],
         "type": rtype}
    for n, g in enumerate(GROUPS):
        p[g] = [(n + 1) * 0.1 + k * 0.01 + m * 1.0e-3 * (-1) ** m for m in range(6)]
    return p


def field10(v):
    """A point-record field of a run file: f10.5, or fewer decimals when
    the value needs the room."""
    s = fw(v, 10, 5)
    return ("%10.3f" % v) if "*" in s else s


def title_record(rtype_text):
    return ("     speed      heel       yaw     dkeel     drudr      sink      trim" + rtype_text)


def run_text(ftype, points, title_type_text=None, tail=""):
    """A run file as the solver writes it (1p group records)."""
    out = [title_record(title_type_text if title_type_text is not None else iw(ftype, 8)) + "\n"]
    for g in groups_of(ftype if ftype != 0 else 2):
        out.append("".join(lab.rjust(13) for lab in LABELS[g]) + "\n")
    for p in points:
        out.append("".join(field10(v) for v in p["f"]) + iw(p["type"], 8) + "\n")
        for g in groups_of(p["type"] if p["type"] != 0 else 2):
            out.append("".join(pew(v, 13, 5) for v in p[g]) + "\n")
    return "".join(out) + tail


def collected_header(rtype):
    out = ["     speed      heel       yaw     dkeel" + "     drudr      sink      trim" +
           iw(rtype, 8) + "\n"]
    for g in groups_of(rtype):
        out.append("".join(lab.rjust(13) for lab in LABELS[g]) + "\n")
    return "".join(out)


def collected_point(p):
    t = p["type"] if p["type"] != 0 else 2
    # The run file holds the values as 1p e13.5 wrote them; collect reads
    # those and writes them again.
    out = ["".join(fw(float(field10(v)), 10, 5) for v in p["f"]) + iw(t, 8) + "\n"]
    for g in groups_of(t):
        out.append("".join(ew(float(pew(v, 13, 5)), 13, 5) for v in p[g]) + "\n")
    return "".join(out)


def deck(base, rundir, index, runs):
    return ("c output base name\n" + base + "\nc run directory\n" + rundir +
            "\nc point index\n" + str(index) + "\nc run names\n" +
            "".join(r + "\n" for r in runs))


def make(name, *args, **kw):
    write_case(os.path.join(HERE, name), *args, **kw)

def main():
    five = [point(k, 2) for k in range(1, 6)]
    three = [point(k, 2, heel=20.0) for k in range(1, 4)]
    one = [point(1, 2, heel=30.0)]
    err = " error reading file "

    # Point index 2: the second point of each file; a file of one point gives
    # it; what follows the chosen point is never read (a malformed value there
    # is no error).
    three_text = run_text(2, three).replace(pew(three[2]["cf"][1], 13, 5), "  not a value")
    assert "not a value" in three_text
    make("point_index_picks_the_point",
         deck("coll", "runs", 2, ["five", "three", "missing", "one"]),
         {"runs/five.fm": run_text(2, five), "runs/three.fm": three_text,
          "runs/one.fm": run_text(2, one)},
         BANNER + err + "runs/missing.fm\n",
         {"coll.fm": collected_header(2) + collected_point(five[1]) +
          collected_point(three[1]) + collected_point(one[0])})

    # The last complete point: index 0, negative, beyond the count.
    cut = [point(k, 2, heel=5.0) for k in range(1, 5)]
    cut_text = run_text(2, cut)
    cut_text = cut_text[:cut_text.rindex("\n", 0, len(cut_text) - 1) + 1]  # lose dy of point 4
    cut_text = cut_text[:cut_text.rindex("\n", 0, len(cut_text) - 1) + 1]  # and cf
    tail = [point(k, 2, heel=15.0) for k in range(1, 3)]
    plain = [point(k, 2, heel=25.0) for k in range(1, 4)]
    files = {"runs/cut.fm": cut_text, "runs/blank_tail.fm": run_text(2, tail, tail="\n"),
             "runs/plain.fm": run_text(2, plain)}
    want = collected_header(2) + collected_point(cut[2]) + collected_point(tail[1]) + \
        collected_point(plain[2])
    for name, index in (("index_zero_takes_last_complete_point", 0),
                        ("negative_index_takes_last_point", -3),
                        ("index_beyond_count_takes_last_point", 9)):
        make(name, deck("coll", "runs", index, ["cut", "blank_tail", "plain"]), files,
             BANNER, {"coll.fm": want})

    # Run types: the header follows the first run that gives a point.
    t103 = [point(k, 103) for k in range(1, 3)]
    t150 = [point(1, 150, heel=12.0)]
    t203 = [point(1, 203, heel=14.0)]
    notype = [point(1, 0, heel=16.0)]
    files = {"fail.fm": run_text(2, []),  # title and labels, no point
             "t103.fm": run_text(103, t103), "t150.fm": run_text(150, t150),
             "t203.fm": run_text(203, t203),
             "notype.fm": run_text(0, notype, title_type_text="")}
    make("run_types_select_groups",
         deck("types", "none", 0, ["fail", "t103", "t150", "t203", "notype"]), files,
         BANNER + err + "fail.fm\n",
         {"types.fm": collected_header(103) + collected_point(t103[1]) +
          collected_point(t150[0]) + collected_point(t203[0]) + collected_point(notype[0])})
    files = {"notype.fm": run_text(0, notype, title_type_text=""), "t103.fm": run_text(103, t103)}
    make("title_without_run_type_is_type_2",
         deck("plain", "", 1, ["notype", "t103"]), files, BANNER,
         {"plain.fm": collected_header(2) + collected_point(notype[0]) + collected_point(t103[0])})

    # No run names at all, and only failing runs (a blank run name tries ".fm").
    make("deck_without_runs_gives_empty_file", deck("none", ".", 0, []), {},
         BANNER, {"none.fm": ""})
    make("all_runs_fail_give_empty_file", deck("all", ".", 0, ["gone", "", "lost"]), {},
         BANNER + err + "./gone.fm\n" + err + ".fm\n" + err + "./lost.fm\n", {"all.fm": ""})
    # A blank base name names no file: it is refused as every blank file
    # name is, before any run is read, and no hidden ".fm" is written.
    make("blank_base_name_cannot_be_opened", deck("   ", "runs", 0, ["one"]),
         {"runs/one.fm": run_text(2, one)}, BANNER, status=1,
         stderr_exact="error: a blank file name cannot be opened\n", absent=[".fm"])

    # An output that does not exist yet is never read back as a run,
    # whatever its spelling: such a run gives no point, as an empty run
    # file does.
    good = [point(1, 2, heel=8.0)]
    make("new_output_and_empty_runs_give_no_point",
         deck("runs/coll", "runs", 1, ["good", "coll", "sub/../coll", "empty", "good"]),
         {"runs/good.fm": run_text(2, good), "runs/sub/keep": "", "runs/empty.fm": ""},
         BANNER + err + "runs/coll.fm\n" + err + "runs/sub/../coll.fm\n" + err +
         "runs/empty.fm\n",
         {"runs/coll.fm": collected_header(2) + collected_point(good[0]) +
          collected_point(good[0])})

    # An output that is an existing run file of the deck, by its own
    # spelling, another one or a link, is refused before anything is
    # written: every file stays as it was.
    a_text = run_text(2, five)
    for name, base, links, output in (
            ("output_spelt_as_a_run_is_refused", "runs/a", None, "runs/a.fm"),
            ("output_spelt_otherwise_as_a_run_is_refused", "./runs/sub/../a", None,
             "./runs/sub/../a.fm"),
            ("output_hard_linked_to_a_run_is_refused", "coll",
             [("hardlink", "coll.fm", "runs/a.fm")], "coll.fm"),
            ("output_linked_to_a_run_is_refused", "coll",
             [("symlink", "coll.fm", "runs/a.fm")], "coll.fm")):
        make(name, deck(base, "runs", 1, ["good", "a", "good"]),
             {"runs/good.fm": run_text(2, good), "runs/a.fm": a_text, "runs/sub/keep": ""},
             BANNER + " error: the output file " + output + " is the input file runs/a.fm of"
             " this run; nothing is written\n",
             {"runs/a.fm": a_text, "coll.fm" if links else "runs/a.fm": a_text}, status=2,
             links=links)

    # The deck, given as a file on standard input, never gives way to the
    # output: a stop before any run is read.
    text = deck("coll", "runs", 1, ["good"])
    make("output_named_as_the_deck_is_refused", text, {"runs/good.fm": run_text(2, good)},
         BANNER + " error: the output file coll.fm is this run's standard input; nothing is"
         " written\n", {"coll.fm": text}, status=2, stdin_as="coll.fm")

    # Run directory under the home directory.
    make("run_directory_under_home", deck("coll", "~/runs", 0, ["a", "$HOME/b"]),
         {"home/runs/a.fm": run_text(2, one), "home/b.fm": run_text(2, three)},
         BANNER, {"coll.fm": collected_header(2) + collected_point(one[0]) +
                  collected_point(three[2])},
         env={"HOME": "{tmp}/home"})

    # Values too wide for f10.5 are written as asterisks.
    wide = [point(1, 2, speed=12345.0, heel=-1000.0)]
    want = collected_point(wide[0])
    assert want.startswith("*" * 20 + "   3.00000")
    coll = collected_header(2) + want
    make("wide_values_give_asterisks", deck("coll", ".", 0, ["wide"]),
         {"wide.fm": run_text(2, wide)}, BANNER + asterisk_warning("coll.fm", coll),
         {"coll.fm": coll})

    # A run name too long for the system (past the 4096-character limit of
    # a name, or a part of a path past 255) gives the error line with the
    # name whole; the runs before and after it are kept.
    long_x, long_y = "x" * 5000, "y" * 300
    make("long_run_names_give_error_line", deck("coll", "runs", 0, ["one", long_x, long_y, "one"]),
         {"runs/one.fm": run_text(2, one)},
         BANNER + err + "runs/" + long_x + ".fm\n" + err + "runs/" + long_y + ".fm\n",
         {"coll.fm": collected_header(2) + collected_point(one[0]) + collected_point(one[0])})

    # A run name that leads to no file (through a folder that does not exist,
    # through a plain file) gives the error line as a missing file does, and
    # the runs after it are collected; so does every run of a run directory
    # that does not exist.
    make("runs_leading_to_no_file_give_error_line",
         deck("coll", "runs", 0, ["one", "nowhere/one", "one.fm/one", "gone", "one"]),
         {"runs/one.fm": run_text(2, one)},
         BANNER + err + "runs/nowhere/one.fm\n" + err + "runs/one.fm/one.fm\n" + err +
         "runs/gone.fm\n",
         {"coll.fm": collected_header(2) + collected_point(one[0]) + collected_point(one[0])})
    make("missing_run_directory_gives_error_lines", deck("coll", "nowhere", 0, ["one", "two"]),
         {"one.fm": run_text(2, one)},
         BANNER + err + "nowhere/one.fm\n" + err + "nowhere/two.fm\n", {"coll.fm": ""})
    # A run name holding control bytes (a carriage return, the escape of a
    # terminal's erase-line) is named in the error line with them shown as
    # \r and \x1b, so that the line cannot be overwritten on a screen.
    make("run_name_with_control_bytes_is_shown_escaped",
         deck("coll", "runs", 0, ["one\rtwo\x1b[2K", "one"]), {"runs/one.fm": run_text(2, one)},
         BANNER + err + "runs/one\\rtwo\\x1b[2K.fm\n",
         {"coll.fm": collected_header(2) + collected_point(one[0])})

    # A run file that exists but cannot be opened, and a name holding a NUL
    # byte, are open errors naming the file (the NUL shown as \0) and the
    # reason; nothing is collected.
    for name, run, extra, why in (
            ("run_that_is_a_folder_is_open_error", "sub", {"runs/sub.fm/keep": ""},
             "runs/sub.fm: cannot open for reading: Is a directory"),
            ("run_name_with_nul_is_open_error", "one\0two", {},
             "runs/one\\0two.fm: cannot open for reading: Invalid argument")):
        make(name, deck("coll", "runs", 0, ["one", run]),
             dict({"runs/one.fm": run_text(2, one)}, **extra),
             BANNER, status=1, stderr=why, absent=["coll.fm"])

    # Unhandled read errors name the file, the record where the reading
    # stopped and, inside a point's records, the point.
    bad = run_text(2, one).replace(pew(one[0]["sl"][2], 13, 5), "    1.2.3e+00")
    make("malformed_value_names_file", deck("coll", ".", 0, ["bad"]), {"bad.fm": bad},
         BANNER, status=1,
         stderr_exact='error: ./bad.fm, record 11: point 1: cannot read "1.2.3e+00" as a real '
         '(item 3)\n')
    make("file_ending_in_labels_names_file", deck("coll", ".", 0, ["short"]),
         {"short.fm": title_record(iw(2, 8)) + "\n" + "".join(
             lab.rjust(13) for lab in LABELS["swet"]) + "\n"},
         BANNER, status=1, stderr_exact="error: ./short.fm, record 3: end of file\n")
    make("short_deck_is_read_error", "c output\ncoll\nc dir\n.\n", {}, BANNER, status=1,
         stderr="standard input")


if __name__ == "__main__":
    main()
