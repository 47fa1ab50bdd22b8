#!/usr/bin/env python3
"""Writes the input files of the zeltro example: the force-moment files of a
1:10 model of a 25 m yacht (the hull, keel fin, bulb, wing, rudder and front
rudder of geometry/), and the old copies of the plot and VPP tables.

The run matrix: an at-rest point and four model speeds (1.0 to 2.2 m/s, 6 to
13.5 knots full size), upright and heeled 10 and 20 degrees, yawed 0, 2, 4
and 6 degrees (cases a00, r01, r02, r03), with rudder (r) and without (k);
the upright runs ku and nu; and the wakes-off runs w and n of case a00 at
each heel.  The wetted areas are those of the geometry networks (both sides
of each fin, both halves of the wing, the hull below its waterline y = 0).
The force-moment files hold model-scale force areas (m^2) in body axes.

usage:
  make_example.py              writes fm/*.fm
  make_example.py --old ZELTRO runs ZELTRO on the example in a scratch folder
                               and writes old/*.old: the plot and VPP tables
                               of that run as an earlier solver run would
                               have given them (inviscid drag a few per cent
                               higher at speed).
The files are committed; this script only shows how they were made.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GEO = os.path.join(HERE, "geometry")
SPEEDS = [0.0, 1.0, 1.4, 1.8, 2.2]       # model speeds, m/s
HEELS = (("00", 0.0), ("10", 10.0), ("20", 20.0))
CASES = (("a00", 0.0, 0.0), ("r01", 2.0, 1.0), ("r02", 4.0, 2.0), ("r03", 6.0, 3.0))
LWL = 2.45                               # model waterline length, m
G = 9.81
LABELS = ["swethl swetkl swetbl swetbb swetrd swetwg",
          "xwethl xxxxxx xxxxxx wcrew xcrew wxcrew",
          "cfxsl cfysl cfzsl cmxsl cmysl cmzsl",
          "cfxst cfyst cfzst cmxst cmyst cmzst",
          "cfxcf cfycf cfzcf cmxcf cmycf cmzcf",
          "cfxdy cfydy cfzdy cmxdy cmydy cmzdy"]


def read_net(name):
    with open(os.path.join(GEO, name)) as f:
        lines = f.read().split("\n")
    imax, jmax = int(lines[0][0:5]), int(lines[0][5:10])
    vals = [float(v) for line in lines[1:] for v in line.split()]
    pts = [tuple(vals[3 * n:3 * n + 3]) for n in range(imax * jmax)]
    return [[pts[j * imax + i] for j in range(jmax)] for i in range(imax)]


def net_area(name, ymax=None, sub=8):
    """Surface area of a network (bilinear panels, each cut into sub x sub
    pieces); with ymax only the pieces whose centre lies below ymax."""
    p = read_net(name)
    total = 0.0
    for i in range(len(p) - 1):
        for j in range(len(p[0]) - 1):
            c = (p[i][j], p[i + 1][j], p[i][j + 1], p[i + 1][j + 1])

            def at(u, v):
                return [(1 - u) * (1 - v) * c[0][k] + u * (1 - v) * c[1][k]
                        + (1 - u) * v * c[2][k] + u * v * c[3][k] for k in range(3)]
            for a in range(sub):
                for b in range(sub):
                    u0, u1, v0, v1 = a / sub, (a + 1) / sub, b / sub, (b + 1) / sub
                    if ymax is not None and at(0.5 * (u0 + u1), 0.5 * (v0 + v1))[1] > ymax:
                        continue
                    q00, q10, q01, q11 = at(u0, v0), at(u1, v0), at(u0, v1), at(u1, v1)
                    e1 = [0.5 * (q10[k] + q11[k] - q00[k] - q01[k]) for k in range(3)]
                    e2 = [0.5 * (q01[k] + q11[k] - q00[k] - q10[k]) for k in range(3)]
                    n = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0])
                    total += math.sqrt(sum(x * x for x in n))
    return total


def wetted_areas():
    return {"hull": 2 * net_area("hull.net", ymax=0.0),
            "keel": 2 * net_area("keel.net"),
            "bulb": 2 * net_area("bulb.net"),
            "wing": 2 * net_area("wing.net"),
            "rudder": 2 * net_area("rudder.net"),
            "frudder": 2 * net_area("frudder.net")}


def g6(vals):
    return "".join("%13.5E" % (v + 0.0) for v in vals) + "\n"


def point(swa, v, heel, yaw, drudr, rudder, wakes):
    """The group values of one point (model scale), as a list of records."""
    fn = v / math.sqrt(G * LWL)
    rad = math.pi / 180.0
    psi = yaw * rad
    hullw = swa["hull"] * (1 + 0.025 * heel / 10) * (1 + 0.04 * fn * fn)
    xwet = LWL * (1 + 0.01 * heel / 10) * (1 + 0.03 * fn * fn)
    swet = [hullw, swa["keel"], swa["bulb"], 0.0, swa["rudder"] if rudder else 0.0, swa["wing"]]
    crew = [xwet, swa["frudder"] if rudder else 0.0, 0.0, 0.0, 0.0, 0.0]
    if v == 0.0:
        # At rest the solver leaves a small leakage drag and side force.
        drag, side, lift_r = 0.00002 * (1 + heel / 10), 0.00001 * yaw, 0.0
        vert, pitch = 0.0, 0.0
    else:
        # Lift of hull, keel, bulb and wing, and of the rudder (whose inflow
        # angle is the leeway less the downwash, plus the helm).
        lift_k = (3.6 * 0.20 * psi * math.cos(heel * rad) + 0.006 * heel / 10) * (1 + 0.1 * fn)
        lift_r = 3.0 * 0.05 * (0.6 * yaw + drudr) * rad if rudder else 0.0
        side = lift_k + lift_r
        cw = 0.0011 * (fn / 0.3) ** 4 * (1 + 0.1 * heel / 10) * (1.0 if wakes else 0.96)
        # Effective span (model m): less when heeled, more with the rudder.
        span = (1.0 - 0.15 * heel / 20) * (1.06 if rudder else 1.0)
        drag = cw * swa["hull"] + side * side / (math.pi * span * span) \
            + (0.00003 if rudder else 0.0)
        vert = -0.004 * fn * fn
        pitch = 0.012 * fn * fn
    roll = -0.33 * side
    yawm = 0.06 * (side - lift_r) - 1.0 * lift_r
    # Wind axes to body axes.
    cfx = drag * math.cos(psi) - side * math.sin(psi)
    cfz = side * math.cos(psi) + drag * math.sin(psi)
    cf = 0.0022 * sum(swet) + 0.0022 * crew[1] if v > 0 else 0.0
    return [g6(swet), g6(crew), g6([0.0] * 6),
            g6([0.0, -0.0008 * heel, 0.0, 0.0004 * heel, 0.0, 0.0]),
            g6([cf, 0.0, 0.0, 0.0, 0.0, 0.0]),
            g6([cfx, vert, cfz, roll, yawm, pitch])]


def run(swa, heel, yaw, drudr, rudder, wakes):
    out = ["     speed      heel       yaw     dkeel     drudr      sink      trim%8d\n" % 0]
    for lab in LABELS:
        out.append("".join(n.rjust(13) for n in lab.split()) + "\n")
    for v in SPEEDS:
        fn = v / math.sqrt(G * LWL)
        sink = -0.05 * fn * fn * (1.0 if wakes else 0.95)
        trim = 5.0 * fn * fn * (1.0 if wakes else 0.95)
        rud = drudr if rudder else 0.0
        out.append("%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%10.5f%8d\n" % (
            v, heel, yaw, 0.0, rud, sink + 0.0, trim, 0))
        out.extend(point(swa, v, heel, yaw, rud, rudder, wakes))
    return "".join(out)


def write_fm():
    swa = wetted_areas()
    d = os.path.join(HERE, "fm")
    os.makedirs(d, exist_ok=True)
    for f in os.listdir(d):
        if f.endswith(".fm"):
            os.remove(os.path.join(d, f))
    files = {"ku.fm": (0.0, 0.0, 0.0, False, True), "nu.fm": (0.0, 0.0, 0.0, False, False)}
    for hc, heel in HEELS:
        for case, yaw, drudr in CASES:
            files["r%s%s.fm" % (hc, case)] = (heel, yaw, drudr, True, True)
            files["k%s%s.fm" % (hc, case)] = (heel, yaw, drudr, False, True)
        files["w%sa00.fm" % hc] = (heel, 0.0, 0.0, True, False)
        files["n%sa00.fm" % hc] = (heel, 0.0, 0.0, False, False)
    for name, args in sorted(files.items()):
        with open(os.path.join(d, name), "w") as f:
            f.write(run(swa, *args))


def perturb(line):
    """A row of a plot or VPP table as an earlier run would have given it:
    AD-INV (columns 26-35) a few per cent higher at speed, AD-TOT (36-45)
    higher by the same amount; every other column unchanged."""
    vel = float(line[0:5])
    ainv, atot = float(line[25:35]), float(line[35:45])
    da = ainv * (0.02 + 0.003 * vel) if abs(ainv) > 1e-5 else 0.0
    return line[:25] + "%10.5f%10.5f" % (ainv + da, atot + da) + line[45:]


def write_old(zeltro):
    work = tempfile.mkdtemp()
    try:
        subprocess.run(["bash", os.path.join(HERE, "run.sh"), zeltro, work],
                       check=True, stdout=subprocess.DEVNULL)
        d = os.path.join(HERE, "old")
        os.makedirs(d, exist_ok=True)
        for name in ("ku.plot", "r.plot", "k.plot", "rvpp.plot", "kvpp.plot"):
            with open(os.path.join(work, name)) as f:
                lines = f.read().split("\n")
            out = [perturb(l) if len(l) >= 45 and l[:5].strip()
                   and l[:5].strip().replace(".", "").isdigit() else l for l in lines]
            with open(os.path.join(d, name + ".old"), "w") as f:
                f.write("\n".join(out))
    finally:
        shutil.rmtree(work)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--old":
        write_old(os.path.abspath(sys.argv[2]))
    elif len(sys.argv) == 1:
        write_fm()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
