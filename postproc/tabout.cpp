// The force tables "ku.tab", "r.tab", "k.tab" and the drag-polar fits
// "rtr.tab", "ktr.tab".  The R, K and KU tables are converted to output
// units in place, point by point, as their rows are written.
#include <cmath>
#include <string>
#include <vector>

#include "ordered.h"
#include "polar.h"
#include "rio.h"
#include "steps.h"
#include "tabconv.h"
#include "tabhead.h"

namespace zel {

namespace {

// Two heading records, labels above units in matching columns, shared by ku.tab, r.tab and k.tab.
void write_headings(rio::Out& out) {
  out.write("(5a)", {"  VEL HEEL  YAW  RUD  TAB", "  DRAG-INV  DRAG-TOT  VERT-FOR  SIDE-FOR",
                     "  ROLL-MOM   YAW-MOM PITCH-MOM", "      SINK      TRIM",
                     "    L-HULL    S-HULL   S-TOTAL"});
  out.write("(5a)", {"  kts  deg  deg  deg  deg", "       m^2       m^2       m^2       m^2",
                     "       m^3       m^3       m^3", "         m       deg",
                     "         m       m^2       m^2"});
}

void write_ku(Zeltro& z) {
  rio::Out out;
  out.open("ku.tab");
  // Four empty records come first, so the header is the fifth line of the file.
  for (int n = 0; n < 4; ++n) out.list();
  out.write("(a)", {z.comchr.hdrku});
  out.list();
  write_headings(out);
  out.list();
  const RunSlot r = slot_of(z.comku);
  const char* fmt = row_format(z.comscl);
  for (int i = 1; i <= z.comku.nrec; ++i) {
    // Each point is converted in place just before its row, with no centres of lateral resistance,
    // so they stay 0 for upright points.
    convert_point(r, i, z.comscl, false);
    write_row(out, fmt, r, i);
  }
  out.close();
}

void write_family(Zeltro& z, RunTable<kNq>& t, const char* file, const std::string& hdr) {
  rio::Out out;
  out.open(file);
  for (int n = 0; n < 4; ++n) out.list();
  out.write("(a)", {hdr});
  out.list();
  write_headings(out);
  const char* fmt = row_format(z.comscl);
  // Heels form the outer loop and cases the inner one; cases whose run has no points are skipped.
  for (int k = 1; k <= z.comint.nheel; ++k) {
    int runs = 0;
    for (int l = 1; l <= z.comint.ncase; ++l) {
      const int n = t.nrec(l, k);
      if (n <= 0) continue;
      ++runs;
      // Only the first and second runs of a heel with points get an empty record before them;
      // later runs follow straight on.
      if (runs <= 2) out.list();
      const RunSlot r = slot_of(t, l, k);
      for (int i = 1; i <= n; ++i) {
        // The conversion is in place, so the fits written afterwards read these converted values,
        // and a second write_family on the same table would scale it twice.
        convert_point(r, i, z.comscl, true);
        write_row(out, fmt, r, i);
      }
    }
  }
  out.close();
}

void write_polars(Zeltro& z, const RunTable<kNq>& t, const char* file, const std::string& hdr) {
  rio::Out out;
  out.open(file);
  for (int n = 0; n < 4; ++n) out.list();
  out.write("(a)", {hdr});
  out.list();
  out.write("(a)", {"AD=ADO+K*(AL-ALO)**2 ; TR=1/SQRT(2*PI*K/SREF)"});
  out.list();
  out.write("(8x,a)", {" HEEL  VEL       AD0         K       AL0        TR"});
  out.write("(8x,a)", {"  deg  kts       l^2     1/l^2       l^2         l"});
  const float sref = z.comscl.sref;
  // An sref not within 1e-6 of 1 selects the second layout, which has different decimals for AD0,
  // K and AL0.
  const char* fmt = std::fabs(sref - 1.0f) < 1e-6f ? "(8x,2f5.1,f10.5,f10.7,f10.4,f10.4)"
                                                   : "(8x,2f5.1,f10.6,f10.6,f10.5,f10.4)";
  PolarWork work;
  std::vector<PolarRow> rows;
  for (int k = 1; k <= z.comint.nheel; ++k) {
    // Pass 0 runs only for the first heel, while every heel runs pass 1; a pass that leaves rows
    // empty adds no empty record.
    for (int m = k == 1 ? 0 : 1; m <= 1; ++m) {
      polar_pass(t, z.comint.ncase, k, m, sref, work, rows);
      if (rows.empty()) continue;
      out.list();
      for (const PolarRow& r : rows) out.write(fmt, {r.heel, r.speed, r.ad0, r.k, r.al0, r.tr});
    }
  }
  out.close();
}

}  // namespace

// Headers are built first because every table writes one. Each family flag adds that family's
// table and fit, so a family without data leaves any older file of that name untouched.
void tabout(Zeltro& z) {
  make_headers(z);
  // The tables side by side, then the fits, made from the tables' values
  // as converted: messages and errors come out in the order ku.tab, r.tab,
  // k.tab, rtr.tab, ktr.tab all the same.
  std::vector<rio::FileTask> tables, fits;
  if (z.comlog.hasku) tables.push_back({{"ku.tab"}, [&] { write_ku(z); }});
  if (z.comlog.anyr)
    tables.push_back({{"r.tab"}, [&] { write_family(z, z.comr, "r.tab", z.comchr.hdrr); }});
  if (z.comlog.anyk)
    tables.push_back({{"k.tab"}, [&] { write_family(z, z.comk, "k.tab", z.comchr.hdrk); }});
  if (z.comlog.anyr)
    fits.push_back({{"rtr.tab"}, [&] { write_polars(z, z.comr, "rtr.tab", z.comchr.hdrr); }});
  if (z.comlog.anyk)
    fits.push_back({{"ktr.tab"}, [&] { write_polars(z, z.comk, "ktr.tab", z.comchr.hdrk); }});
  // All tables are finished before any fit runs, since the fits read the values converted while
  // the tables were written.
  rio::run_in_order(tables);
  rio::run_in_order(fits);
}

}  // namespace zel
