// The run-table builder: looks for the force-moment file of every run of the
// run matrix, heel by heel and case by case, and reads each one that exists.
#include "fmfile.h"
#include "runid.h"
#include "steps.h"

namespace zel {

namespace {

// Reads one run of a family; sets its presence flag and returns what the
// file held.
FmResult read_run(const std::string& name, const Comscl& s, RunSlot slot, bool& has) {
  const FmResult r = read_fm(name, s, slot);
  has = r.present;
  return r;
}

}  // namespace

void stfmin(Zeltro& z) {
  const std::int32_t on = z.comint.ivisc < 0 ? 1 : 0;
  for (std::int32_t& f : z.ivcmps) f = on;
  Comlog& g = z.comlog;
  g.anyr = false;
  g.anyk = false;
  z.comchr.fname.assign(80, ' ');
  const Comscl& s = z.comscl;

  // The file name of a run, kept in the file-name buffer as well.
  auto name = [&](char family, int l, int k) {
    std::string n = run_id(family, l, k) + ".fm";
    z.comchr.fname = n;
    z.comchr.fname.resize(80, ' ');
    return n;
  };

  for (int k = 1; k <= z.comint.nheel; ++k) {
    for (int l = 1; l <= z.comint.ncase; ++l) {
      const bool base = l == 1 && k == 1;
      FmResult r = read_run(name('r', l, k), s, slot_of(z.comr, l, k), g.hasr(l, k));
      if (r.present) g.anyr = true;
      if (base && !r.components) z.ivcmps[0] = 0;
      r = read_run(name('k', l, k), s, slot_of(z.comk, l, k), g.hask(l, k));
      if (r.present) g.anyk = true;
      if (base && !r.components) z.ivcmps[1] = 0;
      read_run(name('w', l, k), s, slot_of(z.comw, l, k), g.hasw(l, k));
      read_run(name('n', l, k), s, slot_of(z.comn, l, k), g.hasn(l, k));
      if (base) {
        z.comchr.fname.replace(0, 9, "ku.fm    ");
        r = read_run("ku.fm", s, slot_of(z.comku), g.hasku);
        if (!r.components) z.ivcmps[2] = 0;
        z.comchr.fname.replace(0, 9, "nu.fm    ");
        read_run("nu.fm", s, slot_of(z.comnu), g.hasnu);
      }
    }
  }
}

}  // namespace zel
