#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "drive.h"
#include "edit_out.h"
#include "format.h"
#include "inputs.h"
#include "outputs.h"
#include "rio.h"
#include "streams.h"

namespace rio {

using detail::Edit;

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// Notes a number's field of w columns at column `start` (0-based) of the
// record, its text beginning with `first`; `num_end` is where the number
// written before it ends, and becomes where this one ends.
void note_number(Out::Impl& o, int& num_end, char first, int start, int w, bool finite) {
  if (first == '*') {
    if (o.star_record == 0) {
      o.star_record = o.records + 1;
      o.star_column = start + 1;
    }
    if (!finite) o.star_not_finite = true;
  } else if (first != ' ' && start == num_end && o.joined_record == 0) {
    o.joined_record = o.records + 1;
    o.joined_column = start + 1;
  }
  num_end = start + w;
}

// Writes the fields of one formatted write into an Out buffer.
struct WriteHandler {
  Out::Impl& o;
  std::span<const Val> items;
  const std::string& fmt;
  int pos;
  bool dollar_seen = false;
  int num_end = -1;  // where the last number written ends in the record

  // Notes a number's field of w columns at column `start` (0-based) of the
  // record, its text beginning with `first`.
  void note(char first, int start, int w, bool finite) {
    note_number(o, num_end, first, start, w, finite);
  }
  static bool finite(const Val& v) {
    return v.kind() == Val::Kind::Real     ? std::isfinite(v.f())
           : v.kind() == Val::Kind::Double ? std::isfinite(v.d())
                                           : true;
  }

