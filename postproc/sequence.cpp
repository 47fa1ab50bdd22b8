#include "sequence.h"

#include <cmath>

#include "deck.h"
#include "outputs.h"
#include "rio.h"
#include "steps.h"

namespace zel {

void run(Zeltro& z) {
  rio::Out& out = rio::Out::std_out();
  out.list();
  out.write("(1x,a)", {"ZELTRO - KORVAN Post-Processing Software"});
  out.list();

  read_deck(rio::In::std_in(), z);
  check_deck(z);

  const Comint& c = z.comint;
  const Comscl& s = z.comscl;
  stfmin(z);
  if (c.irest != 0) atrest(z);
  if (c.istat != 0) static_(z);
  correc(z);
  if (c.ivisc != 0) addbl(z);
  // Every input but those of the output steps has been read: no output may
  // take the place of any of them, checked before the first is written.
  rio::refuse_outputs_over_inputs(output_files(z), inputs_of_the_output_steps());
  tabout(z);
  if (std::fabs(s.sref - 1.0f) < 1.0e-6f && std::fabs(s.qout) < 1.0e-6f) {
    tabplt(z);
    tabvpp(z);
  }
  teczon(z);
}

}  // namespace zel
