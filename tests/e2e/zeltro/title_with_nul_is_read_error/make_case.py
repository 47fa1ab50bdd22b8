#!/usr/bin/env python3
"""Writes this case: a deck whose title record holds a NUL byte.  The title
goes into the header line of every table and zone file, where the byte
would stand raw: the deck is refused with a read error naming standard
input and record 2 (the NUL shown as \\0), before any force-moment file is
read or any output written.  The deck and the run files are those of the
force_tables case."""
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.join(here, "..", "force_tables")
deck = open(os.path.join(source, "stdin")).read().split("\n")
assert deck[1] == "Test matrix: upright, heeled and yawed runs"
deck[1] = "Test matrix:\0 upright, heeled and yawed runs"

for sub in ("files", "expected"):
    shutil.rmtree(os.path.join(here, sub), ignore_errors=True)
os.makedirs(os.path.join(here, "files"))
os.makedirs(os.path.join(here, "expected"))
for name in ("ku.fm", "r00a00.fm", "r00r01.fm"):
    shutil.copyfile(os.path.join(source, "files", name), os.path.join(here, "files", name))
open(os.path.join(here, "stdin"), "w").write("\n".join(deck))
open(os.path.join(here, "expected", "stdout"), "w").write(
    "\n ZELTRO - KORVAN Post-Processing Software\n\n")
open(os.path.join(here, "expected", "status"), "w").write("1\n")
open(os.path.join(here, "expected", "stderr"), "w").write(
    'error: standard input, record 2: the title "Test matrix:\\0 upright, heeled and yawed runs"'
    ' holds a NUL byte\n')
open(os.path.join(here, "absent"), "w").write(
    "".join(n + "\n" for n in ("ku.tab", "r.tab", "rtr.tab", "ku.plot", "r.plot", "ku.zon",
                               "r00a00.zon")))
