// redoi and redojt.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "regrid.h"

namespace intersect {
namespace {

// Work arrays for lines of up to `len` points.
struct Scratch {
  // One vector per LineWork array, in field order x, y, z, s, xo, yo, zo, snew.
  std::vector<float> v[8];
  LineWork w{};
  explicit Scratch(std::int32_t len) {
    for (auto& a : v) a.assign(static_cast<std::size_t>(len), 0.0f);
    w = LineWork{v[0].data(), v[1].data(), v[2].data(), v[3].data(),
                 v[4].data(), v[5].data(), v[6].data(), v[7].data(), len};
  }
};

// m by n points: x = i - 1 along i, y = j - 1 along j, z = 0.
struct Net {
  std::int32_t m, n;
  std::vector<float> x, y, z;
  Net(std::int32_t mm, std::int32_t nn)
      : m(mm), n(nn), x(static_cast<std::size_t>(mm * nn)), y(x.size()), z(x.size(), 0.0f) {
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < m; ++i) {
        x[static_cast<std::size_t>(i + j * m)] = static_cast<float>(i);
        y[static_cast<std::size_t>(i + j * m)] = static_cast<float>(j);
      }
    }
  }
  // The x values of j-line j, counted from 1.
  std::vector<float> row_x(int j) const {
    return std::vector<float>(x.begin() + (j - 1) * m, x.begin() + j * m);
  }
};

// With both flags zero, neither line is touched, whatever the positions and the break list.
TEST(Redoi, FlagZeroChangesNothing) {
  Net net(5, 2);
  const Net before = net;
  Scratch s(5);
  const std::int32_t flag[2] = {0, 0}, brk[2] = {1, 5};
  const float pos[2] = {3.0f, 2.0f};
  redoi(net.x.data(), net.y.data(), net.z.data(), 5, 2, s.w, flag, pos, '-', brk, 2);
  EXPECT_EQ(net.x, before.x);
  EXPECT_EQ(net.y, before.y);
}

TEST(Redoi, CutsTheLineAtTheIntersection) {
  struct Case {
    char dir;
    float pos;
    std::array<float, 5> x;
  };
  // Each line has stations 0 .. 4 and brk = {1, 5}, so the anchor is 0 for '-' and 4 for '+'.
  // Position 2.5 gives sx = 1.5, which scales every station by 1.5 / 4 = 0.375, and 'x' matches
  // neither direction.
  const Case cases[] = {
      {'-', 3.0f, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}},  // keep the start, end at point 3
      {'+', 3.0f, {2.0f, 2.5f, 3.0f, 3.5f, 4.0f}},  // start at point 3, keep the end
      {'-', 2.5f, {0.0f, 0.375f, 0.75f, 1.125f, 1.5f}},
      {'x', 3.0f, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}},  // no direction: unchanged
  };
  for (const Case& c : cases) {
    Net net(5, 2);
    Scratch s(5);
    const std::int32_t flag[2] = {0, 1}, brk[2] = {1, 5};
    const float pos[2] = {0.0f, c.pos};
    redoi(net.x.data(), net.y.data(), net.z.data(), 5, 2, s.w, flag, pos, c.dir, brk, 2);
    const std::vector<float> want(c.x.begin(), c.x.end());
    EXPECT_EQ(net.row_x(2), want) << c.dir << c.pos;
    EXPECT_EQ(net.row_x(1), (std::vector<float>{0, 1, 2, 3, 4}));
  }
}

TEST(Redoi, BreakListLeavesPointsOutsideItWhereTheyAre) {
  // Breaks 1 and 3 only: points 4 and 5 are outside every group.
  Net net(5, 1);
  Scratch s(5);
  // nbrk = 2 leaves 99 unread. With p = 2, sx = 1 and the anchor at 0, points 2 and 3 get s / 4,
  // because the divisor is the whole line's end, not the group's.
  const std::int32_t flag[1] = {1}, brk[3] = {1, 3, 99};
  const float pos[1] = {2.0f};
  redoi(net.x.data(), net.y.data(), net.z.data(), 5, 1, s.w, flag, pos, '-', brk, 2);
  EXPECT_EQ(net.row_x(1), (std::vector<float>{0.0f, 0.25f, 0.5f, 3.0f, 4.0f}));
}

struct Entry {
  std::vector<std::int32_t> flag;
  std::vector<float> value, pos;
  // Points into the vectors, so the Entry must outlive the view; nint is the number of flags.
  Entries view() {
    return Entries{flag.data(), value.data(), pos.data(), static_cast<std::int32_t>(flag.size())};
  }
};

