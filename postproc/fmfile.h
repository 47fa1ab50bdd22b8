// Reader of one force-moment file (".fm"): the solver's results of one run,
// scaled to full size and stored into one run of a run table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fmpoint.h"
#include "records.h"

namespace zel {

// Where one run's values go: the point arrays of its quantities (element 0
// is point 1, room for kPts points) and its point count.  A wide run (R, K,
// KU) has 107 quantities, a narrow one (W, N, NU) 44.
struct RunSlot {
  std::array<float*, kNq> col{};  // col[j - 1]: quantity j
  std::int32_t* nrec = nullptr;
  bool wide = true;
};

RunSlot slot_of(RunTable<kNq>& t, int l, int k);
RunSlot slot_of(RunTable<kNqw>& t, int l, int k);
RunSlot slot_of(UpTable<kNq>& t);
RunSlot slot_of(UpTable<kNqw>& t);

// What reading one file found.
struct FmResult {
  bool present = false;     // the file was opened
  bool components = false;  // at least one point stored and every stored
                            // point carries the six component groups
};

// Reads the force-moment file `path` into `slot`, scaling with the deck
// values of `s`.  A missing file is an absent run (nrec 0, nothing
// printed); any other file that cannot be opened (a directory, a loop of
// links, no permission) is an unhandled open error.  Only the first kPts points are kept (a message names a file
// with more); a blank record where a point record is expected ends the
// points (with a message naming the file and the point's record when
// records that are not blank follow it).  Any other malformed record, and a
// value that is not a finite number, is an unhandled read error.
FmResult read_fm(const std::string& path, const Comscl& s, RunSlot& slot);

}  // namespace zel
