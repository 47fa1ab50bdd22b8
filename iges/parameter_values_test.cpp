#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parameter_values.h"
#include "rio.h"

namespace {

// The values the runs give, one text per value ("" for a null value), as
// far as they reach, at most `most` of them.
std::vector<std::string> expand(const std::vector<std::string>& recs, std::size_t most = 50) {
  std::vector<std::string> out;
  for (const pk::ValueRun& run : pk::value_runs(recs)) {
    EXPECT_EQ(run.value, static_cast<std::int64_t>(out.size()));
    const std::string text = recs[run.rec].substr(run.first, run.last - run.first);
    for (std::int64_t k = 0; k < run.count && out.size() < most; ++k) out.push_back(text);
  }
  return out;
}

// The values a free-form read of the same data takes, each read as a text
// ("" where the read leaves the variable as it was).
std::vector<std::string> read_as_meshing_reads(const std::vector<std::string>& recs,
                                               std::size_t n) {
  std::string text;
  for (const std::string& r : recs) {
    std::string data = r.substr(0, 64);
    data = data.substr(0, data.find(';'));
    if (!data.empty()) text += data + "\n";
  }
  rio::In in;
  in.open_text("data", text);
  std::vector<std::string> vals(n, std::string(20, '\1'));
  rio::Vars vars(vals.begin(), vals.end());
  EXPECT_EQ(in.list_s(vars), rio::kOk);
  for (std::string& v : vals) {
    if (v == std::string(20, '\1')) v.clear();
    v.erase(v.find_last_not_of(' ') + 1);
  }
  return vals;
}

// Values are counted as the meshing's free-form read counts them: r*v is r
// values, r* r null values, two commas a null value, a comma after a value
// its separator, a blank or a record end a separator too.
TEST(ValueRuns, CountedAsTheFreeFormReadCountsThem) {
  const struct {
    std::vector<std::string> recs;
    std::vector<std::string> values;
  } cases[] = {
      {{"128,1,2;"}, {"128", "1", "2"}},
      {{"1,3*2.5,4"}, {"1", "2.5", "2.5", "2.5", "4"}},
      {{"1,,2,2*,3"}, {"1", "", "2", "", "", "3"}},
      {{"1 2 ,3"}, {"1", "2", "3"}},
      {{"1,2,", "3,4"}, {"1", "2", "3", "4"}},
      {{"1,2", ",3"}, {"1", "2", "3"}},
      {{",1"}, {"", "1"}},
      // The data end at the first ";", and the columns beyond 64 are none.
      {{"1,2;3,4", "5,6"}, {"1", "2"}},
      {{std::string(63, ' ') + "1" + "2,3"}, {"1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expand(c.recs), c.values) << c.recs[0];
    EXPECT_EQ(read_as_meshing_reads(c.recs, c.values.size()), c.values) << c.recs[0];
  }
}

// A slash, a quote and a repeat count of zero end what is located.
TEST(ValueRuns, WhatCannotBeFollowedEndsThem) {
  EXPECT_EQ(expand({"1,2/3,4"}), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(expand({"1,'a,b',2"}), (std::vector<std::string>{"1"}));
  EXPECT_EQ(expand({"1,2*'a',2"}), (std::vector<std::string>{"1"}));
  EXPECT_EQ(expand({"1,0*5,2"}), (std::vector<std::string>{"1"}));
}

// A repeat count of any size is one run: the runs of a record are as many
// as its values written, however many values they stand for; value k is
// found by its number.
TEST(ValueRuns, RepeatCountsAreRunsFoundByNumber) {
  const std::vector<std::string> recs = {"128,1,1,700000000*0.25,999999999*,", "7,-3;"};
  const std::vector<pk::ValueRun> runs = pk::value_runs(recs);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[3].count, 700000000);
  EXPECT_EQ(recs[0].substr(runs[3].start, runs[3].last - runs[3].start), "700000000*0.25");
  EXPECT_TRUE(runs[4].null());
  EXPECT_EQ(runs[4].count, 999999999);
  EXPECT_EQ(runs[5].value, 3 + 700000000 + 999999999);
  EXPECT_EQ(pk::run_of(runs, 2), &runs[2]);
  EXPECT_EQ(pk::run_of(runs, 3), &runs[3]);
  EXPECT_EQ(pk::run_of(runs, 700000002), &runs[3]);
  EXPECT_EQ(pk::run_of(runs, 700000003), &runs[4]);
  EXPECT_EQ(pk::run_of(runs, runs[5].value), &runs[5]);
  EXPECT_EQ(pk::run_of(runs, runs[6].value), &runs[6]);
  EXPECT_EQ(pk::run_of(runs, runs[6].value + 1), nullptr);
  EXPECT_EQ(pk::run_of(runs, -1), nullptr);
  EXPECT_EQ(pk::run_of({}, 0), nullptr);
  // A count of more than ten digits is taken as the free-form read takes it.
  const std::vector<pk::ValueRun> big = pk::value_runs({"123456789012*1.0"});
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].count, 1234567890);
}

}  // namespace
