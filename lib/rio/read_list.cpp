// Free-form (list-directed) reads.  Values are separated by blanks, tabs,
// commas and line ends; two commas with nothing between them (or a comma
// first) leave a variable unchanged; r*v is r copies of v and r* r empty
// values; a slash ends the read; texts are a word or a quoted string.
// The read takes as many records as its variables need, and the rest of
// its last record is skipped: the next read starts on a new record.
#include <optional>
#include <string>

#include "edit_in.h"
#include "scan.h"
#include "rio.h"
#include "streams.h"

namespace rio::detail {
namespace {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool ends_word(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

const char* kind_name(Var::Kind k) {
  switch (k) {
    case Var::Kind::Int:
      return "an integer";
    case Var::Kind::Real:
    case Var::Kind::Double:
      return "a real";
    case Var::Kind::Text:
      return "a text";
  }
  return "a value";
}

// A value as it stands in the record, for a message: a quoted text with its
// quotes, a quote inside it doubled.
std::string as_written(std::string_view tok, char quote) {
  if (quote == 0) return std::string(tok);
  std::string s(1, quote);
  for (const char c : tok) {
    s += c;
    if (c == quote) s += c;
  }
  return s += quote;
}

bool convert(std::string_view tok, bool quoted, const Var& v) {
  switch (v.kind()) {
    case Var::Kind::Int:
      return !quoted && token_int(tok, v.i());
    case Var::Kind::Real:
      return !quoted && token_real(tok, v.f());
    case Var::Kind::Double:
      return !quoted && token_real(tok, v.d());
    case Var::Kind::Text:
      assign_text(v.s(), tok);
      return true;
  }
  return false;
}

// A value converted for a variable of one kind, kept so that the copies of
// a repeated value (r*v, r up to a billion) are converted once: a later
// copy for a variable of the same kind takes it as it stands.
struct Converted {
  Var::Kind kind = Var::Kind::Text;  // Text: nothing kept (texts are copied anew)
  std::int32_t i = 0;
  float f = 0;
  double d = 0;

  // Gives the kept value to v when v is of its kind; false otherwise.
  bool give(const Var& v) const {
    if (kind == Var::Kind::Text || v.kind() != kind) return false;
    if (kind == Var::Kind::Int) v.i() = i;
    if (kind == Var::Kind::Real) v.f() = f;
    if (kind == Var::Kind::Double) v.d() = d;
    return true;
  }
};

// convert, keeping the value converted in `kept`.
bool convert_keep(std::string_view tok, bool quoted, const Var& v, Converted& kept) {
  if (!convert(tok, quoted, v)) return false;
  kept.kind = v.kind();
  if (kept.kind == Var::Kind::Int) kept.i = v.i();
  if (kept.kind == Var::Kind::Real) kept.f = v.f();
  if (kept.kind == Var::Kind::Double) kept.d = v.d();
  return true;
}

// A plain number (the e-edited shapes at fixed offsets first) at the start
// of [b, e) into v when a blank or the end of [b, e) closes it; where it
// stops, or null.
inline const char* plain_value(const char* b, const char* e, const Var& v) {
  const char* stop;
  if (v.kind() == Var::Kind::Real) {
    float f;
    stop = scan::e_form(b, e, f);
    if (!stop) stop = scan_real(b, e, f);
    if (!stop || (stop != e && *stop != ' ')) return nullptr;
    v.f() = f;
  } else if (v.kind() == Var::Kind::Double) {
    double d;
    stop = scan_real(b, e, d);
    if (!stop || (stop != e && *stop != ' ')) return nullptr;
    v.d() = d;
  } else {
    return nullptr;
  }
  return stop;
}

// The commonest records of a free-form read in one pass: from byte `pos`
// of `rec` and item k on, numbers of the plain forms separated by blanks,
// each into its real variable, record after record.  It stops at the first
// byte that only the general reader takes (a comma, a slash, a tab, a
// quote, an r* repeat, a word that is no plain number) or the first
// variable that is no real, with `pos` at that byte (past the blanks
// before it), k at that item and need_sep as the general reader keeps it:
// that reader goes on from there as if it had read everything itself, with
// the variable of item k already handed out in `held`, and `place` counting
// the values begun in the record as that reader counts them.  kEnd when the
// file ends first.
template <class Get>
int plain_run(In::Impl& in, std::string_view& rec, std::size_t& pos, std::size_t& k,
              const std::size_t n, const Get& item, bool& need_sep, std::optional<Var>& held,
              long& place) {
  const char* p = rec.data() + pos;
  const char* e = rec.data() + rec.size();
  while (k < n) {
    while (p < e && *p == ' ') ++p;
    if (p == e) {
      if (!in.next_record(rec)) return kEnd;
      place = 0;
      p = rec.data();
      e = p + rec.size();
      continue;
    }
    const Var v = item(k);
    const char* stop = plain_value(p, e, v);
    if (!stop) {
      held.emplace(v);
      break;
    }
    p = stop;
    need_sep = true;
    ++place;
    ++k;
  }
  pos = static_cast<std::size_t>(p - rec.data());
  return kOk;
}

// A message names a value by its place in the record where it stands,
// " (item N)" for the N-th value written there: a value r*v counts once, an
// empty value between commas counts too.
std::string item_place(long place) { return " (item " + std::to_string(place) + ")"; }

}  // namespace

template <class Get>
int list_read_impl(In::Impl& in, const std::size_t n, const Get& item, std::string& reason) {
  std::string_view rec;
  if (!in.next_record(rec)) return kEnd;
  long place = 0;  // values begun in the current record
  std::size_t pos = 0;
  bool need_sep = false;  // a value was read and its separator not yet seen
  long rep = 0;           // copies of a repeated value still to hand out
  bool rep_null = false;
  char rep_quote = 0;  // the quote of the repeated value, 0 for a word
  std::string rep_val;
  Converted rep_as;  // the repeated value as last converted
  std::string qbuf;
  std::optional<Var> held;  // item k, handed out to the one-pass reader
  for (std::size_t k = 0; k < n; ++k) {
    if (rep == 0) {
      // Records of plain numbers and blanks in one pass; the general route
      // below takes over, at the same byte and item, at anything else.
      const int st = plain_run(in, rec, pos, k, n, item, need_sep, held, place);
      if (st != kOk) return st;
      if (k == n) break;
    }
    const Var v = held ? *held : item(k);
    held.reset();
    if (rep > 0) {
      --rep;
      if (!rep_null && !rep_as.give(v) && !convert_keep(rep_val, rep_quote != 0, v, rep_as)) {
        reason = "cannot read \"" + as_written(rep_val, rep_quote) + "\" as " +
                 kind_name(v.kind()) + item_place(place);
        return kError;
      }
      continue;
    }
    // Find the next value.
    bool null_value = false;
    while (true) {
      while (pos < rec.size() && is_blank(rec[pos])) ++pos;
      if (pos >= rec.size()) {
        if (!in.next_record(rec)) return kEnd;
        place = 0;
        pos = 0;
        continue;
      }
      char c = rec[pos];
      if (c == ',') {
        ++pos;
        if (need_sep) {
          need_sep = false;
          continue;
        }
        null_value = true;
        ++place;
        break;
      }
      if (c == '/') return kOk;
      break;
    }
    if (null_value) continue;
    ++place;
    // The common case first: a plain number standing alone.
    if (v.kind() == Var::Kind::Real || v.kind() == Var::Kind::Double) {
      const char* b = rec.data() + pos;
      const char* e = rec.data() + rec.size();
      float f;
      double d;
      const char* stop =
          v.kind() == Var::Kind::Real ? scan_real(b, e, f) : scan_real(b, e, d);
      if (stop && (stop == e || ends_word(*stop))) {
        if (v.kind() == Var::Kind::Real)
          v.f() = f;
        else
          v.d() = d;
        pos += static_cast<std::size_t>(stop - b);
        need_sep = true;
        continue;
      }
    }
    // One value: an optional repeat count r*, then a word or a quoted text.
    std::size_t start = pos;
    std::size_t p = pos;
    while (p < rec.size() && rec[p] >= '0' && rec[p] <= '9') ++p;
    long count = 1;
    bool repeated = false;
    if (p > start && p < rec.size() && rec[p] == '*') {
      count = 0;
      for (std::size_t q = start; q < p; ++q) {
        count = count * 10 + (rec[q] - '0');
        if (count > 1000000000L) break;
      }
      if (count == 0) {
        reason = "repeat count zero in \"" + std::string(rec.substr(start)) + "\"";
        return kError;
      }
      repeated = true;
      pos = p + 1;
    }
    std::string_view tok;
    char qc = 0;  // the quote of a quoted text
    bool quoted = false;
    bool empty = false;
    if (pos < rec.size() && (rec[pos] == '\'' || rec[pos] == '"')) {
      qc = rec[pos++];
      qbuf.clear();
      quoted = true;
      while (true) {
        if (pos >= rec.size()) {
          // A quoted text goes on in the next record, where it is the
          // first value.
          if (!in.next_record(rec)) return kEnd;
          place = 1;
          pos = 0;
          continue;
        }
        char c = rec[pos++];
        if (c == qc) {
          if (pos < rec.size() && rec[pos] == qc) {
            qbuf += qc;
            ++pos;
            continue;
          }
          break;
        }
        qbuf += c;
      }
      tok = qbuf;
    } else {
      std::size_t b = pos;
      while (pos < rec.size() && !ends_word(rec[pos])) ++pos;
      tok = rec.substr(b, pos - b);
      empty = tok.empty();
    }
    need_sep = true;
    if (repeated && empty) {
      // r*: r empty values.
      rep = count - 1;
      rep_null = true;
      continue;
    }
    if (!convert_keep(tok, quoted, v, rep_as)) {
      reason = "cannot read \"" + as_written(tok, qc) + "\" as " + kind_name(v.kind()) +
               item_place(place);
      return kError;
    }
    if (repeated && count > 1) {
      rep = count - 1;
      rep_null = false;
      rep_quote = qc;
      rep_val.assign(tok);
    }
  }
  return kOk;
}

int list_read(In::Impl& in, std::span<const Var> items, std::string& reason) {
  return list_read_impl(in, items.size(), [&](std::size_t k) { return items[k]; }, reason);
}

int list_read(In::Impl& in, std::size_t n, const std::function<Var(std::size_t)>& item,
              std::string& reason) {
  return list_read_impl(in, n, item, reason);
}

}  // namespace rio::detail
