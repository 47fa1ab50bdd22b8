/*
 * Turns a format text into a list of edits and, where it can, into a plan that lays out every
 * field's column in advance, and keeps one shared parsed copy of each distinct text. Parser reads
 * the text once, turning nested groups into Open and Close edits that point at each other and
 * recording where reversion resumes. make_plan then runs Planner over the edits twice to decide
 * whether every record has the same layout. get_format keeps the results in a process-wide map
 * behind a mutex, fronted by a per-thread table keyed by the text's address.
 */
#include "format.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "edit_out.h"
#include "rio.h"

namespace rio::detail {
namespace {

Edit make(Op op) {
  Edit e;
  e.op = op;
  return e;
}

// Reads a format left to right in one pass, with p_ as the read position in t_; only a view is
// kept, so the text must outlive the parser.
class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  // Index 0 is always the outer Open and the last edit is always its Close; opens holds the
  // indexes of groups not yet closed, so each Close can record its match.
  Format run() {
    Format f;
    f.text = std::string(t_);
    skip_blanks();
    if (!eat('(')) fail("must begin with '('");
    f.edits.push_back(make(Op::Open));
    std::vector<int> opens{0};
    // Holds the Open of the last group closed at depth one, and stays 0 when there is no inner
    // group, so reversion then restarts at the outer parenthesis.
    int last_top_group = 0;
    while (true) {
      skip_blanks();
      if (at_end()) fail("missing ')'");
      char c = lower(peek());
      if (c == ',') {
        ++p_;
        continue;
      }
      if (c == ')') {
        ++p_;
        Edit e = make(Op::Close);
        e.match = opens.back();
        opens.pop_back();
        f.edits.push_back(e);
        // The outer parenthesis is closed, so the format ends here, and any text after it is
        // rejected below.
        if (opens.empty()) break;
        // For "(a,2(i3),(f5.1))" this is 2 after (i3) and then 5, the Open of (f5.1), which is the
        // final reversion point.
        if (opens.size() == 1) last_top_group = e.match;
        continue;
      }
      if (c == '\'' || c == '"') {
        Edit e = make(Op::Lit);
        e.lit = quoted();
        f.edits.push_back(std::move(e));
        continue;
      }
      // These take no count here; a counted slash such as 3/ is handled further down.
      if (c == '/' || c == '$' || c == ':') {
        ++p_;
        Edit e = make(c == '/' ? Op::Slash : c == '$' ? Op::Dollar : Op::Colon);
        e.n = 1;
        f.edits.push_back(e);
        continue;
      }
      // An optional signed or unsigned number: a repeat count, nx, kp.
      bool neg = false;
      bool has_num = false;
      int num = 0;
      // A sign is taken only so that a scale factor can be negative, as in -2p; a sign before any
      // other edit fails below.
      if (c == '-' || c == '+') {
        neg = c == '-';
        ++p_;
        skip_blanks();
      }
      if (!at_end() && std::isdigit(static_cast<unsigned char>(peek()))) {
        num = number();
        has_num = true;
        skip_blanks();
      } else if (neg) {
        fail("sign without a number");
      }
      if (at_end()) fail("missing ')'");
      c = lower(peek());
      if (c == 'p') {
        ++p_;
        if (!has_num) fail("p without a scale factor");
        Edit e = make(Op::Scale);
        e.n = neg ? -num : num;
        f.edits.push_back(e);
        continue;
      }
      if (neg) fail("a negative number is only allowed before p");
      // 0x is the only zero count accepted, as a skip of no columns.
      if (has_num && num == 0 && c != 'x') fail("zero repeat count");
      if (c == '(') {
        ++p_;
        Edit e = make(Op::Open);
        e.repeat = has_num ? num : 1;
        opens.push_back(static_cast<int>(f.edits.size()));
        f.edits.push_back(e);
        continue;
      }
      if (c == '/') {
        ++p_;
        Edit e = make(Op::Slash);
        e.n = has_num ? num : 1;
        f.edits.push_back(e);
        continue;
      }
      if (c == 'x') {
        ++p_;
        Edit e = make(Op::Skip);
        e.n = has_num ? num : 1;
        f.edits.push_back(e);
        continue;
      }
      if (c == 't') {
        ++p_;
        if (has_num) fail("repeat count before t");
        char m = at_end() ? 0 : lower(peek());
        Edit e = make(Op::Tab);
        // tr and tl become relative Skip edits, with tl negative; a plain t keeps an absolute
        // column.
        if (m == 'r' || m == 'l') {
          ++p_;
          e.op = Op::Skip;
          e.n = need_number() * (m == 'l' ? -1 : 1);
        } else {
          e.n = need_number();
          if (e.n < 1) fail("t needs a column >= 1");
        }
        f.edits.push_back(e);
        continue;
      }
      if (c == 'i' || c == 'f' || c == 'e' || c == 'd' || c == 'g' || c == 'a') {
        ++p_;
        Edit e = make(Op::Data);
        e.letter = c;
        e.repeat = has_num ? num : 1;
        skip_blanks();
        // Width, then .d, then for e and g an optional exponent width as in e12.4e3; any letter
        // may take .d, so i5.3 gets d = 3.
        if (!at_end() && std::isdigit(static_cast<unsigned char>(peek()))) {
          e.w = number();
          skip_blanks();
          if (!at_end() && peek() == '.') {
            ++p_;
            e.d = need_number();
            skip_blanks();
            if ((c == 'e' || c == 'g') && !at_end() && lower(peek()) == 'e') {
              ++p_;
              e.e = need_number();
              if (e.e < 1) fail("exponent width must be >= 1");
            }
          }
        }
        // A width still below zero means none was written, and only a may omit it; zero width
        // passes only for i and f, as in i0 or f0.2.
        if (c != 'a' && e.w < 0) fail(std::string("width needed for ") + c);
        if ((c == 'f' || c == 'e' || c == 'd' || c == 'g') && e.d < 0)
          fail(std::string("digits needed for ") + c);
        if (c == 'a' && e.w == 0) fail("zero width for a");
        if (c != 'i' && c != 'a' && c != 'f' && e.w == 0) fail("zero width");
        f.has_data = true;
        f.edits.push_back(e);
        continue;
      }
      fail(std::string("unknown edit '") + peek() + "'");
    }
    skip_blanks();
    if (!at_end()) fail("text after the closing ')'");
    f.reversion = last_top_group;
    return f;
  }

