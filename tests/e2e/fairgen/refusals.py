#!/usr/bin/env python3
"""Writes fairgen's end-to-end cases of runs that must stop, each from the
fixtures of fixtures.py with one thing spoilt, and what the run must show:

  a completed intersection table whose stations collapse (a far-out but
  finite value, an xsis column without a rise) stops with the table message;
  a wing table that fails after the keel's has passed leaves no keel file;
  a bulb so far out of range that its curve lengths overflow stops with the
  bulb grid message before any file takes its place;
  a bulb output that cannot be created is reported where the bulb file is
  opened, after the upper half, and leaves no keel or wing file;
  deck reals that are not finite numbers are refused, each with its record;
  an input name holding a NUL byte, or naming a folder, is an open error
  (status 1) that shows the NUL as \\0; only a missing name gets the file
  message, any control byte of it shown escaped; a network title holding a
  NUL byte is a read error.

The standard output of a run that stops after station tables or bulb lines
is the beginning of the keel_and_wing case's output (which worked_out.py
checks) up to the stop, then the message.

Usage: refusals.py   (from anywhere; rewrites the case folders it names)
"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))
import fixtures  # noqa: E402
from case_folder import write_case  # noqa: E402

NAMES = ("keel", "bulb", "wing")
DECK = [
    ("imo, jmo: size of the new bulb grid", "21 9"),
    ("nit1, omg1: stage 1 sweeps and relaxation", "40 1.0"),
    ("nit2, omg2, relx, rlim: stage 2", "40 1.0 0.1 0.1"),
    ("mod1..mod4 and eight integers without effect", "1 1 1 1 0 0 0 0 0 0 0 0"),
    ("dcy1..dcy4, dec1a, dec1b, dec2a, dec2b, dec3a, dec3b, dec4a, dec4b",
     "0.3 0.3 0.3 0.3 0.2 0.2 0.2 0.2 0.2 0.2 0.2 0.2"),
    ("ipw1a, ipw1b, ipw2a, ipw2b, ipw3a, ipw3b, ipw4a, ipw4b", "0 0 0 0 0 0 0 0"),
]
KEEL_EDGES = ("ikle, ikte: keel edges on the top centreline", "8 14")
WING_EDGES = ("iwle, iwte: wing edges on the maximum-half-breadth row", "9 15")


def fixture_files():
    with tempfile.TemporaryDirectory() as tmp:
        fixtures.main_into(tmp)
        return {n: open(os.path.join(tmp, n)).read() for n in os.listdir(tmp)}


FILES = fixture_files()


def run_input(inputs, outputs, deck=None):
    """stdin: the three input names (None for "none"), the output names of
    the given networks, and the deck (records 1 to 6, then the edges)."""
    recs = []
    for what, name in zip(NAMES, inputs):
        recs += [what + " network input filename", name or "none"]
    for what, name in zip(NAMES, inputs):
        if name:
            recs += [what + " network output filename", outputs[what]]
    records = list(deck or DECK)
    if inputs[0]:
        records.append(KEEL_EDGES)
    if inputs[2]:
        records.append(WING_EDGES)
    for comment, values in records:
        recs += [comment, values]
    return "\n".join(recs) + "\n"


def questions(inputs):
    out = []
    for what in NAMES:
        out += ['enter %s network input filename (or "none")' % what, " ? "]
    for what, name in zip(NAMES, inputs):
        if name:
            out += ["enter %s network output filename" % what, " ? "]
    return out


OUTPUTS = {"keel": "keelnew.net", "bulb": "bulbnew.net", "wing": "wingnew.net"}
BOTH = ("keel.net", "bulb.net", "wing.net")
KEEL = ("keel.net", "bulb.net", None)
WING = (None, "bulb.net", "wing.net")
COLLAPSE = " error ... intersection table gives stations that collapse onto one another"
BULB_OVERFLOW = " error ... bulb grid gives values that are not finite numbers"


def keel_and_wing_stdout():
    """The keel_and_wing case's standard output without its questions."""
    with open(os.path.join(HERE, "keel_and_wing", "expected", "stdout")) as fh:
        lines = fh.read().splitlines()
    return [ln for ln in lines if not (ln.startswith("enter ") or ln == " ? ")]


