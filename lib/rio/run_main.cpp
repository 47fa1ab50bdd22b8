#include <unistd.h>

#include <csignal>

#include <string>

#include "hidden.h"
#include "replace.h"
#include "rio.h"

namespace rio {

namespace {
void to_stderr(const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::write(2, s.data() + done, s.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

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

void read_as_empty(std::string_view path) {
  say("warning", std::string(path) + ": does not exist and is read as empty");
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
  // Old files replaced during the run are kept to be written over by later
  // outputs, and removed when it ends, however it ends.
  detail::keep_spares();
  try {
    try {
      body();
    } catch (const Stop&) {
      detail::drop_spares();
      detail::remove_all_hidden();
      Out::std_out().close();
      return kStopStatus;
    }
    detail::drop_spares();
    Out::std_out().close();
  } catch (const IoError& e) {
    // No output of the run that was not complete takes its target's place.
    detail::drop_spares();
    detail::remove_all_hidden();
    try {
      diagnose(e.what());
    } catch (const IoError&) {
      // Standard output itself failed; the diagnostic has gone out.
    }
    return 1;
  }
  return 0;
}

}  // namespace rio
