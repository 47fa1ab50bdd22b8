#!/usr/bin/env python3
"""Works out expected/stdout of this case from the start-up screen of the
startup-quit case: the menu, the file question answered with /dev/zero (a
device that never ends a record: a read error, " error reading file"), the
question again answered "backup", the network lines and menu again, quit."""
import os

here = os.path.dirname(os.path.abspath(__file__))
start = open(os.path.join(here, "..", "startup-quit", "expected", "stdout")).read()
head, sure = start.split(" are you sure ??? (y/n)\n")
screen, menu = head[:head.index(" enter task\n")], head[head.index(" enter task\n"):]
q = " enter name of network file (or backup)\n ? \n"
body = head + q + " error reading file\n" + q + screen[screen.index(" network title is"):] + menu
with open(os.path.join(here, "expected", "stdout"), "w") as f:
    f.write(body + " are you sure ??? (y/n)\n" + sure)
