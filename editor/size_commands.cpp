// "ijmax", "setblock", "settitle" and "klue": the counts, the sub-block, the
// title and the code of the network; no point changes.
#include "commands.h"
#include "dialogue.h"
#include "rio.h"

namespace fw {

namespace {

// The range of a code that the 5-column header field can hold.
constexpr std::int32_t kKlueMin = -9999;
constexpr std::int32_t kKlueMax = 99999;

void limit_message(std::string_view text) {
  rio::Out::std_out().write("(a,i5)", {text, kDim});
}

}  // namespace

bool cmd_ijmax(Store& s, const Range&) {
  for (;;) {
    std::int32_t inew = 0;
    std::int32_t jnew = 0;
    ask_ints([] { say(" enter new imax and jmax (999 to backup)"); }, {&inew, &jnew});
    if (inew == 999 || jnew == 999) return false;
    if (inew < 1 || jnew < 1) continue;
    if (inew > kDim || jnew > kDim) {
      rio::Out::std_out().write("(a,2i5)", {" error ... inew,jnew > idim,jdim = ", kDim, kDim});
      continue;
    }
    s.imax = inew;
    s.jmax = jnew;
    return true;
  }
}

bool cmd_setblock(Store& s, const Range&) {
  say(" set subblock indices");
  for (;;) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    ask_ints(
        [] {
          rio::Out::std_out().write("(a,/,a)", {" enter new i1,i2",
                                                " (0,0 to deactivate block or 999 to backup)"});
        },
        {&a, &b});
    if (a == 999 || b == 999) return false;
    const bool clear = a == 0 && b == 0;
    if (!clear) {
      if (a < 1 || b < a) continue;
      if (b > kDim) {
        limit_message(" error ... i2new > idim = ");
        continue;
      }
    }
    for (;;) {
      std::int32_t c = 0;
      std::int32_t d = 0;
      ask_ints(
          [] {
            rio::Out::std_out().write("(a,/,a)", {" enter new j1,j2",
                                                  " (0,0 to deactivate block or 999 to backup)"});
          },
          {&c, &d});
      if (c == 999 || d == 999) break;  // back to the i question
      if (c == 0 && d == 0) {
        // 0,0 clears the block only when the i answer was 0,0 as well.
        if (!clear) continue;
        s.i1 = s.i2 = s.j1 = s.j2 = 0;
        s.iblock = 0;
        return true;
      }
      if (c < 1 || d < c) continue;
      if (d > kDim) {
        limit_message(" error ... j2new > jdim = ");
        continue;
      }
      // A block with one pair 0,0 would address points outside the arrays.
      if (clear) continue;
      s.i1 = a;
      s.i2 = b;
      s.j1 = c;
      s.j2 = d;
      s.iblock = 1;
      return true;
    }
  }
}

bool cmd_settitle(Store& s, const Range&) {
  for (;;) {
    const std::string field =
        ask_text([] { say(" enter new title for network file (or backup)"); }, 60);
    if (is_backup(field)) return false;
    // A NUL byte would reach the network file's header raw: such a title is
    // refused and asked again.
    if (rio::refused_for_nul("title", field)) continue;
    s.title = field;
    return true;
  }
}

bool cmd_klue(Store& s, const Range&) {
  for (;;) {
    std::int32_t code = 0;
    ask_ints([] { say(" enter network klue value (999 to backup)"); }, {&code});
    if (code == 999) return false;
    // A code the network file's header field cannot hold is asked again.
    if (code < kKlueMin || code > kKlueMax) continue;
    s.klue = code;
    return true;
  }
}

}  // namespace fw
