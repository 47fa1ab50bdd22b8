#!/usr/bin/python3
"""Loads Tecplot zone files with VTK's Tecplot reader and prints, per file,
one line: the data title, the variable names and the zone names, separated
by '|'.  Exit status 2 when VTK cannot be imported, 1 when the reader
reports an error or warning for any file, else 0."""
import sys

try:
    import vtk
except ImportError as exc:
    print(f"vtk not importable: {exc}", file=sys.stderr)
    sys.exit(2)


def main() -> int:
    status = 0
    for name in sys.argv[1:]:
        complaints = []
        reader = vtk.vtkTecplotReader()
        for event in ("ErrorEvent", "WarningEvent"):
            reader.AddObserver(event, lambda obj, ev, c=complaints: c.append(ev))
        reader.SetFileName(name)
        reader.Update()
        variables = [reader.GetDataArrayName(i) for i in range(reader.GetNumberOfDataArrays())]
        zones = [reader.GetBlockName(i) for i in range(reader.GetNumberOfBlocks())]
        print(f"{reader.GetDataTitle()}|{','.join(variables)}|{','.join(zones)}")
        if complaints:
            print(f"{name}: reader reported {', '.join(complaints)}", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
