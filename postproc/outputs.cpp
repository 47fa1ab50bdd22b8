#include "outputs.h"

#include "runid.h"

namespace zel {

namespace {
constexpr const char* kPlotTables[] = {"ku.plot", "r.plot", "k.plot", "rvpp.plot", "kvpp.plot"};
}  // namespace

std::vector<std::string> output_files(const Zeltro& z) {
  std::vector<std::string> files;
  const Comint& c = z.comint;
  if (z.comlog.hasku) files.push_back("ku.tab");
  for (const char f : {'r', 'k'}) {
    if (f == 'r' ? !z.comlog.anyr : !z.comlog.anyk) continue;
    files.push_back(std::string(1, f) + ".tab");
    files.push_back(std::string(1, f) + "tr.tab");
  }
  for (const char* plot : kPlotTables) files.push_back(plot);
  if (z.comlog.hasku) files.push_back("ku.zon");
  for (int k = 1; k <= c.nheel; ++k) {
    for (int l = 1; l <= c.ncase; ++l) {
      if (z.comlog.hasr(l, k)) files.push_back(run_id('r', l, k) + ".zon");
      if (z.comlog.hask(l, k)) files.push_back(run_id('k', l, k) + ".zon");
    }
    for (const char f : {'r', 'k'}) {
      if (k == 1) files.push_back(polar_id(f, k, true) + ".zon");
      files.push_back(polar_id(f, k, false) + ".zon");
    }
  }
  return files;
}

std::vector<std::string> inputs_of_the_output_steps() {
  std::vector<std::string> files{"vpp.data"};
  for (const char* plot : kPlotTables) files.push_back(std::string(plot) + ".old");
  return files;
}

}  // namespace zel
