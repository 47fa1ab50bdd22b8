// Tasks on several threads: standard output, errors and the calling
// thread's follow-up come out in the tasks' order.
#include "ordered.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "rio.h"
#include "testkit.h"

namespace {

TEST(InOrder, OutputAndFollowUpComeInTheTasksOrder) {
  const std::size_t n = 200;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::thread::id> ran_on(n);
  std::string after;
  rio::HeldOutput hold;  // what the tasks print, as this thread writes it
  rio::run_in_order(
      n, [](std::size_t i) { return i % 13 != 5; },
      [&](std::size_t i) {
        ran_on[i] = std::this_thread::get_id();
        rio::Out::std_out().write("(a,i4)", {" task", static_cast<int>(i)});
        if (i % 7 == 0) rio::Out::std_out().write("(a)", {" seventh"});
      },
      [&](std::size_t i) { after += rio::write_text("(i4)", {static_cast<int>(i)}); });
  std::string want, want_after;
  for (std::size_t i = 0; i < n; ++i) {
    want += rio::write_text("(a,i4)", {" task", static_cast<int>(i)}) + "\n";
    if (i % 7 == 0) want += " seventh\n";
    want_after += rio::write_text("(i4)", {static_cast<int>(i)});
  }
  EXPECT_EQ(hold.take(), want);
  EXPECT_EQ(after, want_after);
  // The tasks that may not be shared ran on the calling thread.
  for (std::size_t i = 5; i < n; i += 13) EXPECT_EQ(ran_on[i], caller) << i;
}

TEST(InOrder, FirstErrorInOrderEndsTheRunAfterTheOutputBeforeIt) {
  const std::size_t n = 300;
  std::size_t followed = 0;
  rio::HeldOutput hold;
  try {
    rio::run_in_order(
        n, [](std::size_t) { return true; },
        [&](std::size_t i) {
          rio::Out::std_out().write("(a,i4)", {" task", static_cast<int>(i)});
          if (i == 40 || i == 41 || i == 250) throw rio::IoError("task " + std::to_string(i));
        },
        [&](std::size_t) { ++followed; });
    ADD_FAILURE() << "no error";
  } catch (const rio::IoError& e) {
    EXPECT_STREQ(e.what(), "task 40");
  }
  std::string want;
  for (int i = 0; i <= 40; ++i) want += rio::write_text("(a,i4)", {" task", i}) + "\n";
  EXPECT_EQ(hold.take(), want);
  EXPECT_EQ(followed, 40u);
}

// A file task's follow-up runs on the calling thread right after the task's
// output is out, in the tasks' order; a task without one is passed over.
TEST(InOrder, FileTaskFollowUpComesAfterItsOutput) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<rio::FileTask> tasks;
  std::string said;
  rio::HeldOutput hold;
  for (int i = 0; i < 12; ++i) {
    std::function<void()> after;
    if (i % 3 != 1) {
      after = [&, i] {
        if (std::this_thread::get_id() != caller) ADD_FAILURE() << "not on the caller: " << i;
        said += hold.take() + rio::write_text("(a,i3)", {" after", i}) + "\n";
      };
    }
    tasks.push_back({{"/nonexistent/t" + std::to_string(i)},
                     [i] { rio::Out::std_out().write("(a,i3)", {" task", i}); }, after});
  }
  rio::run_in_order(tasks);
  said += hold.take();
  std::string want;
  for (int i = 0; i < 12; ++i) {
    want += rio::write_text("(a,i3)", {" task", i}) + "\n";
    if (i % 3 != 1) want += rio::write_text("(a,i3)", {" after", i}) + "\n";
  }
  EXPECT_EQ(said, want);
}

TEST(InOrder, PlainFiles) {
  EXPECT_TRUE(rio::plain_file("/nonexistent/file"));
  EXPECT_TRUE(rio::plain_file("/"));
  EXPECT_FALSE(rio::plain_file("/dev/zero"));
  EXPECT_FALSE(rio::plain_file("/dev/null"));
}

// Where the system will not start another thread (a user at the limit of
// their processes), the tasks all run, on the calling thread, in order.
TEST(InOrder, TasksRunWhereNoThreadCanBeStarted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const testkit::ChildEnd end = testkit::run_child(
      [] {
        const rlimit one{1, 1};
        if (::setrlimit(RLIMIT_NPROC, &one) != 0) throw rio::IoError("no process limit");
        rio::HeldOutput hold;
        rio::run_in_order(
            8, [](std::size_t) { return true; },
            [](std::size_t i) { rio::Out::std_out().write("(i2)", {static_cast<int>(i)}); },
            [](std::size_t) {});
        if (hold.take() != " 0\n 1\n 2\n 3\n 4\n 5\n 6\n 7\n") throw rio::IoError("not all in order");
      },
      65534);
  EXPECT_EQ(end.status, 0) << end.err;
}

}  // namespace
