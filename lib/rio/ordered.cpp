#include "ordered.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "replace.h"
#include "rio.h"

namespace rio {

void run_in_order(std::size_t n, const std::function<bool(std::size_t)>& shared,
                  const std::function<void(std::size_t)>& task,
                  const std::function<void(std::size_t)>& after) {
  struct Done {
    bool ran = false;
    std::string said;
    std::exception_ptr error;
  };
  std::vector<Done> done(n);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  // A thread that could not set itself up to hold what its tasks print (no
  // memory left) ran no task: the run fails at the first task not run.
  std::mutex lost_lock;
  std::exception_ptr lost;
  auto work = [&] {
    try {
      HeldOutput hold;
      for (;;) {
        const std::size_t i = next.fetch_add(1);
        if (i >= n || failed.load()) return;
        if (!shared(i)) continue;
        try {
          task(i);
        } catch (...) {
          done[i].error = std::current_exception();
          failed.store(true);
        }
        // The hand-over of what the task printed (a failed one too) is part
        // of the task: its failure is the task's, at its turn in the order.
        try {
          done[i].said = hold.take();
        } catch (...) {
          if (!done[i].error) done[i].error = std::current_exception();
          failed.store(true);
        }
        done[i].ran = true;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> keep(lost_lock);
      if (!lost) lost = std::current_exception();
      failed.store(true);
    }
  };
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min<std::size_t>({hw, kMaxTaskThreads, n});
  {
    std::vector<std::jthread> pool;
    // Where the system will not start another thread (a limit of
    // processes, no memory for its stack), the tasks run on the threads
    // there are.
    try {
      pool.reserve(threads);
      for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    } catch (const std::exception&) {
    }
    work();
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (done[i].ran) {
      HeldOutput::release(done[i].said);
      if (done[i].error) std::rethrow_exception(done[i].error);
    } else {
      if (lost) std::rethrow_exception(lost);
      task(i);
    }
    after(i);
  }
}

void run_in_order(const std::vector<FileTask>& tasks) {
  run_in_order(
      tasks.size(),
      [&](std::size_t i) {
        return std::all_of(tasks[i].files.begin(), tasks[i].files.end(), plain_file);
      },
      [&](std::size_t i) { tasks[i].run(); },
      [&](std::size_t i) {
        if (tasks[i].after) tasks[i].after();
      });
}

bool plain_file(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  return (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) && !detail::own_stream(path);
}

}  // namespace rio
