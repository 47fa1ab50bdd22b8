#!/usr/bin/env python3
"""Works out expected/stdout of this case from the start-up screen of the
startup-quit case.  "input": /dev/zero (a device that never ends a record)
and "good.net<NUL>x" (a name holding a NUL byte) are both unreadable files,
" error reading file" each; "backup".  "output": "new.net<NUL>x" cannot be
written, " error writing file"; "backup".  Then quit.  The network stays
empty throughout, and neither good.net's nor new.net's name is used."""
import os

here = os.path.dirname(os.path.abspath(__file__))
start = open(os.path.join(here, "..", "startup-quit", "expected", "stdout")).read()
head, sure = start.split(" are you sure ??? (y/n)\n")
screen, menu = head[:head.index(" enter task\n")], head[head.index(" enter task\n"):]
again = screen[screen.index(" network title is"):] + menu
q = " enter name of network file (or backup)\n ? \n"
body = (head + q + " error reading file\n" + q + " error reading file\n" + q + again +
        q + " error writing file\n" + q + again)
with open(os.path.join(here, "expected", "stdout"), "w") as f:
    f.write(body + " are you sure ??? (y/n)\n" + sure)
