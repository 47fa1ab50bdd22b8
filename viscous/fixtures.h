// Fixtures for the viscous step's unit tests: a ZELTRO record with a few
// runs and network files (the scratch directory is testkit::ScratchDir).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records.h"
#include "rio.h"
#include "vrec.h"

namespace visc::fixtures {

// A record with the run matrix's dimensions and simple control values:
// visc 1e-3, rho 1000, xlam 1, no induced drag (bcos 1, bsin 0, espan 1).
inline std::unique_ptr<zel::Zeltro> record(int ivisc) {
  auto z = zel::make_zeltro();
  z->comint.ncase = zel::kCases;
  z->comint.nheel = zel::kHeels;
  z->comint.ivisc = ivisc;
  z->comscl.visc = 1.0e-3f;
  z->comscl.rho = 1000.0f;
  z->comscl.xlam = 1.0f;
  z->comscl.bcos = 1.0f;
  z->comscl.bsin = 0.0f;
  z->comscl.espan = 1.0f;
  return z;
}

// Marks run (l, k) of R ('r') or K ('k') present with the given speeds.
inline void add_run(zel::Zeltro& z, char fam, int l, int k, const std::vector<float>& speeds) {
  auto& t = fam == 'r' ? z.comr : z.comk;
  (fam == 'r' ? z.comlog.hasr : z.comlog.hask)(l, k) = true;
  t.nrec(l, k) = static_cast<std::int32_t>(speeds.size());
  for (size_t i = 0; i < speeds.size(); ++i) t.at(zel::q::speed, static_cast<int>(i) + 1, l, k) = speeds[i];
}

inline void add_ku(zel::Zeltro& z, const std::vector<float>& speeds) {
  z.comlog.hasku = true;
  z.comku.nrec = static_cast<std::int32_t>(speeds.size());
  for (size_t i = 0; i < speeds.size(); ++i) z.comku.at(zel::q::speed, static_cast<int>(i) + 1) = speeds[i];
}

using PointFn = std::function<void(int i, int j, float& x, float& y, float& z)>;

// Writes a network file: the header "(2i5)", then one point a record.
inline void write_net(const std::string& path, int imax, int jmax, const PointFn& fn) {
  rio::Out out;
  out.open(path);
  out.write("(2i5)", {imax, jmax});
  for (int j = 1; j <= jmax; ++j) {
    for (int i = 1; i <= imax; ++i) {
      float x = 0, y = 0, z = 0;
      fn(i, j, x, y, z);
      out.write("(3e16.8)", {x, y, z});
    }
  }
  out.close();
}

// Names a component's file in the record with the directory word "none".
inline void set_file(Vrec& v, std::string& slot, const std::string& path) {
  v.vchr.geodir.assign(kNameLen, ' ');
  v.vchr.geodir.replace(0, 4, "none");
  slot.assign(kNameLen, ' ');
  slot.replace(0, path.size(), path);
}

}  // namespace visc::fixtures
