// The steps of ZELTRO's main sequence, each working in place on the global
// records, in the order the main routine runs them.
#pragma once

#include "records.h"

namespace zel {

void stfmin(Zeltro& z);        // read every force-moment file into the run tables
void atrest(Zeltro& z);        // subtract the at-rest hydrostatics
void static_(Zeltro& z);       // add the hydrostatic forces ("static")
void correc(Zeltro& z);        // run corrections
void addbl(Zeltro& z);         // viscous step (induced drag and component drag)
void tabout(Zeltro& z);        // force tables and drag-polar fits
void tabplt(Zeltro& z);        // plot tables
void tabvpp(Zeltro& z);        // VPP tables
void teczon(Zeltro& z);        // Tecplot zone files

}  // namespace zel
