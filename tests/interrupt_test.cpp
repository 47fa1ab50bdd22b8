// The programs ended by a signal at many points of a run (every signal that
// a user or a batch system sends to end one, and SIGKILL), two runs writing
// one file at once, readers of a file while runs replace it (one holding the
// old file open, one mapping it), and standard output that no one reads.
// Whatever ends a run, each output is exactly its old contents or exactly
// the new run's, and no hidden new file stays (but after SIGKILL).  A signal
// ends the program by that signal itself, as its parent sees it; one that it
// was started to ignore stays ignored.
//
// The signals are sent from inside the program at an exact point (the n-th
// write, the first rename, the tenth read of a copy written in place) by a
// small library loaded into it (interrupt/inject.c), and at random moments
// from outside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "rio.h"
#include "testkit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) { return testkit::read_file(path.string()); }

void put(const fs::path& path, const std::string& text) {
  testkit::write_file(path.string(), text);
}

// The files of a folder (names and contents).
std::map<std::string, std::string> files_of(const fs::path& dir) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) m[e.path().filename().string()] = slurp(e.path());
  return m;
}

// A run of one program: its input files, answers and outputs.
struct Scenario {
  std::string name;
  std::string program;
  std::map<std::string, std::string> inputs;  // file name -> contents
  std::string answers;
};

struct Ended {
  bool exited;  // ended by exit (not killed by a signal)
  int status;   // exit status, or the signal that killed it
};

// Starts the scenario in `dir` (its inputs already there) with `env` added
// to the environment and its answers on standard input; standard output
// and standard error go to `out` and `err` (or /dev/null).
pid_t start(const Scenario& s, const fs::path& dir, const std::vector<std::string>& env,
            int out = -1, int err = -1, const std::vector<int>& ignored = {}) {
  std::vector<std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) vars.emplace_back(*e);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The injecting library is loaded ahead of a sanitizer runtime.
  vars.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                 "verify_asan_link_order=0");
  for (const auto& v : env) vars.push_back(v);
  // The answers wait in a pipe (they are far shorter than its buffer).
  int in[2];
  if (::pipe(in) != 0) return -1;
  const bool wrote = ::write(in[1], s.answers.data(), s.answers.size()) ==
                     static_cast<ssize_t>(s.answers.size());
  ::close(in[1]);
  const pid_t pid = wrote ? ::fork() : -1;
  if (pid == 0) {
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    if (::chdir(dir.c_str()) != 0 || null < 0) _exit(90);
    ::dup2(in[0], 0);
    ::dup2(out >= 0 ? out : null, 1);
    ::dup2(err >= 0 ? err : null, 2);
    for (const int sig : ignored) ::signal(sig, SIG_IGN);
    ::execle(s.program.c_str(), s.program.c_str(), static_cast<char*>(nullptr), envp.data());
    _exit(91);
  }
  ::close(in[0]);
  return pid;
}

Ended wait_for(pid_t pid) {
  int st = 0;
  ::waitpid(pid, &st, 0);
  if (WIFEXITED(st)) return {true, WEXITSTATUS(st)};
  return {false, WTERMSIG(st)};
}

Ended run(const Scenario& s, const fs::path& dir, const std::vector<std::string>& env) {
  return wait_for(start(s, dir, env));
}

void place_inputs(const Scenario& s, const fs::path& dir) {
  for (const auto& [name, text] : s.inputs) {
    fs::create_directories((dir / name).parent_path());
    put(dir / name, text);
  }
}

// Contents as long as `text`, differing from it everywhere: an old file that
// shows any mixture of old and new.
std::string other_than(const std::string& text) {
  std::string old(text.size(), 'o');
  for (std::size_t k = 59; k < old.size(); k += 60) old[k] = '\n';
  return old;
}

// What a clean run writes: the outputs (files that are not inputs) and the
// number of calls of each function the injecting library counts.
struct Clean {
  std::map<std::string, std::string> outputs;
  std::map<std::string, long> calls;
};

