"""Single-precision model of the spline steps of formweld, shared by the
worked_out.py scripts of the cases: every operation is rounded to a 32-bit
float (f), and the arcsine is the C library's single-precision one (asinf).
Arc lengths (arc3, arcxyz), end slopes (first_slope, last_slope), the cubic
spline fit (fit) with its evaluation (seval) and inverse (sinv), and the
16-column E-edited number of the net files (e)."""
import struct, math, ctypes, ctypes.util
_m = ctypes.CDLL(ctypes.util.find_library('m'))
_m.asinf.restype = ctypes.c_float; _m.asinf.argtypes = [ctypes.c_float]
def asinf(v): return _m.asinf(v)  # the single-precision arcsine of the C library
def f(x): return struct.unpack('f', struct.pack('f', x))[0]
def chord(x,y,z,j,k):
    dx=f(x[k]-x[j]); dy=f(y[k]-y[j]); dz=f(z[k]-z[j])
    return f(math.sqrt(f(f(dz*dz)+f(f(dy*dy)+f(dx*dx)))))
def arc3(x,y,z):
    s=[0.0]
    for k in range(len(x)-1): s.append(f(s[-1]+chord(x,y,z,k,k+1)))
    return s
def arcxyz(x,y,z):
    n=len(x); s=[0.0]*n; a=chord(x,y,z,0,1)
    if n<3: s[1]=a; return s
    for k in range(n-2):
        if k>0: a=b
        b=chord(x,y,z,k+1,k+2); c=chord(x,y,z,k,k+2)
        p=(a+b+c)/2
        prod=abs(p-a)*p*abs(p-b)*abs(p-c)
        A=f(math.sqrt(f(prod)))
        if A==0: ca,cb=a,b
        else:
            R=f(f(c*f(a*b))/f(4*A))
            ca=f(f(2*R)*asinf(min(1.0,f(f(0.5*a)/R))))
            cb=f(f(2*R)*asinf(min(1.0,f(f(0.5*b)/R))))
        s[k+1]=f(s[k+1]+ca); s[k+2]=f(s[k+2]+cb)
    if n==3: s[2]=f(s[1]+s[2]); return s
    for k in range(2,n-1): s[k]=f(s[k]/2)
    acc=float(s[1])
    for k in range(2,n): acc+=s[k]; s[k]=f(acc)
    return s
def slope3(f1,f2,f3,s1,s2,s3):
    t1=f(f(f1*f(f(f(2*s1)-s2)-s3))/f(f(s1-s2)*f(s1-s3)))
    t2=f(f(f2*f(s1-s3))/f(f(s2-s1)*f(s2-s3)))
    t3=f(f(f3*f(s1-s2))/f(f(s3-s1)*f(s3-s2)))
    return f(f(t1+t2)+t3)
def first_slope(v,s): return slope3(v[0],v[1],v[2],s[0],s[1],s[2])
def last_slope(v,s): return slope3(v[-1],v[-2],v[-3],s[-1],s[-2],s[-3])
def fit(x,y,v1,v2):
    n=len(x); h=[f(x[k+1]-x[k]) for k in range(n-1)]; sl=[f(f(y[k+1]-y[k])/h[k]) for k in range(n-1)]
    e=[0.0]*n; g=[0.0]*n
    e[0]=f(f(3*f(sl[0]-v1))/h[0]); g[0]=-0.5
    for k in range(1,n-1):
        D=f(f(2*f(h[k-1]+h[k]))+f(h[k-1]*g[k-1]))
        e[k]=f(f(f(6*f(sl[k]-sl[k-1]))-f(h[k-1]*e[k-1]))/D); g[k]=f(-h[k]/D)
    hh=h[-1]; ss=sl[-1]; r=f(f(3*f(v2-ss))/hh); a=0.5
    M=[0.0]*n; y1k=[0.0]*n; y3k=[0.0]*n
    M[n-1]=f(f(r-f(a*e[n-2]))/f(f(a*g[n-2])+1))
    for k in range(n-2,-1,-1):
        M[k]=f(e[k]+f(g[k]*M[k+1]))
        y3k[k+1]=f(f(M[k+1]-M[k])/h[k])
        y1k[k+1]=f(sl[k]+f(f(h[k]*f(f(2*M[k+1])+M[k]))/6))
    y1k[0]=f(sl[0]-f(f(h[0]*f(f(2*M[0])+M[1]))/6)); y3k[0]=y3k[1]
    return y1k,M,y3k
def seval(x,y,v1,v2,xo):
    y1k,y2k,y3k=fit(x,y,v1,v2); n=len(x); c=1 if x[-1]>x[0] else -1; out=[]
    for X in xo:
        j=next((j for j in range(n) if (x[j]-X)*c>=0),None)
        if j is None: out.append(y[-1]); continue
        V=f(X-x[j])
        out.append(f(y[j]+f(V*f(y1k[j]+f(f(V/2)*f(y2k[j]+f(f(V/3)*y3k[j])))))))
    return out
def sinv(x,y,v1,v2,Y):
    y1k,y2k,y3k=fit(x,y,v1,v2); n=len(x); c=1 if y[-1]>y[0] else -1
    j=next((j for j in range(n) if (y[j]-Y)*c>=0),None)
    if j is None: return x[-1]
    V=f(f(Y-y[j])/y1k[j])
    for it in range(100):
        fv=f(f(y[j]+f(V*f(y1k[j]+f(f(V/2)*f(y2k[j]+f(f(V/3)*y3k[j]))))))-Y)
        if -1e-6<=fv<=1e-6: break
        fp=f(y1k[j]+f(V*f(y2k[j]+f(f(V/2)*y3k[j]))))
        V=f(V-f(fv/fp))
    return f(x[j]+V)
def e(v):
    if v == 0: return "  0.00000000E+00"
    m,ex=("%.8E" % v).split('E'); return "%16s" % (m+"E%+03d" % int(ex))
