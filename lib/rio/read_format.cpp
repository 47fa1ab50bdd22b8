// Formatted reads: the format cursor hands out data edits, each takes its
// field from the current record (short records read as if padded with
// blanks).
#include <string>

#include "drive.h"
#include "edit_in.h"
#include "format.h"
#include "rio.h"
#include "streams.h"

namespace rio::detail {

void assign_text(std::string& var, std::string_view src) {
  std::size_t n = var.size();
  if (src.size() >= n) {
    var.assign(src.substr(0, n));
  } else {
    var.assign(src);
    var.append(n - src.size(), ' ');
  }
}

namespace {

// Ends the walk early: the end of the file or an unreadable field.
struct Stop {
  int status;
};

struct ReadHandler {
  In::Impl* in;
  std::string_view rec;
  std::span<const Var> items;
  std::string& reason;
  int pos = 0;
  std::size_t first_item = 0;  // the first item read from the current record
  bool new_record = false;     // no item read yet from the current record

  // A message names an item by its place among the items read from its
  // record, " (item N)" for the N-th: the value's place in the record named.
  std::string place(std::size_t item) const {
    return " (item " + std::to_string(item - first_item + 1) + ")";
  }

  std::string_view field(int w) const {
    if (pos >= static_cast<int>(rec.size()) || w <= 0) return {};
    return rec.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(w));
  }
  [[noreturn]] void bad(const std::string& why) {
    reason = why;
    throw Stop{kError};
  }
  void data(const Edit& e, std::size_t item, int scale) {
    if (new_record) {
      first_item = item;
      new_record = false;
    }
    const Var& v = items[item];
    if (e.letter == 'a') {
      if (v.kind() != Var::Kind::Text)
        bad("item " + std::to_string(item + 1) + " is a number but the edit is a text edit");
      std::string& s = v.s();
      int len = static_cast<int>(s.size());
      int w = e.w < 0 ? len : e.w;
      std::string_view f = field(w);
      // A field wider than the variable keeps its rightmost characters;
      // a narrower one is padded on the right.  The field as read may be
      // short of w (a short record): the missing columns are blanks.
      const std::size_t skip = w > len ? static_cast<std::size_t>(w - len) : 0;
      assign_text(s, skip < f.size() ? f.substr(skip) : std::string_view());
      pos += w;
      return;
    }
    if (v.kind() == Var::Kind::Text)
      bad("item " + std::to_string(item + 1) + " is a text but the edit is '" + e.letter + "'");
    int w = e.w;
    std::string_view f = field(w);
    int adv = w;
    // A comma ends a numeric field early.
    std::size_t comma = f.find(',');
    if (comma != std::string_view::npos) {
      f = f.substr(0, comma);
      adv = static_cast<int>(comma) + 1;
    }
    bool ok;
    if (e.letter == 'i') {
      if (v.kind() != Var::Kind::Int)
        bad("item " + std::to_string(item + 1) + " is a real but the edit is 'i'");
      ok = field_int(f, v.i());
      if (!ok) bad("cannot read \"" + std::string(f) + "\" as an integer" + place(item));
    } else {
      if (v.kind() == Var::Kind::Int)
        bad("item " + std::to_string(item + 1) + " is an integer but the edit is '" + e.letter + "'");
      if (v.kind() == Var::Kind::Real)
        ok = field_real(f, e.d, scale, v.f(), rec.data() + rec.size());
      else
        ok = field_real(f, e.d, scale, v.d(), rec.data() + rec.size());
      if (!ok) bad("cannot read \"" + std::string(f) + "\" as a real" + place(item));
    }
    pos += adv;
  }
  void skip(int n) {
    pos += n;
    if (pos < 0) pos = 0;
  }
  void tab(int col) { pos = col - 1; }
  void lit(const std::string& s) { pos += static_cast<int>(s.size()); }
  void dollar() {}
  void slash() {
    if (!in || !in->next_record(rec)) throw Stop{kEnd};
    pos = 0;
    new_record = true;
  }
  void reversion() { slash(); }
};

}  // namespace

int format_read(std::string_view format, In::Impl* in, std::string_view first, bool has_first,
                std::span<const Var> items, std::string& reason) {
  const Format& f = get_format(format);
  std::string_view rec = first;
  if (!has_first) {
    if (!in->next_record(rec)) return kEnd;
  }
  // A whole record into one text, "(a)" or "(aw)", as most text reads are:
  // the field as the cursor would hand it over, without the walk.
  if (f.edits.size() == 3 && f.edits[1].op == Op::Data && f.edits[1].letter == 'a' &&
      items.size() == 1 && items[0].kind() == Var::Kind::Text) {
    std::string& s = items[0].s();
    const int len = static_cast<int>(s.size());
    const int w = f.edits[1].w < 0 ? len : f.edits[1].w;
    const std::string_view field = rec.substr(0, static_cast<std::size_t>(w));
    const std::size_t skip = w > len ? static_cast<std::size_t>(w - len) : 0;
    assign_text(s, skip < field.size() ? field.substr(skip) : std::string_view());
    return kOk;
  }
  ReadHandler h{in, rec, items, reason};
  try {
    drive(f, items.size(), h);
  } catch (const Stop& s) {
    return s.status;
  }
  return kOk;
}

}  // namespace rio::detail
