// Helpers of the unit tests of the hydrostatic steps and the run
// corrections: hand-filled runs (progress lines are captured with
// testkit::captured_stdout).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "hydro_run.h"
#include "testkit.h"

namespace zel::testing_util {

// A Zeltro record with the full run matrix size.
inline std::unique_ptr<Zeltro> matrix() {
  auto z = make_zeltro();
  z->comint.ncase = kCases;
  z->comint.nheel = kHeels;
  z->comscl.rho = 1.0f;
  return z;
}

// Marks run (l, k) of family f present with the given speeds as its points.
inline RunRef put_run(Zeltro& z, Fam f, int l, int k, std::initializer_list<float> speeds) {
  const int n = static_cast<int>(speeds.size());
  switch (f) {
    case Fam::r: z.comlog.hasr(l, k) = true; z.comr.nrec(l, k) = n; z.comlog.anyr = true; break;
    case Fam::w: z.comlog.hasw(l, k) = true; z.comw.nrec(l, k) = n; break;
    case Fam::k: z.comlog.hask(l, k) = true; z.comk.nrec(l, k) = n; z.comlog.anyk = true; break;
    case Fam::n: z.comlog.hasn(l, k) = true; z.comn.nrec(l, k) = n; break;
    case Fam::ku: z.comlog.hasku = true; z.comku.nrec = n; break;
    case Fam::nu: z.comlog.hasnu = true; z.comnu.nrec = n; break;
  }
  const RunRef run(z, f, l, k);
  int i = 0;
  for (float v : speeds) run.speed()[i++] = v;
  return run;
}

// Sets quantity j of a run at its points 1, 2, ...
inline void put(const RunRef& run, int j, std::initializer_list<float> values) {
  int i = 0;
  for (float v : values) run.q(j)[i++] = v;
}

}  // namespace zel::testing_util
