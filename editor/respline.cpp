// "respline": re-spaces the grid lines of the work range in the i or the j
// direction with a new point count and a cluster function chosen from a
// menu.
#include <string>

#include "commands.h"
#include "dialogue.h"
#include "respline_store.h"
#include "rio.h"

namespace fw {

namespace {

constexpr std::int32_t kBackup = 999;
constexpr float kBackupReal = 999.0f;

// Shown when the count asked for would not fit: the largest is the work range's own count plus the
// room left after the network's end or the range's end, whichever lies further out.
void capacity_message(std::int32_t largest) {
  rio::Out::std_out().write("(a,i5)", {" cannot use ipnts > ", largest});
}

void ask_direction_q() {
  say(" enter direction to respline (or backup)");
  say("    i or j");
}

void ask_count_q() { say(" enter number of points on spline (999 to backup)"); }

void ask_degree_q() {
  say(" enter degree of cluster function (999 to backup)");
  say("    ( 1) linear:    even spacing");
  say("    ( 2) quadratic: give first spacing");
  say("    (-2) quadratic: give last spacing");
  say("    ( 3) cubic:     give first and last spacings");
  say("    ( 4) quartic:   first curvature zero");
  say("    (-4) quartic:   last curvature zero");
  say("    ( 5) quintic:   first and last curvatures zero");
}

// Only the seven degrees of the menu are taken; any other answer leaves the step at kDegree, so
// the menu is shown again.
bool menu_degree(std::int32_t d) {
  return d == 1 || d == 2 || d == -2 || d == 3 || d == 4 || d == -4 || d == 5;
}

}  // namespace

// Works through four steps (direction, count, degree, factors) one question at a time. It returns
// true only after respline_store has changed the store, and false only when backup is given at the
// direction question.
bool cmd_respline(Store& s, const Range& r) {
  enum class Step { kDirection, kCount, kDegree, kFactors };
  Step step = Step::kDirection;
  bool along_i = true;
  std::int32_t npts = 0;
  std::int32_t ideg = 1;
  // A break ends the switch and the loop asks the current step's question again; it moves on only
  // when step was changed.
  for (;;) {
    switch (step) {
      case Step::kDirection: {
        const std::string dir = ask_text(ask_direction_q);
        if (is_backup(dir)) return false;
        // Any word other than i or j stays at this step and is asked again.
        if (!is_word(dir, "i") && !is_word(dir, "j")) break;
        along_i = is_word(dir, "i");
        step = Step::kCount;
        break;
      }
      case Step::kCount: {
        // While the sub-block does not span the whole network across the lines, the count stays
        // the work range's own and its question is skipped.
        if (respline_count_fixed(s, along_i)) {
          npts = along_i ? r.ib - r.ia + 1 : r.jb - r.ja + 1;
          step = Step::kDegree;
          break;
        }
        const std::int32_t largest = respline_largest_count(s, r, along_i);
        if (respline_beyond_end(s, r, along_i)) {
          // No count would do: the lines to re-space are not all there.
          rio::Out::std_out().write(
              "(a,2i5)", {along_i ? " cannot respline ... subblock reaches past the network, "
                                    "i2,imax ="
                                  : " cannot respline ... subblock reaches past the network, "
                                    "j2,jmax =",
                          along_i ? r.ib : r.jb, along_i ? s.imax : s.jmax});
          step = Step::kDirection;
          break;
        }
        ask_ints(ask_count_q, {&npts});
        // Backup is checked first, then the lower bound, then capacity: with largest 40, an answer
        // of 41 shows the message and asks again, while 2 to 40 go on.
        if (npts == kBackup) {
          step = Step::kDirection;
        } else if (npts < 2) {
          // asked again
        } else if (npts > largest) {
          capacity_message(largest);
        } else {
          step = Step::kDegree;
        }
        break;
      }
      case Step::kDegree: {
        ask_ints(ask_degree_q, {&ideg});
        // Backup from the degree goes back to the direction, not to the count.
        if (ideg == kBackup) {
          step = Step::kDirection;
        } else if (ideg == 1) {
          // Even spacing needs no factors, so both are passed as zero.
          respline_store(s, r, along_i, npts, cluster_params(ideg, 0.0f, 0.0f, npts));
          return true;
        } else if (menu_degree(ideg)) {
          step = Step::kFactors;
        }
        break;
      }
      case Step::kFactors: {
        float f1 = 0.0f;
        float f2 = 0.0f;
        // Degree 2 asks only the first factor and -2 only the last; the factor not asked stays 0.
        if (ideg == 2) {
          ask_reals([] { say(" enter first cluster factor (999. to backup)"); }, {&f1});
        } else if (ideg == -2) {
          ask_reals([] { say(" enter last cluster factor (999. to backup)"); }, {&f2});
        } else {
          ask_reals([] { say(" enter first and last cluster factors (999. to backup)"); },
                    {&f1, &f2});
        }
        // Backup returns to the degree menu and keeps the direction and the count. A negative or
        // NaN factor fails the next test and is asked again.
        if (f1 == kBackupReal || f2 == kBackupReal) {
          step = Step::kDegree;
        } else if (!(f1 >= 0.0f && f2 >= 0.0f)) {
          // asked again
        } else {
          respline_store(s, r, along_i, npts, cluster_params(ideg, f1, f2, npts));
          return true;
        }
        break;
      }
    }
  }
}

}  // namespace fw