struct Out {
  std::vector<float> x, y, z, value, jnew;
  std::vector<std::int32_t> flag;
  RegridOut r{};
  // The network arrays are m by cap and the per-line arrays are cap long, matching RegridOut's
  // room.
  Out(std::int32_t m, std::int32_t cap)
      : x(static_cast<std::size_t>(m * cap)), y(x.size()), z(x.size()),
        value(static_cast<std::size_t>(cap)), jnew(value.size()), flag(value.size()) {
    r = RegridOut{x.data(), y.data(), z.data(), flag.data(), value.data(), jnew.data(), cap};
  }
};

TEST(Redojt, NewStationsThroughTheIntersections) {
  for (KeptMarks kept : {KeptMarks::carry, KeptMarks::zero}) {
    Net net(2, 5);
    Scratch s(8);
    std::vector<float> jidx(5);
    Entry e{{9, 7}, {0.75f, 0.25f}, {3.5f, 2.5f}};  // given out of order
    Entries ev = e.view();
    Out o(2, 8);
    ASSERT_TRUE(redojt(net.x.data(), net.y.data(), net.z.data(), 2, 5, s.w, jidx.data(), ev, o.r, kept));
    EXPECT_EQ(o.r.mout, 2);
    ASSERT_EQ(o.r.nout, 6);
    EXPECT_EQ(std::vector<float>(o.jnew.begin(), o.jnew.begin() + 6),
              (std::vector<float>{1, 2, 2.5f, 3.5f, 4, 5}));
    // Straight, evenly spaced columns: the new j-lines lie at y = station - 1.
    for (int j = 0; j < 6; ++j) {
      // Element (2, j + 1) is at index 1 + 2j.
      EXPECT_EQ(o.y[static_cast<std::size_t>(2 * j + 1)], o.jnew[static_cast<std::size_t>(j)] - 1.0f);
      EXPECT_EQ(o.x[static_cast<std::size_t>(2 * j + 1)], 1.0f);
    }
    EXPECT_EQ(e.pos, (std::vector<float>{2.5f, 3.5f}));
    const bool carry = kept == KeptMarks::carry;
    // In carry mode, the lines below take the entry flagged 7 that set the low mark, and the lines
    // above take the entry flagged 9 that set the high mark.
    EXPECT_EQ(std::vector<std::int32_t>(o.flag.begin(), o.flag.begin() + 6),
              (std::vector<std::int32_t>{carry ? 7 : 0, carry ? 7 : 0, 7, 9, carry ? 9 : 0,
                                         carry ? 9 : 0}));
    EXPECT_EQ(o.value[2], 0.25f);
    EXPECT_EQ(o.value[0], carry ? 0.25f : 0.0f);
    EXPECT_EQ(o.value[5], carry ? 0.75f : 0.0f);
  }
}

TEST(Redojt, NoFlagKeepsTheLines) {
  Net net(2, 3);
  Scratch s(4);
  std::vector<float> jidx(3);
  // All flags are zero, so nout = n = 3 and the first three values are copied, while x keeps its
  // -7 fill.
  Entry e{{0, 0, 0, 0}, {1, 2, 3, 4}, {1.5f, 2.5f, 0, 0}};
  Entries ev = e.view();
  Out o(2, 4);
  o.x.assign(o.x.size(), -7.0f);
  ASSERT_TRUE(redojt(net.x.data(), net.y.data(), net.z.data(), 2, 3, s.w, jidx.data(), ev, o.r,
                     KeptMarks::carry));
  EXPECT_EQ(o.r.nout, 3);
  EXPECT_EQ(o.value[2], 3.0f);
  EXPECT_EQ(o.x[0], -7.0f);  // no network written
}

TEST(Redojt, RefusesStationsBeyondTheRoom) {
  Net net(2, 5);
  Scratch s(8);
  std::vector<float> jidx(5);
  Entry e{{1, 1}, {0, 0}, {2.5f, 3.5f}};
  Entries ev = e.view();
  // Scratch has room for 8, so out.cap is what refuses; jnew keeps its -1 fill because counting
  // comes before storing.
  Out o(2, 5);  // six stations needed
  o.jnew.assign(o.jnew.size(), -1.0f);
  EXPECT_FALSE(redojt(net.x.data(), net.y.data(), net.z.data(), 2, 5, s.w, jidx.data(), ev, o.r,
                      KeptMarks::zero));
  EXPECT_EQ(o.jnew[0], -1.0f);
}

}  // namespace
}  // namespace intersect
