#!/usr/bin/env python3
"""Writes the full run matrix of force-moment files for the zeltro benchmark.

Families r, k, w and n at 9 heels and 100 cases, plus ku and nu: 3,602 files
of 51 points each, in the layout the solver writes (point records with
"(7f10.5,i8)", group records with "(6e13.5)"), and the deck "deck.txt".

Two number forms of the group values: "scaled" (the default) writes them as
" 2.10000E+00", one digit before the point; "fortran" writes them as a
Fortran e13.5 edit does, "  0.21000E+01", a leading "0." and five digits.

usage: gen_matrix.py DIR [scaled|fortran]
"""
import math
import os
import sys

HEELS = [0, 5, 10, 15, 20, 25, 27, 30, 35]
CODES = "000510152025273035"
LABELS = ["swethl swetkl swetbl swetbb swetrd swetwg",
          "xwethl xxxxxx xxxxxx wcrew xcrew wxcrew",
          "cfxsl cfysl cfzsl cmxsl cmysl cmzsl",
          "cfxst cfyst cfzst cmxst cmyst cmzst",
          "cfxcf cfycf cfzcf cmxcf cmycf cmzcf",
          "cfxdy cfydy cfzdy cmxdy cmydy cmzdy"]

FORM = "scaled"


def e13_5(v):
    """v as a Fortran e13.5 edit writes it: 0.ddddd, exponent sign and two digits."""
    if v == 0.0:
        return "  0.00000E+00"
    m, e = ("%.4E" % abs(v)).split("E")
    digits = m.replace(".", "")
    text = "%s0.%sE%+03d" % ("-" if v < 0 else "", digits, int(e) + 1)
    return text.rjust(13)


def g6(vals):
    if FORM == "fortran":
        return "".join(e13_5(v) for v in vals) + "\n"
    return "".join(("%13.5E" % v) for v in vals) + "\n"


def run_text(fam, heel, case, upright=False):
    yaw = 0.0 if upright or case == 1 else 0.5 * (case % 9)
    rud = 0.0 if fam in "kn" else 0.25 * (case % 7)
    out = ["     speed      heel       yaw     dkeel     drudr      sink      trim"
           + "%8d\n" % 0]
    for lab in LABELS:
        out.append("".join(n.rjust(13) for n in lab.split()) + "\n")
    for p in range(51):
        v = 0.5 + 0.05 * p
        out.append("%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%8d\n" % (
            v, heel, yaw, 0.0, rud, -0.001 * v * v, 0.01 * v, 0))
        side = 0.02 * (heel + yaw) * v * v + 0.001 * case
        drag = 0.004 * v * v + 0.0002 * side * side
        out.append(g6([2.1, 0.31, 0.12, 0.0, 0.09, 0.0]))
        out.append(g6([2.4, 0.0, 0.0, 0.0, 0.0, 0.0]))
        out.append(g6([drag, -0.1 * v, side, 0.3 * side, 0.01 * side, 0.02 * v]))
        out.append(g6([0.0, 0.002 * v, 0.0, 0.0, 0.0, 0.001]))
        out.append(g6([0.0031 * v, 0.0, 0.0, 0.0, 0.0, 0.0]))
        out.append(g6([drag * 0.5, -0.05, side / (v * v), 0.3 * side, 0.01, 0.002]))
    return "".join(out)


def main():
    global FORM
    d = sys.argv[1]
    if len(sys.argv) > 2:
        FORM = sys.argv[2]
        if FORM not in ("scaled", "fortran"):
            sys.exit("unknown number form: " + FORM)
    os.makedirs(d, exist_ok=True)
    for k, heel in enumerate(HEELS):
        for l in range(1, 101):
            case = "a00" if l == 1 else "r%02d" % (l - 1)
            for fam in "rkwn":
                name = fam + CODES[2 * k:2 * k + 2] + case + ".fm"
                with open(os.path.join(d, name), "w") as f:
                    f.write(run_text(fam, heel, l))
    for fam in ("ku", "nu"):
        with open(os.path.join(d, fam + ".fm"), "w") as f:
            f.write(run_text(fam[0], 0, 1, upright=True))
    with open(os.path.join(d, "deck.txt"), "w") as f:
        f.write("ZELTRO benchmark deck\nFull run matrix: r, k, w, n at 9 heels by 100 cases\n"
                "vfac vunit visc rho xlam\n1.0 1.943844 1.19e-6 1025.9 10.0\n"
                "fsl lsl lxsl qsl\n1.0 1.0 1.0 1.0\nfst lst lxst qst\n1.0 1.0 1.0 1.0\n"
                "fcf lcf lxcf qcf\n1.0 1.0 1.0 1.0\nfdy ldy lxdy qdy\n1.0 1.0 1.0 1.0\n"
                "sref lref lxref qout\n1.0 1.0 1.0 0.0\n"
                "istat ivisc ileak irest isurf\n0 0 1 0 1\n")


if __name__ == "__main__":
    main()
