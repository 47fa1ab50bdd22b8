// The run-table builder: looks for the force-moment file of every run of the
// run matrix, heel by heel and case by case, and reads each one that exists.
//
// The files are read on several threads, each into its own run slot; what a
// read prints and the read errors come out in the order of the run matrix,
// as when they are read one after the other.  A FIFO or a device in place of
// a file is read on the main thread at its turn.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "fmfile.h"
#include "ordered.h"
#include "rio.h"
#include "runid.h"
#include "steps.h"

namespace zel {

namespace {

// One file of the run matrix and where its results go.
struct Job {
  std::string name;
  RunSlot slot;
  bool* has = nullptr;             // the run's presence flag
  bool* any = nullptr;             // the family's "any run present" flag, if kept
  std::int32_t* usable = nullptr;  // a base run's component flag, if any
  FmResult result;
};

}  // namespace

void stfmin(Zeltro& z) {
  const std::int32_t on = z.comint.ivisc < 0 ? 1 : 0;
  for (std::int32_t& f : z.ivcmps) f = on;
  Comlog& g = z.comlog;
  g.anyr = false;
  g.anyk = false;
  z.comchr.fname.assign(80, ' ');
  const Comscl& s = z.comscl;

  // Every file of the run matrix, in the order it is looked for.
  std::vector<Job> jobs;
  jobs.reserve(4 * static_cast<std::size_t>(std::max(0, z.comint.nheel)) *
                   static_cast<std::size_t>(std::max(0, z.comint.ncase)) + 2);
  auto add = [&](std::string name, RunSlot slot, bool& has, bool* any = nullptr,
                 std::int32_t* usable = nullptr) {
    Job j;
    j.name = std::move(name);
    j.slot = slot;
    j.has = &has;
    j.any = any;
    j.usable = usable;
    jobs.push_back(std::move(j));
  };
  for (int k = 1; k <= z.comint.nheel; ++k) {
    for (int l = 1; l <= z.comint.ncase; ++l) {
      // The base runs tell whether the component groups can be used.
      const bool base = l == 1 && k == 1;
      add(run_id('r', l, k) + ".fm", slot_of(z.comr, l, k), g.hasr(l, k), &g.anyr,
          base ? &z.ivcmps[0] : nullptr);
      add(run_id('k', l, k) + ".fm", slot_of(z.comk, l, k), g.hask(l, k), &g.anyk,
          base ? &z.ivcmps[1] : nullptr);
      add(run_id('w', l, k) + ".fm", slot_of(z.comw, l, k), g.hasw(l, k));
      add(run_id('n', l, k) + ".fm", slot_of(z.comn, l, k), g.hasn(l, k));
      if (base) {
        add("ku.fm", slot_of(z.comku), g.hasku, nullptr, &z.ivcmps[2]);
        add("nu.fm", slot_of(z.comnu), g.hasnu);
      }
    }
  }
  // The flags are set in order, on this thread, as each file's output is
  // out.  The file-name buffer keeps the last name looked for.
  rio::run_in_order(
      jobs.size(), [&](std::size_t i) { return rio::plain_file(jobs[i].name); },
      [&](std::size_t i) { jobs[i].result = read_fm(jobs[i].name, s, jobs[i].slot); },
      [&](std::size_t i) {
        const Job& j = jobs[i];
        z.comchr.fname = j.name;
        z.comchr.fname.resize(80, ' ');
        *j.has = j.result.present;
        if (j.any != nullptr && j.result.present) *j.any = true;
        if (j.usable != nullptr && !j.result.components) *j.usable = 0;
      });
  // A missing run is passed over without a word; a folder that holds none
  // of them (the wrong folder, most likely) is named.
  if (std::none_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.result.present; })) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    rio::warn((ec || folder.empty() ? std::string(".") : folder.string()) + ": none of the run matrix's force-moment files (r00a00.fm to n35r99.fm, "
                       "ku.fm, nu.fm) is there; no table is written");
  }
}

}  // namespace zel
