// Plot tables "ku.plot", "r.plot" and "k.plot": one row of 25 values per
// point of every run of the family, with the drag ratios against the
// table's ".old" copy in the last two columns.
#include <string>
#include <vector>

#include "ordered.h"
#include "records.h"
#include "runid.h"
#include "rio.h"
#include "steps.h"
#include "tab_oldcompare.h"
#include "tab_plotfile.h"
#include "tabhead.h"

namespace zel {

namespace {

constexpr UnitTexts kUnits = {
    "  kts  deg  deg  deg  deg",
    "       m^2       m^2       m^2         m         m",
    "         m       deg         m       m^2       m^2",
    "       m^2       m^2       m^2       m^2       m^2",
    "       m^2       m^2       m^4",
};

constexpr const char* kRowFormat = "(f5.2,4f5.1,20f10.5)";

// One row; v(j) is quantity j of the point, `row` names the run and point.
template <class Get>
void write_row(rio::Out& out, OldTable& old, const std::string& row, Get v) {
  const float adinv = v(q::dy + q::cfx);
  const float adtot = v(q::t + q::cfx);
  const float side = v(q::t + q::cfz);
  const float stotal =
      v(q::swethl) + v(q::swetkl) + v(q::swetbl) + v(q::swetwg) + v(q::swetrd) + v(q::swetfr);
  const DragRatios r = old.compare(v(q::speed), v(q::heel), adinv, adtot, row);
  out.write(
      kRowFormat,
      {v(q::speed),   v(q::heel),    v(q::yaw),     v(q::drudr),       v(q::dkeel),   adinv,
       adtot,         side,          v(q::vclr),    v(q::lclr),        v(q::sink),    v(q::trim),
       v(q::xwethl),  v(q::swethl),  stotal,        v(q::cf + q::cfx), v(q::adv_hll), v(q::adv_app),
       v(q::adv_fin), v(q::adv_blb), v(q::adv_wng), v(q::adv_rud),     side * side,   r.adirat,
       r.adtrat});
}

// Each table gives what standard error is to say about its old copy.
std::string write_upright(const UpTable<kNq>& t, const std::string& header) {
  rio::Out out;
  OldTable old;
  out.open("ku.plot");
  old.open("ku.plot");
  write_plot_heading(out, old, header, kUnits);
  write_separator(out, old);
  for (int i = 1; i <= t.nrec; ++i) {
    write_row(out, old, "run ku, point " + std::to_string(i), [&](int j) { return t.at(j, i); });
  }
  out.close();
  old.close();
  return old.report();
}

// "r.plot" or "k.plot": the runs heel by heel, an empty record before the
// first and the second run of each heel that has points.
std::string write_family(const Zeltro& z, const RunTable<kNq>& t, const std::string& name,
                         const std::string& header) {
  rio::Out out;
  OldTable old;
  out.open(name);
  old.open(name);
  write_plot_heading(out, old, header, kUnits);
  for (int k = 1; k <= z.comint.nheel; ++k) {
    int runs = 0;
    for (int l = 1; l <= z.comint.ncase; ++l) {
      if (t.nrec(l, k) <= 0) continue;
      ++runs;
      if (runs <= 2) write_separator(out, old);
      const std::string run = "run " + run_id(name[0], l, k) + ", point ";
      for (int i = 1; i <= t.nrec(l, k); ++i) {
        write_row(out, old, run + std::to_string(i), [&](int j) { return t.at(j, i, l, k); });
      }
    }
  }
  out.close();
  old.close();
  return old.report();
}

// Standard error names an old copy that does not agree, once the table's
// own lines are out.
void say(const std::string& report) {
  if (!report.empty()) rio::diagnose(report);
}

}  // namespace

void tabplt(Zeltro& z) {
  make_headers(z);
  // The tables side by side; messages and errors come out in the order
  // ku.plot, r.plot, k.plot all the same.
  std::string ku, r, k;
  std::vector<rio::FileTask> tables;
  if (z.comlog.hasku) {
    tables.push_back({{"ku.plot", "ku.plot.old"},
                      [&] { ku = write_upright(z.comku, z.comchr.hdrku); },
                      [&] { say(ku); }});
  }
  if (z.comlog.anyr) {
    tables.push_back({{"r.plot", "r.plot.old"},
                      [&] { r = write_family(z, z.comr, "r.plot", z.comchr.hdrr); },
                      [&] { say(r); }});
  }
  if (z.comlog.anyk) {
    tables.push_back({{"k.plot", "k.plot.old"},
                      [&] { k = write_family(z, z.comk, "k.plot", z.comchr.hdrk); },
                      [&] { say(k); }});
  }
  rio::run_in_order(tables);
}

}  // namespace zel
