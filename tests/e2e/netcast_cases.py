#!/usr/bin/env python3
"""Works out the end-to-end cases of plotcast (plotcast/*) and gridcast
(gridcast/*), the two converters of database network files.

Input networks are written here in the network file layout: a header
"(2i5,10x,a)" (klue in columns 11-15) and one point per record; the expected
Tecplot and Gridgen files are built from the point values with their record
layouts.

Run it from anywhere: python3 netcast_cases.py
"""
import os

from case_folder import asterisk_warning, write_case
from fortran_edits import ew, f32, fw, iw, pew, records

HERE = os.path.dirname(os.path.abspath(__file__))
PLOT_BANNER = "\n PLOTCAST KORVAN-To-TECPLOT File Translation Software\n\n"
Q_IN = " enter name of input database network file\n ? \n"
Q_TEC = " enter name of output TECPLOT file\n ? \n"
Q_TITLE = " enter title for output TECPLOT file\n ? \n"
Q_GRID = " enter name of output GRIDGEN file\n ? \n"
PLOT_ASKS = PLOT_BANNER + Q_IN + Q_TEC + Q_TITLE
GRID_ASKS = Q_IN + Q_GRID


def net(imax, jmax, title, klue=0, seed=1.0):
    pts = [(f32(seed + 0.125 * i - 0.0625 * j), f32(-0.3 * seed * (i + 1) + j / 7.0),
            f32(1.0e-3 * seed * i * j - 2.5))
           for j in range(jmax) for i in range(imax)]
    return {"imax": imax, "jmax": jmax, "title": title, "klue": klue, "pts": pts}


def net_text(nets, after_header=None):
    out = []
    for n in nets:
        out.append(iw(n["imax"], 5) + iw(n["jmax"], 5) + iw(n["klue"], 5) + " " * 5 +
                   n["title"] + "\n")
        if after_header and n is after_header[0]:
            out.append(after_header[1])
        out += [pew(x, 16, 8) + pew(y, 16, 8) + pew(z, 16, 8) + "\n" for x, y, z in n["pts"]]
    return "".join(out)


def as_read(v):
    """The value as the input file holds it."""
    return f32(float(pew(v, 16, 8)))


def zone_name(title):
    t = title[:60].rstrip(" ")
    if len(t) >= 5 and t[:4] in ("NET ", "net "):
        t = t[4:]
    return t.replace('"', "'")


def tecplot(nets, title):
    t = title[:80].rstrip(" ").replace('"', "'")
    out = ['TITLE = "' + t + '"\n', "VARIABLES = X, Y, Z\n"]
    for n in nets:
        out.append('ZONE T="' + zone_name(n["title"]) + '",\n')
        out.append("I=" + iw(n["imax"], 3) + ", J=" + iw(n["jmax"], 3) + "\n")
        out += ["".join(ew(as_read(v), 16, 8) for v in p) + "\n" for p in n["pts"]]
    out.append("TEXT X=" + fw(0.05, 5, 3) + ", Y=" + fw(0.9, 5, 3) + ",\n")
    out.append('T="' + t + '"\n')
    return "".join(out)


def gridgen(nets):
    out = []
    for n in nets:
        out.append(iw(n["imax"], 5) + iw(n["jmax"], 5) + "\n")
        for c in range(3):
            out += records([as_read(p[c]) for p in n["pts"]], 6, lambda v: pew(v, 13, 5))
    return "".join(out)


def counts(nets):
    panels = sum((n["imax"] - 1) * (n["jmax"] - 1) for n in nets
                 if n["imax"] > 0 and n["jmax"] > 0)
    return "number of networks=" + iw(len(nets), 5) + "\nnumber of panels=  " + iw(panels, 5) + "\n"


# A missing input reads as empty and is not created; standard error says so
# in one line.
MISSING = "warning: yacht.net: does not exist and is read as empty\n"


# Standard error after a capacity stop: the file, the header's record and the
# network, with the numbers that the stop line on standard output leaves out.
def too_many(record):
    return ("error: yacht.net, record %d: network 202: more networks than the 201 the store "
            "holds\n" % record)


