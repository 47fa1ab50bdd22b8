#include "driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The factors of the sweeps of a stage.
std::vector<float> factors(int n, float f) {
  fair::Ramp p = fair::ramp(n, f);
  std::vector<float> out;
  float omega = p.omega;
  for (int k = 1; k <= n; ++k) {
    if (k <= p.nh) omega = omega * p.r;
    out.push_back(omega);
  }
  return out;
}

TEST(Ramp, FirstSweepAQuarterThenUpToTheFactor) {
  std::vector<float> f = factors(4, 1.6f);
  ASSERT_EQ(f.size(), 4u);
  EXPECT_FLOAT_EQ(f[0], 0.4f);
  EXPECT_FLOAT_EQ(f[1], 0.8f);
  EXPECT_FLOAT_EQ(f[2], 0.8f);
  EXPECT_FLOAT_EQ(f[3], 0.8f);
}

TEST(Ramp, ASingleSweepHasFactorZero) {
  fair::Ramp p = fair::ramp(1, 1.6f);
  EXPECT_EQ(p.nh, 0);
  EXPECT_EQ(p.omega, 0.0f);
}

}  // namespace