Clean clean_run(const Scenario& s) {
  const testkit::TempFolder f, side;
  place_inputs(s, f.path());
  const std::string counts = side / "counts";
  const Ended e = run(s, f.path(), {std::string("LD_PRELOAD=") + INJECT_LIB,
                                    "INJECT_COUNT=" + counts});
  EXPECT_TRUE(e.exited && e.status == 0) << s.name << ": clean run ended with " << e.status;
  Clean c;
  for (auto& [name, text] : files_of(f.path()))
    if (!s.inputs.count(name)) c.outputs[name] = text;
  std::ifstream in(counts);
  std::string fn;
  long n;
  while (in >> fn >> n) c.calls[fn] = n;
  return c;
}

// The name of a hidden new file (".<name>.<pid>.<n>.new").
bool hidden_name(const std::string& name) {
  return name.size() > 5 && name[0] == '.' && name.compare(name.size() - 4, 4, ".new") == 0;
}

// Checks a folder after a run that was ended: every output is exactly its
// old or its new contents, and no other file is there (but a hidden new
// file, where `hidden_may_stay`: after SIGKILL).
void expect_old_or_new(const Scenario& s, const fs::path& dir, const Clean& clean,
                       const std::string& where, bool hidden_may_stay = false) {
  const auto now = files_of(dir);
  for (const auto& [name, text] : now) {
    if (s.inputs.count(name) || (hidden_may_stay && hidden_name(name))) continue;
    const auto it = clean.outputs.find(name);
    if (it == clean.outputs.end()) {
      ADD_FAILURE() << s.name << " " << where << ": a file of its own stays: " << name;
      continue;
    }
    EXPECT_TRUE(text == it->second || text == other_than(it->second))
        << s.name << " " << where << ": " << name << " is neither old nor new";
  }
  for (const auto& [name, text] : clean.outputs)
    EXPECT_TRUE(now.count(name)) << s.name << " " << where << ": " << name << " has gone";
}

// A database network file of `n` networks of m by m points (about 120 kB
// each written as a Tecplot zone when m is 50).
std::string networks(int n, int m = 50) {
  const testkit::TempFolder d;
  const std::string path = d / "nets.net";
  {
    rio::Out o;
    o.open(path);
    for (int k = 0; k < n; ++k) {
      o.write("(2i5,10x,a)", {m, m, "net " + std::to_string(k)});
      for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
          o.write("(1p3e16.8)", {0.1f * static_cast<float>(i + k), 0.2f * static_cast<float>(j),
                                 0.01f * static_cast<float>(i * j - k)});
    }
    o.close();
  }
  return slurp(path);
}

Scenario plotcast(int nets, int m = 50) {
  return {"plotcast", PLOTCAST, {{"yacht.net", networks(nets, m)}}, "yacht.net\nyacht.dat\nt\n"};
}

std::map<std::string, std::string> folder_files(const fs::path& from, const std::string& to) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(from))
    if (e.is_regular_file()) m[to + e.path().filename().string()] = slurp(e.path());
  return m;
}

Scenario zeltro() {
  const fs::path ex = fs::path(EXAMPLES) / "zeltro";
  Scenario s{"zeltro", ZELTRO, folder_files(ex / "fm", ""), slurp(ex / "deck.txt")};
  s.inputs.merge(folder_files(ex / "geometry", "geometry/"));
  s.inputs.merge(folder_files(ex / "old", ""));
  s.inputs["vpp.data"] = slurp(ex / "vpp.data");
  return s;
}

Scenario patchkit() {
  const fs::path ex = fs::path(EXAMPLES) / "geometry";
  return {"patchkit", PATCHKIT, {{"yacht.igs", slurp(ex / "yacht.igs")}},
          slurp(ex / "patchkit.stdin")};
}

Scenario alaseam() {
  const fs::path nets = fs::path(EXAMPLES) / "zeltro" / "geometry";
  return {"alaseam", ALASEAM,
          {{"wing.net", slurp(nets / "wing.net")}, {"bulb.net", slurp(nets / "bulb.net")}},
          slurp(fs::path(EXAMPLES) / "geometry" / "alaseam.stdin")};
}

