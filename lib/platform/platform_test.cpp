/*
 * Checks the platform wrappers against the system directly: environment variables, today's date
 * against localtime_r, removing a file in a temporary folder, and same_file on two spellings of
 * one path, two files with equal contents and a missing one.
 */
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "testkit.h"

namespace {

TEST(Platform, EnvironmentVariables) {
  ::setenv("QSUB_WORKDIR", "/scratch/run 7", 1);
  EXPECT_EQ(platform::getenv("QSUB_WORKDIR"), "/scratch/run 7");
  ::unsetenv("QSUB_HOME");
  // An unset variable and one set to empty both read as empty, so callers cannot tell them apart.
  EXPECT_EQ(platform::getenv("QSUB_HOME"), "");
  ::setenv("QSUB_HOME", "", 1);
  EXPECT_EQ(platform::getenv("QSUB_HOME"), "");
}

TEST(Platform, TodayIsTheLocalDate) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  platform::Date d = platform::today();
  // The day may roll over between the two readings only at midnight.
  EXPECT_EQ(d.year, tm.tm_year + 1900);
  EXPECT_EQ(d.month, tm.tm_mon + 1);
  EXPECT_GE(d.day, 1);
  EXPECT_LE(d.day, 31);
  EXPECT_LE(std::abs(d.day - tm.tm_mday), 1);
}

TEST(Platform, ExistsAndRemove) {
  const testkit::TempFolder d;
  const std::string p = d / "file.txt";
  EXPECT_FALSE(std::filesystem::exists(p));
  // Removing a file that does not exist reports false.
  EXPECT_FALSE(platform::remove(p));
  std::ofstream(p) << "x\n";
  EXPECT_TRUE(std::filesystem::exists(p));
  EXPECT_TRUE(platform::remove(p));
  EXPECT_FALSE(std::filesystem::exists(p));
  // Only the file goes; its folder stays.
  EXPECT_TRUE(std::filesystem::exists(d.path()));
}

TEST(Platform, SameFileUnderOtherSpellings) {
  const testkit::TempFolder d;
  const std::string dir = d.path().string() + "/";
  const std::string p = dir + "platform_same_a.txt";
  const std::string q = dir + "platform_same_b.txt";
  std::ofstream(p) << "a\n";
  std::ofstream(q) << "a\n";
  EXPECT_TRUE(platform::same_file(p, p));
  EXPECT_TRUE(platform::same_file(p, dir + "./platform_same_a.txt"));
  EXPECT_FALSE(platform::same_file(p, q));  // equal contents, two files
  // A missing path fails stat, so same_file gives false.
  EXPECT_FALSE(platform::same_file(p, dir + "platform_same_missing.txt"));
}

}  // namespace