def too_many_points(record, network, imax, jmax, total, limit):
    return ("error: yacht.net, record %d: network %d: its %d by %d points bring the points in "
            "all to %d, more than the %d the store holds\n"
            % (record, network, imax, jmax, total, limit))


def negative(imax, jmax):
    return ("error: yacht.net, record 1: network 1: the header gives %d by %d points; a count "
            "of points cannot be negative\n" % (imax, jmax))


def make(program, name, *args, **kw):
    write_case(os.path.join(HERE, program, name), *args, **kw)

def plotcast_cases():
    ans = "yacht.net\nyacht.dat\n"
    title = "example yacht"
    empty = net(0, 3, "NET empty")
    nets = [net(2, 2, "NET wing", klue=7, seed=1.0), net(1, 2, "NETWORK", seed=2.0),
            net(2, 1, "Net wing", seed=3.0), net(1, 1, "NET", seed=4.0),
            net(1, 1, "net ", seed=5.0), net(2, 2, "NET  wing", seed=6.0),
            net(1, 1, "", seed=7.0), empty,
            net(1, 1, "a title of seventy characters, whose last ten are cut: 1234567890",
                seed=8.0),
            net(1, 2, 'hull "A"', seed=9.0)]
    make("plotcast", "zones_named_after_titles", ans + title + "\n",
         {"yacht.net": net_text(nets, (empty, "   this record is skipped unread\n"))},
         PLOT_ASKS, {"yacht.dat": tecplot(nets, title)})
    wide = [net(1000, 1, "NET keel", seed=0.5)]
    make("plotcast", "dimension_of_1000_gives_asterisks", ans + title + "\n",
         {"yacht.net": net_text(wide)},
         PLOT_ASKS + asterisk_warning("yacht.dat", tecplot(wide, title)),
         {"yacht.dat": tecplot(wide, title)})
    make("plotcast", "missing_input_gives_heading_only", ans + "\n", {}, PLOT_ASKS,
         {"yacht.dat": tecplot([], "")}, absent=["yacht.net"], stderr_exact=MISSING)
    make("plotcast", "empty_input_gives_heading_only", ans + 'a "quoted" title\n', {"yacht.net": ""},
         PLOT_ASKS, {"yacht.dat": tecplot([], 'a "quoted" title')})
    tiny = "".join(iw(1, 5) + iw(1, 5) + "\n1 2 3\n" for _ in range(202))
    make("plotcast", "network_202_stops", ans + title + "\n", {"yacht.net": tiny},
         PLOT_ASKS + "  stopping because npat.gt.npatmx\n", status=2, absent=["yacht.dat"],
         stderr_exact=too_many(403))
    make("plotcast", "points_beyond_400000_stop", ans + title + "\n",
         {"yacht.net": net_text([net(2, 2, "a")]) + "  800  501\n"},
         PLOT_ASKS + "  stopping because npts.gt.nptsmx\n", status=2, absent=["yacht.dat"],
         stderr_exact=too_many_points(6, 2, 800, 501, 400804, 400000))
    make("plotcast", "negative_dimension_stops", ans + title + "\n", {"yacht.net": "   -2    3\n"},
         PLOT_ASKS + "  stopping because imax.lt.0 or jmax.lt.0\n", status=2,
         absent=["yacht.dat"], stderr_exact=negative(-2, 3))
    make("plotcast", "end_of_file_in_points_is_read_error", ans + title + "\n",
         {"yacht.net": net_text([net(3, 2, "a")])[:-60]}, PLOT_ASKS, status=1,
         stderr="yacht.net", absent=["yacht.dat"])
    make("plotcast", "non_finite_coordinate_is_read_error", ans + title + "\n",
         {"yacht.net": "    1    1\n 1.0 nan 2.0\n"}, PLOT_ASKS, status=1,
         stderr="yacht.net", absent=["yacht.dat"])

    # A slash that leaves a value unread is a read error naming the point.
    make("plotcast", "slash_leaving_a_value_unread_is_read_error", ans + title + "\n",
         {"yacht.net": "    2    1\n 1.0 2.0 3.0 4.0 /\n"}, PLOT_ASKS, status=1,
         stderr="yacht.net, network 1: point (2, 1): no value", absent=["yacht.dat"])