// A folder with the scenario's inputs and an old version of each output.
void place_over_old(const Scenario& s, const Clean& clean, const fs::path& dir) {
  place_inputs(s, dir);
  for (const auto& [name, text] : clean.outputs) put(dir / name, other_than(text));
}

// The calls of each function in a run over old outputs (the replacing of an
// existing file takes other calls than the making of a new one).
std::map<std::string, long> calls_over_old(const Scenario& s, const Clean& clean) {
  const testkit::TempFolder f, side;
  place_over_old(s, clean, f.path());
  const std::string counts = side / "counts";
  const Ended e = run(s, f.path(), {std::string("LD_PRELOAD=") + INJECT_LIB,
                                    "INJECT_COUNT=" + counts});
  EXPECT_TRUE(e.exited && e.status == 0) << s.name << ": run over old outputs ended with " << e.status;
  std::map<std::string, long> calls;
  std::ifstream in(counts);
  std::string fn;
  long n;
  while (in >> fn >> n) calls[fn] = n;
  return calls;
}

// Ends the scenario by `sig` at the n-th call of `fn`, over old outputs.
void end_at(const Scenario& s, const Clean& clean, const std::string& fn, long n, int sig) {
  const testkit::TempFolder f;
  place_over_old(s, clean, f.path());
  const Ended e = run(s, f.path(), {std::string("LD_PRELOAD=") + INJECT_LIB,
                                    "INJECT_AT=" + fn + ":" + std::to_string(n),
                                    "INJECT_SIGNAL=" + std::to_string(sig)});
  const std::string where = "signal " + std::to_string(sig) + " at " + fn + " " + std::to_string(n);
  const bool killed = sig == SIGKILL;
  EXPECT_TRUE(!e.exited && e.status == sig)
      << s.name << " " << where << ": ended with " << (e.exited ? "status " : "signal ")
      << e.status;
  expect_old_or_new(s, f.path(), clean, where, killed);
}

// Every program's run ended at writes spread over all of it, each of the
// three signals in turn.
TEST(Interrupt, EndedAtAnyWriteEachOutputIsOldOrNew) {
  constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  for (const Scenario& s : {plotcast(40), zeltro(), patchkit()}) {
    const Clean clean = clean_run(s);
    const long writes = clean.calls.at("write");
    ASSERT_GT(writes, 10) << s.name;
    constexpr int kPoints = 24;
    for (int k = 0; k < kPoints; ++k) {
      const long n = 1 + (writes - 1) * k / (kPoints - 1);
      end_at(s, clean, "write", n, kSignals[k % 3]);
    }
  }
}

// A signal while an old file that has a second name is written over in
// place (at the tenth read of the new contents): the writing finishes, then
// the program ends, and both names hold the new contents.
TEST(Interrupt, SignalWhileAFileIsWrittenInPlaceWaitsForIt) {
  const Scenario s = plotcast(60);
  const Clean clean = clean_run(s);
  const std::string& fresh = clean.outputs.at("yacht.dat");
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const testkit::TempFolder f;
    place_inputs(s, f.path());
    put(f.path() / "yacht.dat", other_than(fresh));
    fs::create_hard_link(f.path() / "yacht.dat", f.path() / "second.dat");
    const Ended e = run(s, f.path(), {std::string("LD_PRELOAD=") + INJECT_LIB,
                                      "INJECT_AT=pread:10", "INJECT_SIGNAL=" + std::to_string(sig)});
    EXPECT_TRUE(!e.exited && e.status == sig) << e.status;
    EXPECT_TRUE(slurp(f.path() / "yacht.dat") == fresh) << "signal " << sig;
    EXPECT_TRUE(slurp(f.path() / "second.dat") == fresh) << "signal " << sig;
    EXPECT_EQ(files_of(f.path()).size(), 3u);
  }
}

