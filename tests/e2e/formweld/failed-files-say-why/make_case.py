#!/usr/bin/env python3
"""Writes this case: network files that cannot be read or opened for
"input", and names that cannot be written for "output".  Standard output
keeps the dialogue's own words (" error reading file", " error writing
file", the name asked again) around the start-up screen of the
startup-quit case, the network staying empty throughout; standard error
holds one line per refused file, naming it, the point or record, and the
reason."""
import os
import shutil

here = os.path.dirname(os.path.abspath(__file__))
HEAD = "    2    1          t\n 1.0 2.0 3.0\n"
# name, contents (None: no file of that name), line on standard error
INPUTS = [
    ("nan.net", HEAD + " nan 2.0 3.0\n", "nan.net: point (2, 1): a value that is not a finite number"),
    ("inf.net", HEAD + " 1.0 Infinity 3.0\n",
     "inf.net: point (2, 1): a value that is not a finite number"),
    ("big.net", HEAD + " 1.0 2.0 1e39\n", "big.net: point (2, 1): a value that is not a finite number"),
    ("slash.net", HEAD + " 4.0 5.0 /\n",
     "slash.net: point (2, 1): no value (a slash or a null value left it unread)"),
    ("null.net", HEAD + " 4.0,,6.0\n",
     "null.net: point (2, 1): no value (a slash or a null value left it unread)"),
    # Header and two records: the read wants a fourth record.
    ("short.net", HEAD + " 4.0 5.0\n", "short.net, record 4: end of file"),
    ("header.net", "  2.5    1          t\n 1.0 2.0 3.0\n",
     "header.net, record 1: the network header cannot be read"),
    ("dir", None, "dir: cannot open for reading: Is a directory"),
    ("nofolder/a.net", None, "nofolder/a.net: cannot open for reading: No such file or directory"),
    ("", None, "a blank file name cannot be opened"),
]
OUTPUTS = [
    ("nofolder/out.net", "nofolder/out.net: cannot open for writing: No such file or directory"),
    ("dir", "dir: cannot open for writing: Is a directory"),
    ("", "a blank file name cannot be opened"),
]

start = open(os.path.join(here, "..", "startup-quit", "expected", "stdout")).read()
head, sure = start.split(" are you sure ??? (y/n)\n")
again = head[head.index(" network title is"):]
q = " enter name of network file (or backup)\n ? \n"
out = (head + "".join(q + " error reading file\n" for _ in INPUTS) + q + again +
       "".join(q + " error writing file\n" for _ in OUTPUTS) + q + again +
       " are you sure ??? (y/n)\n" + sure)
stdin = ("input\n" + "".join(n + "\n" for n, _, _ in INPUTS) + "backup\n" + "output\n" +
         "".join(n + "\n" for n, _ in OUTPUTS) + "backup\nquit\ny\n")
err = "".join("error: " + why + "\n" for _, _, why in INPUTS) + \
    "".join("error: " + why + "\n" for _, why in OUTPUTS)

for sub in ("files", "expected"):
    shutil.rmtree(os.path.join(here, sub), ignore_errors=True)
os.makedirs(os.path.join(here, "files", "dir"))
os.makedirs(os.path.join(here, "expected"))
for name, text, _ in INPUTS:
    if text is not None:
        open(os.path.join(here, "files", name), "w").write(text)
open(os.path.join(here, "files", "dir", "keep"), "w").write("")
open(os.path.join(here, "stdin"), "w").write(stdin)
open(os.path.join(here, "expected", "stdout"), "w").write(out)
open(os.path.join(here, "expected", "stderr"), "w").write(err)
open(os.path.join(here, "absent"), "w").write("nofolder\n")
