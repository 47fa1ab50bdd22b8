#include "sequence.h"

#include <cmath>

#include "deck.h"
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
  tabout(z);
  if (std::fabs(s.sref - 1.0f) < 1.0e-6f && std::fabs(s.qout) < 1.0e-6f) {
    tabplt(z);
    tabvpp(z);
  }
  teczon(z);
}

}  // namespace zel