// Signals from outside at random moments of a long write.
TEST(Interrupt, SignalsAtRandomMomentsLeaveOldOrNew) {
  const Scenario s = plotcast(150);
  const Clean clean = clean_run(s);
  // How long a run takes.
  const testkit::TempFolder timing;
  place_inputs(s, timing.path());
  const auto t0 = std::chrono::steady_clock::now();
  run(s, timing.path(), {});
  const auto span = std::chrono::steady_clock::now() - t0;
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<long> when(0, std::chrono::duration_cast<std::chrono::microseconds>(span).count());
  constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  for (int k = 0; k < 30; ++k) {
    const testkit::TempFolder f;
    place_inputs(s, f.path());
    put(f.path() / "yacht.dat", other_than(clean.outputs.at("yacht.dat")));
    const pid_t pid = start(s, f.path(), {});
    std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
    ::kill(pid, kSignals[k % 3]);
    const Ended e = wait_for(pid);
    // Ended by the signal, or status 0 when the run was over.
    const int sig = kSignals[k % 3];
    EXPECT_TRUE(e.exited ? e.status == 0 : e.status == sig)
        << (e.exited ? "status " : "signal ") << e.status;
    expect_old_or_new(s, f.path(), clean, "random moment " + std::to_string(k));
  }
}

// Every signal that a user or a batch system sends to end a run, in the
// middle of the run and just before the new file takes the old one's place.
// The run ends by that very signal, its hidden files removed.
TEST(Interrupt, EveryEndingSignalEndsTheRunTheSameWay) {
  const Scenario s = plotcast(40);
  const Clean clean = clean_run(s);
  const long writes = calls_over_old(s, clean).at("write");
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                        SIGPROF, SIGXCPU}) {
    end_at(s, clean, "write", writes / 2, sig);
    end_at(s, clean, "renameat2", 1, sig);
  }
}

// A signal that the program was started to ignore (as nohup does with
// SIGHUP) does not end it.
TEST(Interrupt, SignalIgnoredAtTheStartStaysIgnored) {
  const Scenario s = plotcast(10);
  const Clean clean = clean_run(s);
  for (const int sig : {SIGHUP, SIGUSR1, SIGALRM}) {
    const testkit::TempFolder f;
    place_over_old(s, clean, f.path());
    const Ended e = wait_for(start(s, f.path(),
                                   {std::string("LD_PRELOAD=") + INJECT_LIB, "INJECT_AT=write:5",
                                    "INJECT_SIGNAL=" + std::to_string(sig)},
                                   -1, -1, {sig}));
    EXPECT_TRUE(e.exited && e.status == 0) << "signal " << sig << ": " << e.status;
    EXPECT_EQ(slurp(f.path() / "yacht.dat"), clean.outputs.at("yacht.dat")) << "signal " << sig;
  }
}

// SIGKILL, which no program can catch, at calls spread over every kind of
// call that makes, writes or replaces a file: each output is exactly old or
// new (only a hidden new file may stay).  A short output and a long one.
TEST(Interrupt, KilledAtAnyCallEachOutputIsOldOrNew) {
  for (const Scenario& s : {plotcast(1, 10), plotcast(40)}) {
    const Clean clean = clean_run(s);
    const auto calls = calls_over_old(s, clean);
    ASSERT_GT(calls.at("renameat2"), 0) << s.name << ": no file replaced an old one";
    for (const auto& [fn, n] : calls) {
      const long step = std::max(1L, n / 12);
      for (long k = 1; k <= n; k += step) end_at(s, clean, fn, k, SIGKILL);
    }
  }
}

