#!/usr/bin/python3
"""Loads patchkit's PLOT3D and Tecplot mesh files in VTK's readers
(vtkMultiBlockPLOT3DReader, vtkTecplotReader) and checks that each gives
the meshes of the file: their number, their dimensions and their points
(compared with the numbers of the file read as plain text).
  mesh_vtkcheck.py plot3d|tecplot FILE N   (N: number of meshes expected)
Exit status 2 when VTK cannot be imported, 1 on any mismatch or reader
complaint, else 0."""
import sys

try:
    import vtk
except ImportError as exc:
    print(f"vtk not importable: {exc}", file=sys.stderr)
    sys.exit(2)


def plot3d_text(name):
    """Grids of a PLOT3D whole-grid ASCII file: [(ni, nj, nk, points)]."""
    vals = open(name).read().split()
    lines = open(name).read().splitlines()
    # A first line of one value is the grid count.
    if len(lines[0].split()) == 1:
        ngrid, at = int(vals[0]), 1
    else:
        ngrid, at = 1, 0
    dims = []
    for _ in range(ngrid):
        dims.append(tuple(int(v) for v in vals[at:at + 3]))
        at += 3
    grids = []
    for ni, nj, nk in dims:
        n = ni * nj * nk
        c = [float(v) for v in vals[at:at + 3 * n]]
        at += 3 * n
        grids.append((ni, nj, nk, list(zip(c[:n], c[n:2 * n], c[2 * n:]))))
    if at != len(vals):
        raise ValueError(f"{name}: {len(vals)} values, the dimensions account for {at}")
    return grids, ngrid > 1 or len(lines[0].split()) == 1


def tecplot_text(name):
    zones, cur = [], None
    for line in open(name).read().splitlines()[1:]:
        if line.startswith("ZONE"):
            i = int(line.split("I=")[1].split(",")[0])
            j = int(line.split("J=")[1])
            cur = (i, j, 1, [])
            zones.append(cur)
        else:
            cur[3].append(tuple(float(line[k:k + 16]) for k in (0, 16, 32)))
    for i, j, _, pts in zones:
        if len(pts) != i * j:
            raise ValueError(f"{name}: a zone of {i} by {j} holds {len(pts)} points")
    return zones


def compare(name, blocks, grids, complaints):
    bad = []
    if len(blocks) != len(grids):
        bad.append(f"{len(blocks)} blocks, {len(grids)} meshes in the file")
    for k, (b, (ni, nj, nk, pts)) in enumerate(zip(blocks, grids)):
        if b.GetNumberOfPoints() != ni * nj * nk:
            bad.append(f"mesh {k + 1}: {b.GetNumberOfPoints()} points, expected {ni * nj * nk}")
            continue
        for m, p in enumerate(pts):
            q = b.GetPoint(m)
            if any(abs(q[c] - p[c]) > 1e-6 * max(1.0, abs(p[c])) for c in range(3)):
                bad.append(f"mesh {k + 1} point {m + 1}: {q} against {p}")
                break
    if complaints:
        bad.append("reader reported " + ", ".join(complaints))
    for b in bad:
        print(f"{name}: {b}", file=sys.stderr)
    return 1 if bad else 0


def main():
    kind, name, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    complaints = []
    try:
        return load(kind, name, count, complaints)
    except ValueError as exc:
        print(exc, file=sys.stderr)
        return 1


def load(kind, name, count, complaints):
    if kind == "plot3d":
        grids, multi = plot3d_text(name)
        r = vtk.vtkMultiBlockPLOT3DReader()
        r.SetXYZFileName(name)
        r.BinaryFileOff()
        r.SetMultiGrid(1 if multi else 0)
        r.HasByteCountOff()
        r.IBlankingOff()
        r.TwoDimensionalGeometryOff()
        r.AutoDetectFormatOff()
    else:
        grids = tecplot_text(name)
        r = vtk.vtkTecplotReader()
        r.SetFileName(name)
    for event in ("ErrorEvent", "WarningEvent"):
        r.AddObserver(event, lambda obj, ev, c=complaints: c.append(ev))
    r.Update()
    out = r.GetOutput()
    blocks = [out.GetBlock(k) for k in range(out.GetNumberOfBlocks())]
    blocks = [b for b in blocks if b is not None]
    if len(grids) != count:
        print(f"{name}: {len(grids)} meshes in the file, expected {count}", file=sys.stderr)
        return 1
    return compare(name, blocks, grids, complaints)


if __name__ == "__main__":
    sys.exit(main())
