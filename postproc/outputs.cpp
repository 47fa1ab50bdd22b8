#include "outputs.h"

#include <cmath>

#include "runid.h"

namespace zel {

namespace {
constexpr const char* kPlotTables[] = {"ku.plot", "r.plot", "k.plot", "rvpp.plot", "kvpp.plot"};
}  // namespace

bool writes_plot_tables(const Zeltro& z) {
  const Comscl& s = z.comscl;
  return std::fabs(s.sref - 1.0f) < 1.0e-6f && std::fabs(s.qout) < 1.0e-6f;
}

std::vector<std::string> output_files(const Zeltro& z) {
  std::vector<std::string> files;
  const Comint& c = z.comint;
  const Comlog& g = z.comlog;
  if (g.hasku) files.push_back("ku.tab");
  for (const char f : {'r', 'k'}) {
    if (f == 'r' ? !g.anyr : !g.anyk) continue;
    files.push_back(std::string(1, f) + ".tab");
    files.push_back(std::string(1, f) + "tr.tab");
  }
  // Only the plot and VPP tables written are outputs (when the deck asks
  // for them, of the families with data): the name of a table not written
  // may be another name of a file that is.
  if (writes_plot_tables(z)) {
    const bool has[] = {g.hasku, g.anyr, g.anyk, g.anyr, g.anyk};
    for (int t = 0; t < 5; ++t)
      if (has[t]) files.push_back(kPlotTables[t]);
  }
  if (g.hasku) files.push_back("ku.zon");
  for (int k = 1; k <= c.nheel; ++k) {
    for (int l = 1; l <= c.ncase; ++l) {
      if (g.hasr(l, k)) files.push_back(run_id('r', l, k) + ".zon");
      if (g.hask(l, k)) files.push_back(run_id('k', l, k) + ".zon");
    }
    for (const char f : {'r', 'k'}) {
      if (f == 'r' ? !g.anyr : !g.anyk) continue;
      if (k == 1) files.push_back(polar_id(f, k, true) + ".zon");
      files.push_back(polar_id(f, k, false) + ".zon");
    }
  }
  return files;
}

std::vector<std::string> inputs_of_the_output_steps(const Zeltro& z) {
  std::vector<std::string> files;
  if (!writes_plot_tables(z)) return files;
  files.push_back("vpp.data");
  for (const char* plot : kPlotTables) files.push_back(std::string(plot) + ".old");
  return files;
}

}  // namespace zel