// Two runs writing one file at once, the first one's writing slowed as on
// a slow disk: the file is one run's complete output.  A long file over a
// plain old file (renamed over it), a long file over one with a second name
// (a copy under a lock), and a short file over a plain old file.
TEST(Concurrent, TwoRunsWritingOneFileLeaveOneRunsOutput) {
  const std::string preload = std::string("LD_PRELOAD=") + INJECT_LIB;
  struct Variant {
    std::string name;
    int nets, m;
    bool linked;
    std::vector<std::string> slow;  // how the first run is slowed
  };
  const Variant variants[] = {
      {"renamed", 60, 50, false, {preload, "INJECT_AT=renameat2:1", "INJECT_DELAY_MS=400"}},
      {"copied", 60, 50, true, {preload, "INJECT_AT=pread:1", "INJECT_EVERY=1", "INJECT_DELAY_MS=2"}},
      {"in_place", 2, 6, false, {preload, "INJECT_AT=write:1", "INJECT_EVERY=1", "INJECT_DELAY_MS=40"}},
  };
  for (const Variant& v : variants) {
    Scenario a = plotcast(v.nets, v.m);
    Scenario b = a;
    b.answers = "yacht.net\nyacht.dat\nanother title\n";
    const std::string out_a = clean_run(a).outputs.at("yacht.dat");
    const std::string out_b = clean_run(b).outputs.at("yacht.dat");
    ASSERT_NE(out_a, out_b);
    const testkit::TempFolder f;
    place_inputs(a, f.path());
    put(f.path() / "yacht.dat", other_than(out_a));
    if (v.linked) fs::create_hard_link(f.path() / "yacht.dat", f.path() / "second.dat");
    const pid_t first = start(a, f.path(), v.slow);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const pid_t second = start(b, f.path(), {});
    const Ended e2 = wait_for(second);
    const Ended e1 = wait_for(first);
    EXPECT_TRUE(e1.exited && e1.status == 0 && e2.exited && e2.status == 0) << v.name;
    const std::string now = slurp(f.path() / "yacht.dat");
    EXPECT_TRUE(now == out_a || now == out_b) << v.name << ": the file matches neither run";
    if (v.linked) {
      EXPECT_EQ(slurp(f.path() / "second.dat"), now);
    }
    const std::set<std::string> names = testkit::names_in(f.path());
    std::set<std::string> want{"yacht.net", "yacht.dat"};
    if (v.linked) want.insert("second.dat");
    EXPECT_EQ(names, want) << v.name;
  }
}

// A reader that reads a file over and over while runs replace it, in turn
// with a short and a long version: every read of the name finds one version
// whole, and the file it opened stays that version while it holds it open.
// Each run is slowed as it writes and where it puts the new file in place.
TEST(Concurrent, ReaderBesideReplacingRunsFindsOneVersionWhole) {
  const Scenario small{"small", PLOTCAST, {{"small.net", networks(1, 12)}}, "small.net\nyacht.dat\nt\n"};
  const Scenario large{"large", PLOTCAST, {{"large.net", networks(6, 50)}}, "large.net\nyacht.dat\nt\n"};
  const std::string out_small = clean_run(small).outputs.at("yacht.dat");
  const std::string out_large = clean_run(large).outputs.at("yacht.dat");
  ASSERT_LT(out_small.size(), 65536u);
  ASSERT_GT(out_large.size(), 65536u);
  const testkit::TempFolder f;
  place_inputs(small, f.path());
  place_inputs(large, f.path());
  put(f.path() / "yacht.dat", out_small);
  std::atomic<bool> done{false};
  std::atomic<long> reads{0}, mixed{0}, changed{0};
  std::thread reader([&] {
    const std::string path = f.path() / "yacht.dat";
    while (!done) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        ++mixed;  // the name was gone for a moment
        continue;
      }
      const std::string first = testkit::read_fd(fd);
      if (first != out_small && first != out_large) ++mixed;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (testkit::read_fd(fd) != first) ++changed;
      ::close(fd);
      ++reads;
    }
  });
  const std::string preload = std::string("LD_PRELOAD=") + INJECT_LIB;
  for (int k = 0; k < 40; ++k) {
    const std::vector<std::string> slowed =
        k % 4 < 2 ? std::vector<std::string>{preload, "INJECT_AT=write:1", "INJECT_EVERY=1",
                                             "INJECT_DELAY_MS=1"}
                  : std::vector<std::string>{preload, "INJECT_AT=renameat2:1", "INJECT_DELAY_MS=20"};
    const Ended e = run(k % 2 == 0 ? large : small, f.path(), slowed);
    EXPECT_TRUE(e.exited && e.status == 0) << "run " << k;
  }
  done = true;
  reader.join();
  EXPECT_EQ(mixed.load(), 0) << "of " << reads.load() << " reads";
  EXPECT_EQ(changed.load(), 0) << "of " << reads.load() << " files held open";
  EXPECT_GT(reads.load(), 40);
  EXPECT_EQ(testkit::names_in(f.path()),
            (std::set<std::string>{"small.net", "large.net", "yacht.dat"}));
}

