"""Writes expected/stdout and expected/files/out.net of this case.

small.net holds a z of 3e38 and a y of 1e20: doubling that z or moving it
by 1e38 passes the float range (3.4e38), and a rotation about the x axis
works out the point's distance from the axis as sqrt(y*y + z*z), whose
1e40 is beyond it too.  Each of the three commands is refused with
" cannot <command> ... a new point would not be a finite number" in place
of the OK line and the network stays as it was; the scale by 2, 0.5, 1
that follows is done, and the output holds its points."""
import struct

f = lambda x: struct.unpack('f', struct.pack('f', x))[0]

title = 'two points near the float range'
menu = [' enter task',
        '    input     transform reverse   transpose respline  ',
        '    scale     translate output    quit      ijmax     ',
        '    truncate  splitbulb setblock  settitle  transom   ',
        '    rotate    extend    tranatx   dextend   klue      ',
        '    tranxlin  ',
        ' ? ']
ok = ' ***********************************  OK'


def status(name, n):
    return [' network title is ' + name.ljust(60), ' network imax x jmax is %5d x %5d' % (n, n)]


out = ['', ' FORMWELD Network Geometry Manipulation Software', '',
       ' *******************', ' ***   network   ***', ' *******************']
out += status('', 0) + menu + [' enter name of network file (or backup)', ' ? ', ok]
out += status(title, 2) + menu + [' enter sx sy sz scalings (999. to backup)', ' ? ',
                                  ' cannot scale ... a new point would not be a finite number']
out += status(title, 2) + menu + [' enter dx dy dz translations (999. to backup)', ' ? ',
                                  ' cannot translate ... a new point would not be a finite number']
out += status(title, 2) + menu + [' enter "x" "y" or "z" for axis of rotation (or backup)', ' ? ',
                                  ' enter y z rotation point (999. to backup)', ' ? ',
                                  ' enter x-axis rotation angle in degrees (999. to backup)', ' ? ',
                                  ' cannot rotate ... a new point would not be a finite number']
out += status(title, 2) + menu + [' enter sx sy sz scalings (999. to backup)', ' ? ', ok]
out += status(title, 2) + menu + [' enter name of network file (or backup)', ' ? ', ok]
out += status(title, 2) + menu + [' are you sure ??? (y/n)', ' ? ']
open('expected/stdout', 'w').write('\n'.join(out) + '\n')

pts = [[f(float(v)) for v in l.split()] for l in open('files/small.net').read().split('\n')[1:]
       if l.strip()]
net = ['%5d%5d%10s%s' % (2, 2, '', title)]
for x, y, z in pts:
    net.append('%16.8E%16.8E%16.8E' % (f(x * 2), f(y * f(0.5)), f(z * 1)))
open('expected/files/out.net', 'w').write('\n'.join(net) + '\n')
