/*
 * Tests the sweep ramp by replaying it, and the bulb grid on a small half cylinder. A huge
 * relaxation factor must stop the run in the upper half before bulbnew.net appears. An ordinary
 * deck must write a header holding the deck's output counts.
 */
#include "driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "rio.h"
#include "testkit.h"

namespace {

// The factors of the sweeps of a stage.
std::vector<float> factors(int n, float f) {
  fair::Ramp p = fair::ramp(n, f);
  std::vector<float> out;
  float omega = p.omega;
  // Omega is multiplied by r before each of the first nh sweeps and then held.
  for (int k = 1; k <= n; ++k) {
    if (k <= p.nh) omega = omega * p.r;
    out.push_back(omega);
  }
  return out;
}

TEST(Ramp, FirstSweepAQuarterThenUpToTheFactor) {
  std::vector<float> f = factors(4, 1.6f);
  ASSERT_EQ(f.size(), 4u);
  // With n = 4 and f = 1.6, nh = 2 and r = 2, and omega starts at 1.6/4/2 = 0.2, so the sweeps get
  // 0.4, then 0.8 three times.
  EXPECT_FLOAT_EQ(f[0], 0.4f);
  EXPECT_FLOAT_EQ(f[1], 0.8f);
  EXPECT_FLOAT_EQ(f[2], 0.8f);
  EXPECT_FLOAT_EQ(f[3], 0.8f);
}

TEST(Ramp, ASingleSweepHasFactorZero) {
  fair::Ramp p = fair::ramp(1, 1.6f);
  EXPECT_EQ(p.nh, 0);
  // With nh = 0, r is infinite, so f/4/r gives 0.
  EXPECT_EQ(p.omega, 0.0f);
}

// A run without appendages on half a circular cylinder of 9 stations by 9
// lines (top centreline to bottom centreline), with a deck of its own.
std::unique_ptr<fair::Run> cylinder_run(int nit1, float omg1) {
  auto run = fair::make_run();
  fair::Run& r = *run;
  r.bulb = true;
  r.bulb_out = "bulbnew.net";
  auto& b = r.bulbnet;
  b.im = 9;
  b.jm = 9;
  for (int j = 1; j <= 9; ++j)
    for (int i = 1; i <= 9; ++i) {
      const float a = 3.14159265f * static_cast<float>(j - 1) / 8.0f;
      const float radius = 0.1f + 0.01f * static_cast<float>(i * (10 - i));
      b.x(i, j) = 0.1f * static_cast<float>(i - 1);
      b.y(i, j) = radius * std::cos(a);
      b.z(i, j) = radius * std::sin(a);
    }
  fair::Deck& d = r.deck;
  d.imo = 12;
  d.jmo = 7;
  d.nit1 = nit1;
  d.omg1 = omg1;
  for (float& v : d.dec) v = 0.2f;
  return run;
}

std::string last_line(const std::string& text) {
  std::string t = text.substr(0, text.find_last_not_of('\n') + 1);
  // With no newline, rfind gives npos, and npos + 1 wraps to 0, so the whole text is returned.
  return t.substr(t.rfind('\n') + 1);
}

TEST(BulbGrid, SweepsDrivenBeyondTheFloatRangeStopBeforeTheFileIsPlaced) {
  testkit::ScratchDir dir;
  bool stopped = false;
  const std::string out = testkit::captured_stdout([&] {
    try {
      auto run = cylinder_run(2, 1e38f);
      fair::bulb_grid(*run);
    } catch (const rio::Stop&) {
      stopped = true;  // the run, and any file it had opened, went on the way out
    }
  });
  EXPECT_TRUE(stopped);
  EXPECT_EQ(last_line(out),
            " error ... bulb grid gives values that are not finite numbers in the upper half at "
            "sweep 1, row 2");
  EXPECT_EQ(out.find('*'), std::string::npos);
  // The output network takes its name only when it is closed, so a stop before that leaves nothing
  // under the name.
  EXPECT_EQ(dir.get("bulbnew.net"), "");
}

TEST(BulbGrid, AnOrdinaryDeckBuildsTheGrid) {
  testkit::ScratchDir dir;
  auto run = cylinder_run(2, 1.0f);
  testkit::captured_stdout([&] { fair::bulb_grid(*run); });
  // Closing the file is what puts it in place; the "(2i5" header then holds imo and jmo in five
  // columns each.
  run->bulb_file.close();
  EXPECT_EQ(dir.get("bulbnew.net").substr(0, 10), "   12    7");
}

}  // namespace