// An old output that a reader holds open, or has mapped into memory, while
// a run writes its outputs: the old file keeps exactly its old contents,
// however many outputs the run writes into its folder after it, and no
// other output ever lands in it.  zeltro writes hundreds of files into one
// folder; formweld writes two networks in turn.
TEST(Concurrent, OldOutputsHeldOpenKeepTheirContents) {
  const fs::path hull = fs::path(EXAMPLES) / "hull.net";
  const Scenario formweld{"formweld", FORMWELD, {{"a.net", slurp(hull)}},
                          "input\na.net\noutput\nA.net\nscale\n0.5 0.5 0.5\noutput\nB.net\n"
                          "quit\ny\n"};
  for (const Scenario& s : {zeltro(), formweld}) {
    const Clean clean = clean_run(s);
    ASSERT_GE(clean.outputs.size(), 2u) << s.name;
    const testkit::TempFolder f;
    place_over_old(s, clean, f.path());
    struct Held {
      std::string name, old;
      int fd;
      const char* map;
    };
    std::vector<Held> held;
    for (const auto& [name, text] : clean.outputs) {
      const std::string old = other_than(text);
      const int fd = ::open((f.path() / name).c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0) << name;
      void* map = ::mmap(nullptr, old.size(), PROT_READ, MAP_SHARED, fd, 0);
      ASSERT_NE(map, MAP_FAILED) << name;
      held.push_back({name, old, fd, static_cast<const char*>(map)});
    }
    const Ended e = run(s, f.path(), {});
    EXPECT_TRUE(e.exited && e.status == 0) << s.name << ": " << e.status;
    long changed = 0;
    for (const Held& h : held) {
      // A mapped file cut shorter would end the test with SIGBUS: its size
      // is checked first.
      struct stat st {};
      ASSERT_EQ(::fstat(h.fd, &st), 0);
      const bool same_size = static_cast<std::size_t>(st.st_size) == h.old.size();
      const bool same = same_size && testkit::read_fd(h.fd) == h.old &&
                        std::string_view(h.map, h.old.size()) == h.old;
      if (!same) {
        ++changed;
        ADD_FAILURE() << s.name << ": the old " << h.name << " held open has changed";
      }
      EXPECT_EQ(slurp(f.path() / h.name), clean.outputs.at(h.name)) << s.name << " " << h.name;
      ::munmap(const_cast<char*>(h.map), h.old.size());
      ::close(h.fd);
    }
    EXPECT_EQ(changed, 0) << s.name << ": of " << held.size() << " old outputs";
    expect_old_or_new(s, f.path(), clean, "after the run");
  }
}

