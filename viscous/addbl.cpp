#include <cstdlib>

#include "block.h"
#include "rio.h"
#include "step.h"
#include "steps.h"
#include "stop.h"
#include "vrec.h"

namespace zel {

// The viscous step: reads the viscous block that ends the control deck and
// adds the induced drag and the viscous drag of the components to the run
// tables.  A failed check has written its message; ZELTRO then stops as
// after any of its own messages, before any table is written.
void addbl(Zeltro& z) {
  visc::Vrec v;
  try {
    visc::read_block(rio::In::std_in(), v);
    visc::run_step(z, v);
  } catch (const visc::Stop&) {
    rio::Out::std_out().flush();
    std::exit(0);
  }
}

}  // namespace zel