  void place() {
    int len = o.column();
    if (pos > len) o.buf.append(static_cast<std::size_t>(pos - len), ' ');
  }
  [[noreturn]] void mismatch(const Edit& e, std::size_t item) {
    o.fail("item " + std::to_string(item + 1) + " does not suit edit '" + e.letter +
           "' of format \"" + fmt + "\"");
  }
  // The common fields (fw.d, iw, aw of a fixed width at or past the end of
  // the record) straight into the buffer; false leaves them to the general
  // route below.
  bool fast_data(const Edit& e, const Val& v, int scale, int len) {
    const std::size_t gap = static_cast<std::size_t>(pos - len);
    const std::size_t w = static_cast<std::size_t>(e.w);
    char* dst = o.buf.extend(gap + w, detail::kFieldSlack);
    if (gap > 0) {
      std::memset(dst, ' ', gap);
      dst += gap;
    }
    bool ok = false;
    switch (e.letter) {
      case 'f':
        if (v.kind() == Val::Kind::Real)
          ok = detail::fixed_field(dst, v.f(), e.w, e.d, scale);
        else if (v.kind() == Val::Kind::Double)
          ok = detail::fixed_field(dst, v.d(), e.w, e.d, scale);
        break;
      case 'e':
      case 'd':
        if (v.kind() == Val::Kind::Real)
          ok = detail::exp_field(dst, v.f(), e.w, e.d, e.e, scale, e.letter == 'd' ? 'D' : 'E');
        else if (v.kind() == Val::Kind::Double)
          ok = detail::exp_field(dst, v.d(), e.w, e.d, e.e, scale, e.letter == 'd' ? 'D' : 'E');
        break;
      case 'i':
        if (v.kind() == Val::Kind::Int && e.d < 0) {
          detail::int_field(dst, v.i(), e.w);
          ok = true;
        }
        break;
      case 'a':
        if (v.kind() == Val::Kind::Text) {
          detail::text_field(dst, v.s(), e.w);
          ok = true;
        }
        break;
      default:
        break;
    }
    if (!ok) {
      o.buf.shrink(gap + w);
      return false;
    }
    if (e.letter != 'a') note(*dst, pos, e.w, true);
    pos += e.w;
    return true;
  }
  void data(const Edit& e, std::size_t item, int scale) {
    const Val& v = items[item];
    int len = o.column();
    if (pos >= len && e.w > 0 && fast_data(e, v, scale, len)) return;
    std::string out;
    bool overwrite = pos < len;
    if (!overwrite) place();
    std::size_t before = 0;
    switch (e.letter) {
      case 'i':
        if (v.kind() != Val::Kind::Int) mismatch(e, item);
        detail::put_int(out, v.i(), e.w, e.d);
        break;
      case 'f':
      case 'e':
      case 'd':
      case 'g': {
        double x;
        if (v.kind() == Val::Kind::Real)
          x = v.f();
        else if (v.kind() == Val::Kind::Double)
          x = v.d();
        else
          mismatch(e, item);
        if (e.letter == 'f')
          detail::put_f(out, x, e.w, e.d, scale);
        else if (e.letter == 'g')
          detail::put_g(out, x, e.w, e.d, e.e, scale);
        else
          detail::put_e(out, x, e.w, e.d, e.e, scale, e.letter == 'd' ? 'D' : 'E');
        break;
      }
      case 'a':
        if (v.kind() != Val::Kind::Text) mismatch(e, item);
        detail::put_a(out, v.s(), e.w);
        break;
      default:
        mismatch(e, item);
    }
    int wrote = static_cast<int>(out.size() - before);
    if (e.letter != 'a' && !out.empty()) note(out[0], pos, wrote, finite(v));
    if (overwrite)
      overlay(out);
    else
      o.buf.append(out);
    pos += wrote;
  }
  // A field written left of the record's end (after tn or tln) replaces
  // the characters there.
  void overlay(const std::string& s) {
    int start = pos - o.col_base;
    if (start < 0) o.fail("cannot move back into a part of the record already written");
    std::size_t at = o.rec_start + static_cast<std::size_t>(start);
    for (std::size_t k = 0; k < s.size(); ++k) {
      if (at + k < o.buf.size())
        o.buf[at + k] = s[k];
      else
        o.buf += s[k];
    }
  }
  void lit(const std::string& s) {
    if (pos < o.column()) {
      overlay(s);
    } else {
      place();
      o.buf += s;
    }
    pos += static_cast<int>(s.size());
  }
  void skip(int n) {
    pos += n;
    if (pos < 0) pos = 0;
  }
  void tab(int col) { pos = col - 1; }
  void slash() {
    o.end_record();
    pos = o.begin_record();
  }
  void reversion() { slash(); }
  void dollar() { dollar_seen = true; }
};

// True when every item suits its field of the plan.
bool suits(const detail::RecordPlan& plan, std::span<const Val> items) {
  std::size_t k = 0;
  while (k < items.size()) {
    for (const detail::RecordPlan::Piece& p : plan.pieces) {
      if (p.letter == 0) continue;
      const Val::Kind kind = items[k++].kind();
      const bool ok = p.letter == 'i'   ? kind == Val::Kind::Int
                      : p.letter == 'a' ? kind == Val::Kind::Text
                                        : kind == Val::Kind::Real || kind == Val::Kind::Double;
      if (!ok) return false;
    }
  }
  return true;
}

// Writes whole records of `items` (a whole number of the plan's records,
// each item suiting its field) straight into the buffer, as the format
// cursor would write them.  Returns how many items it wrote: all, or those
// before the record of a value that its field leaves to the general
// editors (a NaN, digits out of reach), which is not begun.
std::size_t write_planned(Out::Impl& o, const detail::RecordPlan& plan,
                          std::span<const Val> items) {
  const std::size_t len = static_cast<std::size_t>(plan.width) + 1;
  int num_end = -1;
  std::size_t done = 0;
  while (done < items.size()) {
    const Val* v = items.data() + done;
    char* rec = o.buf.extend(len, detail::kFieldSlack);
    int at = 0;  // columns filled
    for (const detail::RecordPlan::Piece& p : plan.pieces) {
      // A field may leave scratch past its end: blanks go in after it.
      if (p.col > at) std::memset(rec + at, ' ', static_cast<std::size_t>(p.col - at));
      at = p.col + p.w;
      char* dst = rec + p.col;
      if (p.letter == 0) {
        std::memcpy(dst, p.text.data(), p.text.size());
        continue;
      }
      const Val& x = *v++;
      bool ok = true;
      switch (p.letter) {
        case 'f':
          if (x.kind() == Val::Kind::Double)
            ok = detail::fixed_field(dst, x.d(), p.w, p.d, p.k);
          else if (p.float_field != nullptr)
            ok = p.float_field(dst, x.f());
          else
            ok = detail::fixed_field(dst, x.f(), p.w, p.d, p.k);
          break;
        case 'e':
        case 'd': {
          const char letter = p.letter == 'd' ? 'D' : 'E';
          if (x.kind() == Val::Kind::Double)
            ok = detail::exp_field(dst, x.d(), p.w, p.d, p.e, p.k, letter);
          else if (p.float_field != nullptr)
            ok = p.float_field(dst, x.f());
          else
            ok = detail::exp_field(dst, x.f(), p.w, p.d, p.e, p.k, letter);
          break;
        }
        case 'i':
          detail::int_field(dst, x.i(), p.w);
          break;
        default:
          detail::text_field(dst, x.s(), p.w);
          continue;
      }
      if (!ok) {
        o.buf.shrink(len);
        return done;
      }
      note_number(o, num_end, *dst, p.col, p.w, true);
    }
    rec[plan.width] = '\n';
    ++o.records;
    o.rec_start = o.buf.size();
    o.col_base = 0;
    done += static_cast<std::size_t>(plan.items);
    if (o.buf.size() >= kFlushAt) o.flush();
  }
  return done;
}

}  // namespace

