#!/usr/bin/env python3
"""Runs casegen on the worked example, compiles the setmat source it writes
with gfortran in fixed form beside a small driver, and compares the matrix
the compiled routine sets with the grouping model of cases.py.

usage: compile_setmat.py CASEGEN GFORTRAN
"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
from cases import WORKED, group, matrix_text  # noqa: E402
from fortran_edits import fw, iw  # noqa: E402

DRIVER = """\
      program drive
      parameter (nspd=101, nyaw=61, nheel=11)
      dimension vu(nspd), iyaw(nheel), ivhy(nyaw,nheel), heel(nheel)
      dimension vhy(nspd,nyaw,nheel), yaw(nspd,nyaw,nheel)
      dimension tab(nspd,nyaw,nheel), rud(nspd,nyaw,nheel)
      do ih=1,nheel
        iyaw(ih)=-1
      enddo
      ivu=-1
      call setmat(nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)
      write(*,'(a,i3)') 'ivu', ivu
      do ih=1,nheel
        write(*,'(a,i3,i3)') 'heel group', ih, iyaw(ih)
        if (iyaw(ih).gt.0) then
          write(*,'(f8.2)') heel(ih)
          do iy=1,iyaw(ih)
            write(*,'(a,i3,i4)') 'yaw group', iy, ivhy(iy,ih)
            do n=1,ivhy(iy,ih)
              write(*,'(4f8.2)') vhy(n,iy,ih), yaw(n,iy,ih),
     .          tab(n,iy,ih), rud(n,iy,ih)
            enddo
          enddo
        endif
      enddo
      end
"""


def expected(heels):
    out = ["ivu" + iw(0, 3)]
    for ih in range(1, 12):
        if ih > len(heels):
            out.append("heel group" + iw(ih, 3) + iw(0, 3))
            continue
        yaws = heels[ih - 1]
        out.append("heel group" + iw(ih, 3) + iw(len(yaws), 3))
        # The source holds each value as f5.1 or f5.2 wrote it.
        out.append(fw(float(fw(yaws[0][0][1], 5, 1)), 8, 2))
        for iy, g in enumerate(yaws, 1):
            out.append("yaw group" + iw(iy, 3) + iw(len(g), 4))
            for e in g:
                out.append("".join(fw(float(fw(e[c], 5, 2)), 8, 2) for c in (0, 2, 4, 3)))
    return "".join(s + "\n" for s in out)


def main():
    casegen, gfortran = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="setmat-") as tmp:
        with open(os.path.join(tmp, "matrix.txt"), "w") as f:
            f.write(matrix_text(WORKED))
        subprocess.run([casegen], input=b"matrix.txt\nsetmat.f\n", cwd=tmp, check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(tmp, "drive.f"), "w") as f:
            f.write(DRIVER)
        subprocess.run([gfortran, "-ffixed-form", "-std=legacy", "-Werror", "-o", "drive",
                        "drive.f", "setmat.f"], cwd=tmp, check=True)
        got = subprocess.run([os.path.join(tmp, "drive")], cwd=tmp, check=True,
                             stdout=subprocess.PIPE).stdout.decode()
    want = expected(group(WORKED))
    if got != want:
        sys.stderr.write("compiled setmat sets another matrix:\n--- expected\n" + want +
                         "--- actual\n" + got)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
