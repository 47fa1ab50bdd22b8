// Tasks that read or write files run on several threads, with what they
// print and the errors they raise in the order they would have had one
// after the other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rio {

// Threads that run tasks at most (and no more than the processors).  The
// tasks spend much of their time waiting on the file system (on a disk that
// is told at once of every block a removed old file gives back, each
// replaced file waits for the device), so the threads wait side by side.
constexpr unsigned kMaxTaskThreads = 8;

// Runs task(0) ... task(n - 1), on several threads where shared(i) is true
// and on the calling thread at its turn otherwise, so that the program's
// standard output and its errors are as if they ran one after the other:
// what task(i) writes to standard output is held and written out in the
// order of i, then after(i) runs on the calling thread; the first exception
// in that order is thrown again once the output of the tasks before it is
// out.  After a task has failed no task is started; the ones already
// running end first.  Each task must touch data of its own only.
void run_in_order(std::size_t n, const std::function<bool(std::size_t)>& shared,
                  const std::function<void(std::size_t)>& task,
                  const std::function<void(std::size_t)>& after);

// A task that reads or writes the files named with it; `after`, when set,
// runs on the calling thread once the task's output is out (for what it has
// to say on standard error, in the same order).
struct FileTask {
  std::vector<std::string> files;
  std::function<void()> run;
  std::function<void()> after = {};
};

// run_in_order for a list of such tasks: each one shared when all of its
// files are plain (see below).
void run_in_order(const std::vector<FileTask>& tasks);

// True when a file may be opened on any thread: it does not exist, or it is
// a plain file or a folder (not a FIFO or a device, whose open or read may
// wait for ever), and not one that this process writes already (standard
// output's log named as a file, whose records keep their order with what
// the program prints only on the thread that prints).
bool plain_file(const std::string& path);

}  // namespace rio
