#include "run.h"

#include <cstdint>
#include <string>

#include "dialogue.h"
#include "netio.h"
#include "panels.h"
#include "rio.h"

namespace intersect {

Program alaseam() {
  return Program{"alaseam", true, Pick::first_panel,
                 Outputs{"alaseam.out", "alaseam.net", "bulb-wing intersection"}};
}

Program keelseam() {
  return Program{"keelseam", false, Pick::smallest_residual,
                 Outputs{"keelseam.out", "keelseam.net", "keel-bulb intersection"}};
}

namespace {

// Stops with the storage message when the range ending at lw does not fit.
void check_storage(const Program& prog, const char* text, std::int64_t lw) {
  if (lw <= kMw) return;
  rio::Out::std_out().write("(a,/,a,i5,/,a,i5)",
                            {" message from " + prog.name + ":", text, lw,
                             " greater than work array size mw=", kMw});
  throw rio::Stop{};
}

}  // namespace

void run(const Program& prog, Work& work) {
  const Answers a = ask_answers(prog.talk);

  rio::In unit;
  std::string source_title, target_title;
  const Stored s = mnread(unit, a.source, source_title, UnitOps{}, work, a.dxs, a.des);
  const Stored t = mnread(unit, a.target, target_title, UnitOps{}, work, a.dxt, a.det);
  if (prog.talk) {
    auto& out = rio::Out::std_out();
    out.write("(2(a,i5))", {" ms =", s.m, " ns =", s.n});
    out.write("(2(a,i5))", {" mt =", t.m, " nt =", t.n});
  }

  const std::int64_t p = static_cast<std::int64_t>(s.m) * s.n;
  const std::int64_t q = static_cast<std::int64_t>(t.m) * t.n;
  const Layout l = layout(3 * p + 2 + 3 * q, s.n, t.m, t.n);
  check_storage(prog, " storage for intersection info arrays lw=", l.last_line_blocks());
  check_storage(prog, " storage for panel arrays lw=", l.last_panel_blocks());

  Panels pan{work.at(l.xc()), work.at(l.yc()), work.at(l.zc()), work.at(l.cxsi()),
             work.at(l.ceta()), {}, l.npt};
  for (int e = 0; e < 9; ++e) pan.e[e] = work.at(l.frame(e));
  const float* tx = work.at(t.ix);
  const float* ty = work.at(t.iy);
  const float* tz = work.at(t.iz);
  panels(tx, ty, tz, t.m, t.n, pan);
  check_storage(prog, " storage for panel arrays lw=", l.last_point_blocks());

  Hits hits{work.at(l.xint()), work.at(l.yint()), work.at(l.zint()), work.at(l.sxsi()),
            work.at(l.txsi()), work.at(l.teta()), IntCells(work.at(l.iint()))};
  const Net source{work.at(s.ix), work.at(s.iy), work.at(s.iz), s.m, s.n};
  surfx(source, a.sf, t.m, t.n, a.tf, pan, hits, prog.pick);

  const Table table{hits.xint, hits.yint, hits.zint, hits.sxsi, hits.txsi, hits.teta, hits.iint};
  result(Side{s.m, s.n, a.dxs, a.des}, Side{t.m, t.n, a.dxt, a.det}, table, prog.out);
}

}  // namespace intersect
