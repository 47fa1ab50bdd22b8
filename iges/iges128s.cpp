// Option 3: a new IGES file with the Start and Global sections of the file
// last read and its type-128 entities only, renumbered so that the new file
// is consistent.
#include <array>
#include <vector>

#include "dialogue.h"
#include "menu.h"
#include "rio.h"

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

// New first-D sequence number of every entry of the table (0 for the
// entries the new file does not hold).
std::vector<std::int32_t> new_numbers(const Deinfo& de) {
  std::vector<std::int32_t> seq(static_cast<std::size_t>(de.ient) + 1, 0);
  std::int32_t m = 0;
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    if (de.at(n).type == kSurface) seq[static_cast<std::size_t>(n)] = 2 * ++m - 1;
  }
  return seq;
}

// The entry with its pointers rewritten for the new file: a pointer to an
// entity the new file holds gets that entity's new sequence number; any
// other pointer becomes 0, with a warning, so that the new file never
// points at the wrong entity.
// The first warning starts on a record of its own, after the prompt's.
DirEntry renumbered(const Deinfo& de, const std::vector<std::int32_t>& seq, const DirEntry& e,
                    bool& warned) {
  DirEntry r = e;
  for (const PointerField& f : kPointerFields) {
    std::int32_t& v = r.*f.field;
    const bool is_pointer = f.negated ? v < 0 : v > 0;
    if (!is_pointer) continue;
    const std::int32_t p = f.negated ? -v : v;
    const std::int32_t n = entry_of_pointer(de, p);
    const std::int32_t to = n > 0 && 2 * n - 1 == p ? seq[static_cast<std::size_t>(n)] : 0;
    if (to == 0) {
      if (!warned) blank();
      warned = true;
      rio::Out::std_out().write("(a,i7,3a,i8,a)", {" warning ... 128 entity at D", e.dsq1, ": ",
                                                   f.name, " pointer", v,
                                                   " names no exported entity, set to 0"});
    }
    v = f.negated ? -to : to;
  }
  return r;
}

void write_iges(const Patchkit& p, rio::Out& out) {
  const Deinfo& de = p.de;
  const Sections& sec = p.sec;
  for (const std::string& rec : sec.start) out.write("(a)", {rec});
  for (const std::string& rec : sec.global) out.write("(a)", {rec});

  const std::vector<std::int32_t> seq = new_numbers(de);
  std::int32_t nd = 0;  // D records written
  std::int32_t np = 0;  // P records written
  bool warned = false;
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    const DirEntry& e = de.at(n);
    if (e.type != kSurface) continue;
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
    if (e.type != kSurface) continue;
    const RecordSpan span = parameter_span(sec, e);
    for (std::size_t k = span.first; k < span.last; ++k) {
      out.write("(a64,1x,i7,a1,i7)",
                {sec.parameter[k], seq[static_cast<std::size_t>(n)], "P", ++np});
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
  rio::Out out;
  out.open(name);
  write_iges(p, out);
  out.close();
}

}  // namespace pk
