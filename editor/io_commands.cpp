// "input", "output" and "quit": network files in and out, and the way out.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "commands.h"
#include "dialogue.h"
#include "network.h"
#include "platform.h"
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

// The points that "input" reads into, so that a file that fails half way
// leaves the network in memory as it was.  Made once, kept for the run.
Store& scratch_store() {
  static const std::unique_ptr<Store> scratch = make_store();
  return *scratch;
}

// Copies the points of the range from one store's arrays to another's.
void copy_points(const Store& from, Store& to, const Range& r) {
  const std::size_t n = static_cast<std::size_t>(r.ib - r.ia + 1);
  for (int j = r.ja; j <= r.jb; ++j) {
    const int k = Store::at(r.ia, j);
    std::copy_n(from.x + k, n, to.x + k);
    std::copy_n(from.y + k, n, to.y + k);
    std::copy_n(from.z + k, n, to.z + k);
  }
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

    // The header goes into copies and the points into the scratch arrays.
    Store& t = scratch_store();
    std::string title = s.title;
    std::int32_t klue = s.klue;
    std::int32_t imax = s.imax;
    std::int32_t jmax = s.jmax;
    int ierr = 0;
    std::string why;
    try {
      readnet(1, trimmed(name), title, ierr, s.iblock, t.x, t.y, t.z, kDim, kDim, imax, jmax,
              s.i1, s.i2, s.j1, s.j2, klue, &why);
    } catch (const rio::IoError& e) {
      why = e.what();  // points that cannot be read: keep the store
      ierr = 1;
    }
    // Only a file read to its end replaces anything in the store: the
    // points it read (the sub-block's, or all of the new counts'), the
    // counts, the title and the code.  A refused or broken one leaves them
    // as they were.
    if (ierr == 0) {
      copy_points(t, s, s.iblock == 1 ? Range{s.i1, s.i2, s.j1, s.j2} : Range{1, imax, 1, jmax});
      s.title = title;
      s.klue = klue;
      s.imax = imax;
      s.jmax = jmax;
      s.read = true;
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
    // Before any network has been read the store holds none: the empty
    // network it would write must not take the place of a file that is
    // there (a new name still gets the empty network file).
    if (!s.read && platform::plain_file_exists(std::string(trimmed(name)))) {
      say(" no network has been read; " + rio::shown(trimmed(name)) + " is left as it was");
      return false;
    }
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
