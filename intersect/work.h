// The single work array of alaseam and keelseam and its partition.
//
// All data of a run live in one array of kMw 32-bit cells, addressed by
// 1-based start indices, all zero at the start and never cleared:
//   source x, y, z        P = ms*ns each        from 1
//   one empty cell
//   target x, y, z        Q = mt*nt each        from 3P + 2
//   sxsi, txsi, teta, iint    ns each           from I = 3P + 2 + 3Q
//   xc, yc, zc            npt each              from K = I + 4ns
//   cxsi, ceta            4 npt each            from K + 3npt, K + 7npt
//   e1x .. nz (nine)      npt each              from K + 11npt
//   xint, yint, zint      ns each               from K + 20npt
// npt = (mt - 1)(nt - 1) target panels.  iint holds 32-bit integers, every
// other block 32-bit reals.  Index arithmetic is 64-bit, so no count can
// wrap an index.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace intersect {

constexpr std::int64_t kMw = 500000;

struct Work {
  std::vector<float> cell = std::vector<float>(kMw, 0.0f);  // cell[k - 1] is element k
  std::int64_t nw = 0;  // fill index: the last element in use

  float* at(std::int64_t k) { return cell.data() + (k - 1); }
  const float* at(std::int64_t k) const { return cell.data() + (k - 1); }
};

std::unique_ptr<Work> make_work();

// A block of 32-bit integers held in cells of the work array (bit for bit:
// a cell that was never written reads as 0).
class IntCells {
 public:
  explicit IntCells(float* first) : p_(first) {}
  // Element k, counted from 1.
  std::int32_t get(std::int64_t k) const { return std::bit_cast<std::int32_t>(p_[k - 1]); }
  void set(std::int64_t k, std::int32_t v) { p_[k - 1] = std::bit_cast<float>(v); }

 private:
  float* p_;
};

// Number of panels of an mt-by-nt target: (mt - 1)(nt - 1), and none when
// either count is below 2 (an empty target has no panel).
std::int64_t panel_count(std::int64_t mt, std::int64_t nt);

// Start indices of the per-line and per-panel blocks, from the index I just
// after the target's z block.
struct Layout {
  std::int64_t ns = 0, npt = 0;
  std::int64_t i = 0;  // I: sxsi
  std::int64_t k = 0;  // K: xc
  std::int64_t sxsi() const { return i; }
  std::int64_t txsi() const { return i + ns; }
  std::int64_t teta() const { return i + 2 * ns; }
  std::int64_t iint() const { return i + 3 * ns; }
  std::int64_t xc() const { return k; }
  std::int64_t yc() const { return k + npt; }
  std::int64_t zc() const { return k + 2 * npt; }
  std::int64_t cxsi() const { return k + 3 * npt; }
  std::int64_t ceta() const { return k + 7 * npt; }
  // Blocks e1x, e1y, e1z, e2x, e2y, e2z, nx, ny, nz: n = 0 .. 8.
  std::int64_t frame(int n) const { return k + (11 + n) * npt; }
  std::int64_t xint() const { return k + 20 * npt; }
  std::int64_t yint() const { return k + 20 * npt + ns; }
  std::int64_t zint() const { return k + 20 * npt + 2 * ns; }
  // Last index of each checked range.
  std::int64_t last_line_blocks() const { return i + 4 * ns - 1; }
  std::int64_t last_panel_blocks() const { return k + 20 * npt - 1; }
  std::int64_t last_point_blocks() const { return k + 20 * npt + 3 * ns - 1; }
};
Layout layout(std::int64_t after_target, std::int64_t ns, std::int64_t mt, std::int64_t nt);

}  // namespace intersect
