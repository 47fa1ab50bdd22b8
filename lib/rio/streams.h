// The file-level state behind rio::Out and rio::In: descriptors, buffers,
// record counts.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "replace.h"
#include "rio.h"

namespace rio {

namespace detail {

// A growable byte buffer whose tail can be handed out unfilled, so that a
// field is written once, straight into place.
class Buf {
 public:
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  char* data() { return p_.get(); }
  const char* data() const { return p_.get(); }
  char& operator[](std::size_t i) { return p_[i]; }
  void clear() { n_ = 0; }
  void reserve(std::size_t c) {
    if (c > cap_) grow(c);
  }
  // k more bytes at the end, not yet filled, with `slack` bytes of room
  // after them; valid until the next growth.
  char* extend(std::size_t k, std::size_t slack = 0) {
    if (n_ + k + slack > cap_) grow(n_ + k + slack);
    char* r = p_.get() + n_;
    n_ += k;
    return r;
  }
  // Drops the last k bytes.
  void shrink(std::size_t k) { n_ -= k; }
  void append(std::string_view s) {
    if (!s.empty()) std::memcpy(extend(s.size()), s.data(), s.size());
  }
  void append(std::size_t k, char c) {
    if (k > 0) std::memset(extend(k), c, k);
  }
  Buf& operator+=(char c) {
    *extend(1) = c;
    return *this;
  }
  Buf& operator+=(std::string_view s) {
    append(s);
    return *this;
  }
  std::string_view view() const { return {p_.get(), n_}; }

 private:
  void grow(std::size_t need) {
    std::size_t c = cap_ < 256 ? 256 : cap_;
    while (c < need) c *= 2;
    auto np = std::make_unique_for_overwrite<char[]>(c);
    if (n_ > 0) std::memcpy(np.get(), p_.get(), n_);
    p_ = std::move(np);
    cap_ = c;
  }
  std::unique_ptr<char[]> p_;
  std::size_t n_ = 0, cap_ = 0;
};

}  // namespace detail

struct Out::Impl {
  int fd = -1;                // standard output's descriptor
  bool is_std = false;
  bool held = false;          // standard output held in memory (HeldOutput)
  std::string name;
  detail::Replacement file;   // a file: where its new contents go
  bool failed = false;        // a write failed: the close must not replace
  int unwinding = 0;          // exceptions in flight when the file was opened
  detail::Buf buf;            // bytes not yet written out
  std::size_t rec_start = 0;  // where the open record begins in buf
  int col_base = 0;           // columns of the open record already flushed
  bool rec_open = false;      // a record left open by "$"
  long records = 0;           // records ended so far
  // The first field of asterisks (0: none yet) and the first number that
  // runs into the one before it; record and column are 1-based.
  long star_record = 0;
  int star_column = 0;
  bool star_not_finite = false;  // a value that was not a finite number
  long joined_record = 0;
  int joined_column = 0;

  // Writes the buffer out; a failure throws IoError.
  void flush();
  // Drops the new contents of a file: the file it was to replace stays as
  // it was.
  void abandon();
  // Before bytes are added to the buffer: standard output and a stream of
  // this process named as a file write in the order the program wrote, so
  // what one of them holds goes out before the other takes more.
  void keep_order();
  // After a close: one warning line on standard output when fields of the
  // file were written as asterisks or run together (see Out).
  void report_fields();
  // Starts a record, or continues the one a "$" left open; returns its
  // current column.
  int begin_record();
  void end_record();
  int column() const { return col_base + static_cast<int>(buf.size() - rec_start); }
  [[noreturn]] void fail(const std::string& why) const;
};

struct In::Impl {
  int fd = -1;
  bool is_std = false;
  std::string name;
  std::unique_ptr<char[]> data;
  std::size_t cap = 0, beg = 0, end = 0;
  bool eof = false;
  bool mem = false;  // an in-memory text (open_text): data holds all of it
  std::string text;  // that text, kept for a rewind
  In::Locate locate; // how diagnostics name its records (empty: by number)
  long records = 0;  // records taken so far

  bool live() const { return fd >= 0 || mem; }

  // The next record without its line end (and a CR before it); false at the
  // end of the file.  The view lasts until the next call.
  bool next_record(std::string_view& rec);
  std::string where() const { return at(records); }  // the record last taken
  std::string at(long record) const;                  // "<name>, record <n>"
};

namespace detail {
// Sets a fixed-length text variable: `src` cut or padded with blanks.
void assign_text(std::string& var, std::string_view src);
// Free-form read of `items` from `in`; returns the status, and the reason
// when it is an error.
int list_read(In::Impl& in, std::span<const Var> items, std::string& reason);
int list_read(In::Impl& in, std::size_t n, const std::function<Var(std::size_t)>& item,
              std::string& reason);
// Formatted read; `in` may be null for an internal text (`first` is then
// its only record).
int format_read(std::string_view format, In::Impl* in, std::string_view first, bool has_first,
                std::span<const Var> items, std::string& reason);
}  // namespace detail

}  // namespace rio
