#!/usr/bin/env python3
"""Writes the benchmark's networks into the folder given: a half bulb
(121 by 121 points: i nose to tail, j top to bottom around one side) and a
keel (279 points from the root down to the bulb's centreline along i, 199
chordwise stations along j) that together fill the work array of 500000
values (499880 used), and the answers (stdin) of both programs.
Run: python3 gen_networks.py <folder>"""
import math
import os
import sys


def write(path, title, imax, jmax, fn):
    with open(path, "w") as f:
        f.write("%5d%5d%10s%s\n" % (imax, jmax, "", title))
        for j in range(1, jmax + 1):
            for i in range(1, imax + 1):
                f.write("".join("%16.8E" % v for v in fn(i, j)) + "\n")


def bulb(i, j):
    u = 0.5 * (1 - math.cos(math.pi * (i - 1) / 120))
    r = 0.1 * math.sqrt(max(0.0, 1 - (2 * u - 1) ** 2)) * (1 + 0.02 * math.sin(9 * u))
    a = math.pi * (j - 1) / 120
    return (u, r * math.cos(a), r * math.sin(a))


def keel(i, j):
    s = (i - 1) / 278                      # 0 at the root, 1 at the tip
    c = (j - 1) / 198                      # chordwise station
    x = 0.25 + 0.04 * s + 0.45 * c
    half = 0.006 * math.sin(math.pi * c) + 0.0005
    return (x, 0.6 - 0.6 * s, half)


def main():
    out = sys.argv[1]
    write(os.path.join(out, "bulb.net"), "bench bulb", 121, 121, bulb)
    write(os.path.join(out, "keel.net"), "bench keel", 279, 199, keel)
    with open(os.path.join(out, "stdin"), "w") as f:
        f.write("keel.net\n+m\n+n\n0 0\nbulb.net\n+m\n+n\n0 0 0 0\n")


if __name__ == "__main__":
    main()
