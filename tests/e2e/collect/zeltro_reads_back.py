#!/usr/bin/env python3
"""The collected force-moment file read back by zeltro.

The example's run r00a00 is rewritten with every group value cut to five
significant digits (so that the solver's 1p e13.5 and collect's e13.5 show
the same number) and split into one file per point.  collect gathers point 1
of each split file into a new r00a00.fm.  zeltro then runs on the example
twice, once with the rewritten multi-point file and once with the collected
one, and must write exactly the same tables and zone files both times.

usage: zeltro_reads_back.py COLLECT ZELTRO EXAMPLE-DIR
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

RUN = "r00a00.fm"


def five_digits(rec):
    """A group record with each of its six values cut to five digits."""
    vals = [float(rec[13 * k:13 * k + 13]) for k in range(6)]
    return "".join("%13.5E" % float("%.4E" % v) for v in vals) + "\n"


def main():
    collect, zeltro, example = (os.path.abspath(a) for a in sys.argv[1:4])
    with tempfile.TemporaryDirectory(prefix="collect-zeltro-") as tmp:
        lines = open(os.path.join(example, "fm", RUN)).read().splitlines()
        head, body = lines[:7], lines[7:]
        assert len(body) % 7 == 0, "r00a00.fm of the example holds points of 6 groups"
        points = []
        for k in range(0, len(body), 7):
            points.append([body[k] + "\n"] + [five_digits(r) for r in body[k + 1:k + 7]])
        whole = "".join(h + "\n" for h in head) + "".join("".join(p) for p in points)

        runs = os.path.join(tmp, "runs")
        os.makedirs(runs)
        for n, p in enumerate(points, 1):
            with open(os.path.join(runs, "p%d.fm" % n), "w") as f:
                f.write("".join(h + "\n" for h in head) + "".join(p))
        deck = ("c output\nr00a00\nc run directory\n" + runs + "\nc point index\n1\n"
                "c runs\n" + "".join("p%d\n" % n for n in range(1, len(points) + 1)))

        outputs = {}
        for name in ("solver", "collected"):
            work = os.path.join(tmp, name)
            shutil.copytree(os.path.join(example, "fm"), work)
            shutil.copytree(os.path.join(example, "geometry"), os.path.join(work, "geometry"))
            shutil.copy(os.path.join(example, "vpp.data"), work)
            for old in os.listdir(os.path.join(example, "old")):
                shutil.copy(os.path.join(example, "old", old), work)
            if name == "solver":
                with open(os.path.join(work, RUN), "w") as f:
                    f.write(whole)
            else:
                os.remove(os.path.join(work, RUN))
                r = subprocess.run([collect], input=deck.encode(), cwd=work,
                                   stdout=subprocess.PIPE)
                if r.returncode != 0 or b"error" in r.stdout:
                    sys.stderr.write("collect failed:\n" + r.stdout.decode())
                    return 1
            before = set(os.listdir(work))
            with open(os.path.join(example, "deck.txt"), "rb") as deck_in:
                r = subprocess.run([zeltro], stdin=deck_in, cwd=work, stdout=subprocess.PIPE)
            if r.returncode != 0:
                sys.stderr.write(f"zeltro ended with {r.returncode} on the {name} file\n")
                return 1
            outputs[name] = (work, r.stdout,
                             sorted(set(os.listdir(work)) - before))
        solver, collected = outputs["solver"], outputs["collected"]
        fails = []
        if solver[1] != collected[1]:
            fails.append("zeltro's standard output differs")
        for f in solver[2]:
            if not filecmp.cmp(os.path.join(solver[0], f), os.path.join(collected[0], f),
                               shallow=False):
                fails.append(f"{f} differs")
        if fails or len(solver[2]) < 10:
            sys.stderr.write("\n".join(fails or ["zeltro wrote too few files"]) + "\n")
            return 1
    print(f"zeltro wrote the same {len(solver[2])} files from both")
    return 0


if __name__ == "__main__":
    sys.exit(main())
