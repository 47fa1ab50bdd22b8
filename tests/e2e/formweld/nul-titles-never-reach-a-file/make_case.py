#!/usr/bin/env python3
"""Writes this case: a network whose title holds a NUL byte is read; the
status lines show the byte as \\0; "output" refuses to write that title
(" error writing file", the reason on standard error, the name asked
again); "settitle" refuses a new title holding a NUL byte and asks again
(the reason on standard error); with a clean title "output" writes the
file."""
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
start = open(os.path.join(here, "..", "startup-quit", "expected", "stdout")).read()
head, sure = start.split(" are you sure ??? (y/n)\n")
menu = head[head.index(" enter task\n"):]
q = " enter name of network file (or backup)\n ? \n"
tq = " enter new title for network file (or backup)\n ? \n"
ok = " ***********************************  OK\n"


def screen(title):
    """The status lines of a 1 by 1 network with this title as shown."""
    return (" network title is " + title + "\n" +
            " network imax x jmax is %5d x %5d\n" % (1, 1) + menu)


shown = "hull\\0part" + " " * 51  # 60 characters, the NUL written as two
clean = "new title" + " " * 51
out = (head + q + ok + screen(shown) +
       q + " error writing file\n" + q + screen(shown) +
       tq + tq + ok + screen(clean) +
       q + ok + screen(clean) +
       " are you sure ??? (y/n)\n" + sure)
stdin = ("input\nhull.net\noutput\nout.net\nbackup\nsettitle\nnew\0title\nnew title\n"
         "output\nout.net\nquit\ny\n")
err = ('error: out.net, record 1: the title "hull\\0part" holds a NUL byte and is not written\n'
       'error: standard input: the title "new\\0title" holds a NUL byte and is refused\n')

for sub in ("files", "expected"):
    shutil.rmtree(os.path.join(here, sub), ignore_errors=True)
os.makedirs(os.path.join(here, "files"))
os.makedirs(os.path.join(here, "expected", "files"))
open(os.path.join(here, "files", "hull.net"), "w").write(
    "    1    1          hull\0part\n 1.0 2.0 3.0\n")
open(os.path.join(here, "stdin"), "w").write(stdin)
open(os.path.join(here, "expected", "stdout"), "w").write(out)
open(os.path.join(here, "expected", "stderr"), "w").write(err)
open(os.path.join(here, "expected", "files", "out.net"), "w").write(
    "    1    1          new title\n  1.00000000E+00  2.00000000E+00  3.00000000E+00\n")
