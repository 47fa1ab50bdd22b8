#!/usr/bin/env python3
"""Works out files/bulb.net and expected/files/out.net of this case: every
step of splitbulb in single precision (each operation rounded to a 32-bit
float; the arcsine is the C library's single-precision one), independent of
the program.  Run: python3 worked_out.py files/bulb.net expected/files/out.net"""
import math, os, sys
sys.dont_write_bytecode = True  # no __pycache__ folder up there: each folder of ../ is taken for a case
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from f32model import f, arcxyz, first_slope, last_slope, fit, seval, sinv, e
ang=[0,30,100,150,180]
def col(xv,r): return [(f(xv), f(r*math.cos(math.radians(a))), f(r*math.sin(math.radians(a)))) for a in ang]
net=[col(0,0.2),col(1,1.0),col(2,0.5)]   # net[i][j]
def write(net,title):
    ni=len(net); nj=len(net[0]); out=["%5d%5d%10s%s"%(ni,nj,"",title)]
    for j in range(nj):
        for i in range(ni): out.append("".join(e(v) for v in net[i][j]))
    return "\n".join(out)+"\n"
inp=write(net,"half circles")
nj=5; jmid=(nj+1)//2
# nose
nose=[]
for c in range(3):
    sm=0.0
    for j in range(nj): sm=f(sm+net[0][j][c])
    nose.append(f(f(sm-f(0.5*f(net[0][0][c]+net[0][nj-1][c])))/f(nj-1)))
new=[list(map(list,cc)) for cc in net]
for j in range(nj): new[0][j]=list(nose)
# section i=2
x=[p[0] for p in net[1]]; y=[p[1] for p in net[1]]; z=[p[2] for p in net[1]]
s=arcxyz(x,y,z)
sl1=[first_slope(v,s) for v in (x,y,z)]; sl2=[last_slope(v,s) for v in (x,y,z)]
y1k,_,_=fit(s,z,sl1[2],sl2[2]); d=list(y1k)
e2=[0.0]*nj
for k in range(1,nj-1): e2[k]=f(0.5*f(d[k-1]+d[k+1]))
for k in range(1,nj-1): d[k]=f(0.5*f(d[k]+e2[k]))
smax=sinv(s,d,first_slope(d,s),last_slope(d,s),0.0)
t=[0.0]*nj; t[0]=s[0]
for k in range(2,jmid): t[k-1]=f(f(smax*(k-1))/(jmid-1))
t[jmid-1]=smax
for k in range(jmid+1,nj): t[k-1]=f(smax+f(f(f(s[-1]-smax)*(k-jmid))/(nj-jmid)))
t[nj-1]=s[-1]
vals=[seval(s,v,sl1[c],sl2[c],t) for c,v in enumerate((x,y,z))]
for j in range(nj): new[1][j]=[vals[0][j],vals[1][j],vals[2][j]]
for k in range(jmid):
    for c in range(3):
        m=f(0.5*f(new[2][k][c]+new[2][nj-1-k][c])); new[2][k][c]=m; new[2][nj-1-k][c]=m
open(sys.argv[1],'w').write(inp); open(sys.argv[2],'w').write(write(new,"half circles"))
