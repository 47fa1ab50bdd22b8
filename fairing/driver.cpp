#include "driver.h"

#include <array>
#include <cmath>
#include <string>

#include "boundary.h"
#include "files.h"
#include "grid.h"
#include "rio.h"

namespace fair {

namespace {

void print_iteration(int iter, float resrms, float resmax) {
  require_finite_bulb(std::array<float, 2>{resrms, resmax});
  rio::Out::std_out().write("(a,i5,2e13.5)", {" iter,resrms,resmax=", iter, resrms, resmax});
}

}  // namespace

Ramp ramp(int n, float f) {
  Ramp p;
  p.nh = static_cast<int>(0.5f * static_cast<float>(n));
  // A single sweep has no ramp steps: r is infinite and the factor 0.
  p.r = p.nh > 0 ? std::exp(std::log(4.0f) / static_cast<float>(p.nh)) : INFINITY;
  p.omega = f / 4.0f / p.r;
  return p;
}

namespace {

// Watches the grid of a half (u, v from column 1) through its sweeps.  A
// sweep that produces a value or a residual that is not a finite number
// stops the run before its line is printed; a fold is noted with the sweep
// at which it appeared (0 for the initial grid) and forgotten when a later
// sweep undoes it, and a half that ends folded stops the run.  Either stop
// comes before the bulb output takes its name's place, so the old file
// stays.  When a sweep folded the grid and it stayed folded until values
// stopped being finite, that fold is what is reported: the values went
// because the grid folded.  A fold of the initial grid is not: the sweeps
// undo such folds in ordinary runs, so a sweep that gives values that are
// not finite numbers while it is still there is named itself (too strong a
// relaxation, say).
class Watch {
 public:
  Watch(const Grid& half, int r)
      : g_(half), r_(r), name_(r == 1 ? "upper" : "lower"),
        sense_(uvsense(half.u, half.v, half.im, half.jm)) {}

  // After the initial grid (sweep 0) and after every sweep.
  void look(int sweep) {
    const Cell c = uvfold(g_.u, g_.v, g_.im, g_.jm, sense_);
    if (c.fold == Fold::none) {
      since_ = -1;
    } else if (since_ < 0) {
      since_ = sweep;
      cell_ = c;
    }
  }

  // After a sweep: `bad` is the row that uvsolv reports, 0 when every
  // value and both residuals are finite numbers.
  void swept(int iter, int bad) {
    if (bad != 0) {
      if (since_ > 0) folded();
      rio::stop(std::string(" error ... bulb grid gives values that are not finite numbers in the ") +
                name_ + " half at sweep " + std::to_string(iter) + ", row " +
                std::to_string(r_ + bad - 1));
    }
    look(iter);
  }

  // At the end of the half.
  void end() const {
    if (since_ >= 0) folded();
  }

 private:
  [[noreturn]] void folded() const {
    const std::string when =
        since_ == 0 ? std::string("its initial grid") : "sweep " + std::to_string(since_);
    const std::string i0 = std::to_string(cell_.i), i1 = std::to_string(cell_.i + 1);
    const std::string j0 = std::to_string(r_ + cell_.j - 1), j1 = std::to_string(r_ + cell_.j);
    std::string what;
    switch (cell_.fold) {
      case Fold::rows:
        what = "rows " + j0 + " and " + j1 + " cross between columns " + i0 + " and " + i1;
        break;
      case Fold::columns:
        what = "columns " + i0 + " and " + i1 + " cross between rows " + j0 + " and " + j1;
        break;
      default:
        what = "the cell of rows " + j0 + " and " + j1 + ", columns " + i0 + " and " + i1 +
               " is turned over";
    }
    rio::stop(std::string(" error ... bulb grid folds in the ") + name_ + " half from " + when +
              " on: " + what);
  }