// A folder or a symbolic link that takes the output's name at the last
// moment (just before the names are exchanged) is given its name back and
// left alone: the run ends with the error that says so, and whatever ends
// it meanwhile (a signal as the names are exchanged back, an exchange back
// that fails) the folder or link stays at the target's name and no hidden
// file is left.
TEST(Interrupt, FolderOrLinkTakingTheNameAtTheLastMomentIsLeftAlone) {
  struct Case {
    std::string what;
    std::string put;     // INJECT_DIR or INJECT_LINK
    std::string at_back; // what happens at the exchange back
    bool by_signal;
  };
  const Case cases[] = {
      {"a folder", "INJECT_DIR=yacht.dat", "", false},
      {"a folder, a signal as it is given its name back", "INJECT_DIR=yacht.dat",
       "INJECT_SIGNAL_AT=renameat2:2", true},
      {"a link, a signal as it is given its name back", "INJECT_LINK=yacht.dat",
       "INJECT_SIGNAL_AT=renameat2:2", true},
      {"a folder whose exchange back fails", "INJECT_DIR=yacht.dat", "INJECT_FAIL_AT=renameat2:2",
       false},
  };
  const Scenario s = plotcast(2);
  const Clean clean = clean_run(s);
  for (const Case& c : cases) {
    const testkit::TempFolder f, side;
    place_over_old(s, clean, f.path());
    const std::string err = side / "stderr";
    const int errfd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> env{std::string("LD_PRELOAD=") + INJECT_LIB, "INJECT_AT=renameat2:1",
                                 c.put};
    if (!c.at_back.empty()) env.push_back(c.at_back);
    if (c.by_signal) env.push_back("INJECT_SIGNAL=" + std::to_string(SIGTERM));
    const Ended e = wait_for(start(s, f.path(), env, -1, errfd));
    ::close(errfd);
    if (c.by_signal) {
      EXPECT_TRUE(!e.exited && e.status == SIGTERM) << c.what << ": " << e.status;
    } else {
      EXPECT_TRUE(e.exited && e.status == 1) << c.what << ": " << e.status;
      EXPECT_EQ(slurp(err),
                "error: yacht.dat: cannot put the new file in place: it is no longer a plain "
                "file\n")
          << c.what;
    }
    const fs::path target = f.path() / "yacht.dat";
    if (c.put.starts_with("INJECT_DIR")) {
      ASSERT_TRUE(fs::is_directory(fs::symlink_status(target))) << c.what;
      EXPECT_EQ(slurp(target / "inside"), "kept\n") << c.what;
    } else {
      ASSERT_TRUE(fs::is_symlink(target)) << c.what;
      EXPECT_EQ(fs::read_symlink(target), "elsewhere") << c.what;
    }
    EXPECT_EQ(testkit::names_in(f.path()), (std::set<std::string>{"yacht.net", "yacht.dat"}))
        << c.what;
  }
}

// formweld, whose output is often written over the user's only copy of a
// network, has each output's data on the disk before it takes its name (a
// crash then leaves the old file or the new one); the batch programs leave
// that to the file system.  A run killed at the first sync keeps the old
// file.
TEST(Durable, FormweldSyncsEachOutputBeforeItTakesItsName) {
  const Scenario formweld{"formweld", FORMWELD, {{"a.net", slurp(fs::path(EXAMPLES) / "hull.net")}},
                          "input\na.net\noutput\nA.net\nscale\n0.5 0.5 0.5\noutput\nB.net\n"
                          "quit\ny\n"};
  const Clean clean = clean_run(formweld);
  EXPECT_EQ(clean.calls.at("fdatasync"), 2);
  EXPECT_EQ(clean_run(plotcast(2)).calls.at("fdatasync"), 0);
  const testkit::TempFolder f;
  place_over_old(formweld, clean, f.path());
  const Ended e = run(formweld, f.path(), {std::string("LD_PRELOAD=") + INJECT_LIB,
                                           "INJECT_AT=fdatasync:1", "INJECT_SIGNAL=9"});
  EXPECT_TRUE(!e.exited && e.status == SIGKILL);
  EXPECT_EQ(slurp(f.path() / "A.net"), other_than(clean.outputs.at("A.net")));
}

