// Tecplot zone files: one per run that was read (the upright run first, then
// the R and K runs heel by heel), then one per block of drag-polar fits of
// the R and K families.
#include <algorithm>
#include <string>
#include <vector>

#include "ordered.h"
#include "polar.h"
#include "records.h"
#include "runid.h"
#include "steps.h"
#include "tec_zone.h"

namespace zel {

namespace {

// An 80-character text buffer holding `s`, blank-filled.
void set_text(std::string& buf, const std::string& s) {
  buf.assign(80, ' ');
  buf.replace(0, std::min(s.size(), buf.size()), s, 0, std::min(s.size(), buf.size()));
}

// Polar-fit zone files of one family: "<f><heel>t0.zon" for the first pass
// at heel 1, "<f><heel>tr.zon" for the second pass at every heel.  A pass
// without rows writes no file.
void polar_zones(Zeltro& z, const RunTable<kNq>& t, char family, const std::string& title) {
  PolarWork work;
  std::vector<PolarRow> rows;
  std::vector<float> vs, hl, ad0, kk, al0, tr;
  for (int k = 1; k <= z.comint.nheel; ++k) {
    for (int m = (k == 1 ? 0 : 1); m <= 1; ++m) {
      polar_pass(t, z.comint.ncase, k, m, z.comscl.sref, work, rows);
      if (rows.empty()) continue;
      vs.clear(), hl.clear(), ad0.clear(), kk.clear(), al0.clear(), tr.clear();
      for (const PolarRow& r : rows) {
        vs.push_back(r.speed);
        hl.push_back(r.heel);
        ad0.push_back(r.ad0);
        kk.push_back(r.k);
        al0.push_back(r.al0);
        tr.push_back(r.tr);
      }
      const std::string name = polar_id(family, k, m == 0);
      set_text(z.comchr.fname, name + ".zon");
      set_text(z.comchr.zname, name);
      zone2(vs.data(), hl.data(), ad0.data(), kk.data(), al0.data(), tr.data(),
            static_cast<int>(rows.size()), title, z.comchr.fname, z.comchr.zname);
    }
  }
}

}  // namespace

void teczon(Zeltro& z) {
  // The run zone files, written on several threads; messages and errors
  // come out in this order all the same.
  struct Zone {
    std::string id;
    RunArrays run;
    int n;
    const std::string* title;
  };
  std::vector<Zone> zones;
  if (z.comlog.hasku) {
    zones.push_back({"ku", [&](int j) { return z.comku.run(j); }, z.comku.nrec, &z.comchr.hdrku});
  }
  for (int k = 1; k <= z.comint.nheel; ++k) {
    for (int l = 1; l <= z.comint.ncase; ++l) {
      if (z.comlog.hasr(l, k)) {
        zones.push_back({run_id('r', l, k), [&t = z.comr, l, k](int j) { return t.run(j, l, k); },
                         z.comr.nrec(l, k), &z.comchr.hdrr});
      }
      if (z.comlog.hask(l, k)) {
        zones.push_back({run_id('k', l, k), [&t = z.comk, l, k](int j) { return t.run(j, l, k); },
                         z.comk.nrec(l, k), &z.comchr.hdrk});
      }
    }
  }
  rio::run_in_order(
      zones.size(), [&](std::size_t i) { return rio::plain_file(zones[i].id + ".zon"); },
      [&](std::size_t i) {
        const Zone& zn = zones[i];
        std::string fname, zname;
        set_text(fname, zn.id + ".zon");
        set_text(zname, zn.id);
        zone1(zn.run, zn.n, *zn.title, fname, zname, z.comscl.sref);
      },
      [&](std::size_t i) {
        set_text(z.comchr.fname, zones[i].id + ".zon");
        set_text(z.comchr.zname, zones[i].id);
      });
  if (z.comlog.anyr) polar_zones(z, z.comr, 'r', z.comchr.hdrr);
  if (z.comlog.anyk) polar_zones(z, z.comk, 'k', z.comchr.hdrk);
}

}  // namespace zel
