#include <unistd.h>

#include <csignal>

#include <string>

#include "hidden.h"
#include "inputs.h"
#include "replace.h"
#include "rio.h"

namespace rio {

namespace {
void to_stderr(const std::string& s) { detail::write_all(2, s.data(), s.size()); }

// One line on standard error, after standard output has been flushed.
void say(std::string_view kind, std::string_view what) {
  const std::string line = std::string(kind) + ": " + shown(what) + "\n";
  try {
    Out::std_out().flush();
  } catch (const IoError&) {
    to_stderr(line);
    throw;
  }
  to_stderr(line);
}
}  // namespace

void diagnose(std::string_view what) { say("error", what); }

void warn(std::string_view what) { say("warning", what); }

void read_as_empty(std::string_view path) {
  warn(std::string(path) + ": does not exist and is read as empty");
}

void stop(std::string_view message) {
  Out::std_out().write("(a)", {message});
  throw Stop{};
}

int run_main(const std::function<void()>& body) {
  // A file-size limit then fails the write that passes it, as a full disk
  // does, and a reader of standard output that has gone away (a pipe into
  // "head") fails the write to it, rather than killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  detail::install_interrupt_handlers();
  detail::note_run_start(true);
  detail::track_inputs(true);
  int status = 0;
  std::string failure;
  try {
    try {
      body();
    } catch (const Stop&) {
      status = kStopStatus;
    }
    if (status == kStopStatus) detail::remove_all_hidden();
    Out::std_out().close();
  } catch (const IoError& e) {
    failure = e.what();
  } catch (const std::exception& e) {
    // Any other failure (no memory left, a thread that cannot be started)
    // ends the run as an error does.
    failure = detail::failure_text(e);
  } catch (...) {
    failure = "an unknown exception";
  }
  detail::note_run_start(false);
  detail::track_inputs(false);
  // A signal that came while a file could not be left half-made ends the
  // run now, by that signal.
  detail::end_by_pending_signal();
  if (failure.empty()) return status;
  // No output of the run that was not complete takes its target's place.
  detail::remove_all_hidden();
  try {
    diagnose(failure);
  } catch (...) {
    // Standard output itself failed; the diagnostic has gone out.
  }
  return 1;
}

}  // namespace rio
