// Option 3: a new IGES file with the Start and Global sections of the file
// last read and its type-128 entities only, renumbered so that the new file
// is consistent.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue.h"
#include "menu.h"
#include "parameter_values.h"
#include "rio.h"
#include "surface.h"

namespace pk {

namespace {

constexpr std::int32_t kSurface = 128;

// A directory field that may hold a pointer to another entry: `negated`
// when a pointer is written as minus the sequence number (a positive value
// there is a plain number, not a pointer).
struct PointerField {
  const char* name;
  std::int32_t DirEntry::*field;
  bool negated;
};
constexpr std::array<PointerField, 7> kPointerFields{{
    {"strc", &DirEntry::strc, true},
    {"lfnt", &DirEntry::lfnt, true},
    {"levl", &DirEntry::levl, true},
    {"view", &DirEntry::view, false},
    {"mtrx", &DirEntry::mtrx, false},
    {"ldsp", &DirEntry::ldsp, false},
    {"colr", &DirEntry::colr, true},
}};

// The new value of a pointer p (a directory sequence number): the new
// sequence number of the entity it names when the new file holds it, else
// 0.
std::int32_t new_pointer(const Deinfo& de, const std::vector<std::int32_t>& seq, std::int32_t p) {
  const std::int32_t n = entry_of_pointer(de, p);
  return n > 0 && 2 * n - 1 == p ? seq[static_cast<std::size_t>(n)] : 0;
}

// Standard output for a warning of the export.  The first warning starts
// on a record of its own, after the prompt's.
rio::Out& warning_out(bool& warned) {
  if (!warned) blank();
  warned = true;
  return rio::Out::std_out();
}

// The warning for a pointer of the surface at D `dsq1` set to 0.
void warn_dropped(std::int32_t dsq1, std::string_view name, std::int32_t v, bool& warned) {
  warning_out(warned).write("(a,i7,3a,i8,a)",
                            {" warning ... 128 entity at D", dsq1, ": ", name, " pointer", v,
                             " names no exported entity, set to 0"});
}

// The entry with its pointers rewritten for the new file: a pointer to an
// entity the new file holds gets that entity's new sequence number; any
// other pointer becomes 0, with a warning, so that the new file never
// points at the wrong entity.
DirEntry renumbered(const Deinfo& de, const std::vector<std::int32_t>& seq, const DirEntry& e,
                    bool& warned) {
  DirEntry r = e;
  for (const PointerField& f : kPointerFields) {
    std::int32_t& v = r.*f.field;
    const bool is_pointer = f.negated ? v < 0 : v > 0;
    if (!is_pointer) continue;
    const std::int32_t to = new_pointer(de, seq, f.negated ? -v : v);
    if (to == 0) warn_dropped(e.dsq1, f.name, v, warned);
    v = f.negated ? -to : to;
  }
  return r;
}

// The integer of a value, 0 for a null (default) value; false when the
// value is no integer.
bool int_value(const std::vector<std::string>& recs, const ValueRun& run, std::int32_t& v) {
  v = 0;
  if (run.null()) return true;
  const std::string_view text =
      std::string_view(recs[run.rec]).substr(run.first, run.last - run.first);
  const int st = rio::list_text_s(text, {v});
  return st == rio::kOk || st == rio::kEnd;
}

// The number of a surface's own values: the type, the counts, the five
// flags, both knot sequences, the weights, the control points and the
// parameter range, as the counts K1, K2, M1 and M2 fix it.  False when the
// counts cannot be read or lie outside the meshing's arrays.
bool own_values(const std::vector<std::string>& recs, const std::vector<ValueRun>& runs,
                std::int64_t& own) {
  std::int32_t head[5] = {};  // type, K1, K2, M1, M2
  for (std::int64_t k = 0; k < 5; ++k) {
    const ValueRun* run = run_of(runs, k);
    if (run == nullptr || !int_value(recs, *run, head[k])) return false;
  }
  if (!fits(head[1], head[2], head[3], head[4])) return false;
  const std::int64_t k1 = head[1], k2 = head[2], m1 = head[3], m2 = head[4];
  own = 10 + (k1 + m1 + 2) + (k2 + m2 + 2) + 4 * (k1 + 1) * (k2 + 1) + 4;
  return true;
}

// The P records of the entry e, 80 columns as read.
std::vector<std::string> records_of(const Sections& sec, const DirEntry& e) {
  const RecordSpan span = parameter_span(sec, e);
  return std::vector<std::string>(sec.parameter.begin() + static_cast<std::ptrdiff_t>(span.first),
                                  sec.parameter.begin() + static_cast<std::ptrdiff_t>(span.last));
}

// The pointers that may follow a surface's own parameters: IGES lets every
// entity end its parameter data with a count of associativities and
// pointers to them, then a count of properties and pointers to them.  The
// counts K1, K2, M1 and M2 fix where they start, each value counted as the
// meshing reads it (r*v is r values).  Each is rewritten as the directory
// pointers are, right-justified in the columns of the old one: a new number
// never has more digits than the old (entities only move up), so every
// record keeps its layout.  A repeat count that gives pointers of the list
// and nothing else is rewritten as one pointer (r*v becomes r*v' for all r
// of them); one that gives a pointer and a value outside the list (a count,
// or what follows) cannot be, and the data from there on is copied as it
// stands, as is data that cannot be counted.
void renumber_trailing(const Deinfo& de, const std::vector<std::int32_t>& seq, const DirEntry& e,
                       std::vector<std::string>& recs, bool& warned) {
  const std::vector<ValueRun> runs = value_runs(recs);
  std::int64_t own = 0;
  if (!own_values(recs, runs, own)) return;
  std::int64_t at = own;
  for (const char* name : {"associativity", "property"}) {
    const ValueRun* counted = run_of(runs, at);
    std::int32_t count = 0;
    if (counted == nullptr || !int_value(recs, *counted, count)) return;
    const std::int64_t begin = at + 1;
    const std::int64_t end = begin + std::max(count, 0);
    at = end;
    if (end == begin) continue;
    const ValueRun* run = run_of(runs, begin);
    if (run == nullptr) return;
    // The runs from the list's first value on, one by one (never value by
    // value: a repeat count may stand for very many).
    for (auto it = runs.begin() + (run - runs.data()); it != runs.end() && it->value < end; ++it) {
      if (it->value < begin || it->value + it->count > end) return;
      std::int32_t v = 0;
      if (!int_value(recs, *it, v) || v == 0) continue;
      // The magnitude in 64 bits: the most negative value has no 32-bit one.
      const std::int64_t p = v < 0 ? -std::int64_t{v} : std::int64_t{v};
      const std::int32_t to = p > std::numeric_limits<std::int32_t>::max()
                                  ? 0
                                  : new_pointer(de, seq, static_cast<std::int32_t>(p));
      if (to == 0) warn_dropped(e.dsq1, name, v, warned);
      const std::int32_t nv = v < 0 ? -to : to;
      // "r*" stays before the new value, the blanks before both: a blank
      // between them would make r* null values.
      const std::size_t width = it->last - it->start;
      const std::string repeat = recs[it->rec].substr(it->start, it->first - it->start);
      recs[it->rec].replace(it->start, width,
                            rio::write_text("(a" + std::to_string(width) + ")",
                                            {repeat + std::to_string(nv)}));
    }
  }
}

// Why a surface stays out of the new file.
enum class Unfit { no, unreadable, too_large, not_finite };

// Whether the surface's parameter data read as the meshing reads them: the
// ten integers, then, as the counts K1, K2, M1 and M2 fix them, both knot
// sequences, the weights, the control points and the parameter range.  Data
// that cannot be read that way (a count that is not an integer or is
// negative, a value that is not a number, data that end early), counts
// beyond the meshing's arrays (where the meshing stops), or a real among
// them that is NaN or an infinity (a value beyond the float range reads as
// one), would stop patchkit when the new file is meshed.  The counts are
// checked first, so the read asks for at most the values of the largest
// surface that fits (930 292), however many the counts call for or a
// repeat count r*v stands for; it ends, too, where the entity's records
// end.
Unfit unfit(const Sections& sec, const DirEntry& e) {
  ParameterData in(sec, e);
  try {
    std::int32_t head[10] = {};  // type, K1, K2, M1, M2, five flags
    in.list(10, [&head](std::size_t m) -> rio::Var { return head[m]; });
    const std::int64_t k1 = head[1], k2 = head[2], m1 = head[3], m2 = head[4];
    if (k1 < 0 || k2 < 0 || m1 < 0 || m2 < 0) return Unfit::unreadable;
    if (!fits(head[1], head[2], head[3], head[4])) return Unfit::too_large;
    const std::int64_t reals = (k1 + m1 + 2) + (k2 + m2 + 2) + 4 * (k1 + 1) * (k2 + 1) + 4;
    // Each real is checked as the next one is asked for, and the last
    // after the read.
    float x = 0.0f;
    bool finite = true;
    in.rewind();
    in.list(static_cast<std::size_t>(10 + reals), [&](std::size_t m) -> rio::Var {
      if (m < 10) return head[m];
      if (!std::isfinite(x)) finite = false;
      return x;
    });
    if (!finite || !std::isfinite(x)) return Unfit::not_finite;
  } catch (const rio::IoError&) {
    return Unfit::unreadable;
  }
  return Unfit::no;
}

// The warning for a surface left out of the new file.
void warn_left_out(std::int32_t dsq1, Unfit why, bool& warned) {
  const char* what = ": a parameter value is not a finite number, left out";
  if (why == Unfit::unreadable) what = ": the parameter data cannot be read, left out";
  if (why == Unfit::too_large) what = ": its counts exceed the array sizes, left out";
  warning_out(warned).write("(a,i7,a)", {" warning ... 128 entity at D", dsq1, what});
}

// New first-D sequence number of every entry of the table (0 for the
// entries the new file does not hold).  A surface whose parameter data
// cannot be read as the meshing reads them, whose counts exceed the
// meshing's arrays, or whose values hold one that is not a finite number,
// is left out, with a warning, so that every file written here reads back.
std::vector<std::int32_t> new_numbers(const Patchkit& p, bool& warned) {
  const Deinfo& de = p.de;
  std::vector<std::int32_t> seq(static_cast<std::size_t>(de.ient) + 1, 0);
  std::int32_t m = 0;
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    const DirEntry& e = de.at(n);
    if (e.type != kSurface) continue;
    const Unfit why = unfit(p.sec, e);
    if (why != Unfit::no) {
      warn_left_out(e.dsq1, why, warned);
      continue;
    }
    seq[static_cast<std::size_t>(n)] = 2 * ++m - 1;
  }
  return seq;
}

void write_iges(const Patchkit& p, rio::Out& out) {
  const Deinfo& de = p.de;
  const Sections& sec = p.sec;
  for (const std::string& rec : sec.start) out.write("(a)", {rec});
  for (const std::string& rec : sec.global) out.write("(a)", {rec});

  bool warned = false;
  const std::vector<std::int32_t> seq = new_numbers(p, warned);
  std::int32_t nd = 0;  // D records written
  std::int32_t np = 0;  // P records written
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    const DirEntry& e = de.at(n);
    if (seq[static_cast<std::size_t>(n)] == 0) continue;
    const DirEntry r = renumbered(de, seq, e, warned);
    out.write("(9i8,a1,i7)", {r.type, np + 1, r.strc, r.lfnt, r.levl, r.view, r.mtrx, r.ldsp,
                              r.stat, "D", nd + 1});
    out.write("(5i8,16x,a8,i8,a1,i7)",
              {r.type, r.lwgt, r.colr, r.pcnt, r.form, r.label, r.subs, "D", nd + 2});
    nd += 2;
    np += r.pcnt;
  }

  np = 0;
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    const DirEntry& e = de.at(n);
    if (seq[static_cast<std::size_t>(n)] == 0) continue;
    std::vector<std::string> recs = records_of(sec, e);
    renumber_trailing(de, seq, e, recs, warned);
    for (const std::string& rec : recs) {
      out.write("(a64,1x,i7,a1,i7)", {rec, seq[static_cast<std::size_t>(n)], "P", ++np});
    }
  }

  out.write("(4(a1,i7),40x,a1,i7)",
            {"S", static_cast<std::int32_t>(sec.start.size()), "G",
             static_cast<std::int32_t>(sec.global.size()), "D", nd, "P", np, "T", 1});
}

}  // namespace

void iges128s(const Patchkit& p) {
  const std::string name = ask_name(" output all 128 entities to new IGES file", " enter filename: ");
  // Every surface's parameter records must lie inside the Parameter
  // section before anything is written.
  for (std::int32_t n = 1; n <= p.de.ient; ++n) {
    if (p.de.at(n).type == kSurface) parameter_span(p.sec, p.de.at(n));
  }
  if (refused_as_input(name) || kept_unread(p.read, name)) return;
  rio::Out out;
  out.open(name);
  write_iges(p, out);
  out.close();
}

}  // namespace pk
