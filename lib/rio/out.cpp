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
#include <system_error>

#include "drive.h"
#include "edit_out.h"
#include "format.h"
#include "replace.h"
#include "rio.h"
#include "streams.h"

namespace rio {

using detail::Edit;

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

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

}  // namespace

void Out::Impl::fail(const std::string& why) const {
  throw IoError(name + ", record " + std::to_string(records + 1) + ": " + why);
}

void Out::Impl::flush() {
  // Held output stays in memory until it is taken.
  if (held || closed_folder) return;
  if (in_memory) {
    // Too much to keep: the new file is made beside the target after all.
    if (!start_new_file()) {
      if (errno != EACCES && errno != EPERM) {
        const int err = errno;
        failed = true;
        throw IoError(name + ": write error: " + std::strerror(err));
      }
      // A folder where no new file may be made: the file itself is
      // written over, as the only way left to write it, at the close and
      // from the complete new contents, so that a failure before then
      // leaves it as it was.
      closed_folder = true;
      return;
    }
  }
  if (!detail::write_all(fd, buf.data(), buf.size())) {
    const int err = errno;
    buf.clear();
    rec_start = 0;
    failed = true;
    throw IoError(name + ": write error: " + std::strerror(err));
  }
  written += buf.size();
  if (rec_open) col_base = column();
  buf.clear();
  rec_start = 0;
}

bool Out::Impl::start_new_file() {
  const int f = detail::create_beside(target, temp);
  if (f < 0) {
    temp.clear();
    return false;
  }
  fd = f;
  in_memory = false;
  return true;
}

void Out::Impl::write_in_place() {
  in_memory = false;
  if (detail::write_over(target, buf.data(), buf.size())) {
    buf.clear();
    rec_start = 0;
    return;
  }
  const int err = errno;
  if (err == ENOENT && !closed_folder && start_new_file()) {
    // The old file has gone in the meantime: the new one takes its name.
    closed_folder = false;
    if (!detail::write_all(fd, buf.data(), buf.size())) {
      const int werr = errno;
      abandon();
      throw IoError(name + ": write error: " + std::strerror(werr));
    }
    written = buf.size();
    buf.clear();
    rec_start = 0;
    replace();
    return;
  }
  buf.clear();
  rec_start = 0;
  throw IoError(name + ": write error: " + std::strerror(err));
}

void Out::Impl::abandon() {
  if (fd >= 0 && !is_std) ::close(fd);
  fd = -1;
  in_memory = closed_folder = false;
  if (!temp.empty()) detail::remove_hidden(temp);
  temp.clear();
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

Out& Out::std_out() {
  if (held_out != nullptr) return *held_out;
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

Out::Out() : impl_(std::make_unique<Impl>()) {}

Out::~Out() {
  Impl& o = *impl_;
  if ((o.fd < 0 && !o.in_memory) || o.is_std) return;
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
  if ((o.fd >= 0 || o.in_memory) && !o.is_std) {
    // A file still open is closed first; one whose write failed is dropped.
    if (o.failed)
      o.abandon();
    else
      close();
  }
  // A name holding a NUL byte would name another file: refused like a name
  // too long to open.
  if (path.find('\0') != std::string::npos) return EINVAL;
  if (path.empty()) return ENOENT;
  // The new contents go to a new file beside the target, put in its place
  // by the close when all of them are written: a write that fails part way
  // (a full disk) leaves the old file as it was.  The new contents of an
  // existing file are kept in memory while they fit the buffer, and then
  // written over it in place at the close: that keeps the old file's
  // blocks, which some file systems are slow to let go of.
  const std::string target = detail::follow_links(path);
  struct stat st {};
  bool exists = true;
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;  // a loop of links, a file as a folder, ...
    exists = false;
  }
  std::string temp;
  int fd = -1;
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or FIFO is written as it is; a directory cannot be opened.
    fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno > 0 ? errno : kError;
  } else if (exists) {
    // A file the user may not write stays so.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      return errno > 0 ? errno : kError;
    }
  } else {
    fd = detail::create_beside(target, temp);
    if (fd < 0) {
      const int err = errno > 0 ? errno : kError;
      temp.clear();
      return err;
    }
  }
  o.fd = fd;
  o.is_std = false;
  o.name = path;
  o.target = target;
  o.temp = std::move(temp);
  o.in_memory = exists && S_ISREG(st.st_mode);
  o.closed_folder = false;
  o.failed = false;
  o.existing = o.in_memory;
  o.old_mode = st.st_mode & 07777;
  o.written = 0;
  o.unwinding = std::uncaught_exceptions();
  o.buf.clear();
  o.buf.reserve(kFlushAt + 4096);
  o.rec_start = 0;
  o.col_base = 0;
  o.rec_open = false;
  o.records = 0;
  o.star_record = o.joined_record = 0;
  o.star_not_finite = false;
  return kOk;
}

