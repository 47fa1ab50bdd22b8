// Checks the output editors over the whole float range, or a part of it:
// every float written with each single-field format given, by the field
// editors of the record layer as a record of a program gets it (the field
// straight into the record, or the general editor for what that leaves),
// against
//   - the same field written with the digit routines the editors used
//     before the exact integer routine (lib/rio/reference), and
//   - unless --no-gfortran, the field that gfortran's runtime writes
//     (digits_peer, one process per chunk of values; NaN and infinities,
//     which the layer writes as asterisks, are compared with the old
//     routine only).
// Prints one line per format: fields checked, fields that differ (the first
// few of them shown), seconds.  Exit status 1 when any field differs.
//
// usage: digits_sweep [--threads N] [--first BITS] [--count N] [--no-gfortran]
//                     [FORMAT...]
//   FORMAT  one real edit with its scale factor, e.g. "(1pe16.8)", "(e13.5)",
//           "(f10.5)"; by default the e fields of the suite's files:
//           (1pe16.8) (e16.8) (1pe13.5) (e13.5) (1pe12.4)
//   BITS    the first bit pattern (0 to 2^32 - 1, decimal or 0x...);
//           --count 4294967296 (the default) takes every one of them
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "digits_reference.h"
#include "edit_out.h"
#include "format.h"
#include "rio.h"

namespace {

constexpr std::uint64_t kAll = std::uint64_t{1} << 32;
constexpr std::uint64_t kChunk = std::uint64_t{1} << 22;
constexpr int kPerRecord = 8;  // fields per record of the peer
constexpr int kShown = 10;     // differences shown per format

struct Edit {
  std::string text;  // the format, e.g. "(1pe16.8)"
  char letter = 0;   // 'e', 'd' or 'f'
  int w = 0, d = 0, e = 0, k = 0;
};

bool parse_edit(const std::string& text, Edit& out) {
  using rio::detail::Op;
  const rio::detail::Format f = rio::detail::parse_format(text);
  int data = 0;
  out.text = text;
  for (const auto& ed : f.edits) {
    if (ed.op == Op::Scale) {
      out.k = ed.n;
    } else if (ed.op == Op::Data) {
      if (ed.repeat != 1 || (ed.letter != 'e' && ed.letter != 'd' && ed.letter != 'f')) return false;
      out.letter = ed.letter;
      out.w = ed.w;
      out.d = ed.d;
      out.e = ed.e;
      ++data;
    } else if (ed.op != Op::Open && ed.op != Op::Close) {
      return false;
    }
  }
  return data == 1 && out.w > 0;
}

// The field as the layer writes it into a record, into s: by the writer
// laid out in advance where the edit has one (records of a format's plan),
// else straight into the record, else by the general editor.
void layer_field(const Edit& f, float v, std::string& s) {
  char buf[256 + rio::detail::kFieldSlack];
  const char letter = f.letter == 'd' ? 'D' : 'E';
  s.clear();
  const rio::detail::FloatField planned = f.letter == 'f'
                                              ? rio::detail::float_f_field(f.w, f.d, f.k)
                                              : rio::detail::float_e_field(f.w, f.d, f.e, f.k, letter);
  const bool direct =
      f.w <= 256 && (planned != nullptr  ? planned(buf, v)
                     : f.letter == 'f' ? rio::detail::fixed_field(buf, v, f.w, f.d, f.k)
                                       : rio::detail::exp_field(buf, v, f.w, f.d, f.e, f.k, letter));
  if (direct)
    s.assign(buf, static_cast<std::size_t>(f.w));
  else if (f.letter == 'f')
    rio::detail::put_f(s, v, f.w, f.d, f.k);
  else
    rio::detail::put_e(s, v, f.w, f.d, f.e, f.k, letter);
}

// The field as the editors wrote it with the old digit routines, into s.
void old_field(const Edit& f, float v, std::string& s) {
  s.clear();
  if (f.letter == 'f')
    rio::detail::reference::put_f(s, v, f.w, f.d, f.k);
  else
    rio::detail::reference::put_e(s, v, f.w, f.d, f.e, f.k, f.letter == 'd' ? 'D' : 'E');
}

struct Sweep {
  Sweep(const Edit& fe, std::uint64_t b, std::uint64_t n, bool g)
      : f(fe), first(b), count(n), gfortran(g) {}
  const Edit& f;
  std::uint64_t first, count;
  bool gfortran;
  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> checked{0}, differ{0}, peer_checked{0};
  std::mutex mu;
  std::vector<std::string> shown;
  bool peer_failed = false;

