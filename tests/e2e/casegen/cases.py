#!/usr/bin/env python3
"""Works out casegen's end-to-end cases (every folder beside this script)
and, imported, the grouping model that the setmat compile test checks the
compiled routine against.

The grouping rules: a heel that differs from the last stored entry's heel
by more than 1e-5 (in 32-bit arithmetic) starts a heel group, a lower speed
starts a yaw group, anything else joins the current yaw group; a group
whose first speed exceeds 1e-5 gets a zero-speed entry in front.

Run it from anywhere: python3 cases.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from case_folder import write_case  # noqa: E402
from fortran_edits import f32, fw, iw  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROMPTS = ("enter name of INPUT *.txt matrix file\n"
           "enter name of OUTPUT setmat.f *.f test matrix fortran file\n")
HEADER = "test matrix of the example\n  n  speed  heel   yaw   rud   tab\n-----\n"
LONG = "c" + "*" * 71
SHORT = "c" + "*" * 35


def group(lines):
    """lines: (speed, heel, yaw, rud, tab) tuples -> heel groups, each a
    list of yaw groups, each a list of entries (the same tuples)."""
    heels = []

    def start(e, yaws):
        g = []
        if f32(e[0]) > f32(1e-5):
            g.append((0.0,) + tuple(e[1:]))
        g.append(tuple(e))
        yaws.append(g)

    for e in lines:
        if not heels:
            heels.append([])
            start(e, heels[-1])
            continue
        last = heels[-1][-1][-1]
        if abs(f32(f32(e[1]) - f32(last[1]))) > f32(1e-5):
            heels.append([])
            start(e, heels[-1])
        elif f32(e[0]) < f32(last[0]):
            start(e, heels[-1])
        else:
            heels[-1][-1].append(tuple(e))
    return heels or [[[(0.0, 0.0, 0.0, 0.0, 0.0)]]]


def setmat(heels):
    out = ["      subroutine setmat(",
           "     . nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)",
           "c", "c     set up test matrix", "c",
           "      dimension", "     . vu(nspd)",
           "      dimension", "     . iyaw(nheel),ivhy(nyaw,nheel)",
           "      dimension", "     . heel(nheel),", "     . vhy(nspd,nyaw,nheel),",
           "     . yaw(nspd,nyaw,nheel),", "     . tab(nspd,nyaw,nheel),",
           "     . rud(nspd,nyaw,nheel)", "c", LONG, "c",
           "c     upright rudder-off half-models", "c", "      ivu=0", "c",
           "      do n=1,nspd", "        vu(n)=0.0", "      enddo"]
    for ih, yaws in enumerate(heels, 1):
        heel = yaws[0][0][1]
        out += ["c", LONG, "c", "c     heel=" + fw(heel, 5, 1), "c",
                "      ih=" + iw(ih, 2), "      heel(ih)=" + fw(heel, 5, 1),
                "      iyaw(ih)=" + iw(len(yaws), 2)]
        for iy, g in enumerate(yaws, 1):
            out += ["c", SHORT, "c", "      iy=" + iw(iy, 2), "      ivhy(iy,ih)=" + iw(len(g), 2)]
            for name, col in (("vhy", 0), ("yaw", 2), ("tab", 4), ("rud", 3)):
                out += ["      %s(%s,iy,ih)=%s" % (name, iw(n, 2), fw(e[col], 5, 2))
                        for n, e in enumerate(g, 1)]
    out += ["c", LONG, "c", "c     zero out remaining heel angle arrays", "c",
            "      do ih=" + iw(len(heels) + 1, 2) + ",nheel", "        iyaw(ih)= 0",
            "      enddo", "c", LONG, "c", "      return", "c", "      end"]
    return "".join(s + "\n" for s in out)


def matrix_text(lines):
    return HEADER + "".join("%3d %s\n" % (n, " ".join(repr(float(v)) for v in e))
                            for n, e in enumerate(lines, 1))


def eof(count):
    return "\neof reached after reading " + iw(count, 5) + " points\n"


# The worked example: a zero-speed entry in front of 4 but not of 0; a speed
# drop starts a yaw group, equal speeds and a yaw change do not; a heel
# change of 1e-5 or less is no change; heel 0 again is a third heel group.
WORKED = [(4, 0, 2, 0, 0), (6, 0, 2, 0, 0), (8, 0, 2, 0, 0),
          (4, 0, 4, 1.5, -1), (6, 0, 4, 1.5, -1), (6, 0.000005, 4.5, 1.5, -1),
          (8, 0, -2.5, -9.99, 2.25),
          (0, 10, 0, 0, 0), (5, 10, 3, 2, 0), (7.125, 10.000005, 3, 2, 0.5),
          (6, 0, 1, 0, 0)]


def make(name, *args, **kw):
    write_case(os.path.join(HERE, name), *args, **kw)

def main():
    answers = "matrix.txt\nsetmat.f\n"
    # Worked example, with a blank line, a comma-separated line and a line of
    # eight values among the data.
    text = matrix_text(WORKED)
    rows = text.split("\n")
    rows[5] = rows[5] + " 99 98"
    rows[6] = rows[6].replace(" ", ",").lstrip(",")
    rows.insert(8, "   ")
    make("worked_grouping", answers, {"matrix.txt": "\n".join(rows)},
         PROMPTS + eof(len(WORKED)), {"setmat.f": setmat(group(WORKED))})

    # Tabs separate values as blanks do: a line of tabs and blanks holds no
    # value, so the next line gives all six, as after a blank line.
    rows = matrix_text(WORKED[:5]).split("\n")
    rows.insert(5, "\t")
    rows.insert(7, " \t \t ")
    rows[8] = rows[8].replace(" ", "\t")
    make("tab_only_lines_hold_no_values", answers, {"matrix.txt": "\n".join(rows)},
         PROMPTS + eof(5), {"setmat.f": setmat(group(WORKED[:5]))})

    make("header_only_gives_one_zero_group", answers, {"matrix.txt": HEADER},
         PROMPTS + eof(0), {"setmat.f": setmat(group([]))})

    old = "      old contents\n"
    heels = [(4, 5 * (k % 2), 0, 0, 0) for k in range(12)]
    make("twelfth_heel_group_stops", answers,
         {"matrix.txt": matrix_text(heels), "setmat.f": old},
         PROMPTS + "error: nh=" + iw(12, 5) + " > nhdim=" + iw(11, 5) + "\n",
         {"setmat.f": old}, status=2)
    yaws = [(8 - 2 * (k % 2), 0, 0, 0, 0) for k in range(124)]
    make("sixty_second_yaw_group_stops", answers, {"matrix.txt": matrix_text(yaws)},
         PROMPTS + "error: iyaw(nh)=" + iw(62, 5) + " > nydim=" + iw(61, 5) + "\n",
         status=2, absent=["setmat.f"])
    speeds = [(0.25 * k, 0, 0, 0, 0) for k in range(102)]
    make("entry_102_stops", answers, {"matrix.txt": matrix_text(speeds)},
         PROMPTS + "error: ivhy(iyaw(nh),nh)=" + iw(102, 5) + " > nsdim=" + iw(101, 5) + "\n",
         status=2, absent=["setmat.f"])
    make("entry_numbers_beyond_two_columns_stop", answers,
         {"matrix.txt": matrix_text(speeds[1:100])},
         PROMPTS + eof(99) + "error: ivhy(iy,ih)=" + iw(100, 5) + " does not fit i2 (iy=" +
         iw(1, 3) + ", ih=" + iw(1, 3) + ")\n", status=2, absent=["setmat.f"])
    # 99 entries still fit.
    make("ninety_nine_entries_fit", answers, {"matrix.txt": matrix_text(speeds[:99])},
         PROMPTS + eof(99), {"setmat.f": setmat(group(speeds[:99]))})

    # The group heel is that of the group's first line (line 4).
    for name, line, what, field, at in (
            ("speed_of_100_does_not_fit", (100, 0, 0, 0, 0), "speed", "f5.2", 5),
            ("yaw_of_minus_10_does_not_fit", (6, 0, -10, 0, 0), "yaw", "f5.2", 5),
            ("rounded_tab_does_not_fit", (6, 0, 0, 0, 99.996), "tab angle", "f5.2", 5),
            ("heel_of_1000_does_not_fit", (6, 1000, 0, 0, 0), "heel", "f5.1", 4)):
        lines = [(2, line[1], 0, 0, 0), line]
        make(name, answers, {"matrix.txt": matrix_text(lines), "setmat.f": old},
             PROMPTS + eof(2) + "error: " + what + " of matrix line" + iw(at, 5) +
             " does not fit " + field + "\n", {"setmat.f": old}, status=2)

    short = matrix_text(WORKED[:4]).split("\n")
    short[5] = " 3 8 0 2"
    make("short_line_names_its_line", answers, {"matrix.txt": "\n".join(short)},
         PROMPTS + "error: matrix line" + iw(6, 5) + " holds fewer than six values\n",
         status=2, absent=["setmat.f"])
    # A short last line borrows nothing, but it would be lost without a word:
    # it is reported the same way.
    make("short_last_line_names_its_line", answers,
         {"matrix.txt": matrix_text(WORKED[:3]) + "  4 4.0 0.0 4.0 1.5\n"},
         PROMPTS + "error: matrix line" + iw(7, 5) + " holds fewer than six values\n",
         status=2, absent=["setmat.f"])
    # A line that leaves values out, by a slash that ends it early or by
    # empty values between commas, would take them from the line before:
    # it is reported as a short line.
    for case, line in (("slash_ended_line_names_its_line", "  8 1.4 0.0 /"),
                       ("null_valued_line_names_its_line", "  9, 1.8, 0.0,,,,"),
                       ("line_without_its_sixth_value_is_short", "  2 6 0 2 0 /")):
        make(case, answers,
             {"matrix.txt": matrix_text(WORKED[:3]) + line + "\n 10 2.0 0.0 2.0 0.0 0.0\n"},
             PROMPTS + "error: matrix line" + iw(7, 5) + " holds fewer than six values\n",
             status=2, absent=["setmat.f"])
    # Lines are read whole: a value across column 4096 and a line that
    # starts with 5000 blanks; the first value of a line is ignored, even
    # when it is not a number that could be used.
    long_lines = [(2, 0, 0, 0, 2.55), (4, 0, 0, 0, 0), (6, 0, 0, 0, 0)]
    head = "  1 2.0 0.0 0.0 0.0 "
    rows = [head + " " * (4093 - len(head)) + "2.55",
            " " * 5000 + "  2 4.0 0.0 0.0 0.0 0.0",
            "nan 6.0 0.0 0.0 0.0 0.0"]
    assert rows[0].index("2.55") == 4093  # columns 4094-4097
    make("long_lines_are_read_whole", answers, {"matrix.txt": HEADER + "\n".join(rows) + "\n"},
         PROMPTS + eof(3), {"setmat.f": setmat(group(long_lines))})

    # Speed, heel, yaw, rudder and tab angles that are not finite numbers
    # are refused, each named, before anything is written.
    def refused(what, line):
        return "error: " + what + " of matrix line" + iw(line, 5) + " must be a finite number\n"
    make("non_finite_heel_is_refused", answers,
         {"matrix.txt": matrix_text([(4, 0, 0, 0, 0), (6, float("nan"), 0, 0, 0),
                                     (8, 0, 0, 0, 0)]), "setmat.f": old},
         PROMPTS + refused("heel", 5), {"setmat.f": old}, status=2)
    inf = float("inf")
    make("non_finite_values_are_each_named", answers,
         {"matrix.txt": matrix_text([(2, 0, 0, 0, 0), (inf, 0, 1e39, float("nan"), -inf)])},
         PROMPTS + refused("speed", 5) + refused("yaw", 5) + refused("rudder angle", 5) +
         refused("tab angle", 5), status=2, absent=["setmat.f"])

    # Only a missing matrix file reads as empty; any other that cannot be
    # opened is an open error, named with its reason and a NUL byte shown.
    make("matrix_in_missing_folder_is_open_error", "runs/matrix.txt\nsetmat.f\n", {}, PROMPTS,
         status=1, stderr="runs/matrix.txt: cannot open for reading: No such file or directory",
         absent=["runs", "setmat.f"])
    make("matrix_name_with_nul_is_open_error", "matrix\0.txt\nsetmat.f\n", {"matrix": HEADER},
         PROMPTS, status=1, stderr="matrix\\0.txt: cannot open for reading: Invalid argument",
         absent=["setmat.f"])
    # A blank name, for the matrix or for the source file, names no file.
    make("blank_matrix_name_cannot_be_opened", "   \nsetmat.f\n", {}, PROMPTS, status=1,
         stderr="error: a blank file name cannot be opened", absent=["setmat.f"])
    make("blank_source_name_cannot_be_opened", "matrix.txt\n\n", {"matrix.txt": HEADER},
         PROMPTS + eof(0), status=1, stderr="error: a blank file name cannot be opened")
    # A missing matrix file reads as empty, with the warning that says so,
    # and ends at its first header line.
    make("missing_matrix_file_is_read_error", answers, {}, PROMPTS, status=1,
         stderr_exact="warning: matrix.txt: does not exist and is read as empty\n"
         "error: matrix.txt, record 1: end of file\n", absent=["matrix.txt", "setmat.f"])
    # A value that is not a number is shown as it stands, a NUL byte in it
    # as \0, with its line and its place on the line.
    for case, line, why in (
            ("malformed_number_is_read_error", "2 6 O 2 0 0",
             'cannot read "O" as a real (item 3)'),
            ("value_with_nul_is_shown", "2 6 0 2\0x 0 0",
             'cannot read "2\\0x" as a real (item 4)'),
            ("quoted_value_is_shown_with_its_quotes", "2 6 '1.4' 2 0 0",
             'cannot read "\'1.4\'" as a real (item 3)'),
            # A sign alone is no number here, though a fixed field of only a
            # sign reads as 0.
            ("lone_sign_is_read_error", "1 4 - 2 0 0", 'cannot read "-" as a real (item 3)')):
        make(case, answers, {"matrix.txt": HEADER + "1 4 0 2 0 0\n" + line + "\n"}, PROMPTS,
             status=1, stderr_exact="error: matrix.txt, record 5: " + why + "\n",
             absent=["setmat.f"])
    # The source written never takes the place of the matrix read, under
    # whatever name leads to it: a stop after the matrix has been read.
    text = matrix_text(WORKED[:3])
    for case, out, links in (
            ("source_spelt_as_matrix_is_refused", "./matrix.txt", None),
            ("source_linked_to_matrix_is_refused", "setmat.f", [("symlink", "setmat.f", "matrix.txt")])):
        make(case, "matrix.txt\n" + out + "\n", {"matrix.txt": text},
             PROMPTS + eof(3) + " error: the output file " + out +
             " is the input file matrix.txt of this run; nothing is written\n",
             {"matrix.txt": text}, status=2, links=links)
    make("end_of_input_before_answer", "matrix.txt\n", {"matrix.txt": HEADER},
         PROMPTS, status=1, stderr="standard input")


if __name__ == "__main__":
    main()
