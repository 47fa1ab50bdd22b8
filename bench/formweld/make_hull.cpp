// Writes the benchmark's 481 by 481 hull network: i along the length with
// the stations packed towards bow and stern, j around the half section from
// the deck edge to the keel with the points packed towards the bilge, so that
// respacing every line does real work.
//   bench_formweld_hull <file>
#include <cmath>
#include <string>
#include <vector>

#include "network.h"
#include "rio.h"

namespace {

void generate(const std::string& path) {
  const int n = kNetDim;
  std::vector<float> x(n * n), y(n * n), z(n * n);
  const float pi = std::acos(-1.0f);
  for (int j = 0; j < n; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(n - 1);
    const float phi = 0.5f * pi * (v - 0.15f * std::sin(2.0f * pi * v));
    for (int i = 0; i < n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n - 1);
      const float s = 0.5f * (1.0f - std::cos(pi * u));  // packed at both ends
      const float beam = 1.6f * std::sin(pi * (0.05f + 0.9f * s));
      const float draft = 0.4f + 0.5f * std::sin(pi * s);
      const int k = i + n * j;
      x[k] = 12.0f * s;
      y[k] = beam * std::cos(phi);
      z[k] = 0.2f - draft * std::sin(phi);
    }
  }
  std::string title = "benchmark hull" + std::string(46, ' ');
  int ierr = 0;
  writnet(7, path, title, ierr, 0, x.data(), y.data(), z.data(), n, n, n, n, 1, n, 1, n, 0);
  if (ierr != 0) throw rio::IoError(path + ": cannot open for writing");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return rio::run_main([&] {
    if (args.size() == 1) {
      generate(args[0]);
    } else {
      rio::Out::std_out().write("(a)", {"usage: bench_formweld_hull <file>"});
    }
  });
}
