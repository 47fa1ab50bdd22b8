// Helpers of the table and zone-file tests: the tables' column headings and
// hand-filled run-table points (the scratch directory and captured standard
// output are testkit's).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "records.h"
#include "testkit.h"

namespace zel::test {

// The column headings of the plot and VPP tables (their units differ).
inline const std::string kTableHeadings =
    "  VEL HEEL  YAW  RUD  TAB    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR"
    "      SINK      TRIM    L-HULL    S-HULL   S-TOTAL   ADV-TOT   ADV-HLL   ADV-APP"
    "   ADV-FIN   ADV-BLB   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT\n";

// The values of one run-table point that the tables read.
struct Pt {
  float speed = 5, heel = 0, yaw = 2, drudr = 1, dkeel = 0.5f;
  float cfxdy = 0.1f, cfxt = 0.3f, cfyt = 0.125f, cfzt = -2.5f, cmzt = 0.0625f;
  float vclr = 0.75f, lclr = -1.25f, sink = 0.01f, trim = 0.2f, xwethl = 10;
  float swethl = 20, swetkl = 2, swetbl = 1, swetbb = 100, swetrd = 0.25f, swetwg = 0.5f,
        swetfr = 0.125f;
  float cfxcf = 0.2f, hll = 0.15f, app = 0.05f, fin = 0.02f, blb = 0.01f, wng = 0.015f,
        rud = 0.005f;
};

template <class Set>
void fill(const Pt& p, Set set) {
  set(q::speed, p.speed), set(q::heel, p.heel), set(q::yaw, p.yaw), set(q::drudr, p.drudr);
  set(q::dkeel, p.dkeel), set(q::dy + q::cfx, p.cfxdy), set(q::t + q::cfx, p.cfxt);
  set(q::t + q::cfy, p.cfyt), set(q::t + q::cfz, p.cfzt), set(q::t + q::cmz, p.cmzt);
  set(q::vclr, p.vclr), set(q::lclr, p.lclr), set(q::sink, p.sink), set(q::trim, p.trim);
  set(q::xwethl, p.xwethl), set(q::swethl, p.swethl), set(q::swetkl, p.swetkl);
  set(q::swetbl, p.swetbl), set(q::swetbb, p.swetbb), set(q::swetrd, p.swetrd);
  set(q::swetwg, p.swetwg), set(q::swetfr, p.swetfr), set(q::cf + q::cfx, p.cfxcf);
  set(q::adv_hll, p.hll), set(q::adv_app, p.app), set(q::adv_fin, p.fin);
  set(q::adv_blb, p.blb), set(q::adv_wng, p.wng), set(q::adv_rud, p.rud);
}

// Point i of run (l, k); nrec grows to i.
inline void set_point(RunTable<kNq>& t, int i, int l, int k, const Pt& p) {
  fill(p, [&](int j, float v) { t.at(j, i, l, k) = v; });
  if (t.nrec(l, k) < i) t.nrec(l, k) = i;
}

inline void set_point(UpTable<kNq>& t, int i, const Pt& p) {
  fill(p, [&](int j, float v) { t.at(j, i) = v; });
  if (t.nrec < i) t.nrec = i;
}

// A record with the matrix size and a title; every run absent.
inline std::unique_ptr<Zeltro> fresh(const std::string& title = "Plot test") {
  auto z = make_zeltro();
  z->comint.ncase = kCases;
  z->comint.nheel = kHeels;
  z->comchr.title.replace(0, title.size(), title);
  z->comint.ntitle = static_cast<std::int32_t>(title.size());
  z->comscl.sref = 1.0f;
  z->comscl.vunit = 1.0f;
  z->comscl.rho = 1025.0f;
  return z;
}

}  // namespace zel::test
