#include "sequence.h"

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
  stfmin(z);
  if (c.irest != 0) atrest(z);
  if (c.istat != 0) static_(z);
  correc(z);
  if (c.ivisc != 0) addbl(z);
  // Every input but those of the output steps has been read: no output may
  // take the place of any of them, and no two outputs may be one file,
  // checked before the first is written.
  rio::refuse_outputs_over_inputs(output_files(z), inputs_of_the_output_steps(z));
  tabout(z);
  if (writes_plot_tables(z)) {
    tabplt(z);
    tabvpp(z);
  }
  teczon(z);
}

}  // namespace zel
