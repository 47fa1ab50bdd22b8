/*
 * Re-grids network lines through intersection positions, taking arc lengths from curves::arc3 and
 * new points from curves::intrp3. redoi rewrites each flagged j-line in place: it copies the line
 * into the LineWork arrays, remaps the stations between an anchor and the intersection's station,
 * interpolates, and copies the result back. redojt sorts the entries, builds one list of new j
 * stations and interpolates every i-column into the separate RegridOut network. Both keep all
 * per-line scratch in one LineWork, whose arrays must hold the longest line handled.
 */
#include "regrid.h"

#include <algorithm>
#include <utility>

#include "curves.h"

namespace intersect {

namespace {

bool in_range(std::int32_t b, std::int32_t m) { return b >= 1 && b <= m; }

// Station of fractional index p along the line of stations s(1..m).
float station(const float* s, std::int32_t m, float p) {
  // The segment i0 is clamped to 1 .. m-1, so positions outside the line extrapolate the end
  // segments. For s = {0, 1, 3}, p = 2.5 gives i0 = 2 and 1 + 0.5 * 2 = 2, and p = 0.5 gives -0.5.
  std::int32_t i0 = 1;
  if (p >= static_cast<float>(m - 1)) {
    i0 = m - 1;
  } else if (p > 1.0f) {
    i0 = static_cast<std::int32_t>(p);
  }
  return s[i0 - 1] + (p - static_cast<float>(i0)) * (s[i0] - s[i0 - 1]);
}

}  // namespace

void redoi(float* x, float* y, float* z, std::int32_t m, std::int32_t n, const LineWork& w,
           const std::int32_t* flag, const float* pos, char dir, const std::int32_t* brk,
           std::int32_t nbrk) {
  if (m < 2 || w.len < m) return;
  float* s = w.s;
  float* snew = w.snew;
  for (std::int64_t j = 1; j <= n; ++j) {
    if (flag[j - 1] == 0) continue;
    const std::int64_t off = (j - 1) * m;
    std::copy(x + off, x + off + m, w.x);
    std::copy(y + off, y + off + m, w.y);
    std::copy(z + off, z + off + m, w.z);
    curves::arc3(w.x, w.y, w.z, s, m);
    const float p = pos[j - 1];
    const float sx = station(s, m, p);
    // Stations not rewritten below keep their old values, so interpolation returns those points
    // unchanged.
    std::copy(s, s + m, snew);

    if (dir == '-') {
      float sa = 0.0f;
      // Scanning upward and keeping the last match picks the highest listed break below p; with
      // none, the anchor stays at arc length 0.
      for (std::int32_t e = 0; e < nbrk - 1; ++e) {
        if (in_range(brk[e], m) && static_cast<float>(brk[e]) < p) sa = s[brk[e] - 1];
      }
      snew[0] = s[0];
      for (std::int32_t g = 1; g < nbrk; ++g) {
        const std::int32_t lo = std::max(brk[g - 1] + 1, 1), hi = std::min(brk[g], m);
        for (std::int32_t k = lo; k <= hi; ++k) {
          // Keeps sa fixed and maps the line's end to sx: for stations 0 .. 4 with sa = 0 and sx =
          // 2, every station is halved.
          if (s[k - 1] > sa) snew[k - 1] = sa + (sx - sa) * (s[k - 1] - sa) / (s[m - 1] - sa);
        }
      }
    } else if (dir == '+') {
      float sa = s[m - 1];
      // Scanning downward, the last match is the lowest listed break above p; the default anchor
      // is the line's end.
      for (std::int32_t e = nbrk - 1; e >= 1; --e) {
        if (in_range(brk[e], m) && static_cast<float>(brk[e]) > p) sa = s[brk[e] - 1];
      }
      for (std::int32_t g = 1; g < nbrk; ++g) {
        const std::int32_t lo = std::max(brk[g - 1], 1), hi = std::min(brk[g] - 1, m);
        for (std::int32_t k = lo; k <= hi; ++k) {
          // Keeps sa fixed and maps s[0] to sx: with sa = 4 and sx = 2, stations 0, 1, 2, 3 become
          // 2, 2.5, 3, 3.5.
          if (s[k - 1] < sa) snew[k - 1] = sa + (sx - sa) * (s[k - 1] - sa) / (s[0] - sa);
        }
      }
      snew[m - 1] = s[m - 1];
    }
    // Interpolates from the copied line into xo, yo, zo, because x, y, z are overwritten only
    // afterwards.
    curves::intrp3(s, w.x, w.y, w.z, m, snew, w.xo, w.yo, w.zo, m);
    std::copy(w.xo, w.xo + m, x + off);
    std::copy(w.yo, w.yo + m, y + off);
    std::copy(w.zo, w.zo + m, z + off);
  }
}

bool redojt(const float* x, const float* y, const float* z, std::int32_t m, std::int32_t n,
            const LineWork& w, float* jidx, Entries& e, RegridOut& out, KeptMarks kept) {
  const std::int32_t nint = e.nint;
  bool any = false;
  for (std::int32_t k = 0; k < nint; ++k) any = any || e.flag[k] != 0;
  if (!any) {
    if (n > out.cap) return false;
    out.mout = m;
    out.nout = n;
    for (std::int32_t k = 0; k < std::min(n, nint); ++k) {
      out.flag[k] = e.flag[k];
      out.value[k] = e.value[k];
    }
    return true;
  }

  // Selection sort of the entries by position; the running minimum of each
  // pass also moves the low and the high mark.
  float low = static_cast<float>(n + 1), high = 0.0f;
  std::int32_t low_flag = 0, high_flag = 0;
  float low_value = 0.0f, high_value = 0.0f;
  for (std::int32_t i = 0; i < nint; ++i) {
    float rmin = e.pos[i];
    std::int32_t at = i;
    for (std::int32_t j = i; j < nint; ++j) {
      if (e.flag[j] == 0) continue;
      if (e.pos[j] < rmin) {
        rmin = e.pos[j];
        at = j;
      }
      if (rmin < low) {
        low = rmin;
        low_flag = e.flag[j];
        low_value = e.value[j];
      }
      if (rmin > high) {
        high = rmin;
        high_flag = e.flag[j];
        high_value = e.value[j];
      }
    }
    std::swap(e.pos[i], e.pos[at]);
    std::swap(e.flag[i], e.flag[at]);
    std::swap(e.value[i], e.value[at]);
  }
  if (kept == KeptMarks::zero) {
    low_flag = high_flag = 0;
    low_value = high_value = 0.0f;
  }

  // Count the new stations before anything is stored.
  std::int64_t count = 0;
  for (std::int32_t j = 1; j <= n; ++j) count += static_cast<float>(j) < low;
  for (std::int32_t k = 0; k < nint; ++k) count += e.flag[k] != 0;
  for (std::int32_t j = 1; j <= n; ++j) count += static_cast<float>(j) > high;
  // The check comes before any store, so a false return leaves out untouched.
  if (count > out.cap || count > w.len || n > w.len) return false;

  out.mout = m;
  std::int32_t nout = 0;
  auto put = [&](float station, std::int32_t fl, float val) {
    out.jnew[nout] = station;
    out.flag[nout] = fl;
    out.value[nout] = val;
    ++nout;
  };
  for (std::int32_t j = 1; j <= n; ++j) {
    if (static_cast<float>(j) < low) put(static_cast<float>(j), low_flag, low_value);
  }
  for (std::int32_t k = 0; k < nint; ++k) {
    if (e.flag[k] != 0) put(e.pos[k], e.flag[k], e.value[k]);
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    if (static_cast<float>(j) > high) put(static_cast<float>(j), high_flag, high_value);
  }
  out.nout = nout;

  // jidx = 1 .. n is the abscissa against which intrp1 turns each new j station into an arc length
  // along the column.
  for (std::int32_t j = 1; j <= n; ++j) jidx[j - 1] = static_cast<float>(j);
  for (std::int64_t i = 1; i <= m; ++i) {
    for (std::int64_t j = 1; j <= n; ++j) {
      const std::int64_t at = (i - 1) + (j - 1) * m;
      w.x[j - 1] = x[at];
      w.y[j - 1] = y[at];
      w.z[j - 1] = z[at];
    }
    curves::arc3(w.x, w.y, w.z, w.s, n);
    curves::intrp1(jidx, w.s, n, out.jnew, w.snew, nout);
    curves::intrp3(w.s, w.x, w.y, w.z, n, w.snew, w.xo, w.yo, w.zo, nout);
    // Written with the same stride m, as columns of nout points.
    for (std::int64_t j = 1; j <= nout; ++j) {
      const std::int64_t at = (i - 1) + (j - 1) * m;
      out.x[at] = w.xo[j - 1];
      out.y[at] = w.yo[j - 1];
      out.z[at] = w.zo[j - 1];
    }
  }
  return true;
}

}  // namespace intersect
