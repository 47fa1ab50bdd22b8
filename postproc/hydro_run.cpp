/*
 * Maps each RunRef query to the Comlog flag or run table of its family in the shared Zeltro
 * record. Case l and heel k go only to the R, W, K and N tables. n() checks present() first, and
 * the heel and case counts are clamped so that loops never index past the tables.
 */
#include "hydro_run.h"

#include <algorithm>

#include "runid.h"

namespace zel {

bool RunRef::present() const {
  const Comlog& c = z_->comlog;
  switch (f_) {
    case Fam::r: return c.hasr(l_, k_);
    case Fam::w: return c.hasw(l_, k_);
    case Fam::k: return c.hask(l_, k_);
    case Fam::n: return c.hasn(l_, k_);
    // KU and NU each hold a single run, so l and k play no part here.
    case Fam::ku: return c.hasku;
    case Fam::nu: return c.hasnu;
  }
  return false;
}

int RunRef::n() const {
  if (!present()) return 0;
  std::int32_t n = 0;
  switch (f_) {
    case Fam::r: n = z_->comr.nrec(l_, k_); break;
    case Fam::w: n = z_->comw.nrec(l_, k_); break;
    case Fam::k: n = z_->comk.nrec(l_, k_); break;
    case Fam::n: n = z_->comn.nrec(l_, k_); break;
    case Fam::ku: n = z_->comku.nrec; break;
    case Fam::nu: n = z_->comnu.nrec; break;
  }
  // The tables hold at most 51 points per run.
  return std::clamp(n, 0, kPts);
}

float* RunRef::q(int j) const {
  switch (f_) {
    case Fam::r: return z_->comr.run(j, l_, k_);
    case Fam::w: return z_->comw.run(j, l_, k_);
    case Fam::k: return z_->comk.run(j, l_, k_);
    case Fam::n: return z_->comn.run(j, l_, k_);
    case Fam::ku: return z_->comku.run(j);
    case Fam::nu: return z_->comnu.run(j);
  }
  return nullptr;
}

int RunRef::dy() const {
  return (f_ == Fam::w || f_ == Fam::n || f_ == Fam::nu) ? qw::dy : q::dy;
}

void RunRef::line(std::string_view text) const {
  switch (f_) {
    case Fam::r: run_line(text, 'r', l_, k_); break;
    case Fam::w: run_line(text, 'w', l_, k_); break;
    case Fam::k: run_line(text, 'k', l_, k_); break;
    case Fam::n: run_line(text, 'n', l_, k_); break;
    case Fam::ku: upright_line(text, "ku"); break;
    case Fam::nu: upright_line(text, "nu"); break;
  }
}

int heels(const Zeltro& z) { return std::clamp(z.comint.nheel, 0, kHeels); }
int cases(const Zeltro& z) { return std::clamp(z.comint.ncase, 0, kCases); }

}  // namespace zel
