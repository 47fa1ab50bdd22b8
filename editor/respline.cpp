// "respline": re-spaces the grid lines of the work range in the i or the j
// direction with a new point count and a cluster function chosen from a
// menu; the network's count in that direction follows the new count, and
// the points beyond an active sub-block move to make room or close the gap.
#include <algorithm>
#include <string>

#include "commands.h"
#include "dialogue.h"
#include "respline_lines.h"
#include "rio.h"

namespace fw {

namespace {

constexpr std::int32_t kBackup = 999;
constexpr float kBackupReal = 999.0f;

// The store seen along the direction of the lines that are respaced: `n`
// is the lines' point count in the work range, `first`..`last` their index
// range, `count` the network's count in that direction.
struct LineAxis {
  bool along_i;
  std::int32_t first, last, n;
  std::int32_t& count;
  std::int32_t& block_end;
};

LineAxis axis_of(Store& s, const Range& r, bool along_i) {
  if (along_i) return LineAxis{true, r.ia, r.ib, r.ib - r.ia + 1, s.imax, s.i2};
  return LineAxis{false, r.ja, r.jb, r.jb - r.ja + 1, s.jmax, s.j2};
}

// The new point count is fixed to the old one when a sub-block does not
// span every line across the direction: only the spacing changes then.
bool count_fixed(const Store& s, bool along_i) {
  if (s.iblock != 1) return false;
  return along_i ? (s.j1 != 1 || s.j2 != s.jmax) : (s.i1 != 1 || s.i2 != s.imax);
}

// The largest point count whose lines and moved points stay inside the
// arrays; a work range reaching beyond the network's end counts to its own
// end.
std::int32_t largest_count(const LineAxis& a) { return kDim - std::max(a.count, a.last) + a.n; }

// A sub-block reaching beyond the network's end cannot change the count:
// the network's new end would fall inside the block's new lines.
bool beyond_end(const LineAxis& a) { return a.last > a.count; }

void capacity_message(const LineAxis& a) {
  rio::Out::std_out().write("(a,i5)", {" cannot use ipnts > ", largest_count(a)});
}

void ask_direction_q() {
  say(" enter direction to respline (or backup)");
  say("    i or j");
}

void ask_count_q() { say(" enter number of points on spline (999 to backup)"); }

void ask_degree_q() {
  say(" enter degree of cluster function (999 to backup)");
  say("    ( 1) linear:    even spacing");
  say("    ( 2) quadratic: give first spacing");
  say("    (-2) quadratic: give last spacing");
  say("    ( 3) cubic:     give first and last spacings");
  say("    ( 4) quartic:   first curvature zero");
  say("    (-4) quartic:   last curvature zero");
  say("    ( 5) quintic:   first and last curvatures zero");
}

bool menu_degree(std::int32_t d) {
  return d == 1 || d == 2 || d == -2 || d == 3 || d == 4 || d == -4 || d == 5;
}

// Moves the points after the work range along the direction by `shift`
// (room for a larger count when positive, closing the gap when negative),
// for every line across of the work range.
void shift_tail(Store& s, const Range& r, const LineAxis& a, std::int32_t shift) {
  if (shift == 0 || a.last >= a.count) return;
  auto move = [&](std::int32_t k) {
    if (a.along_i) {
      for (std::int32_t j = r.ja; j <= r.jb; ++j) {
        const int from = Store::at(k, j);
        const int to = Store::at(k + shift, j);
        s.x[to] = s.x[from];
        s.y[to] = s.y[from];
        s.z[to] = s.z[from];
      }
    } else {
      for (std::int32_t i = r.ia; i <= r.ib; ++i) {
        const int from = Store::at(i, k);
        const int to = Store::at(i, k + shift);
        s.x[to] = s.x[from];
        s.y[to] = s.y[from];
        s.z[to] = s.z[from];
      }
    }
  };
  if (shift > 0) {
    for (std::int32_t k = a.count; k > a.last; --k) move(k);
  } else {
    for (std::int32_t k = a.last + 1; k <= a.count; ++k) move(k);
  }
}

void run(Store& s, const Range& r, LineAxis& a, std::int32_t npts, const ClusterParams& c) {
  const std::int32_t ni = r.ib - r.ia + 1;
  const std::int32_t nj = r.jb - r.ja + 1;
  if (npts > a.n && s.iblock == 1) shift_tail(s, r, a, npts - a.n);
  if (ni >= 1 && nj >= 1) {
    const int at = Store::at(r.ia, r.ja);
    if (a.along_i) {
      resplni(s.x + at, s.y + at, s.z + at, kDim, kDim, ni, nj, s.w, npts, c);
    } else {
      resplnj(s.x + at, s.y + at, s.z + at, kDim, kDim, ni, nj, s.w, npts, c);
    }
  }
  if (npts < a.n && s.iblock == 1) shift_tail(s, r, a, npts - a.n);
  a.count = a.count - a.n + npts;  // the range ends at or before the count
  if (s.iblock == 1) a.block_end = a.first + npts - 1;
}

}  // namespace

bool cmd_respline(Store& s, const Range& r) {
  enum class Step { kDirection, kCount, kDegree, kFactors };
  Step step = Step::kDirection;
  bool along_i = true;
  std::int32_t npts = 0;
  std::int32_t ideg = 1;
  for (;;) {
    switch (step) {
      case Step::kDirection: {
        const std::string dir = ask_text(ask_direction_q);
        if (is_backup(dir)) return false;
        if (!is_word(dir, "i") && !is_word(dir, "j")) break;
        along_i = is_word(dir, "i");
        step = Step::kCount;
        break;
      }
      case Step::kCount: {
        const LineAxis a = axis_of(s, r, along_i);
        if (count_fixed(s, along_i)) {
          npts = a.n;
          step = Step::kDegree;
          break;
        }
        if (beyond_end(a)) {
          capacity_message(a);
          step = Step::kDirection;
          break;
        }
        ask_ints(ask_count_q, {&npts});
        if (npts == kBackup) {
          step = Step::kDirection;
        } else if (npts < 2) {
          // asked again
        } else if (npts > largest_count(a)) {
          capacity_message(a);
        } else {
          step = Step::kDegree;
        }
        break;
      }
      case Step::kDegree: {
        ask_ints(ask_degree_q, {&ideg});
        if (ideg == kBackup) {
          step = Step::kDirection;
        } else if (ideg == 1) {
          LineAxis a = axis_of(s, r, along_i);
          run(s, r, a, npts, cluster_params(ideg, 0.0f, 0.0f, npts));
          return true;
        } else if (menu_degree(ideg)) {
          step = Step::kFactors;
        }
        break;
      }
      case Step::kFactors: {
        float f1 = 0.0f;
        float f2 = 0.0f;
        if (ideg == 2) {
          ask_reals([] { say(" enter first cluster factor (999. to backup)"); }, {&f1});
        } else if (ideg == -2) {
          ask_reals([] { say(" enter last cluster factor (999. to backup)"); }, {&f2});
        } else {
          ask_reals([] { say(" enter first and last cluster factors (999. to backup)"); },
                    {&f1, &f2});
        }
        if (f1 == kBackupReal || f2 == kBackupReal) {
          step = Step::kDegree;
        } else if (f1 < 0.0f || f2 < 0.0f) {
          // asked again
        } else {
          LineAxis a = axis_of(s, r, along_i);
          run(s, r, a, npts, cluster_params(ideg, f1, f2, npts));
          return true;
        }
        break;
      }
    }
  }
}

}  // namespace fw
