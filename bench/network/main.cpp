// Benchmark of the network file routines: reads a network file with readnet
// and writes it back with writnet, timing the read alone and the whole job.
//   bench_network gen <file>         writes a 481 by 481 test network
//   bench_network run <in> <out>     reads <in>, writes <out>, prints times
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "network.h"
#include "rio.h"

namespace {

struct Net {
  std::vector<float> x = std::vector<float>(kNetDim * kNetDim);
  std::vector<float> y = std::vector<float>(kNetDim * kNetDim);
  std::vector<float> z = std::vector<float>(kNetDim * kNetDim);
  std::string title = std::string(60, ' ');
  int imax = 0, jmax = 0, klue = 0, ierr = 0;
};

void generate(const std::string& path) {
  Net n;
  n.imax = kNetDim;
  n.jmax = kNetDim;
  n.title = "benchmark hull" + std::string(46, ' ');
  // A smooth surface with values over several decades, as hull offsets have.
  std::uint32_t seed = 12345;
  for (int j = 0; j < kNetDim; ++j)
    for (int i = 0; i < kNetDim; ++i) {
      seed = seed * 1664525u + 1013904223u;
      float noise = static_cast<float>(seed >> 8) / 16777216.0f;
      std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(kNetDim) * static_cast<std::size_t>(j);
      n.x[k] = 12.5f * static_cast<float>(i) / 480.0f - 0.25f;
      n.y[k] = std::sin(static_cast<float>(j) * 0.0065f) * (1.0f + noise * 1e-3f);
      n.z[k] = -std::cos(static_cast<float>(j) * 0.0065f) * 1.7f + noise * 1e-4f;
    }
  writnet(7, path, n.title, n.ierr, 0, n.x.data(), n.y.data(), n.z.data(), kNetDim, kNetDim,
          n.imax, n.jmax, 1, kNetDim, 1, kNetDim, n.klue);
  if (n.ierr != 0) throw rio::IoError(path + ": cannot open for writing");
}

void run(const std::string& in, const std::string& out) {
  Net n;
  using clock = std::chrono::steady_clock;
  auto t0 = clock::now();
  readnet(7, in, n.title, n.ierr, 0, n.x.data(), n.y.data(), n.z.data(), kNetDim, kNetDim,
          n.imax, n.jmax, 1, kNetDim, 1, kNetDim, n.klue);
  if (n.ierr != 0) throw rio::IoError(in + ": cannot read the network");
  auto t1 = clock::now();
  writnet(8, out, n.title, n.ierr, 0, n.x.data(), n.y.data(), n.z.data(), kNetDim, kNetDim,
          n.imax, n.jmax, 1, kNetDim, 1, kNetDim, n.klue);
  if (n.ierr != 0) throw rio::IoError(out + ": cannot open for writing");
  auto t2 = clock::now();
  double read = std::chrono::duration<double>(t1 - t0).count();
  double total = std::chrono::duration<double>(t2 - t0).count();
  rio::Out::std_out().write("(a,f10.4,a,f10.4)", {"read", read, " total", total});
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return rio::run_main([&] {
    if (args.size() == 2 && args[0] == "gen") {
      generate(args[1]);
    } else if (args.size() == 3 && args[0] == "run") {
      run(args[1], args[2]);
    } else {
      rio::Out::std_out().write("(a)", {"usage: bench_network gen <file> | run <in> <out>"});
    }
  });
}
