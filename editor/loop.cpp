// The command loop: status lines, the menu, one command word, the command.
#include "loop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "commands.h"
#include "dialogue.h"
#include "rio.h"

namespace fw {

namespace {

using Command = bool (*)(Store&, const Range&);

struct Entry {
  std::string_view word;
  Command run;
};

// The command words in the order in which they are compared.
constexpr Entry kCommands[] = {
    {"ijmax", cmd_ijmax},         {"setblock", cmd_setblock},   {"input", cmd_input},
    {"transform", cmd_transform}, {"reverse", cmd_reverse},     {"transpose", cmd_transpose},
    {"respline", cmd_respline},   {"truncate", cmd_truncate},   {"splitbulb", cmd_splitbulb},
    {"transom", cmd_transom},     {"scale", cmd_scale},         {"translate", cmd_translate},
    {"rotate", cmd_rotate},       {"extend", cmd_extend},       {"dextend", cmd_dextend},
    {"tranatx", cmd_tranatx},     {"tranxlin", cmd_tranxlin},   {"settitle", cmd_settitle},
    {"klue", cmd_klue},           {"output", cmd_output},       {"quit", cmd_quit},
};

void show_menu() {
  say(" enter task");
  say("    input     transform reverse   transpose respline  ");
  say("    scale     translate output    quit      ijmax     ");
  say("    truncate  splitbulb setblock  settitle  transom   ");
  say("    rotate    extend    tranatx   dextend   klue      ");
  say("    tranxlin  ");
}

// True when every point of the network is a finite number.
bool all_finite(const Store& s) {
  const int imax = std::clamp(s.imax, 0, kDim);
  const int jmax = std::clamp(s.jmax, 0, kDim);
  for (int j = 1; j <= jmax; ++j) {
    for (int i = 1; i <= imax; ++i) {
      const int k = Store::at(i, j);
      if (!std::isfinite(s.x[k]) || !std::isfinite(s.y[k]) || !std::isfinite(s.z[k])) return false;
    }
  }
  return true;
}

}  // namespace

void banner() {
  rio::Out& out = rio::Out::std_out();
  out.list();
  out.write("(1x,a)", {"FORMWELD Network Geometry Manipulation Software"});
  out.list();
  say(" *******************");
  say(" ***   network   ***");
  say(" *******************");
}

void show_status(const Store& s) {
  rio::Out& out = rio::Out::std_out();
  // A title read from a network file may hold a NUL byte: shown as \0.
  out.write("(2a)", {" network title is ", rio::shown(s.title)});
  out.write("(a,i5,a,i5)", {" network imax x jmax is ", s.imax, " x ", s.jmax});
  if (s.klue != 0) out.write("(a,i5)", {" network klue is ", s.klue});
  if (s.iblock == 1) {
    out.write("(a,2i5)", {"    sublock is set to i1,i2 = ", s.i1, s.i2});
    out.write("(a,2i5)", {"                      j1,j2 = ", s.j1, s.j2});
  }
}

void command_loop(Store& s) {
  for (;;) {
    const std::string word = ask_text([&] {
      show_status(s);
      show_menu();
    });
    const Range range = work_range(s);
    for (const Entry& e : kCommands) {
      if (!is_word(word, e.word)) continue;
      // A command that would leave points that are not finite numbers
      // (coordinates near the float range scaled, moved or rotated past it)
      // is refused and the network kept as it was, so that no such point is
      // ever written.  "input" takes only points that it has checked itself
      // (the reader refuses a value that is not a finite number); "output"
      // and "quit" change none.
      const bool changes = e.run != cmd_quit && e.run != cmd_output && e.run != cmd_input;
      const std::unique_ptr<Store> before = changes ? std::make_unique<Store>(s) : nullptr;
      const bool done = e.run(s, range);
      if (before && !all_finite(s) && all_finite(*before)) {
        s = *before;
        say(" cannot " + std::string(e.word) + " ... a new point would not be a finite number");
        break;
      }
      if (e.run == cmd_quit) {
        if (done) return;
      } else if (done) {
        success();
      }
      break;
    }
  }
}

}  // namespace fw
