// ZELTRO's control deck, records 1 to 16 (and 17-18 when the viscous mode
// is 2 or -2), read into the control records.
#pragma once

#include "records.h"
#include "rio.h"

namespace zel {

// Reads the deck from `in` into title, ntitle, the scaling values, the
// switches and the span terms, applies the span clamps and sets nheel and
// ncase.  A real that is not a finite number (each named on its own
// " error:" line) and an `ivisc` of -2147483648 stop the program; a title
// holding a NUL byte is an unhandled read error naming record 2.
void read_deck(rio::In& in, Zeltro& z);

// Checks the deck values that the tables divide by or take roots of; prints
// one " error:" line per bad value and stops the program when any is bad.
void check_deck(const Zeltro& z);

}  // namespace zel
