#include "netdb.h"

#include <string>

#include "network.h"
#include "rio.h"

namespace cvt {

namespace {

// A capacity message, written free-form, and the stop; standard error
// names the file, the header record and the network, and gives the reason
// with its numbers.
[[noreturn]] void stopping(const char* text, const rio::In& in, int network,
                           const std::string& why) {
  rio::Out::std_out().list({text});
  rio::diagnose(in.name() + ", record " + std::to_string(in.record()) + ": network " +
                std::to_string(network) + ": " + why);
  throw rio::Stop{};
}

std::string points(std::int32_t imax, std::int32_t jmax) {
  return std::to_string(imax) + " by " + std::to_string(jmax) + " points";
}

}  // namespace

void read_db(const std::string& path, const NetCaps& caps, NetDb& db) {
  db = NetDb{};
  db.x.resize(static_cast<std::size_t>(caps.nptsmx));
  db.y.resize(static_cast<std::size_t>(caps.nptsmx));
  db.z.resize(static_cast<std::size_t>(caps.nptsmx));
  rio::In in;
  // A missing input reads as empty, with a warning.
  if (!in.open_if_present(path)) {
    rio::read_as_empty(path);
    return;
  }
  std::int32_t imax = 0, jmax = 0;
  std::string title(60, ' ');
  for (;;) {
    const bool more = caps.titles ? in.read_or_end("(2i5,10x,a)", {imax, jmax, title})
                                  : in.read_or_end("(2i5)", {imax, jmax});
    if (!more) break;
    const int network = db.npat() + 1;
    if (network > caps.npatmx) {
      stopping(" stopping because npat.gt.npatmx", in, network,
               "more networks than the " + std::to_string(caps.npatmx) + " the store holds");
    }
    if (imax < 0 || jmax < 0) {
      stopping(" stopping because imax.lt.0 or jmax.lt.0", in, network,
               "the header gives " + points(imax, jmax) + "; a count of points cannot be negative");
    }
    const std::int64_t first = db.npts();
    const std::int64_t n = std::int64_t{imax} * jmax;
    if (first + n > caps.nptsmx) {
      stopping(" stopping because npts.gt.nptsmx", in, network,
               "its " + points(imax, jmax) + " bring the points in all to " +
                   std::to_string(first + n) + ", more than the " + std::to_string(caps.nptsmx) +
                   " the store holds");
    }
    // A title that is kept names a zone of the output: one holding a NUL
    // byte would reach it raw.
    if (caps.titles) {
      rio::require_no_nul(path + ", network " + std::to_string(db.npat() + 1), "title", title);
    }
    db.imax.push_back(imax);
    db.jmax.push_back(jmax);
    db.first.push_back(first);
    if (caps.titles) db.title.push_back(title);
    // The network's points as a grid of its own dimensions, i fastest.
    const netio::Grid g{db.x.data() + first, db.y.data() + first, db.z.data() + first, imax, jmax};
    netio::mark_unset(g, 1, imax, 1, jmax);
    in.list(static_cast<std::size_t>(3 * n), [&](std::size_t k) -> rio::Var {
      const std::size_t p = k / 3;
      return k % 3 == 0 ? rio::Var(g.x[p]) : k % 3 == 1 ? rio::Var(g.y[p]) : rio::Var(g.z[p]);
    });
    // A value that is not a finite float, or one that a slash left unread,
    // would reach the output.
    std::string why;
    if (netio::check_points(path + ", network " + std::to_string(db.npat()),
                            netio::ConstGrid{g.x, g.y, g.z, imax, jmax}, 1, imax, 1, jmax,
                            &why) != netio::Status::ok) {
      throw rio::IoError(why);
    }
  }
}

}  // namespace cvt
