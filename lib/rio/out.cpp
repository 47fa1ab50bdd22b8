#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "drive.h"
#include "edit_out.h"
#include "format.h"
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
  std::size_t done = 0;
  while (done < buf.size()) {
    ssize_t n = ::write(fd, buf.data() + done, buf.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      buf.clear();
      rec_start = 0;
      throw IoError(name + ": write error: " + std::strerror(err));
    }
    done += static_cast<std::size_t>(n);
    written += static_cast<std::size_t>(n);  // kept at the cut even if a later write fails
  }
  if (rec_open) col_base = column();
  buf.clear();
  rec_start = 0;
}

bool Out::Impl::cut() {
  if (old_size <= written) return true;
  if (::ftruncate(fd, static_cast<off_t>(written)) != 0) return false;
  old_size = written;
  return true;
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

Out& Out::std_out() {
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
  try {
    close();
  } catch (...) {
    // A destructor cannot report; run_main flushes standard output itself.
  }
}

int Out::open_s(const std::string& path) {
  if (impl_->fd >= 0 && !impl_->is_std) close();
  // An existing file is written over in place and cut to its new length at
  // the close, rather than emptied at the open: emptying a file frees its
  // blocks, which on some file systems costs far more than the write.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return errno > 0 ? errno : kError;
  struct stat st {};
  impl_->old_size = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    impl_->old_size = static_cast<std::size_t>(st.st_size);
  }
  impl_->written = 0;
  impl_->fd = fd;
  impl_->is_std = false;
  impl_->name = path;
  impl_->buf.clear();
  impl_->buf.reserve(kFlushAt + 4096);
  impl_->rec_start = 0;
  impl_->col_base = 0;
  impl_->rec_open = false;
  impl_->records = 0;
  return kOk;
}

void Out::open(const std::string& path) {
  int st = open_s(path);
  if (st != kOk)
    throw IoError(path + ": cannot open for writing: " + std::strerror(st));
}

void Out::close() {
  Impl& o = *impl_;
  if (o.fd < 0) return;
  if (o.is_std) {
    // A prompt left open at the end stays as it is, without a line end.
    o.flush();
    return;
  }
  if (o.rec_open) {
    o.rec_open = false;
    o.end_record();
  }
  int fd = o.fd;
  std::string name = o.name;
  try {
    o.flush();
  } catch (...) {
    o.cut();
    o.fd = -1;
    ::close(fd);
    throw;
  }
  if (!o.cut()) {
    int err = errno;
    o.fd = -1;
    ::close(fd);
    throw IoError(name + ": cannot cut the file to its new length: " + std::strerror(err));
  }
  o.fd = -1;
  if (::close(fd) != 0) throw IoError(name + ": write error on close: " + std::strerror(errno));
}

bool Out::is_open() const { return impl_->fd >= 0; }
const std::string& Out::name() const { return impl_->name; }

void Out::write(std::string_view format, std::span<const Val> items) {
  Impl& o = *impl_;
  if (o.fd < 0) throw IoError("write to a file that is not open (format \"" + std::string(format) + "\")");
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
  if (o.fd < 0) throw IoError("write to a file that is not open");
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
