#include "surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rio.h"

namespace pk {

bool fits(std::int32_t k1, std::int32_t k2, std::int32_t m1, std::int32_t m2) {
  return k1 >= 0 && k1 <= kMaxK && k2 >= 0 && k2 <= kMaxK && m1 >= 0 && m1 <= kMaxDeg && m2 >= 0 &&
         m2 <= kMaxDeg;
}

void read_surface(const Sections& sec, const DirEntry& e, Surface& s) {
  ParameterData in(sec, e);
  std::int32_t type = 0;
  std::int32_t k1 = 0, k2 = 0, m1 = 0, m2 = 0;
  std::int32_t prop[5] = {};
  in.list({type, k1, k2, m1, m2, prop[0], prop[1], prop[2], prop[3], prop[4]});
  if (!fits(k1, k2, m1, m2)) {
    rio::Out::std_out().write(
        "(1x,a,//,1x,a,/,1x,4i5,//,1x,a,/,1x,4i5)",
        {" stopping for insufficient array size", "    kk   kk   mm   mm", kMaxK, kMaxK, kMaxDeg,
         kMaxDeg, "    k1   k2   m1   m2", k1, k2, m1, m2});
    throw rio::Stop{};
  }
  s.k1 = k1;
  s.k2 = k2;
  s.m1 = m1;
  s.m2 = m2;
  // The whole entity again from its start, in one pass: the ten integers,
  // the knots in u and in v, the weights (i fastest), the control points
  // (x, y, z of one point together, same order), the parameter range.
  in.rewind();
  const std::size_t ns = static_cast<std::size_t>(s.ns());
  const std::size_t nt = static_cast<std::size_t>(s.nt());
  const std::size_t n1 = static_cast<std::size_t>(k1) + 1;
  const std::size_t n2 = static_cast<std::size_t>(k2) + 1;
  const std::size_t np = n1 * n2;
  const std::size_t head = 10, knots = head + ns + nt, weights = knots + np,
                    points = weights + 3 * np, total = points + 4;
  std::int32_t ints[10];
  auto cp = [&](std::size_t k) {
    return Surface::at(static_cast<std::int32_t>(k % n1) + 1,
                       static_cast<std::int32_t>(k / n1) + 1);
  };
  in.list(total, [&](std::size_t m) -> rio::Var {
    if (m < head) return ints[m];
    if (m < head + ns) return s.s[m - head];
    if (m < knots) return s.t[m - head - ns];
    if (m < weights) return s.w[cp(m - knots)];
    if (m < points) {
      const std::size_t k = (m - weights) / 3;
      switch ((m - weights) % 3) {
        case 0:
          return s.x[cp(k)];
        case 1:
          return s.y[cp(k)];
        default:
          return s.z[cp(k)];
      }
    }
    switch (m - points) {
      case 0:
        return s.u0;
      case 1:
        return s.u1;
      case 2:
        return s.v0;
      default:
        return s.v1;
    }
  });
  std::copy(ints + 5, ints + 10, s.prop);
}

namespace {

bool sound_knots(const std::vector<float>& t, std::int32_t n) {
  for (std::int32_t m = 0; m < n; ++m) {
    if (!std::isfinite(t[m])) return false;
    if (m > 0 && t[m] < t[m - 1]) return false;
  }
  return true;
}

}  // namespace

bool is_sound(const Surface& s) {
  if (!sound_knots(s.s, s.ns()) || !sound_knots(s.t, s.nt())) return false;
  for (std::int32_t j = 1; j <= s.k2 + 1; ++j) {
    for (std::int32_t i = 1; i <= s.k1 + 1; ++i) {
      const float w = s.w[Surface::at(i, j)];
      if (!std::isfinite(w) || !(w > 0.0f)) return false;
    }
  }
  return true;
}

bool finite_points(const Surface& s) {
  for (std::int32_t j = 1; j <= s.k2 + 1; ++j) {
    for (std::int32_t i = 1; i <= s.k1 + 1; ++i) {
      const std::size_t a = Surface::at(i, j);
      if (!std::isfinite(s.x[a]) || !std::isfinite(s.y[a]) || !std::isfinite(s.z[a])) return false;
    }
  }
  return true;
}

void orient(Surface& s, std::int32_t iyzflp, float xscale, float yscale, float zscale) {
  for (std::int32_t j = 1; j <= s.k2 + 1; ++j) {
    for (std::int32_t i = 1; i <= s.k1 + 1; ++i) {
      const std::size_t a = Surface::at(i, j);
      if (iyzflp == 1) std::swap(s.y[a], s.z[a]);
      s.x[a] = s.x[a] * xscale;
      s.y[a] = s.y[a] * yscale;
      s.z[a] = s.z[a] * zscale;
    }
  }
}

namespace {

// Mirrors a knot sequence of n knots about the sum of its ends, in reversed
// order, and the range [p0, p1] with it.
void mirror(std::vector<float>& t, std::int32_t n, float& p0, float& p1) {
  if (n < 1) return;
  const float c = t[0] + t[static_cast<std::size_t>(n - 1)];
  std::vector<float> old(t.begin(), t.begin() + n);
  for (std::int32_t m = 1; m <= n; ++m) t[m - 1] = c - old[static_cast<std::size_t>(n - m)];
  const float q0 = c - p1, q1 = c - p0;
  p0 = q0;
  p1 = q1;
}

void swap_points(Surface& s, std::size_t a, std::size_t b) {
  std::swap(s.w[a], s.w[b]);
  std::swap(s.x[a], s.x[b]);
  std::swap(s.y[a], s.y[b]);
  std::swap(s.z[a], s.z[b]);
}

}  // namespace

void reverse_exchange(Surface& s, std::int32_t iflip, std::int32_t jflip, std::int32_t ijflip) {
  if (iflip != 0) {
    for (std::int32_t j = 1; j <= s.k2 + 1; ++j) {
      for (std::int32_t i = 1; i <= (s.k1 + 1) / 2; ++i) {
        swap_points(s, Surface::at(i, j), Surface::at(s.k1 + 2 - i, j));
      }
    }
    mirror(s.s, s.ns(), s.u0, s.u1);
  }
  if (jflip == 1) {
    for (std::int32_t j = 1; j <= (s.k2 + 1) / 2; ++j) {
      for (std::int32_t i = 1; i <= s.k1 + 1; ++i) {
        swap_points(s, Surface::at(i, j), Surface::at(i, s.k2 + 2 - j));
      }
    }
    mirror(s.t, s.nt(), s.v0, s.v1);
  }
  if (ijflip == 1) {
    const std::int32_t n = std::max(s.k1, s.k2) + 1;
    for (std::int32_t j = 1; j <= n; ++j) {
      for (std::int32_t i = j + 1; i <= n; ++i)
        swap_points(s, Surface::at(i, j), Surface::at(j, i));
    }
    std::swap(s.k1, s.k2);
    std::swap(s.m1, s.m2);
    std::swap(s.s, s.t);
    std::swap(s.u0, s.v0);
    std::swap(s.u1, s.v1);
  }
}

// ---- Evaluation ------------------------------------------------------------

namespace {

// Four lanes: the weight and the weight times x, y and z.  Every lane is
// worked with exactly the operations bvalue applies to one coefficient
// sequence, so each lane's digits are bvalue's.
typedef float v4 __attribute__((vector_size(16)));

// bvalue's set-up for one parameter: the interval, the coefficients that
// act on it (jcmin..jcmax at offset imk) and the recurrence factors.
struct Setup {
  std::int32_t k = 0;    // order
  std::int32_t imk = 0;  // coefficient jc is bcoef(imk + jc)
  std::int32_t jcmin = 1, jcmax = 1;
  float dm[kmax + 1] = {};  // 1-based, as in bvalue
  float dp[kmax + 1] = {};
};

// False when x lies outside the knots (bvalue then gives 0).
bool set_up(const float* t, std::int32_t n, std::int32_t k, float x, std::int32_t& ilo, Setup& su) {
  std::int32_t i = 0, mflag = 0;
  interv(t, n + k, x, i, mflag, ilo);
  if (mflag != 0) return false;
  auto tk = [t](std::int32_t m) { return t[m - 1]; };
  su.k = k;
  const std::int32_t km1 = k - 1;
  su.imk = i - k;
  su.jcmin = 1;
  su.jcmax = k;
  if (km1 <= 0) {
    // Order 1: the coefficient of the interval alone.
    su.jcmin = su.jcmax = 1;
    su.imk = i - 1;
    return true;
  }
  if (su.imk < 0) {
    su.jcmin = 1 - su.imk;
    for (std::int32_t j = 1; j <= i; ++j) su.dm[j] = x - tk(i + 1 - j);
    for (std::int32_t j = i; j <= km1; ++j) su.dm[j] = su.dm[i];
  } else {
    for (std::int32_t j = 1; j <= km1; ++j) su.dm[j] = x - tk(i + 1 - j);
  }
  const std::int32_t nmi = n - i;
  if (nmi < 0) {
    su.jcmax = k + nmi;
    for (std::int32_t j = 1; j <= su.jcmax; ++j) su.dp[j] = tk(i + j) - x;
    for (std::int32_t j = su.jcmax; j <= km1; ++j) su.dp[j] = su.dp[su.jcmax];
  } else {
    for (std::int32_t j = 1; j <= km1; ++j) su.dp[j] = tk(i + j) - x;
  }
  return true;
}

// The de Boor-Cox recurrence on a(1..k), in bvalue's order; the result is
// a(1).
inline v4 recur(v4* a, const Setup& su) {
  const std::int32_t k = su.k;
  for (std::int32_t j = 1; j <= k - 1; ++j) {
    const std::int32_t kmj = k - j;
    std::int32_t ilo = kmj;
    for (std::int32_t jj = 1; jj <= kmj; ++jj) {
      const float dm = su.dm[ilo], dp = su.dp[jj];
      const float den = dm + dp;
      const v4 dmv = {dm, dm, dm, dm}, dpv = {dp, dp, dp, dp}, denv = {den, den, den, den};
      a[jj] = (a[jj + 1] * dmv + a[jj] * dpv) / denv;
      --ilo;
    }
  }
  return a[1];
}

}  // namespace

void SurfaceEval::prepare(const Surface& s) {
  n1_ = s.k1 + 1;
  n2_ = s.k2 + 1;
  k1_ = s.m1 + 1;
  k2_ = s.m2 + 1;
  s_.assign(s.s.begin(), s.s.begin() + s.ns());
  t_.assign(s.t.begin(), s.t.begin() + s.nt());
  net_.resize(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_) * 4);
  std::size_t o = 0;
  for (std::int32_t i = 1; i <= n1_; ++i) {
    for (std::int32_t j = 1; j <= n2_; ++j) {
      const std::size_t a = Surface::at(i, j);
      const float w = s.w[a];
      net_[o++] = w;
      net_[o++] = w * s.x[a];
      net_[o++] = w * s.y[a];
      net_[o++] = w * s.z[a];
    }
  }
  ilo_u_ = ilo_v_ = 1;
}