def cut_at(lines, mark, nth=1, keep=False):
    """The lines before the nth line equal to `mark` (with it when keep)."""
    seen = 0
    for k, ln in enumerate(lines):
        if ln == mark:
            seen += 1
            if seen == nth:
                return lines[:k + int(keep)]
    raise ValueError(mark)


def table_row_changed(text, row, column, value):
    """An intersection table with the value of one column (0 iint, 1 xint,
    ..., 7 etat) of row `row` (1 = first row after the header) replaced."""
    lines = text.splitlines()
    fields = lines[row].split()
    fields[column] = value
    lines[row] = "  ".join(fields)
    return "\n".join(lines) + "\n"


def column_set(text, column, value):
    lines = text.splitlines()
    for r in range(1, len(lines)):
        fields = lines[r].split()
        fields[column] = value
        lines[r] = "  ".join(fields)
    return "\n".join(lines) + "\n"


def scaled_net(text, factor):
    lines = text.splitlines()
    body = ["".join("%16.8e" % (float(v) * factor) for v in ln.split()) for ln in lines[1:]]
    return "\n".join([lines[0]] + body) + "\n"


def files_for(inputs, **changed):
    names = [n for n in inputs if n] + [t for n, t in (("keel.net", "keelseam.out"),
                                                       ("wing.net", "alaseam.out")) if n in inputs]
    files = {n: FILES[n] for n in names}
    files.update(changed)
    return files