def nul_cases():
    """A NUL byte never reaches the Tecplot file: a title answer holding one
    is refused (standard error says why) and asked again; a network title
    holding one, which would name a zone, is a read error naming the file
    and the network, before the output is opened.  gridcast, which writes
    no title, converts the same file."""
    ans = "yacht.net\nyacht.dat\n"
    nets = [net(2, 2, "NET wing", seed=1.0), net(1, 2, "keel", seed=2.0)]
    make("plotcast", "title_with_nul_is_asked_again", ans + "example\0yacht\nexample yacht\n",
         {"yacht.net": net_text(nets)}, PLOT_ASKS + Q_TITLE,
         {"yacht.dat": tecplot(nets, "example yacht")},
         stderr='error: standard input: the title "example\\0yacht" holds a NUL byte and is '
                'refused')
    spoilt = [nets[0], net(1, 2, "ke\0el", seed=2.0)]
    old = "old contents\n"
    make("plotcast", "network_title_with_nul_is_read_error", ans + "example yacht\n",
         {"yacht.net": net_text(spoilt), "yacht.dat": old}, PLOT_ASKS, {"yacht.dat": old},
         status=1, stderr='error: yacht.net, network 2: the title "ke\\0el" holds a NUL byte')
    make("gridcast", "network_title_with_nul_is_not_read", "yacht.net\nyacht.grd\n",
         {"yacht.net": net_text(spoilt)}, GRID_ASKS + counts(spoilt),
         {"yacht.grd": gridgen(spoilt)})


def unopenable_input_cases(program, asks, out):
    """Only a missing input reads as empty: an input in a folder that does
    not exist, one through a plain file and a name holding a NUL byte are
    open errors naming the file (the NUL shown as \\0) and the reason."""
    tail = out + "\n" + ("title\n" if program == "plotcast" else "")
    for name, path, why in (
            ("input_in_missing_folder_is_open_error", "nets/yacht.net", "No such file or directory"),
            ("input_through_a_plain_file_is_open_error", "yacht.net/a.net", "Not a directory"),
            ("input_name_with_nul_is_open_error", "yacht\0.net", "Invalid argument")):
        make(program, name, path + "\n" + tail, {"yacht.net": ""}, asks, status=1,
             stderr=path.replace("\0", "\\0") + ": cannot open for reading: " + why,
             absent=[out, "nets"])


def blank_name_cases(program, asks, out):
    """A blank name, for the input or for the output, names no file: an open
    error that says so."""
    title = "title\n" if program == "plotcast" else ""
    make(program, "blank_input_name_cannot_be_opened", "   \n" + out + "\n" + title, {}, asks,
         status=1, stderr="error: a blank file name cannot be opened", absent=[out])
    make(program, "blank_output_name_cannot_be_opened", "yacht.net\n\n" + title,
         {"yacht.net": ""}, asks, status=1, stderr="error: a blank file name cannot be opened")


def over_input_cases(program, asks, tail):
    """An output that is the network file read, under any name that leads
    to it (another spelling, a symbolic link, a second hard link), or the
    file of answers given as standard input, is refused before anything is
    written: a stop that names both files, the input as it was."""
    old = net_text([net(2, 2, "NET keel")])
    for case, out, links, stdin_as, said in (
            ("output_spelt_as_input_is_refused", "./yacht.net", None, None,
             "the input file yacht.net of this run"),
            ("output_linked_to_input_is_refused", "view.net", [("symlink", "view.net", "yacht.net")],
             None, "the input file yacht.net of this run"),
            ("output_hard_linked_to_input_is_refused", "copy.net",
             [("hardlink", "copy.net", "yacht.net")], None, "the input file yacht.net of this run"),
            ("output_named_as_answers_is_refused", "answers.txt", None, "answers.txt",
             "this run's standard input")):
        make(program, case, "yacht.net\n" + out + "\n" + tail, {"yacht.net": old},
             asks + " error: the output file " + out + " is " + said + "; nothing is written\n",
             {"yacht.net": old}, status=2, links=links, stdin_as=stdin_as)


