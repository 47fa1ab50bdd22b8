"""Why line i = 11 is refused: the z of station 11 of the example hull
changes by about 1e-17 between its sections, so the one-sided derivative
of z at the jmax edge is about 1.2e-19.  Its reciprocal is finite, but the
chain rule of the fairing takes its cube (about 5e56), which is beyond the
float range: the new points would not be finite.  Lines 1 to 10 have
derivatives of 2.6e-4 to 1.0e-3 and would be fine, so the refusal names
line 11 and the network stays as it was."""
import struct

f = lambda x: struct.unpack('f', struct.pack('f', x))[0]
pts = [list(map(float, l.split())) for l in open('files/hull.net').read().split('\n')[1:]
       if l.strip()]
for i in range(11):
    z = [f(pts[j * 11 + i][2]) for j in range(6)]
    e, a, b = z[5], z[4], z[3]
    dq = f(f(f(f(3 * e) - f(4 * a)) + b) / 2)
    print(i + 1, dq, 'refused' if abs(1.0 / dq) ** 3 > 3.4e38 else 'fine')