void Out::Impl::fail(const std::string& why) const {
  throw IoError(name + ", record " + std::to_string(records + 1) + ": " + why);
}

namespace {

// The open files that are descriptors of this process named as files
// (/dev/stdout, a log that standard output goes to, ...), with the thread
// that writes each: their order with that thread's standard output is kept.
struct NamedStream {
  Out::Impl* out;
  std::thread::id by;
};
std::mutex named_lock;
std::atomic<int> named_count{0};  // how many there are, read without the lock
std::vector<NamedStream>& named_streams() {
  static std::vector<NamedStream>* open = new std::vector<NamedStream>();
  return *open;
}

void note_stream(Out::Impl* o) {
  const std::lock_guard<std::mutex> hold(named_lock);
  named_streams().push_back({o, std::this_thread::get_id()});
  ++named_count;
}

void forget_stream(Out::Impl* o) {
  const std::lock_guard<std::mutex> hold(named_lock);
  auto& v = named_streams();
  const auto gone =
      std::remove_if(v.begin(), v.end(), [&](const NamedStream& s) { return s.out == o; });
  named_count -= static_cast<int>(v.end() - gone);
  v.erase(gone, v.end());
}

// The named streams of this thread that hold bytes not yet written.
std::vector<Out::Impl*> waiting_streams() {
  std::vector<Out::Impl*> mine;
  if (named_count.load() == 0) return mine;
  const std::lock_guard<std::mutex> hold(named_lock);
  for (const NamedStream& s : named_streams())
    if (s.by == std::this_thread::get_id() && !s.out->buf.empty()) mine.push_back(s.out);
  return mine;
}

}  // namespace

void Out::Impl::flush() {
  // Held output stays in memory until it is taken.
  if (held || buf.empty()) return;
  const bool ok = is_std ? detail::write_all(fd, buf.data(), buf.size())
                         : file.write(buf.data(), buf.size());
  if (!ok) {
    const int err = errno;
    buf.clear();
    rec_start = 0;
    failed = true;
    throw IoError(name + ": write error: " + detail::reason_of(err));
  }
  if (rec_open) col_base = column();
  buf.clear();
  rec_start = 0;
}

void Out::Impl::keep_order() {
  if (is_std) {
    if (held) return;
    for (Impl* s : waiting_streams()) s->flush();
  } else if (file.is_named_stream()) {
    Impl& so = *Out::std_out().impl_;
    if (!so.held && !so.buf.empty()) so.flush();
  }
}