def gridcast_cases():
    ans = "yacht.net\nyacht.grd\n"
    two = [net(3, 4, "NET keel", klue=3, seed=1.5), net(5, 2, "wing", seed=-2.0)]
    make("gridcast", "two_networks_and_their_panels", ans, {"yacht.net": net_text(two)},
         GRID_ASKS + counts(two), {"yacht.grd": gridgen(two)})
    assert counts(two).endswith("   10\n")
    empty = net(0, 3, "none")
    odd = [net(1, 4, "line", seed=1.0), empty, net(2, 2, "quad", seed=3.0)]
    make("gridcast", "zero_dimension_gives_empty_blocks", ans,
         {"yacht.net": net_text(odd, (empty, "   this record is skipped unread\n"))},
         GRID_ASKS + counts(odd), {"yacht.grd": gridgen(odd)})
    make("gridcast", "missing_input_gives_empty_file", ans, {}, GRID_ASKS + counts([]),
         {"yacht.grd": ""}, absent=["yacht.net"], stderr_exact=MISSING)
    ones = [net(1, 1, "", seed=0.25 * k) for k in range(201)]
    make("gridcast", "exactly_201_networks", ans, {"yacht.net": net_text(ones)},
         GRID_ASKS + counts(ones), {"yacht.grd": gridgen(ones)})
    old = "old contents\n"
    make("gridcast", "network_202_stops", ans,
         {"yacht.net": net_text(ones + [net(1, 1, "")]), "yacht.grd": old},
         GRID_ASKS + "  stopping because npat.gt.npatmx\n", {"yacht.grd": old}, status=2,
         stderr_exact=too_many(403))
    make("gridcast", "points_beyond_100000_stop", ans,
         {"yacht.net": net_text([net(2, 2, "a")]) + "  500  201\n"},
         GRID_ASKS + "  stopping because npts.gt.nptsmx\n", status=2, absent=["yacht.grd"],
         stderr_exact=too_many_points(6, 2, 500, 201, 100504, 100000))
    make("gridcast", "negative_dimension_stops", ans, {"yacht.net": "    3   -1\n"},
         GRID_ASKS + "  stopping because imax.lt.0 or jmax.lt.0\n", status=2,
         absent=["yacht.grd"], stderr_exact=negative(3, -1))
    make("gridcast", "malformed_point_is_read_error", ans,
         {"yacht.net": "    1    1\n 1.0 x.5 2.0\n"}, GRID_ASKS, status=1,
         stderr="yacht.net", absent=["yacht.grd"])
    make("gridcast", "end_of_input_before_answer", "yacht.net\n", {}, GRID_ASKS, status=1,
         stderr="standard input")
    make("gridcast", "value_beyond_float_range_is_read_error", ans,
         {"yacht.net": net_text([net(1, 1, "a")]) + "    1    1\n 1.0 1e39 2.0\n"}, GRID_ASKS,
         status=1, stderr="yacht.net, network 2: point (1, 1): a value that is not a finite number",
         absent=["yacht.grd"])


def main():
    plotcast_cases()
    gridcast_cases()
    nul_cases()
    unopenable_input_cases("plotcast", PLOT_ASKS, "yacht.dat")
    unopenable_input_cases("gridcast", GRID_ASKS, "yacht.grd")
    blank_name_cases("plotcast", PLOT_ASKS, "yacht.dat")
    blank_name_cases("gridcast", GRID_ASKS, "yacht.grd")
    over_input_cases("plotcast", PLOT_ASKS, "title\n")
    over_input_cases("gridcast", GRID_ASKS, "")


if __name__ == "__main__":
    main()