void SurfaceEval::point(float u, float v, float& x, float& y, float& z) {
  Setup su, sv;
  if (!set_up(s_.data(), n1_, k1_, u, ilo_u_, su) || !set_up(t_.data(), n2_, k2_, v, ilo_v_, sv)) {
    // bvalue gives 0 for the denominator and every numerator.
    x = y = z = std::nanf("");
    return;
  }
  // The columns that act on u's interval, all worked along v side by side:
  // each step of the recurrence is the same for every column, so the
  // columns' divisions are independent of one another.
  const v4 zero = {0, 0, 0, 0};
  const std::int32_t ncol = su.jcmax - su.jcmin + 1;
  v4 a[kmax + 2][kmax];
  for (std::int32_t jc = 1; jc <= sv.k; ++jc) {
    for (std::int32_t c = 0; c < ncol; ++c) a[jc][c] = zero;
  }
  for (std::int32_t c = 0; c < ncol; ++c) {
    const float* col = net_.data() + static_cast<std::size_t>(su.imk + su.jcmin + c - 1) *
                                         static_cast<std::size_t>(n2_) * 4;
    for (std::int32_t jc = sv.jcmin; jc <= sv.jcmax; ++jc) {
      std::memcpy(&a[jc][c], col + static_cast<std::size_t>(sv.imk + jc - 1) * 4, sizeof(v4));
    }
  }
  for (std::int32_t j = 1; j <= sv.k - 1; ++j) {
    const std::int32_t kmj = sv.k - j;
    std::int32_t ilo = kmj;
    for (std::int32_t jj = 1; jj <= kmj; ++jj) {
      const float dm = sv.dm[ilo], dp = sv.dp[jj];
      const float den = dm + dp;
      const v4 dmv = {dm, dm, dm, dm}, dpv = {dp, dp, dp, dp}, denv = {den, den, den, den};
      for (std::int32_t c = 0; c < ncol; ++c) {
        a[jj][c] = (a[jj + 1][c] * dmv + a[jj][c] * dpv) / denv;
      }
      --ilo;
    }
  }
  v4 cu[kmax + 2];
  for (std::int32_t jc = 1; jc <= su.k; ++jc) cu[jc] = zero;
  for (std::int32_t c = 0; c < ncol; ++c) cu[su.jcmin + c] = a[1][c];
  const v4 r = recur(cu, su);
  x = r[1] / r[0];
  y = r[2] / r[0];
  z = r[3] / r[0];
}

}  // namespace pk
