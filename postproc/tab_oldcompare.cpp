/*
 * Keeps an old copy of a table in step with the table being written: open() starts it, skip() and
 * compare() each count one new record and read one old one, and report() sums up at the end. The
 * first failed read or early end calls give_up(), which closes the old file, so every later call
 * only counts records and returns ratios of 1.
 */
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
  // The comparison is negated so that a NaN old value also gives 99; an old value of exactly 1e-6
  // gives 99 as well.
  if (!(std::fabs(old) > 1.0e-6f)) return 99.0f;
  float r = now / old;
  if (r > 99.9f) r = 99.9f;
  if (r < -99.9f) r = -99.9f;
  return r;
}

// A value as a message shows it.
std::string value_text(float v) {
  const std::string s = rio::write_text("(f20.5)", {v});
  return s.substr(s.find_first_not_of(' '));
}

}  // namespace

void OldTable::open(const std::string& table) {
  close();
  table_ = table;
  written_ = 0;
  compared_ = differ_ = 0;
  first_.clear();
  ended_.clear();
  active_ = in_.open_if_present(table + ".old");
}

// The count grows even with no old table, so the record numbers in messages match the new table.
void OldTable::skip() {
  ++written_;
  if (active_) read_old({}, {});
}

DragRatios OldTable::compare(float speed, float heel, float adinv, float adtot,
                             std::string_view row) {
  ++written_;
  DragRatios r;
  if (!active_) return r;
  float v0 = 0, h0 = 0, yaw = 0, rud = 0, tab = 0, a0 = 0, t0 = 0;
  const rio::Var items[] = {v0, h0, yaw, rud, tab, a0, t0};
  if (!read_old(items, row)) return r;
  ++compared_;
  // 5.005 against 5 matches (0.005 < 0.006); 5.01 against 5 does not.
  const bool speed_ok = std::fabs(v0 - speed) < 0.006f;
  const bool heel_ok = std::fabs(h0 - heel) < 0.06f;
  if (speed_ok && heel_ok) {
    r.adirat = drag_ratio(adinv, a0);
    r.adtrat = drag_ratio(adtot, t0);
    return r;
  }
  mismatch_message();
  // Every mismatch is counted and printed, but only the first one is described in the report.
  if (++differ_ == 1) {
    // The value or values that differ, the old row's and the new table's.
    std::string old, now;
    if (!speed_ok) {
      old = "speed " + value_text(v0);
      now = value_text(speed);
    }
    if (!heel_ok) {
      old += (speed_ok ? "heel " : " and heel ") + value_text(h0);
      now += (speed_ok ? "" : " and ") + value_text(heel);
    }
    first_ = "record " + std::to_string(in_.record()) + ": " + old + ", but " + now + " in " +
             new_record(row);
  }
  return r;
}

bool OldTable::read_old(std::span<const rio::Var> items, std::string_view row) {
  try {
    // With no items, as from skip(), one record is read and discarded. At the end of the file, the
    // record named is one past the last record read.
    if (in_.list_or_end(items)) return true;
    give_up("record " + std::to_string(in_.record() + 1) + ": end of file, but " +
            new_record(row) + " is written");
  } catch (const rio::IoError& e) {
    give_up(e.what());
  }
  return false;
}

std::string OldTable::new_record(std::string_view row) const {
  std::string s = table_ + ", record " + std::to_string(written_);
  if (!row.empty()) s += " (" + std::string(row) + ")";
  return s;
}

void OldTable::give_up(const std::string& why) {
  mismatch_message();
  // An error of the old table names it first; the report names it once.
  const std::string prefix = in_.name() + ", ";
  // Strips a leading "<old name>, " because report() already starts with the old table's name.
  ended_ = why.compare(0, prefix.size(), prefix) == 0 ? why.substr(prefix.size()) : why;
  ended_ += "; no later row is compared";
  close();
}

void OldTable::close() {
  if (in_.is_open()) in_.close();
  active_ = false;
}

std::string OldTable::report() const {
  if (differ_ == 0 && ended_.empty()) return "";
  std::string s = table_ + ".old, ";
  if (differ_ > 0) {
    s += first_ + "; rows that do not agree: " + std::to_string(differ_) + " of " +
         std::to_string(compared_) + " compared";
    if (!ended_.empty()) s += "; ";
  }
  return s + ended_;
}

}  // namespace zel
