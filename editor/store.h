// FORMWELD's network store: the one network in memory, its sub-block and the
// work vectors that the loop hands to the commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fw {

constexpr int kDim = 481;  // capacity in i and in j
constexpr int kWork = 13;  // work vectors w1..w13

struct Store {
  // Point (i, j), 1-based, lies at (i - 1) + kDim * (j - 1).
  float x[kDim * kDim];
  float y[kDim * kDim];
  float z[kDim * kDim];
  std::int32_t imax, jmax;
  std::string title = std::string(60, ' ');
  std::int32_t klue;
  std::int32_t i1, i2, j1, j2;
  std::int32_t iblock;  // 1 while the sub-block is active
  bool read = false;    // a network has been read into the store
  float w[kWork][kDim];  // scratch; w[0] is w1

  static int at(int i, int j) { return (i - 1) + kDim * (j - 1); }

  // A store is large (2.8 MB): each takes memory of its own, in huge pages
  // where the system offers them, so that first touching it costs a few
  // page faults rather than some seven hundred.
  static void* operator new(std::size_t size);
  static void operator delete(void* p);
  float& X(int i, int j) { return x[at(i, j)]; }
  float& Y(int i, int j) { return y[at(i, j)]; }
  float& Z(int i, int j) { return z[at(i, j)]; }
};

// The store as the program starts: every point 0, counts 0, blank title.
inline std::unique_ptr<Store> make_store() { return std::make_unique<Store>(); }

// The index range a command acts on: the sub-block while it is active,
// otherwise the whole network.
struct Range {
  int ia, ib;  // i from ia to ib
  int ja, jb;  // j from ja to jb
};

inline Range work_range(const Store& s) {
  if (s.iblock == 1) return Range{s.i1, s.i2, s.j1, s.j2};
  return Range{1, s.imax, 1, s.jmax};
}

}  // namespace fw
