// Option 2: the directory entry table, one line per entry, on the screen or
// into a file.
#include "dialogue.h"
#include "menu.h"
#include "rio.h"

namespace pk {

namespace {

// The listing, one line per entry under a heading every ten entries.  A
// file takes each label's eight columns as the IGES file holds them; on the
// screen a label is shown as every text from a file is shown there, its
// control bytes escaped ("\x1b", "\r"), so that it cannot move the cursor
// or clear the screen: such a label takes more than its eight columns and
// the line runs on by as many.
void list_table(const Deinfo& de, rio::Out& out, bool screen) {
  constexpr std::int32_t kPerHeading = 10;
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    const DirEntry& e = de.at(n);
    if ((n - 1) % kPerHeading == 0) {
      out.list();
      out.write("(a)",
                {" type psq1 levl view mtrx dsq1 lwgt colr form     label blnk sbsw usef hier"});
      out.list();
    }
    const std::string label = screen ? rio::shown(e.label) : e.label;
    out.write(screen ? "(9i5,2x,a,4i5)" : "(9i5,2x,a8,4i5)",
              {e.type, e.psq1, e.levl, e.view, e.mtrx, e.dsq1, e.lwgt, e.colr, e.form, label,
               e.stat / 1000000, (e.stat % 1000000) / 10000, (e.stat % 10000) / 100,
               e.stat % 100});
  }
}

}  // namespace

void direct(const Patchkit& p) {
  const std::string name = ask_name(" output IGES file directory information to file",
                                    " enter filename (* for screen): ");
  if (name == "*") {
    list_table(p.de, rio::Out::std_out(), true);
    return;
  }
  if (refused_as_input(name) || kept_unread(p.read, name)) return;
  rio::Out file;
  file.open(name);
  list_table(p.de, file, false);
  file.close();
}

}  // namespace pk