  Grid g_;
  int r_;
  const char* name_;
  float sense_;  // of the boundary, which no sweep moves
  int since_ = -1;
  Cell cell_;
};

// Builds the half whose first row is r (1 or jmoh).
void build_half(Run& run, int r, int& iter, float& resrms, float& resmax) {
  BulbGrid& b = run.grid;
  const Deck& d = run.deck;
  const int jmoh = (d.jmo + 1) / 2;
  const int last = r + jmoh - 1;
  const int im = d.imo - 1;
  const Surface s{run.bulbnet.x.view(), run.bulbnet.y.view(), run.bulbnet.z.view(),
                  run.bulbnet.im, run.bulbnet.jm};
  const Grid whole{b.u.view(), b.v.view(), b.x.view(), b.y.view(), b.z.view(), d.imo, d.jmo};
  const View sv = b.sv.at(r, 1);
  const Grid half = whole.sub(1, r, d.imo, jmoh);
  partfi(s, half, b.su.at(1, 1), sv);
  const Grid g = whole.sub(2, r, im, jmoh);
  const View su = b.su.at(2, 1);
  partfi(s, g, su, sv);
  const View phi = b.phi.at(2, r), psi = b.psi.at(2, r);
  tandm(g.x, g.y, g.z, im, jmoh, su, sv, phi, psi);
  Watch watch(half, r);
  watch.look(0);

  float omega = 0.0f;
  if (d.nit1 > 0) {
    Ramp p = ramp(d.nit1, d.omg1);
    omega = p.omega;
    resrms = 0.0f;
    resmax = 0.0f;
    iter = 1;
    for (int n = 1; n <= d.nit1; ++n) {
      if (iter <= p.nh) omega = omega * p.r;
      watch.swept(iter, uvsolv(s, g, phi, psi, omega, iter, resrms, resmax));
      print_iteration(iter, resrms, resmax);
      ++iter;
    }
    --iter;
    print_iteration(iter, resrms, resmax);
  }

  AngleModes modes{{3, 3, 1, 1}, {1, 1, 1, 1},
                   {d.dec[0], d.dec[2], d.dec[4], d.dec[6]},
                   {d.dec[1], d.dec[3], d.dec[5], d.dec[7]}};
  const ControlState st{b.prow.at(2, 1), b.qrow.at(2, 1), b.pcol.at(r, 1), b.qcol.at(r, 1),
                        b.angi.at(2, 1), b.angj.at(r, 1), b.deli.at(2, 1), b.delj.at(r, 1)};
  angdel(modes, g.x, g.y, g.z, im, jmoh, su, sv, st.angi, st.angj, st.deli, st.delj);

  // The control values of the boundaries and the background before stage 2.
  for (int i = 2; i <= d.imo; ++i) {
    b.prow(i, 1) = b.phi(i, r);
    b.prow(i, 2) = b.phi(i, last);
    b.qrow(i, 1) = b.psi(i, r);
    b.qrow(i, 2) = b.psi(i, last);
  }
  for (int j = r; j <= last; ++j) {
    b.pcol(j, 1) = b.phi(2, j);
    b.pcol(j, 2) = b.phi(d.imo, j);
    b.qcol(j, 1) = b.psi(2, j);
    b.qcol(j, 2) = b.psi(d.imo, j);
    for (int i = 2; i <= d.imo; ++i) {
      b.phi0(i, j) = b.phi(i, j);
      b.psi0(i, j) = b.psi(i, j);
    }
  }

  if (d.nit2 > 0) {
    const ControlDeck cd{{d.mod[0], d.mod[1], d.mod[2], d.mod[3]},
                         {d.dcy[0], d.dcy[1], d.dcy[2], d.dcy[3]},
                         {d.ipw[0], d.ipw[2], d.ipw[4], d.ipw[6]},
                         {d.ipw[1], d.ipw[3], d.ipw[5], d.ipw[7]}};
    float relx = d.relx, rlim = d.rlim;
    Ramp p = ramp(d.nit2, d.omg2);
    omega = p.omega;
    iter = d.nit1 + 1;
    for (int n = 1; n <= d.nit2; ++n) {
      if (iter - d.nit1 <= p.nh) omega = omega * p.r;
      phipsi(g.x, g.y, g.z, im, jmoh, phi, psi, b.phi0.at(2, r), b.psi0.at(2, r), cd, st, omega,
             relx, rlim);
      watch.swept(iter, uvsolv(s, g, phi, psi, omega, iter, resrms, resmax));
      print_iteration(iter, resrms, resmax);
      ++iter;
    }
    --iter;
    print_iteration(iter, resrms, resmax);
  }
  watch.end();

  // The half as it is written: every value a finite number.
  for (int j = r; j <= last; ++j)
    for (int i = 1; i <= d.imo; ++i)
      require_finite_bulb(std::array<float, 5>{b.u(i, j), b.v(i, j), b.x(i, j), b.y(i, j), b.z(i, j)});
}

void write_rows(rio::Out& out, const BulbGrid& b, int imo, int j0, int j1) {
  for (int j = j0; j <= j1; ++j)
    for (int i = 1; i <= imo; ++i) write_point(out, b.x(i, j), b.y(i, j), b.z(i, j));
}

}  // namespace

void bulb_grid(Run& run) {
  const Deck& d = run.deck;
  const int jmoh = (d.jmo + 1) / 2;
  int iter = 0;
  float resrms = 0.0f, resmax = 0.0f;
  rio::Out::std_out().write("(a)", {" 205 loop finished"});
  upper_boundaries(run);
  build_half(run, 1, iter, resrms, resmax);
  rio::Out& w = run.bulb_file;
  open_network(w, run.bulb_out);
  write_header(w, d.imo, run.wing ? d.jmo + 1 : d.jmo, run.bulbnet.title);
  write_rows(w, run.grid, d.imo, 1, run.wing ? jmoh : jmoh - 1);
  lower_boundaries(run);
  build_half(run, jmoh, iter, resrms, resmax);
  write_rows(w, run.grid, d.imo, jmoh, d.jmo);
}

}  // namespace fair
