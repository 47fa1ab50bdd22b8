/*
 * Runs the questions shared by extend and dextend as a small state machine over the steps edge,
 * direction, value, count and fairing. Each step asks one question and moves forward on a usable
 * answer, back one step on a backup, and stays where it is, asking again, on anything else. Only a
 * backup at the edge question leaves with false; an answer to the fairing question finishes the
 * request. The fields of req are written as the steps go.
 */
#include "extend_dialogue.h"

#include <string>

#include "dialogue.h"

namespace fw {

namespace {

// A numeric backup is compared exactly, so 999.5 or a count of 998 is an ordinary answer.
constexpr std::int32_t kBackup = 999;
constexpr float kBackupReal = 999.0f;

// Sets edge only on a match; any other word leaves it unchanged and returns false, so the caller
// asks again.
bool edge_of(const std::string& field, Edge& edge) {
  if (is_word(field, "imin")) {
    edge = Edge::imin;
  } else if (is_word(field, "imax")) {
    edge = Edge::imax;
  } else if (is_word(field, "jmin")) {
    edge = Edge::jmin;
  } else if (is_word(field, "jmax")) {
    edge = Edge::jmax;
  } else {
    return false;
  }
  return true;
}

// Single letters matched as whole fields, so " x" or "xy" is refused.
bool param_of(const std::string& field, Param& param) {
  if (is_word(field, "x")) {
    param = Param::x;
  } else if (is_word(field, "y")) {
    param = Param::y;
  } else if (is_word(field, "z")) {
    param = Param::z;
  } else if (is_word(field, "s")) {
    param = Param::s;
  } else {
    return false;
  }
  return true;
}

// The arc length falls out of the switch to share the s wording after it.
const char* value_question(Param param, bool distance) {
  switch (param) {
    case Param::x:
      return distance ? " enter x-distance to extend (999. to backup)"
                      : " enter x-coordinate to extend to (999. to backup)";
    case Param::y:
      return distance ? " enter y-distance to extend (999. to backup)"
                      : " enter y-coordinate to extend to (999. to backup)";
    case Param::z:
      return distance ? " enter z-distance to extend (999. to backup)"
                      : " enter z-coordinate to extend to (999. to backup)";
    case Param::s:
      break;
  }
  return distance ? " enter arclength-distance to extend (999. to backup)"
                  : " enter arclength to extend (999. to backup)";
}

}  // namespace

bool ask_extend(const Store& s, bool distance, ExtendRequest& req) {
  // The refusal comes before any question, so nothing is read from the input.
  if (s.iblock == 1) {
    say("cannot extend surface while subblock is active");
    return false;
  }
  enum class Step { kEdge, kDirection, kValue, kCount, kFair };
  Step step = Step::kEdge;
  for (;;) {
    switch (step) {
      case Step::kEdge: {
        const std::string field = ask_text([] {
          say(" enter \"imin\" \"imax\" \"jmin\" or \"jmax\" for mesh direction");
          say(" to extend (or backup)");
        });
        if (is_backup(field)) return false;
        // An unknown word leaves step at kEdge, so the same question is asked again.
        if (edge_of(field, req.edge)) step = Step::kDirection;
        break;
      }
      case Step::kDirection: {
        const std::string field = ask_text(
            [] { say(" enter \"x\" \"y\" \"z\" or \"s\" for direction to extend (or backup)"); });
        if (is_backup(field)) {
          step = Step::kEdge;
        } else if (param_of(field, req.param)) {
          step = Step::kValue;
        }
        break;
      }
      case Step::kValue: {
        const char* question = value_question(req.param, distance);
        ask_reals([question] { say(question); }, {&req.value});
        // Tested before the zero check, so a dextend distance of 999 is always a backup.
        if (req.value == kBackupReal) {
          step = Step::kDirection;
        } else if (!(distance && req.value == 0.0f)) {
          // A distance of 0 would place every new line on the edge and
          // leaves the spacing undefined: it is asked again.
          step = Step::kCount;
        }
        break;
      }
      case Step::kCount: {
        ask_ints([] { say(" enter number of points to use to extend (999 to backup)"); },
                 {&req.npts});
        if (req.npts == kBackup) {
          step = Step::kValue;
        } else if (req.npts >= 0) {
          // A negative count would shrink the network or move points
          // below index 1: it is asked again.
          step = Step::kFair;
        }
        break;
      }
      case Step::kFair: {
        ask_reals(
            [] {
              say(" enter fairing parameter between 0. and 2. (999. to backup)");
              say("    0.0 = prismatic extrusion");
              say("    1.0 = linear extrapolation");
              say("    2.0 = quadratic extrapolation");
            },
            {&req.fair});
        // Any other value ends the dialogue, even outside 0 to 2: the fairing treats 0 or less as
        // prismatic and 2 or more as quadratic.
        if (req.fair == kBackupReal) {
          step = Step::kCount;
        } else {
          return true;
        }
        break;
      }
    }
  }
}

}  // namespace fw
