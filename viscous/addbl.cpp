#include "block.h"
#include "rio.h"
#include "step.h"
#include "steps.h"
#include "vrec.h"

namespace zel {

// The viscous step: reads the viscous block that ends the control deck and
// adds the induced drag and the viscous drag of the components to the run
// tables.  A failed check writes its message and stops ZELTRO (rio::stop),
// before any table is written.
void addbl(Zeltro& z) {
  visc::Vrec v;
  visc::read_block(rio::In::std_in(), v);
  visc::run_step(z, v);
}

}  // namespace zel