// Every output's data is on its way to the disk before the file takes its
// name (over an old file, by the exchange of names; a new file, by a plain
// rename), so that a file system that writes data before names keeps the
// old file or the new one through a crash: at every rename the run has
// started (or, in formweld, waited for) as many write-outs as it has given
// names, the one of that file included.
TEST(Durable, EachOutputsWriteOutStartsBeforeItTakesItsName) {
  const Scenario formweld{"formweld", FORMWELD, {{"a.net", slurp(fs::path(EXAMPLES) / "hull.net")}},
                          "input\na.net\noutput\nA.net\nquit\ny\n"};
  for (const Scenario& s : {plotcast(2), zeltro(), formweld}) {
    const Clean clean = clean_run(s);
    for (const bool over_old : {false, true}) {
      const testkit::TempFolder f, side;
      if (over_old) {
        place_over_old(s, clean, f.path());
      } else {
        place_inputs(s, f.path());
      }
      const std::string trace = side / "trace";
      const Ended e = run(s, f.path(), {std::string("LD_PRELOAD=") + INJECT_LIB,
                                        "INJECT_TRACE=" + trace});
      const std::string where = s.name + (over_old ? " over old outputs" : " with new outputs");
      ASSERT_TRUE(e.exited && e.status == 0) << where << ": " << e.status;
      std::ifstream in(trace);
      long started = 0, named = 0;
      std::string first_name;
      for (std::string fn; in >> fn;) {
        if (fn == "sync_file_range" || fn == "fdatasync") {
          ++started;
        } else {
          ++named;
          if (first_name.empty()) first_name = fn;
          EXPECT_GE(started, named) << where << ": name " << named << " (" << fn
                                    << ") before its write-out";
        }
      }
      EXPECT_EQ(named, static_cast<long>(clean.outputs.size())) << where;
      EXPECT_EQ(first_name, over_old ? "renameat2" : "rename") << where;
    }
  }
}

// A shell loop over runs stops at Ctrl-C in the first one: the program
// ends by SIGINT itself, as the shell needs to see to stop too.
TEST(Interrupt, ShellLoopStopsAtCtrlC) {
  const Scenario s = plotcast(10);
  const testkit::TempFolder f, side;
  place_inputs(s, f.path());
  put(f.path() / "answers", s.answers);
  const std::string out = side / "out";
  const std::string loop = "for k in 1 2 3; do \"$0\" < answers > /dev/null; echo \"after $k\"; done";
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::chdir(f.path().c_str()) != 0) _exit(90);
    ::dup2(fd, 1);
    // The injecting library is loaded ahead of a sanitizer runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS",
             (asan ? std::string(asan) + ":" : std::string()).append("verify_asan_link_order=0").c_str(),
             1);
    ::setenv("LD_PRELOAD", INJECT_LIB, 1);
    ::setenv("INJECT_AT", "write:3", 1);
    ::setenv("INJECT_DELAY_MS", "3000", 1);
    ::execl("/bin/bash", "bash", "-c", loop.c_str(), PLOTCAST, static_cast<char*>(nullptr));
    _exit(91);
  }
  ::setpgid(pid, pid);
  // The first run waits at its third write; Ctrl-C goes to the whole group.
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ::kill(-pid, SIGINT);
  const Ended e = wait_for(pid);
  EXPECT_TRUE(!e.exited && e.status == SIGINT)
      << "the loop ended with " << (e.exited ? "status " : "signal ") << e.status;
  EXPECT_EQ(slurp(out), "");
  EXPECT_EQ(testkit::names_in(f.path()), (std::set<std::string>{"yacht.net", "answers"}));
}

// Standard output that no one reads any more (a pipe into "head" that has
// ended): a write error naming standard output, status 1, no signal.
TEST(ClosedPipe, StandardOutputThatNoOneReadsIsAWriteError) {
  for (const Scenario& s : {plotcast(1), zeltro(), patchkit(), alaseam()}) {
    const testkit::TempFolder f, side;
    place_inputs(s, f.path());
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    ::close(p[0]);
    const std::string err = side / "stderr";
    const int errfd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const Ended e = wait_for(start(s, f.path(), {}, p[1], errfd));
    ::close(p[1]);
    ::close(errfd);
    EXPECT_TRUE(e.exited && e.status == 1) << s.name << " ended with " << e.status;
    EXPECT_NE(slurp(err).find("error: standard output: write error: Broken pipe"),
              std::string::npos)
        << s.name << ": " << slurp(err);
  }
}

}  // namespace