  void report(std::uint32_t bits, const std::string& ours, const std::string& old,
              const std::string& peer) {
    differ.fetch_add(1);
    std::lock_guard<std::mutex> lock(mu);
    if (static_cast<int>(shown.size()) >= kShown) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08x", bits);
    shown.push_back(std::string("  ") + hex + " (" + std::to_string(std::bit_cast<float>(bits)) +
                    "): layer \"" + ours + "\", old \"" + old + "\"" +
                    (peer.empty() ? "" : ", gfortran \"" + peer + "\""));
  }

  // The peer's fields for [b0, b0 + n), one after another without the
  // line ends; empty when the peer could not be run.
  std::string peer_fields(std::uint64_t b0, std::uint64_t n) {
    const std::string inner = f.text.substr(1, f.text.size() - 2);
    const std::string cmd = std::string(DIGITS_PEER) + " '(" + std::to_string(kPerRecord) + "(" +
                            inner + "))' " + std::to_string(b0) + " " + std::to_string(n);
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string all;
    all.reserve(n * static_cast<std::uint64_t>(f.w));
    char* line = nullptr;
    std::size_t cap = 0;
    ssize_t len;
    while ((len = getline(&line, &cap, p)) > 0) {
      if (line[len - 1] == '\n') --len;
      all.append(line, static_cast<std::size_t>(len));
    }
    std::free(line);
    if (pclose(p) != 0 || all.size() != n * static_cast<std::uint64_t>(f.w)) return {};
    return all;
  }

  void work() {
    for (;;) {
      const std::uint64_t at = next.fetch_add(kChunk);
      if (at >= count) return;
      const std::uint64_t n = std::min(kChunk, count - at);
      const std::uint64_t b0 = (first + at) % kAll;
      std::string peer;
      if (gfortran) {
        peer = peer_fields(b0, n);
        if (peer.empty()) {
          std::lock_guard<std::mutex> lock(mu);
          peer_failed = true;
          return;
        }
      }
      std::uint64_t peer_n = 0;
      std::string ours, old;
      for (std::uint64_t i = 0; i < n; ++i) {
        const auto bits = static_cast<std::uint32_t>((b0 + i) % kAll);
        const float v = std::bit_cast<float>(bits);
        layer_field(f, v, ours);
        old_field(f, v, old);
        std::string_view theirs;
        if (gfortran && std::isfinite(v)) {
          theirs = std::string_view(peer).substr(i * static_cast<std::uint64_t>(f.w),
                                                 static_cast<std::size_t>(f.w));
          ++peer_n;
        }
        if (ours != old || (!theirs.empty() && theirs != ours)) report(bits, ours, old, std::string(theirs));
      }
      checked.fetch_add(n);
      peer_checked.fetch_add(peer_n);
    }
  }
};

std::uint64_t number(const char* s) { return std::strtoull(s, nullptr, 0); }

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t first = 0;
  std::uint64_t count = kAll;
  bool gfortran = true;
  std::vector<std::string> texts;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--threads" && a + 1 < argc) {
      threads = static_cast<unsigned>(std::max<std::uint64_t>(1, number(argv[++a])));
    } else if (arg == "--first" && a + 1 < argc) {
      first = number(argv[++a]) % kAll;
    } else if (arg == "--count" && a + 1 < argc) {
      count = std::min(number(argv[++a]), kAll);
    } else if (arg == "--no-gfortran") {
      gfortran = false;
    } else if (!arg.empty() && arg[0] == '(') {
      texts.push_back(arg);
    } else {
      std::fprintf(stderr,
                   "usage: digits_sweep [--threads N] [--first BITS] [--count N] "
                   "[--no-gfortran] [FORMAT...]\n");
      return 2;
    }
  }
  if (texts.empty()) texts = {"(1pe16.8)", "(e16.8)", "(1pe13.5)", "(e13.5)", "(1pe12.4)"};
  bool all_agree = true;
  for (const std::string& t : texts) {
    Edit f;
    if (!parse_edit(t, f)) {
      std::fprintf(stderr, "%s: not one e, d or f edit\n", t.c_str());
      return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    Sweep s(f, first, count, gfortran);
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < threads; ++k) pool.emplace_back([&s] { s.work(); });
    for (auto& th : pool) th.join();
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-12s %llu fields, %llu of them against gfortran: %llu differ  (%.0f s)\n",
                t.c_str(), static_cast<unsigned long long>(s.checked.load()),
                static_cast<unsigned long long>(s.peer_checked.load()),
                static_cast<unsigned long long>(s.differ.load()), secs);
    for (const std::string& line : s.shown) std::printf("%s\n", line.c_str());
    if (s.peer_failed) std::printf("  the gfortran peer could not be run or wrote too little\n");
    std::fflush(stdout);
    if (s.differ.load() != 0 || s.peer_failed) all_agree = false;
  }
  return all_agree ? 0 : 1;
}
