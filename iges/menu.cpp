/*
 * Writes the start-up banner and runs the menu loop: each pass shows the option list, reads one
 * integer and hands the shared Patchkit to the chosen option, until option 6 returns. An answer
 * that cannot be read, or a number outside 1 to 6, shows the whole menu again.
 */
#include "menu.h"

#include "dialogue.h"
#include "mesh.h"
#include "rio.h"

namespace pk {

void banner() {
  rio::Out& out = rio::Out::std_out();
  blank();
  out.write("(1x,a)", {"PATCHKIT File Translation Software"});
  blank();
  blank();
  say(" *** IGES FILE MANIPULATION PROGRAM ***");
}

namespace {

void show_menu() {
  blank();
  say(" OPTIONS:");
  blank();
  say("    (1) input new IGES file");
  say("    (2) output directory entry information");
  say("    (3) output all 128 entities to new IGES file");
  say("    (4) output specified 128 entities to new mesh file");
  say("    (5) output specified 144 entities to new mesh file");
  say("    (6) quit");
  blank();
  prompt(" enter option: ");
}

}  // namespace

void menu_loop(Patchkit& p) {
  while (true) {
    show_menu();
    std::int32_t option = 0;
    if (!read_int(option)) continue;
    switch (option) {
      case 1:
        // The sections of the file read before are cleared before readiges runs.
        p.sec.clear();
        readiges(p);
        break;
      case 2:
        direct(p);
        break;
      case 3:
        iges128s(p);
        break;
      case 4:
        mesh128s(p);
        break;
      case 5:
        mesh144s(p);
        break;
      case 6:
        // The sections live in memory: nothing is left to delete.
        return;
      default:
        break;
    }
  }
}

}  // namespace pk
