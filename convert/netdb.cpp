#include "netdb.h"

#include <cmath>

#include "answers.h"
#include "rio.h"

namespace cvt {

namespace {

// A capacity message, written free-form, and the stop.
[[noreturn]] void stopping(const char* text) {
  rio::Out::std_out().list({text});
  throw rio::Stop{};
}

}  // namespace

void read_db(const std::string& path, const NetCaps& caps, NetDb& db) {
  db = NetDb{};
  db.x.resize(static_cast<std::size_t>(caps.nptsmx));
  db.y.resize(static_cast<std::size_t>(caps.nptsmx));
  db.z.resize(static_cast<std::size_t>(caps.nptsmx));
  rio::In in;
  if (!open_if_there(in, path)) return;
  std::int32_t imax = 0, jmax = 0;
  std::string title(60, ' ');
  for (;;) {
    const bool more = caps.titles ? in.read_or_end("(2i5,10x,a)", {imax, jmax, title})
                                  : in.read_or_end("(2i5)", {imax, jmax});
    if (!more) break;
    if (db.npat() + 1 > caps.npatmx) stopping(" stopping because npat.gt.npatmx");
    if (imax < 0 || jmax < 0) stopping(" stopping because imax.lt.0 or jmax.lt.0");
    const std::int64_t first = db.npts();
    const std::int64_t n = std::int64_t{imax} * jmax;
    if (first + n > caps.nptsmx) stopping(" stopping because npts.gt.nptsmx");
    db.imax.push_back(imax);
    db.jmax.push_back(jmax);
    db.first.push_back(first);
    if (caps.titles) db.title.push_back(title);
    float* x = db.x.data() + first;
    float* y = db.y.data() + first;
    float* z = db.z.data() + first;
    in.list(static_cast<std::size_t>(3 * n), [&](std::size_t k) -> rio::Var {
      const std::size_t p = k / 3;
      return k % 3 == 0 ? rio::Var(x[p]) : k % 3 == 1 ? rio::Var(y[p]) : rio::Var(z[p]);
    });
    for (std::int64_t p = 0; p < n; ++p) {
      if (!std::isfinite(x[p]) || !std::isfinite(y[p]) || !std::isfinite(z[p])) {
        throw rio::IoError(path + ", network " + std::to_string(db.npat()) + ", point " +
                           std::to_string(p + 1) + ": a coordinate is not a finite number");
      }
    }
  }
}

}  // namespace cvt
