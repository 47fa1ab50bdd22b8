#!/usr/bin/env python3
"""Writes fairgen's end-to-end cases of the example deck whose first sweep
is so strong that it gives values that are not finite numbers.

The initial grid of the example's upper half folds: the top centreline
rises steeply where the keel's leading edge sits (columns 7 and 8), and the
interpolated columns 7 and 8 cross between rows 1 and 2, as
example_unswept_fold shows with no sweeps at all.  The sweeps undo that
fold in ordinary runs (the example's own deck runs clean, and with
omg1 = 8 the first sweep undoes it and a new fold appears at sweep 4, which
example_sweeps_fold names).  With nit1 omg1 = 2 20 or 200 20 the first
sweep runs with omega 5 and gives a value that is not a finite number in
row 4 while the initial fold is still there.  That fold is not what went
wrong, so the stop names the sweep: values that are not finite numbers at
sweep 1, row 4, before that sweep's line.  No sweep line comes before the
stop, as sweep 1 is the stop.  No file takes its name's place: the outputs
of an earlier run stay.

The inputs and the beginning of the output (everything before the sweeps,
which the sweep record does not touch) are those of example_sweeps_fold;
worked_out.py works the new cases out on their own.

Usage: example_first_sweep_blows_up.py   (from anywhere; rewrites the case
folders it names)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from case_folder import write_case  # noqa: E402

BASE = os.path.join(HERE, "example_sweeps_fold")
SWEEP_RECORD = "200 8"
STOP = (" error ... bulb grid gives values that are not finite numbers in the upper half at"
        " sweep 1, row 4")

# case folder, stage 1 record (nit1 omg1), the line that stops the run
CASES = [
    ("example_first_sweep_blows_up_2_20", "2 20", STOP),
    ("example_first_sweep_blows_up_200_20", "200 20", STOP),
]


def read(*rel):
    with open(os.path.join(BASE, *rel)) as fh:
        return fh.read()


def main():
    stdin = read("stdin")
    lines = stdin.split("\n")
    assert lines.count(SWEEP_RECORD) == 1
    ran = read("expected", "stdout").split("\n")
    before = ran[:next(n for n, ln in enumerate(ran) if ln.startswith(" iter,resrms,resmax="))]
    files = {n: read("files", n) for n in sorted(os.listdir(os.path.join(BASE, "files")))}
    kept = {n: read("expected", "files", n)
            for n in sorted(os.listdir(os.path.join(BASE, "expected", "files")))}
    for name, record, stop in CASES:
        deck = "\n".join(record if ln == SWEEP_RECORD else ln for ln in lines)
        write_case(os.path.join(HERE, name), deck, files, "\n".join(before + [stop]) + "\n",
                   out_files=kept, status=2)


if __name__ == "__main__":
    main()
