"""Fortran edit descriptors on 32-bit values, worked out with exact decimal
arithmetic, for the end-to-end cases of collect, casegen, plotcast and
gridcast: iw, fw.d, ew.d (0.ddd form), 1p ew.d, and f32 rounding."""
import struct
from decimal import Decimal, ROUND_HALF_EVEN


def f32(x):
    """The nearest 32-bit float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def iw(n, w):
    s = str(n)
    return "*" * w if len(s) > w else s.rjust(w)


def fw(v, w, d):
    """fw.d of a 32-bit value; a negative value that rounds to zero keeps its sign."""
    x = Decimal(f32(v))
    q = x.quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN)
    s = format(abs(q), "f")
    if x < 0:
        s = "-" + s
    if len(s) > w and s.startswith("0."):
        s = s[1:]
    if len(s) > w and s.startswith("-0."):
        s = "-" + s[2:]
    return "*" * w if len(s) > w else s.rjust(w)


def _digits(v, d, lead):
    """Mantissa digits and exponent of v with `lead` digits before the point
    (0 or 1) and d after it."""
    x = abs(Decimal(f32(v)))
    if x == 0:
        return "0" * (lead + d), 0
    e = x.adjusted() + 1 - lead
    m = x.scaleb(-e).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN)
    if m >= Decimal(10) ** lead if lead else m >= 1:
        e += 1
        m = x.scaleb(-e).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN)
    return format(m, "f").replace(".", ""), e


def _exp(e):
    return ("+" if e >= 0 else "-") + "%02d" % abs(e)


def ew(v, w, d):
    """ew.d: 0.ddddE+xx."""
    digits, e = _digits(v, d, 0)
    digits = digits[-d:]
    s = ("-" if f32(v) < 0 else "") + "0." + digits + "E" + _exp(e)
    return "*" * w if len(s) > w else s.rjust(w)


def pew(v, w, d):
    """1pew.d: d.ddddE+xx."""
    digits, e = _digits(v, d, 1)
    s = ("-" if f32(v) < 0 else "") + digits[0] + "." + digits[1:] + "E" + _exp(e)
    return "*" * w if len(s) > w else s.rjust(w)


def records(values, per, edit):
    """Values in records of `per` fields each (format reversion); no values
    give one empty record."""
    out = []
    for k in range(0, len(values), per):
        out.append("".join(edit(v) for v in values[k:k + per]) + "\n")
    return out or ["\n"]
