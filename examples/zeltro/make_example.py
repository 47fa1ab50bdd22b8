#!/usr/bin/env python3
"""Writes the force-moment files of the zeltro example: a small run matrix of
a 1:10 model at five speeds (the first at rest), upright, heeled 10 and 20
degrees and yawed 2 and 4 degrees, with rudder (r, w) and without (k, n),
with wakes (r, k, ku) and without (w, n, nu).  The files are committed; this
script only shows how they were made.

usage: make_example.py  (writes into the folder fm/ beside it)
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SPEEDS = [0.0, 1.0, 1.5, 2.0, 2.5]        # model speeds, m/s
LABELS = ["swethl swetkl swetbl swetbb swetrd swetwg",
          "xwethl xxxxxx xxxxxx wcrew xcrew wxcrew",
          "cfxsl cfysl cfzsl cmxsl cmysl cmzsl",
          "cfxst cfyst cfzst cmxst cmyst cmzst",
          "cfxcf cfycf cfzcf cmxcf cmycf cmzcf",
          "cfxdy cfydy cfzdy cmxdy cmydy cmzdy"]


def g6(vals):
    return "".join("%13.5E" % (v + 0.0) for v in vals) + "\n"


def run(heel, yaw, rudder, wakes):
    out = ["     speed      heel       yaw     dkeel     drudr      sink      trim%8d\n" % 0]
    for lab in LABELS:
        out.append("".join(n.rjust(13) for n in lab.split()) + "\n")
    rud = 1.0 * yaw if rudder else 0.0
    for v in SPEEDS:
        fn = v / math.sqrt(9.81 * 1.0)            # Froude number on a 1 m waterline
        sink = -0.004 * fn * fn * (1.0 if wakes else 0.9)
        trim = 0.8 * fn * fn
        lift = (0.02 * heel / 10 + 0.035 * yaw + (0.004 * rud if rudder else 0.0))
        side = lift * (1.0 + 0.2 * fn)                        # side-force area
        drag_w = 0.0006 * fn ** 4 / (0.01 + fn ** 4) if v > 0 else 0.0
        drag = 0.0004 + drag_w + side * side / (math.pi * 0.6) + (0.00005 if rudder else 0.0)
        if v == 0:
            drag, side = 0.00002 * heel / 10, 0.00001 * yaw  # leakage at rest
        swet = [0.42 + 0.01 * heel / 10, 0.055, 0.018, 0.0, 0.012 if rudder else 0.0, 0.0]
        out.append("%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%8d\n" % (
            v, heel, yaw, 0.0, rud, sink + 0.0, trim, 0))
        out.append(g6(swet))
        out.append(g6([1.02, 0.0, 0.0, 0.0, 0.0, 0.0]))
        out.append(g6([0.0, 0.0, 0.0, 0.0, 0.0, 0.0]))
        out.append(g6([0.0, -0.0008 * heel, 0.0, 0.0004 * heel, 0.0, 0.0]))
        out.append(g6([0.0024 * (1 + fn), 0.0, 0.0, 0.0, 0.0, 0.0]))
        out.append(g6([drag, -0.0015 * fn, side, -0.18 * side, 0.05 * side, 0.002 * fn]))
    return "".join(out)


def main():
    d = os.path.join(HERE, "fm")
    os.makedirs(d, exist_ok=True)
    files = {"ku.fm": (0, 0, False, True), "nu.fm": (0, 0, False, False)}
    for hc, heel in (("00", 0.0), ("10", 10.0), ("20", 20.0)):
        for case, yaw in (("a00", 0.0), ("r01", 2.0), ("r02", 4.0)):
            files["r%s%s.fm" % (hc, case)] = (heel, yaw, True, True)
            if case != "r02":
                files["k%s%s.fm" % (hc, case)] = (heel, yaw, False, True)
        if heel < 20:
            files["w%sa00.fm" % hc] = (heel, 0.0, True, False)
            files["n%sa00.fm" % hc] = (heel, 0.0, False, False)
    for name, args in files.items():
        with open(os.path.join(d, name), "w") as f:
            f.write(run(*args))


if __name__ == "__main__":
    main()
