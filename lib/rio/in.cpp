/*
 * Reads records from a file, standard input or an in-memory text through In. Its Impl keeps a
 * buffer data[beg, end) of capacity cap, an end-of-file flag and the count of records taken.
 * next_record cuts one record at a time out of that buffer: for a file it refills the buffer with
 * read(2), and an in-memory text is loaded whole with eof already set, so it is never read.
 * Formatted and free-form reads pass the Impl to detail::format_read or detail::list_read; the _s
 * forms return the status, and the others turn end of file and failures into IoError naming the
 * record. Reads from standard input first flush standard output.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "inputs.h"
#include "outputs.h"
#include "rio.h"
#include "streams.h"
#include "text.h"

namespace rio {

namespace {
// A first buffer has this size (64 KiB), and free space below a quarter of it (16 KiB) makes
// next_record grow the buffer.
constexpr std::size_t kChunk = 1 << 16;

// Callers pass records + 1, the record that was being cut when the limit was passed.
[[noreturn]] void too_long(const In::Impl& i, long record) {
  throw IoError(i.at(record) + ": read error: record longer than " + std::to_string(kMaxRecord) +
                " bytes");
}

// Puts an in-memory text back at its first record.
void load_text(In::Impl& i) {
  // Only the copy in data is cut into records, so text stays whole for a later rewind. An empty
  // text still gets a one-byte buffer so data is never null, while cap and end stay 0 and no
  // record comes out.
  i.cap = i.text.size();
  i.data = std::make_unique_for_overwrite<char[]>(i.cap > 0 ? i.cap : 1);
  if (i.cap > 0) std::memcpy(i.data.get(), i.text.data(), i.cap);
  i.beg = 0;
  i.end = i.cap;
  // With eof set up front, next_record never touches fd for an in-memory text.
  i.eof = true;
  i.records = 0;
}
}  // namespace

// Bytes below 0x20 and byte 0x7f become backslash escapes, e.g. a tab gives \t and byte 0x1b gives
// \x1b (u >> 4 is 1, u & 0xf is 0xb). All other bytes stand as they are. The backslash and hex
// digits are printable, so a second pass changes nothing and text already shown may be shown
// again.
std::string shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      s += c;  // bytes of UTF-8 names included
      continue;
    }
    s += '\\';
    switch (c) {
      case '\0':
        s += '0';
        break;
      case '\t':
        s += 't';
        break;
      case '\n':
        s += 'n';
        break;
      case '\r':
        s += 'r';
        break;
      default:
        s += 'x';
        s += kHex[u >> 4];
        s += kHex[u & 0xf];
    }
  }
  return s;
}

// Every message is escaped here, so callers may put raw names into it.
IoError::IoError(const std::string& msg) : std::runtime_error(shown(msg)) {}

// status is an errno value or one of the run's own codes: kInputOfRun says which input of the run
// the path is, and kOutputOfRun which still-open output it is. A blank path gives a fixed text
// whatever the status.
std::string cannot_open(std::string_view path, std::string_view what, int status) {
  if (path.empty()) return "a blank file name cannot be opened";
  const std::string head = shown(path) + ": cannot open " + std::string(what) + ": ";
  if (status == kInputOfRun) {
    return head + "it is " + detail::input_words(input_at(std::string(path)));
  }
  if (status == kOutputOfRun) {
    return head + "it is the output file " +
           shown(detail::open_output(detail::output_key(std::string(path)))) +
           " of this run, still open";
  }
  return head + std::strerror(status);
}

// Empty when text has no NUL; otherwise the message quotes only the part of text up to
// lenchr(text).
std::string nul_in(std::string_view what, std::string_view text) {
  if (text.find('\0') == std::string_view::npos) return "";
  const std::string_view kept = text.substr(0, static_cast<std::size_t>(lenchr(text)));
  return "the " + std::string(what) + " \"" + shown(kept) + "\" holds a NUL byte";
}

// For answers from standard input, a NUL is reported as a diagnostic instead of thrown, and true
// tells the caller to refuse the answer.
bool refused_for_nul(std::string_view what, std::string_view answer) {
  const std::string why = nul_in(what, answer);
  if (why.empty()) return false;
  diagnose("standard input: " + why + " and is refused");
  return true;
}

void require_no_nul(std::string_view where, std::string_view what, std::string_view text) {
  const std::string why = nul_in(what, text);
  if (!why.empty()) throw IoError(std::string(where) + ": " + why);
}

// The view set in rec points into the buffer and lasts only until the next call, which may move or
// reallocate the buffer. The length is checked before a final '\r' is dropped, so kMaxRecord bytes
// followed by CRLF are refused.
bool In::Impl::next_record(std::string_view& rec) {
  if (!live()) return false;
  while (true) {
    if (beg < end) {
      const char* b = data.get() + beg;
      const void* nl = std::memchr(b, '\n', end - beg);
      if (nl) {
        const char* e = static_cast<const char*>(nl);
        std::size_t len = static_cast<std::size_t>(e - b);
        if (len > kMaxRecord) too_long(*this, records + 1);
        beg += len + 1;
        if (len > 0 && b[len - 1] == '\r') --len;
        rec = std::string_view(b, len);
        ++records;
        return true;
      }
    }
    // No line end yet: a record that has outgrown the limit ends the read
    // (a device that never ends a line, such as /dev/zero).
    if (end - beg > kMaxRecord) too_long(*this, records + 1);
    if (eof) {
      // After the last line end, the bytes left form one more record. A text ending in a line end
      // leaves nothing here, so no empty record is made.
      if (beg < end) {
        // A last record without a line end.
        const char* b = data.get() + beg;
        std::size_t len = end - beg;
        beg = end;
        if (len > 0 && b[len - 1] == '\r') --len;
        rec = std::string_view(b, len);
        ++records;
        return true;
      }
      return false;
    }
    // More bytes: keep the unfinished record at the front, grow when full.
    if (beg > 0) {
      // Moving the partial record to the front lets the next read fill the rest of the buffer
      // before it has to grow.
      std::memmove(data.get(), data.get() + beg, end - beg);
      end -= beg;
      beg = 0;
    }
    // Example: cap 65536 with end 60000 leaves 5536 free, under 16384, so the buffer doubles to
    // 131072. An empty buffer gets 65536.
    if (cap - end < kChunk / 4) {
      std::size_t ncap = cap == 0 ? kChunk : cap * 2;
      auto nd = std::make_unique_for_overwrite<char[]>(ncap);
      if (end > 0) std::memcpy(nd.get(), data.get(), end);
      data = std::move(nd);
      cap = ncap;
    }
    // A prompt written without a line end is then seen before standard input blocks.
    if (is_std) Out::std_out().flush();
    ssize_t n = ::read(fd, data.get() + end, cap - end);
    if (n < 0) {
      // A read cut short by a signal is tried again.
      if (errno == EINTR) continue;
      throw IoError(at(records + 1) + ": read error: " + std::strerror(errno));
    }
    // A read of 0 bytes sets eof; the loop then hands out any unfinished record or returns false.
    if (n == 0)
      eof = true;
    else
      end += static_cast<std::size_t>(n);
  }
}

// locate, when open_text set one, replaces the default place in every message.
std::string In::Impl::at(long record) const {
  return locate ? locate(record) : name + ", record " + std::to_string(record);
}

In& In::std_in() {
  static In in;
  // A static local is set up once even with several threads; is_std keeps close and rewind off
  // descriptor 0.
  static const bool init = [] {
    in.impl_->fd = 0;
    in.impl_->is_std = true;
    in.impl_->name = "standard input";
    return true;
  }();
  (void)init;
  return in;
}

In::In() : impl_(std::make_unique<Impl>()) {}

In::~In() { close(); }

int In::open_s(const std::string& path) {
  close();
  // A name holding a NUL byte would name another file.
  if (path.find('\0') != std::string::npos) return EINVAL;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A failure that leaves errno at 0 still returns a nonzero status.
  if (fd < 0) return errno > 0 ? errno : kError;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    // open(2) with O_RDONLY succeeds on a directory, so it is refused here. Only regular files are
    // noted by device and inode, for the check of outputs over inputs, and when fstat fails the
    // file is opened unchecked.
    if (S_ISDIR(st.st_mode)) {
      ::close(fd);
      return EISDIR;
    }
    if (S_ISREG(st.st_mode)) detail::note_input(st.st_dev, st.st_ino, path);
  }
  Impl& i = *impl_;
  i.fd = fd;
  i.is_std = false;
  i.name = path;
  // records restarts at 0, so record numbers in messages count from this file's start.
  i.beg = i.end = 0;
  i.eof = false;
  i.records = 0;
  return kOk;
}

// True only when nothing stands at path, not even a dangling link (lstat), and its folder exists
// as a directory. For a/b.txt the folder is a, for b.txt it is ., and for /b.txt it is /. A path
// that is blank, ends in '/' or holds a NUL is never missing.
bool missing(const std::string& path) {
  if (path.empty() || path.back() == '/' || path.find('\0') != std::string::npos) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return false;
  const std::size_t slash = path.rfind('/');
  const std::string dir =
      slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool In::open_if_present(const std::string& path, Missing rule) {
  const int st = open_s(path);
  if (st == kOk) return true;
  // With kInFolder a file counts as missing only when its folder is there, so a misspelt folder
  // still throws.
  if (rule == Missing::kInFolder && st == ENOENT && missing(path)) return false;
  // The open itself tells that no file lies at the end of the name; a
  // blank name is never taken for a missing file.
  if (rule == Missing::kAnywhere && !path.empty() &&
      (st == ENOENT || st == ENOTDIR || st == ENAMETOOLONG)) {
    return false;
  }
  throw IoError(cannot_open(path, "for reading", st));
}

void In::open_text(const std::string& name, std::string text, Locate locate) {
  close();
  Impl& i = *impl_;
  i.is_std = false;
  // mem sends close and rewind down their in-memory branches.
  i.mem = true;
  i.name = name;
  i.text = std::move(text);
  i.locate = std::move(locate);
  load_text(i);
}

void In::open(const std::string& path) {
  int st = open_s(path);
  if (st != kOk) throw IoError(cannot_open(path, "for reading", st));
}

// Neither branch resets records, so record() still reports the count after close.
void In::close() {
  Impl& i = *impl_;
  if (i.mem) {
    i.mem = false;
    i.text.clear();
    i.locate = nullptr;
    i.data.reset();
    i.cap = i.beg = i.end = 0;
    i.eof = false;
    return;
  }
  // Standard input is never closed.
  if (i.fd < 0 || i.is_std) return;
  ::close(i.fd);
  i.fd = -1;
  i.beg = i.end = 0;
  i.eof = false;
}

void In::rewind() {
  Impl& i = *impl_;
  if (i.mem) {
    load_text(i);
    return;
  }
  // On standard input rewind does nothing, and a file that cannot seek throws.
  if (i.fd < 0 || i.is_std) return;
  if (::lseek(i.fd, 0, SEEK_SET) < 0)
    throw IoError(i.name + ": cannot rewind: " + std::strerror(errno));
  i.beg = i.end = 0;
  i.eof = false;
  i.records = 0;
}

bool In::is_open() const { return impl_->live(); }
const std::string& In::name() const { return impl_->name; }
long In::record() const { return impl_->records; }

// Returns kError when nothing is open; otherwise it returns format_read's status unchanged.
int In::read_s(std::string_view format, std::span<const Var> items) {
  std::string reason;
  if (!impl_->live()) return kError;
  if (impl_->is_std) Out::std_out().flush();
  return detail::format_read(format, impl_.get(), {}, false, items, reason);
}

void In::read(std::string_view format, std::span<const Var> items) {
  std::string reason;
  if (!impl_->live()) throw IoError("read from a file that is not open (format \"" + std::string(format) + "\")");
  if (impl_->is_std) Out::std_out().flush();
  int st = detail::format_read(format, impl_.get(), {}, false, items, reason);
  // End of file is reported at the record that was asked for, one past the last one read.
  if (st == kEnd) throw IoError(impl_->at(impl_->records + 1) + ": end of file");
  if (st != kOk) throw IoError(impl_->where() + ": " + reason);
}

bool In::read_or_end(std::string_view format, std::span<const Var> items) {
  std::string reason;
  if (!impl_->live()) throw IoError("read from a file that is not open (format \"" + std::string(format) + "\")");
  if (impl_->is_std) Out::std_out().flush();
  int st = detail::format_read(format, impl_.get(), {}, false, items, reason);
  if (st == kEnd) return false;
  if (st != kOk) throw IoError(impl_->where() + ": " + reason);
  return true;
}

// The record is copied because the view from next_record is overwritten by the next read.
bool In::record_or_end(std::string& rec) {
  if (!impl_->live()) throw IoError("read from a file that is not open");
  if (impl_->is_std) Out::std_out().flush();
  std::string_view r;
  if (!impl_->next_record(r)) return false;
  rec.assign(r);
  return true;
}

int In::list_s(std::span<const Var> items) {
  std::string reason;
  if (!impl_->live()) return kError;
  if (impl_->is_std) Out::std_out().flush();
  return detail::list_read(*impl_, items, reason);
}

void In::list(std::span<const Var> items) {
  std::string reason;
  if (!impl_->live()) throw IoError("free-form read from a file that is not open");
  if (impl_->is_std) Out::std_out().flush();
  int st = detail::list_read(*impl_, items, reason);
  if (st == kEnd) throw IoError(impl_->at(impl_->records + 1) + ": end of file");
  if (st != kOk) throw IoError(impl_->where() + ": " + reason);
}

int In::list_s(std::size_t n, const std::function<Var(std::size_t)>& item) {
  std::string reason;
  if (!impl_->live()) return kError;
  if (impl_->is_std) Out::std_out().flush();
  return detail::list_read(*impl_, n, item, reason);
}

void In::list(std::size_t n, const std::function<Var(std::size_t)>& item) {
  std::string reason;
  if (!impl_->live()) throw IoError("free-form read from a file that is not open");
  if (impl_->is_std) Out::std_out().flush();
  int st = detail::list_read(*impl_, n, item, reason);
  if (st == kEnd) throw IoError(impl_->at(impl_->records + 1) + ": end of file");
  if (st != kOk) throw IoError(impl_->where() + ": " + reason);
}

bool In::list_or_end(std::span<const Var> items) {
  std::string reason;
  if (!impl_->live()) throw IoError("free-form read from a file that is not open");
  if (impl_->is_std) Out::std_out().flush();
  int st = detail::list_read(*impl_, items, reason);
  if (st == kEnd) return false;
  if (st != kOk) throw IoError(impl_->where() + ": " + reason);
  return true;
}

// Reads one free-form record from text through a throwaway Impl with eof set, so no descriptor is
// ever read.
int list_text_s(std::string_view text, std::span<const Var> items, std::string* reason) {
  In::Impl in;
  in.mem = true;
  in.eof = true;
  in.data = std::make_unique_for_overwrite<char[]>(text.size() + 1);
  if (!text.empty()) std::memcpy(in.data.get(), text.data(), text.size());
  in.cap = text.size() + 1;
  in.end = text.size();
  // One record, whatever line ends the text holds.
  for (std::size_t k = 0; k < in.end; ++k) {
    if (in.data[k] == '\n') in.data[k] = ' ';
  }
  // An empty text becomes one blank record, which is why cap has the extra byte; list_read then
  // sees a record, not end of file. Text "" gives end 1, holding a space.
  if (in.end == 0) in.data[in.end++] = ' ';
  std::string why;
  const int st = detail::list_read(in, items, why);
  // reason gets the failure text only when the caller passes somewhere to put it.
  if (reason != nullptr) *reason = std::move(why);
  return st;
}

// Reads by format straight from text, with no Impl.
int read_text_s(std::string_view text, std::string_view format, std::span<const Var> items) {
  std::string reason;
  return detail::format_read(format, nullptr, text, true, items, reason);
}

}  // namespace rio