 private:
  static char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
  bool at_end() const { return p_ >= t_.size(); }
  char peek() const { return t_[p_]; }
  bool eat(char c) {
    if (!at_end() && peek() == c) {
      ++p_;
      return true;
    }
    return false;
  }
  void skip_blanks() {
    while (!at_end() && (peek() == ' ' || peek() == '\t')) ++p_;
  }
  // Rejects values above 1000000000, so the result fits an int.
  int number() {
    long v = 0;
    while (!at_end() && std::isdigit(static_cast<unsigned char>(peek()))) {
      v = v * 10 + (peek() - '0');
      if (v > 1000000000L) fail("number too large");
      ++p_;
    }
    return static_cast<int>(v);
  }
  int need_number() {
    skip_blanks();
    if (at_end() || !std::isdigit(static_cast<unsigned char>(peek()))) fail("number expected");
    return number();
  }
  // A doubled quote, as in 'it''s', stands for one quote character, and the first single quote
  // ends the text.
  std::string quoted() {
    char q = peek();
    ++p_;
    std::string s;
    while (true) {
      if (at_end()) fail("unterminated text");
      char c = peek();
      ++p_;
      if (c == q) {
        if (!at_end() && peek() == q) {
          s += q;
          ++p_;
          continue;
        }
        return s;
      }
      s += c;
    }
  }
  // The message quotes the whole format text so that the caller can see which format failed.
  [[noreturn]] void fail(const std::string& why) const {
    throw IoError("format \"" + std::string(t_) + "\": " + why);
  }

  std::string_view t_;
  std::size_t p_ = 0;
};

// unique_ptr keeps each Format at a fixed address when the map rehashes, so references from
// get_format and the per-thread slots stay valid; entries are never removed here.
struct Cache {
  std::mutex mu;
  std::unordered_map<std::string, std::unique_ptr<Format>> map;
};

Cache& cache() {
  static Cache c;
  return c;
}

// Lays out one pass of the format, edits [from, to), as the cursor walks it
// for a list that does not run out; false at an edit a plan does not take.
class Planner {
 public:
  Planner(const Format& f, int scale) : f_(f), scale_(scale) {}

  // Restarts at column 0; items counts the data pieces, which are the ones with a letter, and
  // width is the furthest column any piece reaches. Fails on an edit the walk cannot plan, or when
  // the record has no data field.
  bool pass(RecordPlan& plan) {
    plan.pieces.clear();
    plan_ = &plan;
    col_ = 0;
    // Skips the outer Open at index 0 and stops before the outer Close, which is the last edit.
    if (!walk(1, static_cast<int>(f_.edits.size()) - 1)) return false;
    plan.items = 0;
    plan.width = 0;
    for (const RecordPlan::Piece& p : plan.pieces) {
      if (p.letter != 0) ++plan.items;
      plan.width = std::max(plan.width, p.col + p.w);
    }
    return plan.items > 0;
  }
  int scale() const { return scale_; }

 private:
  // Caps the pieces of one record, so a format such as (1000f5.1) gets no plan.
  static constexpr std::size_t kMaxPieces = 512;

