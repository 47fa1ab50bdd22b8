// "input", "output" and "quit": network files in and out, and the way out.
#include <memory>

#include "commands.h"
#include "dialogue.h"
#include "network.h"
#include "rio.h"
#include "text.h"

namespace fw {

namespace {

constexpr int kNameWidth = 80;  // the file-name field

void ask_file_question() { say(" enter name of network file (or backup)"); }

std::string_view trimmed(const std::string& name) {
  return std::string_view(name).substr(0, static_cast<std::size_t>(lenchr(name)));
}

// The store that "input" reads into, so that a file that fails half way
// leaves the network in memory as it was.  Made once, kept for the run.
Store& scratch_store() {
  static const std::unique_ptr<Store> scratch = make_store();
  return *scratch;
}

}  // namespace

bool cmd_input(Store& s, const Range&) {
  std::string name(kNameWidth, ' ');
  for (;;) {
    if (!ask_text_within(ask_file_question, kNameWidth, name)) {
      // A name longer than its field would be cut: refuse it.
      say(" error reading file");
      continue;
    }
    if (is_backup(name)) return false;

    Store& t = scratch_store();
    t = s;
    int ierr = 0;
    bool points_read = true;
    try {
      readnet(1, trimmed(name), t.title, ierr, s.iblock, t.x, t.y, t.z, kDim, kDim, t.imax,
              t.jmax, s.i1, s.i2, s.j1, s.j2, t.klue);
    } catch (const rio::IoError&) {
      points_read = false;  // points that cannot be read: keep the store
    }
    // Only a file read to its end replaces anything in the store; a refused
    // or broken one leaves points, counts, title and code as they were.
    if (points_read && ierr == 0) {
      s = t;
      return true;
    }
    say(" error reading file");
  }
}

bool cmd_output(Store& s, const Range&) {
  std::string name(kNameWidth, ' ');
  for (;;) {
    if (!ask_text_within(ask_file_question, kNameWidth, name)) {
      say(" error writing file");
      continue;
    }
    if (is_backup(name)) return false;
    int ierr = 0;
    writnet(2, trimmed(name), s.title, ierr, s.iblock, s.x, s.y, s.z, kDim, kDim, s.imax, s.jmax,
            s.i1, s.i2, s.j1, s.j2, s.klue);
    if (ierr == 0) return true;
    say(" error writing file");
  }
}

bool cmd_quit(Store&, const Range&) {
  const std::string answer = ask_text([] { say(" are you sure ??? (y/n)"); });
  return is_word(answer, "y") || is_word(answer, "Y");
}

}  // namespace fw
