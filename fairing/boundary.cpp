#include "boundary.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "curves.h"
#include "fitpoly.h"
#include "rio.h"

namespace fair {

namespace {

constexpr int kCurve = 33;  // points of an input curve (bulb line or footprint)

// A curve with each point's grid-index coordinates and chord length.
struct Curve {
  int n = 0;
  float x[kCurve], y[kCurve], z[kCurve], u[kCurve], v[kCurve], s[kCurve];
  void measure() { curves::arc3(x, y, z, s, n); }
  float length() const { return s[n - 1]; }
};

rio::Out& out() { return rio::Out::std_out(); }

void print_value(const char* label, float value) { out().write("(a,e16.8)", {label, value}); }

// A curve length: the first value that overflows when the bulb's points
// are far out of range.
void print_length(const char* label, float value) {
  require_finite_bulb(std::span<const float>(&value, 1));
  print_value(label, value);
}

void print_points(const Curve& c) {
  for (int k = 0; k < c.n; ++k) out().write("(1x,3e16.8)", {c.s[k], c.u[k], c.v[k]});
}

// Input bulb row j, points 1..imi, at (k, j).
Curve bulb_row(const Run& run, int j) {
  const auto& b = run.bulbnet;
  Curve c;
  c.n = b.im;
  for (int k = 1; k <= b.im; ++k) {
    c.x[k - 1] = b.x(k, j);
    c.y[k - 1] = b.y(k, j);
    c.z[k - 1] = b.z(k, j);
    c.u[k - 1] = static_cast<float>(k);
    c.v[k - 1] = static_cast<float>(j);
  }
  c.measure();
  return c;
}

// Input bulb column `col`, n rows from j0, with u = `u`.
Curve bulb_column(const Run& run, int col, int j0, int n, float u) {
  const auto& b = run.bulbnet;
  Curve c;
  c.n = n;
  for (int k = 0; k < n; ++k) {
    c.x[k] = b.x(col, j0 + k);
    c.y[k] = b.y(col, j0 + k);
    c.z[k] = b.z(col, j0 + k);
    c.u[k] = u;
    c.v[k] = static_cast<float>(j0 + k);
  }
  c.measure();
  return c;
}

// An appendage's intersection row with u = xsit, v = etat.
Curve footprint(const Table& t) {
  Curve c;
  c.n = t.n;
  for (int k = 0; k < t.n; ++k) {
    c.x[k] = t.xint[k];
    c.y[k] = t.yint[k];
    c.z[k] = t.zint[k];
    c.u[k] = t.xsit[k];
    c.v[k] = t.etat[k];
  }
  c.measure();
  return c;
}

// n points between the arc lengths s0 and s1 of the curve, spaced by the
// fitting polynomial: their arc lengths S and their (u, v).
struct Placed {
  int n = 0;
  float s[kNewI], u[kNewI], v[kNewI];
};
Placed place(const Curve& c, int n, float s0, float s1, int deg, float ds1, float ds2, float c1,
             float c2) {
  Placed p;
  p.n = n;
  float t[kNewI];
  fitpoly(t, n, deg, ds1, ds2, c1, c2);
  for (int k = 0; k < n; ++k) p.s[k] = s0 + (s1 - s0) * t[k];
  curves::intrp1(c.s, c.u, c.n, p.s, p.u, n);
  curves::intrp1(c.s, c.v, c.n, p.s, p.v, n);
  return p;
}

// Stores placed points into row j from column i0, or into column i from row j0.
void store_row(Run& run, const Placed& p, int i0, int j) {
  for (int k = 0; k < p.n; ++k) {
    run.grid.u(i0 + k, j) = p.u[k];
    run.grid.v(i0 + k, j) = p.v[k];
  }
}
void store_column(Run& run, const Placed& p, int i, int j0) {
  for (int k = 0; k < p.n; ++k) {
    run.grid.u(i, j0 + k) = p.u[k];
    run.grid.v(i, j0 + k) = p.v[k];
  }
}

void print_row(const Run& run, const char* title, int j) {
  for (int i = 1; i <= run.deck.imo; ++i)
    require_finite_bulb(std::array<float, 2>{run.grid.u(i, j), run.grid.v(i, j)});
  out().write("(a)", {title});
  for (int i = 1; i <= run.deck.imo; ++i)
    out().write("(1x,i5,2e16.8)", {i, run.grid.u(i, j), run.grid.v(i, j)});
}
void print_column(const Run& run, const char* title, int i, int j0, int j1) {
  for (int j = j0; j <= j1; ++j)
    require_finite_bulb(std::array<float, 2>{run.grid.u(i, j), run.grid.v(i, j)});
  out().write("(a)", {title});
  for (int j = j0; j <= j1; ++j)
    out().write("(1x,i5,2e16.8)", {j, run.grid.u(i, j), run.grid.v(i, j)});
}

// Arc length (or v) of the curve at a bulb u.
float at_u(const Curve& c, const float* values, float u) {
  float r = 0.0f;
  curves::intrp1(c.u, values, c.n, &u, &r, 1);
  return r;
}

// The appendage's edges on a bulb row: prints the row's points, the edges'
// u and their arc lengths (labels l1, l2), and returns the lengths.
void edge_lengths(const Curve& c, float u1, float u2, const char* l1, const char* l2, float& s1,
                  float& s2) {
  print_points(c);
  print_value(" uout(1)=", u1);
  print_value(" uout(2)=", u2);
  s1 = at_u(c, c.s, u1);
  s2 = at_u(c, c.s, u2);
  print_value(l1, s1);
  print_value(l2, s2);
}

// End spacings of the nose stretch (0 to the leading edge at sle) and of
// the tail stretch (trailing edge at ste to the row's end at total) that
// match the row's even end spacing and the appendage stretch from index le
// to te.
struct Spacings {
  float nose1, nose2, tail1, tail2;
};
Spacings stretch_spacings(int imo, float total, float sle, float ste, int le, int te) {
  const float even = 0.2f / static_cast<float>(imo - 1);
  const float pitch = (ste - sle) / static_cast<float>(te - le);
  return Spacings{even * total / sle, 0.1f / static_cast<float>(te - le) * (ste - sle) / sle,
                  pitch / (total - ste), even * total / (total - ste)};
}

// A whole row without an appendage: imo points, even end spacing.
void plain_row(Run& run, const Curve& c, int j) {
  const float even = 0.2f / static_cast<float>(run.deck.imo - 1);
  store_row(run, place(c, run.deck.imo, 0.0f, c.length(), 3, even, even, 0.0f, 0.0f), 1, j);
}

// Smooth step 3r^2 - 2r^3 of v towards `target`, r from the placed lengths.
void bend(Placed& p, float target, bool from_end) {
  const float first = from_end ? p.s[p.n - 1] : p.s[0];
  const float last = from_end ? p.s[0] : p.s[p.n - 1];
  const float span = last - first;
  for (int k = 0; k < p.n; ++k) {
    float r = span != 0.0f ? (p.s[k] - first) / span : 1.0f;
    p.v[k] = p.v[k] + (3.0f * (r * r) - 2.0f * (r * r * r)) * (target - p.v[k]);
  }
}

void top_centreline(Run& run) {
  const Deck& d = run.deck;
  Curve c = bulb_row(run, 1);
  const float stcl = c.length();
  print_length(" stcl=", stcl);
  if (!run.keel) {
    plain_row(run, c, 1);
    return;
  }
  const Table& t = run.keeltab;
  float skle = 0.0f, skte = 0.0f;
  edge_lengths(c, t.xsit[0], t.xsit[t.n - 1], " skle=", " skte=", skle, skte);
  const Spacings sp = stretch_spacings(d.imo, stcl, skle, skte, d.ikle, d.ikte);
  if (d.ikle > 1)
    store_row(run, place(c, d.ikle, 0.0f, skle, 4, sp.nose1, sp.nose2, -1.0f, 0.0f), 1, 1);
  if (d.ikte < d.imo)
    store_row(run, place(c, d.imo - d.ikte + 1, skte, stcl, 3, sp.tail1, sp.tail2, 0.0f, 0.0f),
              d.ikte, 1);
  if (d.ikle < d.ikte) {
    Curve f = footprint(t);
    const float gaps = static_cast<float>(d.ikte - d.ikle);
    store_row(run, place(f, d.ikte - d.ikle + 1, 0.0f, f.length(), 3, 0.1f / gaps, 1.0f / gaps, 0.0f, 0.0f),
              d.ikle, 1);
  }
  print_row(run, " final bulb tcl", 1);
}

// The trailing-edge station (1 or n) of the wing's side that lies on the
// bulb's upper half: the side whose stations, from the leading edge, lie
// nearer the top centreline (smaller etat on average).  Stations 1..ile are
// one side and ile..n the other; a tie keeps ile..n.
int upper_trailing_edge(const Table& t) {
  const int ile = (t.n + 1) / 2;
  float first = 0.0f, last = 0.0f;
  for (int i = 1; i <= ile; ++i) first += t.etat[i - 1];
  for (int i = ile; i <= t.n; ++i) last += t.etat[i - 1];
  first /= static_cast<float>(ile);
  last /= static_cast<float>(t.n - ile + 1);
  return first < last ? 1 : t.n;
}

// The wing stretch of row jmoh: from the leading edge along the side on the
// bulb's upper half (upper half) or along the other side (lower half), so
// that the two copies of the row do not cross.
void wing_stretch(Run& run, bool upper) {
  const Deck& d = run.deck;
  const Table& t = run.wingtab;
  Curve f = footprint(t);
  const int ile = (t.n + 1) / 2;
  const float gaps = static_cast<float>(d.iwte - d.iwle);
  const int ute = upper_trailing_edge(t);
  const int te = upper ? ute : t.n + 1 - ute;
  const float s1 = f.s[te - 1];
  store_row(run, place(f, d.iwte - d.iwle + 1, f.s[ile - 1], s1, 3, 0.1f / gaps, 1.0f / gaps, 0.0f, 0.0f),
            d.iwle, (d.jmo + 1) / 2);
}

void half_breadth_row(Run& run) {
  const Deck& d = run.deck;
  const int jmoh = (d.jmo + 1) / 2;
  Curve c = bulb_row(run, (run.bulbnet.jm + 1) / 2);
  const float smhb = c.length();
  print_length(" smhb=", smhb);
  if (!run.wing) {
    plain_row(run, c, jmoh);
    return;
  }
  const Table& t = run.wingtab;
  const int ile = (t.n + 1) / 2;
  const int ute = upper_trailing_edge(t);
  const float u1 = t.xsit[ile - 1], u2 = t.xsit[ute - 1];
  float swle = 0.0f, swte = 0.0f;
  edge_lengths(c, u1, u2, " swle=", " swte=", swle, swte);
  print_value(" vwle=", at_u(c, c.v, u1));
  print_value(" vwte=", at_u(c, c.v, u2));
  const Spacings sp = stretch_spacings(d.imo, smhb, swle, swte, d.iwle, d.iwte);
  if (d.iwle > 1) {
    Placed p = place(c, d.iwle, 0.0f, swle, 3, sp.nose1, sp.nose2, 0.0f, 0.0f);
    bend(p, t.etat[ile - 1], false);
    store_row(run, p, 1, jmoh);
  }
  if (d.iwte < d.imo) {
    Placed p = place(c, d.imo - d.iwte + 1, swte, smhb, 3, sp.tail1, sp.tail2, 0.0f, 0.0f);
    bend(p, t.etat[ute - 1], true);
    store_row(run, p, d.iwte, jmoh);
  }
  if (d.iwle < d.iwte) wing_stretch(run, true);
  print_row(run, " final bulb mhb", jmoh);
}

// Fore (column 1, measured along input column 2) and aft (column imo, along
// input column imi) boundaries of the half from row j0.
void fore_aft(Run& run, int j0, int jin0) {
  const Deck& d = run.deck;
  const int jmoh = (d.jmo + 1) / 2;
  const int jmih = (run.bulbnet.jm + 1) / 2;
  const float ds = 0.5f / static_cast<float>(jmoh - 1);
  Curve fore = bulb_column(run, 2, jin0, jmih, 1.0f);
  print_length(" sfor=", fore.length());
  store_column(run, place(fore, jmoh, 0.0f, fore.length(), 3, ds, ds, 0.0f, 0.0f), 1, j0);
  print_column(run, " final bulb fore", 1, j0, j0 + jmoh - 1);
  const int imi = run.bulbnet.im;
  Curve aft = bulb_column(run, imi, jin0, jmih, static_cast<float>(imi));
  print_length(" saft=", aft.length());
  store_column(run, place(aft, jmoh, 0.0f, aft.length(), 3, ds, ds, 0.0f, 0.0f), d.imo, j0);
  print_column(run, " final bulb aft", d.imo, j0, j0 + jmoh - 1);
}

}  // namespace

void require_finite_bulb(std::span<const float> values) {
  for (float v : values)
    if (!std::isfinite(v)) rio::stop(" error ... bulb grid gives values that are not finite numbers");
}

void upper_boundaries(Run& run) {
  top_centreline(run);
  half_breadth_row(run);
  fore_aft(run, 1, 1);
}

void lower_boundaries(Run& run) {
  const int jmoh = (run.deck.jmo + 1) / 2;
  if (run.wing) {
    wing_stretch(run, false);
    print_row(run, " final bulb mhb", jmoh);
  }
  Curve c = bulb_row(run, run.bulbnet.jm);
  print_length(" sbcl=", c.length());
  plain_row(run, c, run.deck.jmo);
  print_row(run, " final bulb bcl", run.deck.jmo);
  fore_aft(run, jmoh, (run.bulbnet.jm + 1) / 2);
}

}  // namespace fair
