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

// The message of a file that cannot be read or written, and on standard
// error the file, the record or point and the reason.
void refused(std::string_view message, std::string_view why) {
  say(message);
  rio::diagnose(why);
}

constexpr std::string_view kTooLong =
    "standard input: a file name longer than its field of 80 characters is not taken";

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
      refused(" error reading file", kTooLong);
      continue;
    }
    if (is_backup(name)) return false;

    Store& t = scratch_store();
    t = s;
    int ierr = 0;
    std::string why;
    try {
      readnet(1, trimmed(name), t.title, ierr, s.iblock, t.x, t.y, t.z, kDim, kDim, t.imax,
              t.jmax, s.i1, s.i2, s.j1, s.j2, t.klue, &why);
    } catch (const rio::IoError& e) {
      why = e.what();  // points that cannot be read: keep the store
      ierr = 1;
    }
    // Only a file read to its end replaces anything in the store; a refused
    // or broken one leaves points, counts, title and code as they were.
    if (ierr == 0) {
      s = t;
      return true;
    }
    refused(" error reading file", why);
  }
}

bool cmd_output(Store& s, const Range&) {
  std::string name(kNameWidth, ' ');
  for (;;) {
    if (!ask_text_within(ask_file_question, kNameWidth, name)) {
      refused(" error writing file", kTooLong);
      continue;
    }
    if (is_backup(name)) return false;
    int ierr = 0;
    std::string why;
    writnet(2, trimmed(name), s.title, ierr, s.iblock, s.x, s.y, s.z, kDim, kDim, s.imax, s.jmax,
            s.i1, s.i2, s.j1, s.j2, s.klue, &why);
    if (ierr == 0) return true;
    refused(" error writing file", why);
  }
}

bool cmd_quit(Store&, const Range&) {
  const std::string answer = ask_text([] { say(" are you sure ??? (y/n)"); });
  return is_word(answer, "y") || is_word(answer, "Y");
}

}  // namespace fw
