#include "tab_oldcompare.h"

#include <cmath>
#include <span>


namespace zel {

namespace {

void mismatch_message() {
  rio::Out::std_out().list({"error ... test matrix does not agree with old test matrix"});
}

// Ratio of a new drag area to the old one, kept within +-99.9; 99.0 marks an
// old value too small to divide by.
float drag_ratio(float now, float old) {
  if (!(std::fabs(old) > 1.0e-6f)) return 99.0f;
  float r = now / old;
  if (r > 99.9f) r = 99.9f;
  if (r < -99.9f) r = -99.9f;
  return r;
}

}  // namespace

void OldTable::open(const std::string& table) {
  close();
  active_ = in_.open_if_present(table + ".old");
}

void OldTable::skip() {
  if (!active_) return;
  if (in_.list_s(std::span<const rio::Var>()) != rio::kOk) give_up();
}

DragRatios OldTable::compare(float speed, float heel, float adinv, float adtot) {
  DragRatios r;
  if (!active_) return r;
  float v0 = 0, h0 = 0, yaw = 0, rud = 0, tab = 0, a0 = 0, t0 = 0;
  if (in_.list_s({v0, h0, yaw, rud, tab, a0, t0}) != rio::kOk) {
    give_up();
    return r;
  }
  if (std::fabs(v0 - speed) < 0.006f && std::fabs(h0 - heel) < 0.06f) {
    r.adirat = drag_ratio(adinv, a0);
    r.adtrat = drag_ratio(adtot, t0);
  } else {
    mismatch_message();
  }
  return r;
}

void OldTable::give_up() {
  mismatch_message();
  close();
}

void OldTable::close() {
  if (in_.is_open()) in_.close();
  active_ = false;
}

}  // namespace zel
