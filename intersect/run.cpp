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

// The two networks as a storage diagnostic names them: file and size as the
// file holds it (its header's counts, before the direction answers turn it),
// the size the user knows the network by.
std::string networks(const Answers& a, const Stored& s, const Stored& t) {
  auto one = [](const std::string& name, const Stored& n) {
    return trimmed(name) + " (" + std::to_string(n.imax) + " by " + std::to_string(n.jmax) +
           " points)";
  };
  return "source " + one(a.source, s) + ", target " + one(a.target, t);
}

// Stops with the storage message when the range ending at lw does not fit.
// The message's numbers are wider than their fields and show as asterisks;
// standard error names the networks, the arrays whose end lies at lw
// (`what`) and gives lw and the capacity.
void check_storage(const Program& prog, const char* text, std::int64_t lw, const char* what,
                   const std::string& nets) {
  if (lw <= kMw) return;
  rio::Out::std_out().write("(a,/,a,i5,/,a,i5)",
                            {" message from " + prog.name + ":", text, lw,
                             " greater than work array size mw=", kMw});
  rio::diagnose(nets + ": " + std::string(what) + " need the work array up to value " +
                std::to_string(lw) + ", more than the " + std::to_string(kMw) +
                " values it holds");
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
  const std::string nets = networks(a, s, t);
  check_storage(prog, " storage for intersection info arrays lw=", l.last_line_blocks(),
                "the intersection info arrays", nets);
  check_storage(prog, " storage for panel arrays lw=", l.last_panel_blocks(), "the panel arrays",
                nets);

  Panels pan{work.at(l.xc()), work.at(l.yc()), work.at(l.zc()), work.at(l.cxsi()),
             work.at(l.ceta()), {}, l.npt};
  for (int e = 0; e < 9; ++e) pan.e[e] = work.at(l.frame(e));
  const float* tx = work.at(t.ix);
  const float* ty = work.at(t.iy);
  const float* tz = work.at(t.iz);
  panels(tx, ty, tz, t.m, t.n, pan);
  // The message names the panel arrays, as the check before the panels
  // does; the range checked here ends with the intersection point arrays
  // that follow them.
  check_storage(prog, " storage for panel arrays lw=", l.last_point_blocks(),
                "the panel arrays with the intersection point arrays after them", nets);

  Hits hits{work.at(l.xint()), work.at(l.yint()), work.at(l.zint()), work.at(l.sxsi()),
            work.at(l.txsi()), work.at(l.teta()), IntCells(work.at(l.iint()))};
  const Net source{work.at(s.ix), work.at(s.iy), work.at(s.iz), s.m, s.n};
  surfx(source, a.sf, t.m, t.n, a.tf, pan, hits, prog.pick);

  const Table table{hits.xint, hits.yint, hits.zint, hits.sxsi, hits.txsi, hits.teta, hits.iint};
  result(Side{s.m, s.n, a.dxs, a.des}, Side{t.m, t.n, a.dxt, a.det}, table, prog.out);
}

}  // namespace intersect