  bool walk(int from, int to) {
    for (int i = from; i < to; ++i) {
      const Edit& e = f_.edits[static_cast<std::size_t>(i)];
      switch (e.op) {
        case Op::Data: {
          // Only fields whose width is known in advance are planned; g, an a without a width, zero
          // widths and i with a minimum digit count are left to the general path.
          const bool fixed = e.w > 0 && (e.letter == 'f' || e.letter == 'e' || e.letter == 'd' ||
                                         e.letter == 'a' || (e.letter == 'i' && e.d < 0));
          if (!fixed) return false;
          for (int r = 0; r < e.repeat; ++r) {
            RecordPlan::Piece p;
            p.col = col_;
            p.w = e.w;
            p.letter = e.letter;
            p.d = e.d;
            p.e = e.e;
            // Each piece keeps the scale in force where it is reached, because a later kP changes
            // scale_ for the fields that follow it.
            p.k = scale_;
            if (e.letter == 'e') p.float_field = float_e_field(e.w, e.d, e.e, scale_, 'E');
            if (e.letter == 'f') p.float_field = float_f_field(e.w, e.d, scale_);
            if (!add(std::move(p))) return false;
            col_ += e.w;
          }
          break;
        }
        case Op::Skip:
          // tl moves the column left, which a plan of increasing columns cannot hold.
          if (e.n < 0) return false;
          col_ += e.n;
          break;
        case Op::Lit: {
          RecordPlan::Piece p;
          p.col = col_;
          p.w = static_cast<int>(e.lit.size());
          p.text = e.lit;
          col_ += p.w;
          if (!add(std::move(p))) return false;
          break;
        }
        case Op::Scale:
          scale_ = e.n;
          break;
        case Op::Open: {
          // Finds the Close that matches this Open, walks the body once per repeat, then continues
          // after the Close; for example, 2(i3,f5.1) adds four pieces.
          int close = i + 1;
          while (f_.edits[static_cast<std::size_t>(close)].op != Op::Close ||
                 f_.edits[static_cast<std::size_t>(close)].match != i)
            ++close;
          for (int r = 0; r < e.repeat; ++r)
            if (!walk(i + 1, close)) return false;
          i = close;
          break;
        }
        default:
          return false;  // tab, slash, $, colon
      }
    }
    return true;
  }
  bool add(RecordPlan::Piece p) {
    if (plan_->pieces.size() == kMaxPieces) return false;
    plan_->pieces.push_back(std::move(p));
    return true;
  }

  const Format& f_;
  int scale_;
  RecordPlan* plan_ = nullptr;
  int col_ = 0;
};

RecordPlan make_plan(const Format& f) {
  RecordPlan first;
  Planner a(f, 0);
  // Returns a default plan with no pieces.
  if (!a.pass(first)) return RecordPlan{};
  // Reversion keeps the scale factor in force: the records after the first
  // are alike when a second pass, started with the scale the first one
  // leaves, gives every field the same one, and the format starts again at
  // its beginning.
  RecordPlan second;
  Planner b(f, a.scale());
  // A nonzero reversion restarts at an inner group rather than at the start, so later records
  // would differ. With (f5.1,1pe12.4) the first pass leaves scale 1, and the second pass gives
  // f5.1 k = 1 against 0 in the first, so repeats is false. Both passes walk the same edits, so
  // the two piece lists have equal length.
  bool alike = f.reversion == 0 && b.pass(second);
  for (std::size_t k = 0; alike && k < first.pieces.size(); ++k)
    alike = first.pieces[k].k == second.pieces[k].k;
  first.repeats = alike;
  return first;
}

}  // namespace

Format parse_format(std::string_view text) {
  Format f = Parser(text).run();
  f.plan = make_plan(f);
  return f;
}

const Format& get_format(std::string_view text) {
  // The programs call the same few texts over and over, mostly literals
  // that keep their address: a small table by address comes first, each
  // entry checked against the text itself (a text built at run time may
  // reuse an address for other contents).
  struct Slot {
    const char* ptr;
    std::size_t len;
    const Format* fmt;
  };
  constexpr std::size_t kSlots = 64;
  // Each thread has its own table, so a hit needs no lock; a slot is overwritten by the next text
  // that hashes to it.
  thread_local Slot slots[kSlots] = {};
  const auto addr = reinterpret_cast<std::uintptr_t>(text.data());
  // A literal of 7 characters at address 0x1000 gives (0x200 ^ 0x8 ^ 7) & 63 = 15.
  Slot& slot = slots[((addr >> 3) ^ (addr >> 9) ^ text.size()) & (kSlots - 1)];
  // The content check catches a reused buffer whose address now holds a different text.
  if (slot.fmt && slot.ptr == text.data() && slot.len == text.size() &&
      std::string_view(slot.fmt->text) == text)
    return *slot.fmt;
  Cache& c = cache();
  // Parsing runs under the lock, so two threads that miss on the same text parse it only once; if
  // parsing throws, nothing is inserted.
  std::lock_guard<std::mutex> lock(c.mu);
  auto it = c.map.find(std::string(text));
  if (it == c.map.end()) {
    auto f = std::make_unique<Format>(parse_format(text));
    it = c.map.emplace(std::string(text), std::move(f)).first;
  }
  slot = Slot{text.data(), text.size(), it->second.get()};
  return *slot.fmt;
}

}  // namespace rio::detail
