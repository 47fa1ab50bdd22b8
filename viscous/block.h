// The viscous block at the end of ZELTRO's control deck.
#pragma once

#include "rio.h"
#include "vrec.h"

namespace visc {

// Reads the block: a comment record before each item, the geometry
// directory "(a)", then hull, keel, bulb, wing and rudder "(i5,5x,a)", then
// the optional front rudder pair (option 0 and "none" when the input ends
// there).  Any other end of input or unreadable record is an IoError.
void read_block(rio::In& in, Vrec& v);

// With the components computed from their geometry: refuses, with a message
// naming the component, a stripping option that selects no friction line
// (hull and bulb 1 to 4, the fins and the wing 1 to 7; 0 is off).
void check_options(const Vrec& v);

}  // namespace visc