void Out::open(const std::string& path) {
  int st = open_s(path);
  if (st != kOk) throw IoError(cannot_open(path, "for writing", st));
}

void Out::close() {
  Impl& o = *impl_;
  if ((o.fd < 0 && !o.in_memory) || o.held) return;
  if (o.is_std) {
    // A prompt left open at the end stays as it is, without a line end.
    o.flush();
    return;
  }
  if (o.rec_open) {
    o.rec_open = false;
    o.end_record();
  }
  if (o.failed) {
    o.abandon();
    throw IoError(o.name + ": not replaced after a failed write");
  }
  if (o.in_memory) {
    o.write_in_place();
    o.report_fields();
    return;
  }
  if (o.temp.empty()) {
    // Written in place: a device or a FIFO.
    const int fd = o.fd;
    try {
      o.flush();
    } catch (...) {
      o.fd = -1;
      ::close(fd);
      throw;
    }
    o.fd = -1;
    if (::close(fd) != 0) throw IoError(o.name + ": write error on close: " + std::strerror(errno));
    o.report_fields();
    return;
  }
  // The last bytes complete the new file.
  if (!detail::write_all(o.fd, o.buf.data(), o.buf.size())) {
    const int err = errno;
    o.abandon();
    throw IoError(o.name + ": write error: " + std::strerror(err));
  }
  o.written += o.buf.size();
  o.buf.clear();
  o.rec_start = 0;
  o.replace();
  o.report_fields();
}

void Out::Impl::replace() {
  // The complete new file takes the old one's place by a rename, with the
  // old file's permissions and owner.  Where a rename would lose what the
  // old file has (a second name, an owner this user may not give a file),
  // the old file is written over in place from the new one instead; should
  // that fail (a disk too full for it), the new file takes its name.
  struct stat now {}, mine {};
  const bool there = ::stat(target.c_str(), &now) == 0 && S_ISREG(now.st_mode);
  const bool known = ::fstat(fd, &mine) == 0;
  if (there) {
    bool over = now.st_nlink > 1;
    if (!over && (!known || mine.st_uid != now.st_uid || mine.st_gid != now.st_gid) &&
        ::fchown(fd, now.st_uid, now.st_gid) != 0) {
      over = true;
    }
    if (over && detail::write_over(fd, written, target, temp)) {
      ::close(fd);
      fd = -1;
      temp.clear();
      return;
    }
  }
  const unsigned mode = there ? now.st_mode & 07777 : old_mode;
  if ((there || existing) && (!known || (mine.st_mode & 07777) != mode) &&
      ::fchmod(fd, mode) != 0) {
    const int err = errno;
    abandon();
    throw IoError(name + ": cannot keep the file's permissions: " + std::strerror(err));
  }
  const int f = fd;
  fd = -1;
  if (::close(f) != 0) {
    const int err = errno;
    abandon();
    throw IoError(name + ": write error on close: " + std::strerror(err));
  }
  if (!detail::put_in_place(temp, target)) {
    const int err = errno;
    abandon();
    throw IoError(name + ": cannot put the new file in place: " + std::strerror(err));
  }
  temp.clear();
}

void Out::Impl::report_fields() {
  if (star_record == 0 && joined_record == 0) return;
  std::string said = " warning ... " + name + ": ";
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

bool Out::is_open() const { return impl_->fd >= 0 || impl_->held || impl_->in_memory; }
const std::string& Out::name() const { return impl_->name; }

void Out::write(std::string_view format, std::span<const Val> items) {
  Impl& o = *impl_;
  if (o.fd < 0 && !o.held && !o.in_memory) throw IoError("write to a file that is not open (format \"" + std::string(format) + "\")");
  const detail::Format& f = detail::get_format(format);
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
  if (o.fd < 0 && !o.held && !o.in_memory) throw IoError("write to a file that is not open");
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

void Out::flush() {
  if (impl_->fd >= 0) impl_->flush();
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
