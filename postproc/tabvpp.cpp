// VPP tables "rvpp.plot" and "kvpp.plot": for each speed of a heel's
// reference run (case r03), the points of all runs of that heel at that
// speed are gathered and every column is interpolated to the heel's
// required side force from "vpp.data".
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "curves.h"
#include "intrp46.h"
#include "records.h"
#include "rio.h"
#include "runid.h"
#include "steps.h"
#include "tab_oldcompare.h"
#include "tab_plotfile.h"
#include "tab_vppdata.h"
#include "tabhead.h"

namespace zel {

namespace {

constexpr UnitTexts kUnits = {
    "  kts  deg  deg  deg  deg",
    "       m^2       m^2       kgf         m         m",
    "        mm       deg         m       m^2       m^2",
    "       m^2       m^2       m^2       m^2       m^2",
    "       m^2       m^2     kgf^2",
};

constexpr const char* kRowFormat =
    "(f5.2,4f5.1,2f10.5,f10.1,2f10.5,f10.2,4f10.5,7f10.5,f10.0,2f10.5)";

constexpr int kRefCase = 4;  // case r03: the reference run of each heel
constexpr float kGravity = 9.80665f;

// The columns kept of every gathered point.
enum Col {
  kSide,
  kSide2,
  kYaw,
  kRud,
  kTab,
  kVclr,
  kLclr,
  kAdinv,
  kAdtot,
  kSink,
  kTrim,
  kLhull,
  kShull,
  kStot,
  kAdvtot,
  kAdvhll,
  kAdvapp,
  kAdvfin,
  kAdvblb,
  kAdvwng,
  kAdvrud,
  kNcol
};

// The points gathered at one speed; grows as needed.
struct Gathered {
  std::array<std::vector<float>, kNcol> c;
  void clear() {
    for (auto& v : c) v.clear();
  }
  int size() const { return static_cast<int>(c[kSide].size()); }
  const float* operator[](Col n) const { return c[n].data(); }
};

void gather_point(const Zeltro& z, const RunTable<kNq>& t, int p, int l, int k, Gathered& g) {
  auto v = [&](int j) { return t.at(j, p, l, k); };
  const float s = v(q::speed) / z.comscl.vunit;
  const float side = 0.5f * z.comscl.rho * (s * s) * v(q::t + q::cfz) / kGravity;
  const float stot =
      v(q::swethl) + v(q::swetkl) + v(q::swetbl) + v(q::swetrd) + v(q::swetwg) + v(q::swetfr);
  auto put = [&](Col c, float x) { g.c[c].push_back(x); };
  put(kSide, side);
  put(kSide2, side * side);
  put(kYaw, v(q::yaw));
  put(kRud, v(q::drudr));
  put(kTab, v(q::dkeel));
  put(kVclr, v(q::vclr));
  put(kLclr, v(q::lclr));
  put(kAdinv, v(q::dy + q::cfx));
  put(kAdtot, v(q::t + q::cfx));
  put(kSink, v(q::sink) * 1000.0f);  // mm
  put(kTrim, v(q::trim));
  put(kLhull, v(q::xwethl));
  put(kShull, v(q::swethl));
  put(kStot, stot);
  put(kAdvtot, v(q::cf + q::cfx));
  put(kAdvhll, v(q::adv_hll));
  put(kAdvapp, v(q::adv_app));
  put(kAdvfin, v(q::adv_fin));
  put(kAdvblb, v(q::adv_blb));
  put(kAdvwng, v(q::adv_wng));
  put(kAdvrud, v(q::adv_rud));
}

// Every point p >= 2 of every run l >= 2 of heel k within 1e-6 of speed vr,
// by increasing case and point.
void gather(const Zeltro& z, const RunTable<kNq>& t, int k, float vr, Gathered& g) {
  g.clear();
  for (int l = 2; l <= z.comint.ncase; ++l) {
    if (t.nrec(l, k) < 2) continue;
    for (int p = 2; p <= t.nrec(l, k); ++p) {
      if (std::abs(t.at(q::speed, p, l, k) - vr) < 1.0e-6f) gather_point(z, t, p, l, k, g);
    }
  }
}

void write_row(rio::Out& out, OldTable& old, const Gathered& g, float vr, float heel, float f,
               const std::string& row) {
  const int n = g.size();
  const float f2 = f * f;
  float vclr, lclr, yaw, tab, rud;
  intrp4(g[kSide], g[kVclr], g[kLclr], g[kYaw], g[kTab], n, &f, &vclr, &lclr, &yaw, &tab, 1);
  curves::intrp1(g[kSide], g[kRud], n, &f, &rud, 1);
  float adinv, adtot, sink, trim, shull, lhull;
  intrp6(g[kSide2], g[kAdinv], g[kAdtot], g[kSink], g[kTrim], g[kShull], g[kLhull], n, &f2, &adinv,
         &adtot, &sink, &trim, &shull, &lhull, 1);
  float stot, advtot, advhll, advapp, advfin, advblb;
  intrp6(g[kSide2], g[kStot], g[kAdvtot], g[kAdvhll], g[kAdvapp], g[kAdvfin], g[kAdvblb], n, &f2,
         &stot, &advtot, &advhll, &advapp, &advfin, &advblb, 1);
  float advwng, advrud;
  curves::intrp3(g[kSide2], g[kAdvblb], g[kAdvwng], g[kAdvrud], n, &f2, &advblb, &advwng, &advrud,
                 1);
  const DragRatios r = old.compare(vr, heel, adinv, adtot, row);
  out.write(kRowFormat, {vr,     heel,   yaw,    rud,    tab,   adinv,    adtot,   f,      vclr,
                         lclr,   sink,   trim,   lhull,  shull, stot,     advtot,  advhll, advapp,
                         advfin, advblb, advwng, advrud, f2,    r.adirat, r.adtrat});
}

void write_table(const Zeltro& z, const RunTable<kNq>& t, const std::string& name,
                 const std::string& header, const SideForceTable& sft) {
  rio::Out out;
  OldTable old;
  out.open(name);
  old.open(name);
  write_plot_heading(out, old, header, kUnits);
  write_separator(out, old);
  Gathered g;
  for (int k = 1; k <= z.comint.nheel; ++k) {
    const int nref = t.nrec(kRefCase, k);
    if (nref < 2) continue;
    const float f = required_side_force(sft, t.at(q::heel, 1, kRefCase, k));
    for (int i = 2; i <= nref; ++i) {
      const float vr = t.at(q::speed, i, kRefCase, k);
      gather(z, t, k, vr, g);
      if (g.size() < 2) continue;
      write_row(out, old, g, vr, t.at(q::heel, i, kRefCase, k), f,
                "the speed of run " + run_id(name[0], kRefCase, k) + ", point " +
                    std::to_string(i));
    }
  }
  out.close();
  old.close();
  // Standard error names an old copy that does not agree.
  const std::string report = old.report();
  if (!report.empty()) rio::diagnose(report);
}

}  // namespace

void tabvpp(Zeltro& z) {
  // The VPP tables rebuild only the R and K header lines.
  const std::string hdrku = z.comchr.hdrku;
  make_headers(z);
  z.comchr.hdrku = hdrku;
  SideForceTable sft;
  if (!read_side_force_table(sft)) return;
  if (sft.heel.size() < 2) return;
  if (z.comlog.anyr) write_table(z, z.comr, "rvpp.plot", z.comchr.hdrr, sft);
  if (z.comlog.anyk) write_table(z, z.comk, "kvpp.plot", z.comchr.hdrk, sft);
}

}  // namespace zel
