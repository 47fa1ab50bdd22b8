#!/usr/bin/env python3
"""Writes keel.net, the keel of the geometry chain: the keel fin of the
ZELTRO example (../zeltro/geometry/make_geometry.py) with a span of 0.50 m
in place of 0.45 m, so that its tip reaches the bulb's axis and every
station's spanwise line crosses the bulb's upper surface.  The ZELTRO
example keeps its own keel (its viscous results rest on it); the chain
takes the bulb and the wing from there as they are.

Run it from this folder: python3 make_keel.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "zeltro", "geometry"))
sys.dont_write_bytecode = True
import make_geometry  # noqa: E402


def main():
    make_geometry.write(os.path.join(HERE, "keel.net"), "example keel fin reaching into the bulb",
                        13, 7, make_geometry.fin(1.10, -0.18, 0.50, 0.34, 0.24, 0.08, 0.12, 13, 7))


if __name__ == "__main__":
    main()
