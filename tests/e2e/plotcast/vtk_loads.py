#!/usr/bin/python3
"""Converts the example yacht's networks with plotcast and loads the Tecplot
file in VTK's Tecplot reader: every network must come back as a structured
zone with its title as the name, its I by J dimensions and its points.

usage: vtk_loads.py PLOTCAST NETWORK-FILE...
Exit status 77 when VTK cannot be imported.
"""
import os
import subprocess
import sys
import tempfile

try:
    import vtk
except ImportError as exc:
    print(f"vtk not importable: {exc}", file=sys.stderr)
    sys.exit(77)


def read_networks(paths):
    """(title, imax, jmax, points) of every network of the files."""
    nets = []
    for path in paths:
        lines = open(path).read().splitlines()
        k = 0
        while k < len(lines):
            imax, jmax = int(lines[k][0:5]), int(lines[k][5:10])
            title = lines[k][20:80].rstrip()
            pts = [tuple(float(v) for v in ln.split()) for ln in lines[k + 1:k + 1 + imax * jmax]]
            nets.append((title, imax, jmax, pts))
            k += 1 + imax * jmax
    return nets


def main():
    plotcast, paths = sys.argv[1], sys.argv[2:]
    nets = read_networks(paths)
    with tempfile.TemporaryDirectory(prefix="plotcast-vtk-") as tmp:
        with open(os.path.join(tmp, "yacht.net"), "w") as f:
            for p in paths:
                f.write(open(p).read())
        subprocess.run([plotcast], input=b"yacht.net\nyacht.dat\nexample yacht\n", cwd=tmp,
                       check=True, stdout=subprocess.DEVNULL)
        complaints = []
        reader = vtk.vtkTecplotReader()
        for event in ("ErrorEvent", "WarningEvent"):
            reader.AddObserver(event, lambda obj, ev, c=complaints: c.append(ev))
        reader.SetFileName(os.path.join(tmp, "yacht.dat"))
        reader.Update()
    out = reader.GetOutput()
    fails = list(complaints)
    if reader.GetDataTitle() != "example yacht":
        fails.append(f"title {reader.GetDataTitle()!r}")
    if out.GetNumberOfBlocks() != len(nets):
        fails.append(f"{out.GetNumberOfBlocks()} zones for {len(nets)} networks")
    for b, (title, imax, jmax, pts) in enumerate(nets[:out.GetNumberOfBlocks()]):
        grid = out.GetBlock(b)
        if reader.GetBlockName(b) != title:
            fails.append(f"zone {b + 1}: name {reader.GetBlockName(b)!r}, title {title!r}")
        if tuple(grid.GetDimensions()) != (imax, jmax, 1):
            fails.append(f"zone {b + 1}: dimensions {grid.GetDimensions()} for {imax} by {jmax}")
            continue
        worst = max(abs(a - c) for p, k in zip(pts, range(len(pts)))
                    for a, c in zip(p, grid.GetPoint(k)))
        if worst > 1e-6:
            fails.append(f"zone {b + 1}: points differ by {worst}")
    if fails:
        print("\n".join(fails), file=sys.stderr)
        return 1
    print(f"{len(nets)} zones loaded")
    return 0


if __name__ == "__main__":
    sys.exit(main())
