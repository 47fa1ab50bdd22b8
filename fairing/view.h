// A strided 2-D view of a fixed array: element (i, j), both 1-based, lies at
// p[(i - 1) + ld * (j - 1)].  The grid routines receive their arrays "from
// an element on" with the declared first dimension of the owning array, so a
// half of the bulb grid, or its sub-grid from column 2, is just a view that
// starts further into the same storage.
#pragma once

#include <cassert>
#include <cstddef>

namespace fair {

struct View {
  float* p = nullptr;
  int ld = 0;     // declared first dimension of the owning array
  int room = 0;   // elements from p to the end of the owning array

  float& operator()(int i, int j) const {
    std::ptrdiff_t k = (i - 1) + static_cast<std::ptrdiff_t>(ld) * (j - 1);
    assert(k >= 0 && k < room);
    return p[k];
  }
  // The view that starts at element (i, j) of this one.
  View at(int i, int j) const {
    std::ptrdiff_t k = (i - 1) + static_cast<std::ptrdiff_t>(ld) * (j - 1);
    assert(k >= 0 && k < room);
    return View{p + k, ld, room - static_cast<int>(k)};
  }
};

// A fixed array of ID by JD reals that hands out views of itself.
template <int ID, int JD>
struct Array2 {
  static constexpr int kId = ID;
  static constexpr int kJd = JD;
  float a[ID * JD] = {};
  View view() { return View{a, ID, ID * JD}; }
  View at(int i, int j) { return view().at(i, j); }
  float& operator()(int i, int j) { return a[(i - 1) + ID * (j - 1)]; }
  float operator()(int i, int j) const { return a[(i - 1) + ID * (j - 1)]; }
};

}  // namespace fair
