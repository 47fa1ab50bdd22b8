// Network files in the oriented index space of the intersection programs.
//
// mnread reads one network file into the work array, turned so that its
// first stored index runs along the direction called xsi and its second
// along eta (see spec.h); mnwrit writes such a stored network back as a
// network file in the file's own index order.
//
// File layout: header "(2i5,10x,a)" (imax, jmax, columns 11-20 skipped, the
// title from column 21), then imax*jmax points, file i fastest, each read
// free-form (x, y, z) by a read of its own, so each point begins a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rio.h"
#include "work.h"

namespace intersect {

constexpr int kNameLen = 80;   // file name field
constexpr int kTitleLen = 60;  // title kept by the reader

// The name with its leading and trailing blanks removed.
std::string trimmed(std::string_view name);

// Where mnread put a network: first indices of the x, y and z blocks, the
// stored counts along xsi (m) and eta (n), and the file's own counts along
// i and j as its header gives them (m and n swapped when the xsi spec names
// "n").
struct Stored {
  std::int64_t ix = 1, iy = 1, iz = 1;  // 1 for an empty network (nothing there)
  std::int32_t m = 0, n = 0;
  std::int32_t imax = 0, jmax = 0;
};

// How a unit is handled around one read or write.
struct UnitOps {
  bool open = true;
  bool rewind = false;
  bool close = true;
};

// Reads the network file `name` on `unit` into `work` from work.nw + 1.
// The name's leading and trailing blanks are ignored; a blank name is an
// unhandled open error.  A missing file (a name absent from an existing
// folder) is read as an empty network (0 by 0 points, nothing stored,
// work.nw unchanged); no file is created.  Any other file that cannot be
// opened (a folder that does not exist or may not be entered, a path through
// a plain file, a link loop or a dangling link, a directory, a NUL byte in
// the name) is an unhandled open error naming the file and the reason.  The
// end of the file before the header also gives an empty network (the unit
// stays open).  A header with a negative count stops the program with
// " message from mnread:", " network imax=" imax " jmax=" jmax (the counts as
// read), " counts of points must not be negative".  A network whose
// 3*imax*jmax values do not fit behind work.nw stops it with " message from
// mnread:", " network nw=" nw + 3*imax*jmax, " greater than work array size
// mw=" kMw (both numbers too wide for their fields).  Both stop before any
// point is read, and standard error names the file and the header's record
// and gives the counts, the values needed and the capacity.  After storing, work.nw
// points one element beyond the z block.  A malformed header or point, the
// end of the file inside the points, a value that is not a finite float, or
// a slash or null value that leaves a value of a point unread, is an
// unhandled read error naming the file (and the point (i, j) of the file).
// Two specs naming one letter store no point and return 0 by 0 (after
// work.nw moved).  `title` receives the header's title, kTitleLen characters.
Stored mnread(rio::In& unit, std::string_view name, std::string& title, UnitOps ops, Work& work,
              std::string_view xsi_spec, std::string_view eta_spec);

// Writes the stored network x, y, z (m along xsi by n along eta, first
// index fastest) as a network file: header "(2i5,10x,a)" with the file's
// counts (m, n when the xsi spec names "m", else n, m) and the whole title,
// then every point "(3e16.8)", file j outer, file i inner.  Specs naming
// one letter write the header alone.  Rewinding a unit that is open for
// writing starts the file over.
void mnwrit(rio::Out& unit, std::string_view name, std::string_view title, UnitOps ops,
            const float* x, const float* y, const float* z, std::int32_t m, std::int32_t n,
            std::string_view xsi_spec, std::string_view eta_spec);

}  // namespace intersect
