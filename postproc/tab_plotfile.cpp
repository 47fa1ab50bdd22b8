/*
 * Writes the heading block of the plot and VPP tables and pairs each record with one old.skip(),
 * so the old copy is read in step: four separators, the header, one separator, the column headings
 * and the units, nine records in all.
 */
#include "tab_plotfile.h"

namespace zel {

namespace {

constexpr UnitTexts kHeadings = {
    "  VEL HEEL  YAW  RUD  TAB",
    "    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR",
    "      SINK      TRIM    L-HULL    S-HULL   S-TOTAL",
    "   ADV-TOT   ADV-HLL   ADV-APP   ADV-FIN   ADV-BLB",
    "   ADV-WNG   ADV-RUD  SIDE-F^2    ADIRAT    ADTRAT",
};

void write_texts(rio::Out& out, const UnitTexts& t) {
  // (5a) writes the five texts into one record with nothing between them.
  out.write("(5a)", {t[0], t[1], t[2], t[3], t[4]});
}

}  // namespace

void write_plot_heading(rio::Out& out, OldTable& old, const std::string& header,
                        const UnitTexts& units) {
  for (int n = 0; n < 4; ++n) write_separator(out, old);
  out.write("(a)", {header});
  old.skip();
  write_separator(out, old);
  write_texts(out, kHeadings);
  old.skip();
  write_texts(out, units);
  old.skip();
}

void write_separator(rio::Out& out, OldTable& old) {
  out.list();
  old.skip();
}

}  // namespace zel
