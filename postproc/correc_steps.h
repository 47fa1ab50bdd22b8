// The six steps of the run corrections, in the order correc runs them.
#pragma once

#include "records.h"

namespace zel {

// Subtracts the zero-speed drag and side force of a source run from the dy
// group of every run (switched by ileak).
void correc_leak(Zeltro& z);
// Adds the wakes-off rudder drag difference to every R run (switched by
// isurf).
void correc_surf(Zeltro& z);
// Gives KU the rudder wetted areas and rudder viscous groups of R(1,1).
void correc_upright(Zeltro& z);
// Ties every R and K run to KU through its family's upright base run.
void correc_anchor(Zeltro& z);
// Turns R and K into wind axes and forms their totals.
void correc_wind(Zeltro& z);
// Forms the totals of KU.
void correc_upright_totals(Zeltro& z);

}  // namespace zel