void Out::Impl::abandon() {
  forget_stream(this);
  detail::forget_output(this);
  file.abandon();
  buf.clear();
  rec_start = 0;
}

int Out::Impl::begin_record() {
  if (rec_open) {
    rec_open = false;
    return column();
  }
  rec_start = buf.size();
  col_base = 0;
  return 0;
}

void Out::Impl::end_record() {
  buf += '\n';
  ++records;
  rec_start = buf.size();
  col_base = 0;
}

namespace {

// Standard output of this thread while a HeldOutput lives on it.
thread_local Out* held_out = nullptr;

}  // namespace

Out& Out::process_std_out() {
  static Out out;
  static const bool init = [] {
    out.impl_->fd = 1;
    out.impl_->is_std = true;
    out.impl_->name = "standard output";
    return true;
  }();
  (void)init;
  return out;
}

Out& Out::std_out() {
  if (held_out != nullptr) return *held_out;
  return process_std_out();
}

Out::Out() : impl_(std::make_unique<Impl>()) {}

Out::~Out() {
  Impl& o = *impl_;
  if (o.is_std || !o.file.is_open()) return;
  // Leaving the scope in the course of an error must not put a half-written
  // file in place of the old one; a plain end of scope closes the file.
  if (std::uncaught_exceptions() > o.unwinding) {
    o.abandon();
    return;
  }
  try {
    close();
  } catch (...) {
    // A destructor cannot report; the old file stays.
  }
}

int Out::open_s(const std::string& path) {
  Impl& o = *impl_;
  if (o.file.is_open()) {
    // A file still open is closed first; one whose write failed is dropped.
    if (o.failed)
      o.abandon();
    else
      close();
  }
  // No two outputs open at once are one file: the one closed last would
  // take the place of the other's contents.
  const std::string key = detail::tracking() ? detail::output_key(path) : std::string();
  if (!detail::open_output(key).empty()) return kOutputOfRun;
  // How the new contents take the old file's place: see detail::Replacement.
  if (const int err = o.file.open(path)) return err;
  o.is_std = false;
  o.name = path;
  o.failed = false;
  o.unwinding = std::uncaught_exceptions();
  o.buf.clear();
  o.buf.reserve(kFlushAt + 4096);
  o.rec_start = 0;
  o.col_base = 0;
  o.rec_open = false;
  o.records = 0;
  o.star_record = o.joined_record = 0;
  o.star_not_finite = false;
  if (o.file.is_named_stream())
    note_stream(&o);
  else
    detail::note_output(&o, key, path);
  return kOk;
}

void Out::open(const std::string& path) {
  int st = open_s(path);
  if (st != kOk) throw IoError(cannot_open(path, "for writing", st));
}

void Out::close() {
  Impl& o = *impl_;
  if (o.held) return;
  if (o.is_std) {
    // A prompt left open at the end stays as it is, without a line end.
    o.flush();
    return;
  }
  if (!o.file.is_open()) return;
  if (o.rec_open) {
    o.rec_open = false;
    o.end_record();
  }
  if (o.failed) {
    o.abandon();
    throw IoError(o.name + ": not replaced after a failed write");
  }
  try {
    o.flush();
  } catch (const IoError&) {
    o.abandon();
    throw;
  }
  forget_stream(&o);
  detail::forget_output(&o);
  o.file.commit(o.name);
  o.report_fields();
}

void Out::Impl::report_fields() {
  if (star_record == 0 && joined_record == 0) return;
  std::string said = " warning ... " + shown(name) + ": ";
  if (star_record != 0) {
    said += star_not_finite ? "values too large for their fields or not finite numbers are "
                              "written as asterisks"
                            : "values too large for their fields are written as asterisks";
    said += ", first in record " + std::to_string(star_record) + ", column " +
            std::to_string(star_column);
  }
  if (joined_record != 0) {
    if (star_record != 0) said += "; ";
    said += "values that fill their fields run together, first in record " +
            std::to_string(joined_record) + ", column " + std::to_string(joined_column);
  }
  star_record = joined_record = 0;
  star_not_finite = false;
  // A prompt left open on standard output is ended first: the warning is a
  // line of its own.
  Impl& so = *Out::std_out().impl_;
  if (so.rec_open) {
    so.rec_open = false;
    so.end_record();
  }
  Out::std_out().write("(a)", {said});
}

