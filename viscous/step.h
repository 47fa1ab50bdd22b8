// The viscous step on a viscous block already read: minimum speed,
// induced-drag increment, component drag areas and the totals.
#pragma once

#include "records.h"
#include "vrec.h"

namespace visc {

// Runs the whole step on the run tables R, K and KU.  A failed check writes
// its message and stops the program (rio::stop).
void run_step(zel::Zeltro& z, Vrec& v);

// The induced-drag increment of every point into cfxcf and ADV-APP (and,
// with a positive mode, cfycf..cmzcf set to 0).
void add_induced(zel::Zeltro& z);

// The viscous group, ADV-APP and the totals from the component areas.
void assemble(zel::Zeltro& z);

}  // namespace visc
