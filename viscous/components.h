// The component routines of the viscous step.  Each returns at once when its
// option is 0; otherwise it reads its geometry, writes its option line and
// writes its drag area for every point of every participating run.
#pragma once

#include "records.h"
#include "vrec.h"

namespace visc {

void vhull(zel::Zeltro& z, Vrec& v);
void vbulb(zel::Zeltro& z, Vrec& v);
void vkeel(zel::Zeltro& z, Vrec& v);
void vwing(zel::Zeltro& z, Vrec& v);
void vrudr(zel::Zeltro& z, Vrec& v);
void vfrud(zel::Zeltro& z, Vrec& v);

}  // namespace visc
