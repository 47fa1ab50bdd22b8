// Reading a database network file (networks one after another up to the
// end of the file, each a header record and its points i fastest) into one
// table, for plotcast and gridcast.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cvt {

// Capacities of a reader, and whether it keeps the titles.
struct NetCaps {
  int npatmx;            // networks
  std::int64_t nptsmx;   // points in all
  bool titles;           // header "(2i5,10x,a)" with the title, else "(2i5)"
};

// The networks of a file in file order; the points of network k (0-based)
// are x, y, z[first[k] .. first[k] + imax[k] * jmax[k] - 1].
struct NetDb {
  std::vector<std::int32_t> imax, jmax;
  std::vector<std::int64_t> first;
  std::vector<std::string> title;  // 60 characters each, when kept
  std::vector<float> x, y, z;
  int npat() const { return static_cast<int>(imax.size()); }
  std::int64_t npts() const { return first.empty() ? 0 : first.back() + std::int64_t{imax.back()} * jmax.back(); }
};

// Reads `path` (a missing file reads as empty and is not created; any other
// file that cannot be opened is an unhandled open error).  Before a
// network's points are stored, a network beyond npatmx, points beyond nptsmx
// and a negative imax or jmax stop the program with their " stopping
// because" message on standard output, and a diagnostic on standard error
// that names the file, the header's record and the network and gives the
// counts and the capacity.  The end of the file inside a network's points, a
// malformed value, a value that is not a finite float and a value that a
// slash or a null value leaves unread are unhandled read errors naming the
// file, the network and the point; so is a title that is kept and holds a
// NUL byte (naming the file and the network).
void read_db(const std::string& path, const NetCaps& caps, NetDb& db);

}  // namespace cvt
