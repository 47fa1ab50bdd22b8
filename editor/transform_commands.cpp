// "transform", "reverse", "transpose", "scale", "translate" and "rotate":
// the dialogues of the point maps.
#include "commands.h"
#include "dialogue.h"
#include "transforms.h"

namespace fw {

// Asks again until the answer is a backup, which returns false with no point changed, or is "1" or
// "2"; any other answer shows the menu again. After a choice, the axes are swapped over the range
// and true is returned.
bool cmd_transform(Store& s, const Range& r) {
  for (;;) {
    const std::string answer = ask_text([] {
      say(" enter type of transformation (or backup)");
      say("    (1) yacht to aircraft");
      say("    (2) aircraft to yacht");
    });
    if (is_backup(answer)) return false;
    if (is_word(answer, "1")) {
      swap_axes(s, r, 1);
      return true;
    }
    if (is_word(answer, "2")) {
      swap_axes(s, r, 2);
      return true;
    }
  }
}

// Any answer that matches "i" or "j" is passed on by its first character as the direction. Any
// other answer, except a backup, repeats the question.
bool cmd_reverse(Store& s, const Range& r) {
  for (;;) {
    const std::string answer = ask_text([] {
      say(" enter direction to reverse (or backup)");
      say("    i or j");
    });
    if (is_backup(answer)) return false;
    if (is_word(answer, "i") || is_word(answer, "j")) {
      reverse_points(s, r, answer[0]);
      return true;
    }
  }
}

// The range is not used, because transpose_points works on the whole network or on the store's
// active sub-block. Each refusal prints its own message and returns false without moving a point.
bool cmd_transpose(Store& s, const Range&) {
  switch (transpose_points(s)) {
    case Transpose::kTooLarge:
      say(" cannot transpose ... imax>jdim or jmax>idim");
      return false;
    case Transpose::kNotSquare:
      say(" cannot transpose a non-square subblock");
      return false;
    case Transpose::kDone:
      break;
  }
  return true;
}

bool cmd_scale(Store& s, const Range& r) {
  float sx = 0.0f;
  float sy = 0.0f;
  float sz = 0.0f;
  ask_reals([] { say(" enter sx sy sz scalings (999. to backup)"); }, {&sx, &sy, &sz});
  // Only sx is tested for the backup value, so 999. entered as sy or sz scales by 999.
  if (sx == 999.0f) return false;
  scale_points(s, r, sx, sy, sz);
  return true;
}

bool cmd_translate(Store& s, const Range& r) {
  float dx = 0.0f;
  float dy = 0.0f;
  float dz = 0.0f;
  ask_reals([] { say(" enter dx dy dz translations (999. to backup)"); }, {&dx, &dy, &dz});
  // As with scale, only the first value, dx, marks a backup.
  if (dx == 999.0f) return false;
  translate_points(s, r, dx, dy, dz);
  return true;
}

namespace {

// One rotation axis, by its lower-case letter, with the prompt for the rotation point in its plane
// and the prompt for the angle.
struct AxisTexts {
  char axis;
  std::string_view point;
  std::string_view angle;
};

constexpr AxisTexts kAxes[] = {
    {'x', " enter y z rotation point (999. to backup)",
     " enter x-axis rotation angle in degrees (999. to backup)"},
    {'y', " enter x z rotation point (999. to backup)",
     " enter y-axis rotation angle in degrees (999. to backup)"},
    {'z', " enter x y rotation point (999. to backup)",
     " enter z-axis rotation angle in degrees (999. to backup)"},
};

// The axis chosen by a text answer, or nullptr for any other answer.
const AxisTexts* axis_of(const std::string& answer) {
  for (const AxisTexts& a : kAxes) {
    const char lower[2] = {a.axis, '\0'};
    // Shifts the lower-case letter into the upper-case range, so 'y' also accepts "Y".
    const char upper[2] = {static_cast<char>(a.axis - 'a' + 'A'), '\0'};
    if (is_word(answer, lower) || is_word(answer, upper)) return &a;
  }
  return nullptr;
}

}  // namespace

// There are three nested questions: axis, then point, then angle. A 999. at the point question
// goes back to the axis question, and a 999. at the angle question goes back to the point
// question. Only p is tested at the point question. The rotation is applied only after all three
// answers are given.
bool cmd_rotate(Store& s, const Range& r) {
  for (;;) {
    const std::string answer = ask_text(
        [] { say(" enter \"x\" \"y\" or \"z\" for axis of rotation (or backup)"); });
    if (is_backup(answer)) return false;
    const AxisTexts* ax = axis_of(answer);
    if (ax == nullptr) continue;
    for (;;) {
      float p = 0.0f;
      float q = 0.0f;
      // ax points into the static kAxes table, so capturing the pointer stays valid while the
      // dialogue runs.
      ask_reals([ax] { say(ax->point); }, {&p, &q});
      if (p == 999.0f) break;  // back to the axis question
      for (;;) {
        float angle = 0.0f;
        ask_reals([ax] { say(ax->angle); }, {&angle});
        if (angle == 999.0f) break;  // back to the point question
        rotate_points(s, r, ax->axis, p, q, angle);
        return true;
      }
    }
  }
}

}  // namespace fw
