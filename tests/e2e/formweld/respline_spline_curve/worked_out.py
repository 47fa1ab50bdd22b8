#!/usr/bin/env python3
"""Works out files/arc.net and expected/files/out.net of this case: respline
of one five-point line (the spline method) to 7 points with the cubic
cluster function, factors 0.5 and 1.5, in single precision (each operation
rounded to a 32-bit float; the arcsine is the C library's single-precision
one), independent of the program.
Run: python3 worked_out.py files/arc.net expected/files/out.net"""
import math, os, sys
sys.dont_write_bytecode = True  # no __pycache__ folder up there: each folder of ../ is taken for a case
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from f32model import f, arcxyz, first_slope, last_slope, seval, e
def poly3(n, ds1, ds2):
    h=f(1.0/f(n-1)); a1=f(ds1/h); a2=f(f(f(3-f(2*a1)))-f(ds2/h)); a3=f(f(1-a1)-a2); a4=a5=0.0
    t=[]
    for k in range(1,n+1):
        u=f(f(k-1)/f(n-1))
        t.append(f(u*f(a1+f(u*f(a2+f(u*f(a3+f(u*f(a4+f(u*a5))))))))))
    return t
ang=[0,10,35,60,90]
pts=[(f(2*math.cos(math.radians(a))), f(2*math.sin(math.radians(a))), f(0.5)) for a in ang]
x=[p[0] for p in pts]; y=[p[1] for p in pts]; z=[p[2] for p in pts]
npts=7; N=f(npts-1)
ds1=f(f(0.5)/N); ds2=f(f(1.5)/N)
s=arcxyz(x,y,z)
t=[f(v*s[-1]) for v in poly3(npts,ds1,ds2)]
out=[seval(s,v,first_slope(v,s),last_slope(v,s),t) for v in (x,y,z)]
open(sys.argv[1],'w').write("%5d%5d%10s%s\n"%(5,1,"","quarter circle")+"".join("".join(e(v) for v in p)+"\n" for p in pts))
open(sys.argv[2],'w').write("%5d%5d%10s%s\n"%(7,1,"","quarter circle")+"".join("".join(e(out[c][k]) for c in range(3))+"\n" for k in range(npts)))
