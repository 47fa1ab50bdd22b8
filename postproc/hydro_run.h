// One run of any of the six run families, seen through one interface: its
// presence flag, its point count, its quantity arrays and its progress line.
// The hydrostatic steps and the run corrections visit runs of R, W, K, N, KU
// and NU with the same rules; this view keeps the family differences (table,
// dy group number, run identifier) in one place.
#pragma once

#include <array>
#include <string_view>

#include "interp_tables.h"
#include "records.h"

namespace zel {

enum class Fam { r, w, k, n, ku, nu };

class RunRef {
 public:
  // RunRef (case l, heel k) of R, W, K or N; l and k are ignored for KU and NU.
  RunRef(Zeltro& z, Fam f, int l = 1, int k = 1) : z_(&z), f_(f), l_(l), k_(k) {}

  Fam fam() const { return f_; }
  int l() const { return l_; }
  int k() const { return k_; }

  // The run's presence flag: its force-moment file was read.
  bool present() const;
  // Present and holding at least one point: a run that can be interpolated.
  bool usable() const { return present() && n() > 0; }
  // Number of points (0 for an absent run).
  int n() const;

  // Quantity j of the run; element 0 is point 1.
  float* q(int j) const;
  float* speed() const { return q(q::speed); }
  // First quantity of the dy group: 39 in R, K and KU, 33 in W, N and NU.
  int dy() const;

  // Progress line or message: the text without its trailing blanks and the
  // run identifier ("(4a)"), or " ku" / " nu" for the upright runs ("(2a)").
  void line(std::string_view text) const;

 private:
  Zeltro* z_;
  Fam f_;
  int l_, k_;
};

// The number of heels and of cases of the run matrix, within the capacity
// of the tables.
int heels(const Zeltro& z);
int cases(const Zeltro& z);

// Visits the runs in the order of the hydrostatic steps: heel nheel down to
// 1, within a heel case ncase down to 1, at each case R, W, K and N; then KU
// and NU.  Only present runs are visited.
template <class Fn>
void visit_present_descending(Zeltro& z, Fn&& fn) {
  for (int k = heels(z); k >= 1; --k) {
    for (int l = cases(z); l >= 1; --l) {
      for (Fam f : {Fam::r, Fam::w, Fam::k, Fam::n}) {
        const RunRef run(z, f, l, k);
        if (run.present()) fn(run);
      }
    }
  }
  for (Fam f : {Fam::ku, Fam::nu}) {
    const RunRef run(z, f);
    if (run.present()) fn(run);
  }
}

// Interpolates quantities qs of run `src` in speed over all its points at
// the abscissae xout(1..nout), into out.  The run must hold at least one
// point.
template <int M>
void interp_run(const RunRef& src, const std::array<int, M>& qs, const float* xout, int nout,
                const std::array<float*, M>& out) {
  std::array<const float*, M> yin;
  for (int m = 0; m < M; ++m) yin[m] = src.q(qs[m]);
  curves::intrp_tables<M>(src.speed(), yin, src.n(), xout, out, nout);
}

// The six quantity numbers of the group that starts at quantity j0.
inline std::array<int, 6> group6(int j0) { return {j0, j0 + 1, j0 + 2, j0 + 3, j0 + 4, j0 + 5}; }

}  // namespace zel
