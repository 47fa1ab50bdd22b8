// How a run ends when something other than the record layer's own errors
// ends it: an exception of any kind, on the main thread or on another one,
// ends it as an error (status 1, a diagnostic naming what failed, the old
// file as it was, no hidden file left); an ending signal that another thread
// takes while a file is written in place waits for the file and then ends
// the run by itself, without ever waiting on a lock that thread may hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "rio.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;
using testkit::read_file;
using testkit::write_file;

// How a child ended: by exit (its status) or by a signal.
struct End {
  bool exited;
  int code;  // exit status or signal
};

// Runs `body` under run_main in a child whose standard error goes to `err`;
// -1 as the code when it has not ended within `seconds` (it is then killed).
End in_child(const std::function<void()>& body, const std::string& err, double seconds = 20) {
  rio::Out::std_out().flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen(err.c_str(), "w", stderr)) _exit(98);
    _exit(rio::run_main(body));
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int st = 0;
  while (::waitpid(pid, &st, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &st, 0);
      return {true, -1};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return WIFEXITED(st) ? End{true, WEXITSTATUS(st)} : End{false, WTERMSIG(st)};
}

// Waits for the child `pid` to end (its wait status in `st`), doing `each`
// every 50 microseconds meanwhile; false when it has not ended within
// `limit` (it is then killed).
bool wait_or_kill(pid_t pid, int& st, std::chrono::seconds limit,
                  const std::function<void()>& each = {}) {
  const auto t0 = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - t0 < limit) {
    if (each) each();
    if (::waitpid(pid, &st, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &st, 0);
  return false;
}

void write_rows(rio::Out& out, int rows) {
  for (int i = 0; i < rows; ++i) out.write("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
}

// Each kind of exception, thrown after an output has been opened and partly
// written, on the main thread and on a thread of its own that nothing
// catches it on.
TEST(Ending, AnyExceptionEndsTheRunAsAnError) {
  struct Case {
    std::string name;
    std::function<void()> fail;
    std::string said;  // the diagnostic line
  };
  const Case cases[] = {
      {"runtime_error", [] { throw std::runtime_error("a table is inconsistent"); },
       "error: a table is inconsistent\n"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "error: not enough memory\n"},
      {"system_error",
       [] { throw std::system_error(EAGAIN, std::generic_category(), "cannot start a thread"); },
       "error: cannot start a thread: Resource temporarily unavailable\n"},
      {"int", [] { throw 42; }, "error: an unknown exception\n"},
  };
  for (const Case& c : cases) {
    for (const bool on_thread : {false, true}) {
      const testkit::TempFolder d;
      const std::string path = d / "a.tab";
      write_file(path, "old\n");
      const End e = in_child(
          [&] {
            rio::Out out;
            out.open(path);
            write_rows(out, 5000);
            if (on_thread) {
              std::thread t(c.fail);
              t.join();
            } else {
              c.fail();
            }
          },
          d / "stderr");
      const std::string where = c.name + (on_thread ? " on a thread" : "");
      EXPECT_TRUE(e.exited && e.code == 1) << where << ": " << e.exited << " " << e.code;
      EXPECT_EQ(read_file(d / "stderr"), c.said) << where;
      EXPECT_EQ(read_file(path), "old\n") << where;
      EXPECT_EQ(testkit::names_in(d.path()), (std::set<std::string>{"a.tab", "stderr"})) << where;
    }
  }
}

// One thread writes a file with a second name in place, over and over (its
// writing holds the ending signals), while another allocates and frees
// memory with a single allocator arena between them; SIGTERM comes at a
// random moment.  The run ends by SIGTERM every time, at once, with the file
// whole and no hidden file left: the signal never waits on the allocator.
TEST(Ending, SignalBesideAWriteInPlaceNeverWaitsOnAnotherThread) {
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> when(5, 120);
  for (int k = 0; k < 20; ++k) {
    const testkit::TempFolder d;
    const std::string path = d / "a.tab";
    write_file(path, "old\n");
    ASSERT_EQ(::link(path.c_str(), (d / "b.tab").c_str()), 0);
    std::string whole;
    for (int i = 0; i < 20000; ++i) {
      whole += rio::write_text("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
      whole += '\n';
    }
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    rio::Out::std_out().flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      ::mallopt(M_ARENA_MAX, 1);
      std::freopen("/dev/null", "w", stderr);
      _exit(rio::run_main([&] {
        std::atomic<bool> stop{false};
        std::thread other([&] {
          std::vector<std::unique_ptr<char[]>> held(64);
          for (unsigned n = 0; !stop; ++n) held[n % 64] = std::make_unique<char[]>(16 + n % 4000);
        });
        [[maybe_unused]] const ssize_t w = ::write(ready[1], "r", 1);
        for (int round = 0; round < 2000; ++round) {
          rio::Out out;
          out.open(path);
          write_rows(out, 20000);
          out.close();
        }
        stop = true;
        other.join();
      }));
    }
    ::close(ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(when(rng)));
    ::kill(pid, SIGTERM);
    int st = 0;
    const bool ended = wait_or_kill(pid, st, std::chrono::seconds(10));
    ASSERT_TRUE(ended) << "run " << k << ": the program hung after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << "run " << k;
    const std::string now = read_file(path);
    EXPECT_TRUE(now == "old\n" || now == whole) << "run " << k << ": the file is not whole";
    EXPECT_EQ(read_file(d / "b.tab"), now);
    EXPECT_EQ(testkit::names_in(d.path()), (std::set<std::string>{"a.tab", "b.tab"})) << k;
  }
}

// A file with a second name is written over in place (a large one, so that
// the writing takes a while), and the run is ended as soon as the writing
// has begun (the file has grown past its old size): by SIGTERM from outside,
// which a thread that holds no signals back takes, or by an exception that
// nothing catches on another thread.  Either way the file is written whole
// first: the run ends by the signal, or with status 1 and the exception's
// text, and no hidden file is left.
TEST(Ending, AnEndDuringAWriteInPlaceWaitsForTheWholeFile) {
  constexpr int kRows = 500000;
  std::string whole;
  for (int i = 0; i < kRows; ++i) {
    whole += rio::write_text("(i5,1p3e12.4)", {i, 1.5f * i, -2.0f, 3.0e5f});
    whole += '\n';
  }
  for (const bool by_signal : {true, false}) {
    const testkit::TempFolder d;
    const std::string path = d / "a.tab";
    write_file(path, "old\n");
    ASSERT_EQ(::link(path.c_str(), (d / "b.tab").c_str()), 0);
    auto begun = [&] {
      struct stat st {};
      return ::stat(path.c_str(), &st) == 0 && st.st_size > 4;
    };
    rio::Out::std_out().flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::freopen((d / "stderr").c_str(), "w", stderr);
      _exit(rio::run_main([&] {
        std::atomic<bool> done{false};
        // Holds no signal back; with the exception, throws it once the
        // writing has begun.
        std::thread other([&] {
          while (!done) {
            if (!by_signal && begun()) throw std::runtime_error("a table is inconsistent");
            std::this_thread::sleep_for(std::chrono::microseconds(50));
          }
        });
        rio::Out out;
        out.open(path);
        write_rows(out, kRows);
        out.close();
        if (by_signal) done = true;
        other.join();
      }));
    }
    bool sent = !by_signal;
    int st = 0;
    const bool ended = wait_or_kill(pid, st, std::chrono::seconds(60), [&] {
      if (!sent && begun()) sent = ::kill(pid, SIGTERM) == 0;
    });
    const char* how = by_signal ? "SIGTERM" : "an exception";
    ASSERT_TRUE(ended) << how << ": the run did not end";
    ASSERT_TRUE(sent);
    if (by_signal) {
      EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << how;
    } else {
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << how;
      EXPECT_EQ(read_file(d / "stderr"), "error: a table is inconsistent\n");
    }
    EXPECT_TRUE(read_file(path) == whole) << how << ": the file is not whole";
    EXPECT_EQ(read_file(d / "b.tab"), read_file(path)) << how;
    EXPECT_EQ(testkit::names_in(d.path()), (std::set<std::string>{"a.tab", "b.tab", "stderr"}))
        << how;
  }
}

}  // namespace