def main():
    ran = keel_and_wing_stdout()
    keel_table = ran[:fixtures.IMK]
    cases = []

    def case(name, inputs, files, stdout, status=2, stderr=None, absent=None, outputs=None,
             deck=None, out_files=None, links=None):
        outs = dict(OUTPUTS, **(outputs or {}))
        cases.append(name)
        write_case(os.path.join(HERE, name), run_input(inputs, outs, deck), files,
                   "\n".join(questions(inputs) + stdout) + "\n", out_files, status=status,
                   stderr=stderr, absent=absent if absent is not None else
                   [outs[w] for w, n in zip(NAMES, inputs) if n], links=links)

    case("keel_table_value_far_out", KEEL,
         files_for(KEEL, **{"keelseam.out": table_row_changed(FILES["keelseam.out"], 2, 1, "1e20")}),
         [COLLAPSE])
    case("wing_xsis_without_rise", WING,
         files_for(WING, **{"alaseam.out": column_set(FILES["alaseam.out"], 4, "5.0")}),
         [COLLAPSE])
    case("wing_table_fails_after_keel_passes", BOTH,
         files_for(BOTH, **{"alaseam.out": table_row_changed(FILES["alaseam.out"], 2, 1, "1e20")}),
         keel_table + [COLLAPSE])
    case("bulb_far_out_of_range", BOTH,
         files_for(BOTH, **{"bulb.net": scaled_net(FILES["bulb.net"], 1e21)}),
         cut_at(ran, " 205 loop finished", keep=True) + [BULB_OVERFLOW])
    case("bulb_output_cannot_be_created", BOTH, files_for(BOTH),
         cut_at(ran, " final bulb mhb", 2), status=1,
         stderr="folder/bulbnew.net: cannot open for writing",
         outputs={"bulb": "folder/bulbnew.net"}, absent=["keelnew.net", "wingnew.net"])
    deck = list(DECK)
    deck[1] = (deck[1][0], "40 nan")
    deck[2] = (deck[2][0], "40 1.0 0.1 1e39")
    deck[4] = (deck[4][0], "0.3 0.3 0.3 0.3 0.2 0.2 0.2 -inf 0.2 0.2 0.2 0.2")
    case("deck_value_not_finite", KEEL, files_for(KEEL),
         [" error: omg1 (record 2) must be a finite number",
          " error: rlim (record 3) must be a finite number",
          " error: dec2b (record 5) must be a finite number"], deck=deck)
    nul = ("keel\0.net", "bulb.net", None)
    case("name_holds_nul", nul, files_for(KEEL), [], status=1,
         stderr="keel\\0.net: cannot open for reading", absent=["keelnew.net", "bulbnew.net"])
    # A network title holding a NUL byte, which the output network would
    # take on, is a read error naming the file and the record; no output
    # takes its name's place.
    keel = FILES["keel.net"].replace("flat keel", "flat\0keel", 1)
    assert keel != FILES["keel.net"]
    case("title_holds_nul", KEEL, files_for(KEEL, **{"keel.net": keel}), [], status=1,
         stderr='error: keel.net, record 1: the title "flat\\0keel" holds a NUL byte')
    # A missing name holding control bytes (a carriage return and the escape
    # of a terminal's erase-line) is named in the message with them shown as
    # \r and \x1b, so that the message cannot be overwritten on a screen.
    raw = ("keel\r\x1b[2K.net", "bulb.net", None)
    case("missing_name_holds_control_bytes", raw, files_for(KEEL),
         [' error ... file "keel\\r\\x1b[2K.net" does not exist'])
    folder = ("keel.net", "bulbs", None)
    case("name_is_a_folder", folder, dict(files_for(KEEL), **{"bulbs/bulb.net": FILES["bulb.net"]}),
         [], status=1, stderr="bulbs: cannot open for reading: Is a directory")
    case("table_is_a_folder", KEEL,
         {"keel.net": FILES["keel.net"], "bulb.net": FILES["bulb.net"],
          "keelseam.out/keelseam.out": FILES["keelseam.out"]},
         [], status=1, stderr="keelseam.out: cannot open for reading: Is a directory")
    # A slash that leaves a value unread is a read error naming the point or
    # the record, as a value that is not a finite number is.
    bulb = FILES["bulb.net"].splitlines()
    bulb[3] = bulb[3][:16] + " /"
    case("bulb_value_left_unread", KEEL,
         files_for(KEEL, **{"bulb.net": "\n".join(bulb) + "\n"}), [], status=1,
         stderr="bulb.net: point (3, 1): no value (a slash or a null value left it unread)")
    table = FILES["keelseam.out"].splitlines()
    table[2] = table[2][:20] + " /"
    case("table_value_left_unread", KEEL,
         files_for(KEEL, **{"keelseam.out": "\n".join(table) + "\n"}), [], status=1,
         stderr="keelseam.out, record 3: a value that is not a finite number, or none")
    # No output takes the place of a network or table read, however it is
    # named: a stop naming both before any file is written (status 2).
    for name, outputs, said in (
            ("keel_output_is_its_input", {"keel": "keel.net"}, "keel.net"),
            ("bulb_output_is_the_keel_table", {"bulb": "./keelseam.out"}, "keelseam.out")):
        out = list(outputs.values())[0]
        case(name, KEEL, files_for(KEEL),
             [" error: the output file %s is the input file %s of this run; nothing is written"
              % (out, said)], outputs=outputs, out_files=files_for(KEEL),
             absent=[n for n in ("keelnew.net", "bulbnew.net") if n != out])
    # The wing's network, written last, is checked with the others, before
    # the keel is trimmed: named as the keel's table, it stops the run at
    # once, and the keel's network is not written either.
    case("wing_output_is_the_keel_table", BOTH, files_for(BOTH),
         [" error: the output file keelseam.out is the input file keelseam.out of this run; "
          "nothing is written"], outputs={"wing": "keelseam.out"}, out_files=files_for(BOTH),
         absent=["keelnew.net", "bulbnew.net"])
    # No two networks written are one file, whether named alike or one a link
    # to the other (here to a name not there yet): the stop names both, in
    # the order keel, bulb, wing, and nothing is written.
    one_file = " error: the output files %s and %s are one file; nothing is written"
    case("keel_and_wing_outputs_one_name", BOTH, files_for(BOTH),
         [one_file % ("both.net", "both.net")], outputs={"keel": "both.net", "wing": "both.net"},
         out_files=files_for(BOTH), absent=["both.net", "bulbnew.net"])
    case("bulb_output_a_link_to_the_keel_output", KEEL, files_for(KEEL),
         [one_file % ("keelnew.net", "bulblink.net")], outputs={"bulb": "bulblink.net"},
         out_files=files_for(KEEL), absent=["keelnew.net"],
         links=[("symlink", "bulblink.net", "keelnew.net")])
    print("wrote", " ".join(cases))


if __name__ == "__main__":
    main()
