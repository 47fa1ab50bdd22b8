// Running out of memory at the worst moments: while a task's printed lines
// are handed over from its thread, and inside the failure's own handling.
// The run still ends as an error (status 1, "error: not enough memory" or
// the failure's own text), never by an abort, with the lines of the tasks
// before the failing one out in order and no hidden file left.
//
// This program replaces the global operator new with one that can be told
// to fail, on one thread only: the allocations of the run itself are then
// refused exactly where the test wants them refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "ordered.h"
#include "rio.h"
#include "testkit.h"

// The replacement operator new takes its memory from malloc, so its
// operator delete gives it back with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// How many of this thread's next allocations fail (0: none; -1: all).
thread_local int failing = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (failing != 0) {
    if (failing > 0) --failing;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct End {
  bool exited;
  int code;  // exit status or signal
};

// Runs `body` under run_main in a child whose standard output and error go
// to the files `out` and `err`.
End in_child(const std::function<void()>& body, const std::string& out, const std::string& err) {
  rio::Out::std_out().flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) _exit(98);
    _exit(rio::run_main(body));
  }
  int st = 0;
  ::waitpid(pid, &st, 0);
  return WIFEXITED(st) ? End{true, WEXITSTATUS(st)} : End{false, WTERMSIG(st)};
}

// Six tasks print a line each (too long to be kept without an allocation);
// the fourth one's lines cannot be handed over from its thread (the first
// allocation after its work fails).
TEST(NoMemory, HandOverOfATasksLinesFailsAsTheTask) {
  const testkit::TempFolder d;
  const End e = in_child(
      [&] {
        rio::Out out;
        out.open(d / "table");
        out.write("(a)", {"new"});
        rio::run_in_order(
            6, [](std::size_t) { return true; },
            [](std::size_t i) {
              rio::Out::std_out().write("(a,i2,a)",
                                        {"task", static_cast<int>(i), " of the six tasks"});
              if (i == 3) failing = 1;
            },
            [](std::size_t) {});
        out.close();
      },
      d / "out", d / "err");
  EXPECT_TRUE(e.exited && e.code == 1) << e.exited << " " << e.code;
  EXPECT_EQ(testkit::read_file(d / "out"),
            "task 0 of the six tasks\ntask 1 of the six tasks\ntask 2 of the six tasks\n");
  EXPECT_EQ(testkit::read_file(d / "err"), "error: not enough memory\n");
  EXPECT_EQ(testkit::names_in(d.path()), (std::set<std::string>{"out", "err"}));
}

// An exception that nothing catches, on a thread where no allocation can be
// made any more: the failure's own handling allocates nothing, so the run
// still ends with status 1 and the exception's text, and its hidden file is
// removed.
TEST(NoMemory, FailureWithNoMemoryLeftEndsAsAnError) {
  for (const bool out_of_memory : {false, true}) {
    const testkit::TempFolder d;
    testkit::write_file(d / "table", "old\n");
    const End e = in_child(
        [&] {
          rio::Out out;
          out.open(d / "table");
          out.write("(a)", {"new"});
          std::thread t([&] {
            const std::runtime_error inconsistent("a table is inconsistent");
            failing = -1;
            if (out_of_memory) throw std::bad_alloc();
            throw inconsistent;
          });
          t.join();
        },
        d / "out", d / "err");
    EXPECT_TRUE(e.exited && e.code == 1) << e.exited << " " << e.code;
    EXPECT_EQ(testkit::read_file(d / "err"),
              out_of_memory ? "error: not enough memory\n" : "error: a table is inconsistent\n");
    EXPECT_EQ(testkit::read_file(d / "table"), "old\n");
    EXPECT_EQ(testkit::names_in(d.path()), (std::set<std::string>{"table", "out", "err"}));
  }
}

}  // namespace