bool Out::is_open() const { return impl_->fd >= 0 || impl_->held || impl_->file.is_open(); }
const std::string& Out::name() const { return impl_->name; }

void Out::write(std::string_view format, std::span<const Val> items) {
  Impl& o = *impl_;
  if (!o.is_std && !o.held && !o.file.is_open())
    throw IoError("write to a file that is not open (format \"" + std::string(format) + "\")");
  o.keep_order();
  const detail::Format& f = detail::get_format(format);
  // Records that the format's plan lays out alone (see RecordPlan); the
  // general route takes the rest, from a record's beginning.
  const std::size_t per = static_cast<std::size_t>(f.plan.items);
  if (per != 0 && !o.rec_open &&
      (items.size() == per || (f.plan.repeats && !items.empty() && items.size() % per == 0)) &&
      suits(f.plan, items)) {
    items = items.subspan(write_planned(o, f.plan, items));
    if (items.empty()) {
      if (o.buf.size() >= kFlushAt) o.flush();
      return;
    }
  }
  WriteHandler h{o, items, f.text, o.begin_record()};
  detail::drive(f, items.size(), h);
  if (h.dollar_seen) {
    o.rec_open = true;
  } else {
    o.end_record();
  }
  if (o.buf.size() >= kFlushAt) o.flush();
}

void Out::list(std::span<const Val> items) {
  Impl& o = *impl_;
  if (!o.is_std && !o.held && !o.file.is_open()) throw IoError("write to a file that is not open");
  o.keep_order();
  o.begin_record();
  bool prev_text = false;
  std::string field;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Val& v = items[k];
    bool text = v.kind() == Val::Kind::Text;
    // A blank opens the record and separates values; texts that follow
    // one another stand together.
    if (k == 0 || !(text && prev_text)) o.buf += ' ';
    switch (v.kind()) {
      case Val::Kind::Int:
        field.clear();
        detail::put_list_int(field, v.i());
        o.buf.append(field);
        break;
      case Val::Kind::Real:
        field.clear();
        detail::put_list_real(field, v.f(), false);
        o.buf.append(field);
        break;
      case Val::Kind::Double:
        field.clear();
        detail::put_list_real(field, v.d(), true);
        o.buf.append(field);
        break;
      case Val::Kind::Text:
        o.buf.append(v.s());
        break;
    }
    prev_text = text;
  }
  o.end_record();
  if (o.buf.size() >= kFlushAt) o.flush();
}

void durable_outputs() { detail::durable(); }

void Out::flush() {
  if (impl_->is_std || impl_->file.is_open()) impl_->flush();
}

HeldOutput::HeldOutput() : out_(std::make_unique<Out>()), outer_(held_out) {
  Out::Impl& o = *out_->impl_;
  o.held = true;
  o.is_std = true;
  o.name = "standard output";
  held_out = out_.get();
}

HeldOutput::~HeldOutput() { held_out = outer_; }

std::string HeldOutput::take() {
  Out::Impl& o = *out_->impl_;
  std::string text(o.buf.view());
  o.buf.clear();
  o.rec_start = 0;
  return text;
}

void HeldOutput::release(std::string_view text) {
  Out::Impl& o = *Out::std_out().impl_;
  o.keep_order();
  o.buf.append(text);
  o.rec_start = o.buf.size();
  if (o.buf.size() >= kFlushAt) o.flush();
}

std::string write_text(std::string_view format, std::span<const Val> items) {
  Out::Impl o;
  o.fd = -1;
  o.name = "internal text";
  const detail::Format& f = detail::get_format(format);
  WriteHandler h{o, items, f.text, o.begin_record()};
  detail::drive(f, items.size(), h);
  return std::string(o.buf.view());
}

}  // namespace rio
