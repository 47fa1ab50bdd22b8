// Record I/O: every record that a program of the suite writes or reads goes
// through this layer.  Fixed-format records are described by format texts in
// edit-descriptor notation, written exactly as the file layouts give them,
// e.g. "(2i5,10x,a)" or "(1p3e16.8)"; each distinct text is parsed once and
// cached.  Free-form (list-directed) reading and writing follow the usual
// rules: blanks, commas and line ends separate values, r*v repeats, a slash
// ends the read.
//
// Errors a program does not handle itself throw rio::IoError; the program's
// main turns that into a diagnostic on standard error naming the file or
// stream and exit status 1 (see rio::run_main).  Where a caller does handle
// an error or the end of a file it calls the *_s form, which returns a status
// in the manner of iostat: 0 success, -1 end of file, > 0 any other error.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace rio {

// Status of a read, write or open: 0 ok, kEnd at the end of a file, > 0 error.
constexpr int kOk = 0;
constexpr int kEnd = -1;
constexpr int kError = 1;
// The status of an output's open when the file is an input of the run (see
// input_at); beyond every errno value.
constexpr int kInputOfRun = 0x10000;
// The status of an output's open when the file is that of another output of
// the run still open (see one_file_among).
constexpr int kOutputOfRun = 0x10001;

// An unhandled read, write or open error.  what() holds the whole diagnostic:
// the file or stream, the record number where it applies, and the reason,
// every control byte in it shown as shown() shows it (what() is a C string,
// which a raw NUL would end, cutting the message short).
class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& msg);
};

// A program's stop on its own error, size, storage or limit message: the
// message has already been written to standard output; the program ends
// there without finishing its job, with exit status kStopStatus.
constexpr int kStopStatus = 2;
struct Stop {};

// Writes `message` to standard output with "(a)" and throws Stop.
[[noreturn]] void stop(std::string_view message);

// Runs a program's body.  A normal end yields exit status 0.  A Stop escaping
// it yields kStopStatus after standard output has been flushed.  An IoError
// escaping it is reported on standard error (after standard output has been
// flushed) with diagnose() and yields exit status 1.
int run_main(const std::function<void()>& body);

// From this call on, each output's new data is on the disk before the file
// takes its name, as an editor saving a user's only copy of a file does:
// after a power cut or a system crash the file is its old or its new self.
void durable_outputs();

// Writes the diagnostic line "error: <what>" on standard error (its control
// bytes shown as shown() shows them), after standard output has been flushed
// so that the two keep their order on a screen.  For an error the program
// handles itself (it says so on standard output in its own words and goes
// on), `what` names the file, the record or point, and the reason, as an
// IoError's text does.
void diagnose(std::string_view what);

// Writes the line "warning: <what>" on standard error, in diagnose()'s
// manner: for a condition that a program passes over by its own rules but
// that a user should not miss.
void warn(std::string_view what);

// An input that is missing (see rio::missing) and is read as empty, as the
// program's own rules allow: standard error says so, in diagnose()'s manner,
// with the line "warning: <path>: does not exist and is read as empty", so
// that a mistyped name does not pass for an empty input without a word.
void read_as_empty(std::string_view path);

// A text as a message shows it, so that no control byte taken from a file,
// a deck, an answer or a file name reaches a screen raw (a carriage return
// or an escape would let what follows overwrite the file and the record
// named): a NUL byte as the two characters "\0", a tab, a line end and a
// carriage return as "\t", "\n" and "\r", any other byte below 0x20 and
// DEL as "\x" and two lower-case hexadecimal digits ("\x1b").  Every other
// byte stays as it is, those of UTF-8 names included; a text shown is shown
// again unchanged.  Every message that holds such a text (an error or
// warning line on standard output, a diagnostic on standard error) shows it
// through here; a record written to a file never does.
std::string shown(std::string_view text);

// A NUL byte never reaches a file raw: a text that would carry one into a
// file is refused where it comes in.  nul_in gives the reason for a text
// that holds one, "the <what> \"<text>\" holds a NUL byte" (the text
// without its trailing blanks, shown as shown() shows it), and "" for any
// other text.
std::string nul_in(std::string_view what, std::string_view text);
// An answer read from standard input: when it holds a NUL byte, standard
// error says "standard input: <reason> and is refused" (in diagnose()'s
// form) and the result is true, for the caller to ask again; otherwise
// nothing is said and the result is false.
bool refused_for_nul(std::string_view what, std::string_view answer);
// A text read from a file or a deck: when it holds a NUL byte, an
// unhandled read error "<where>: <reason>" (`where` names the file or
// stream and the record).
void require_no_nul(std::string_view where, std::string_view what, std::string_view text);

// Why an open failed, as every open error says it: "<path>: cannot open
// <what>: <reason of status>" (`what` is "for reading", "for writing" or
// the kind of file; for kInputOfRun the reason is "it is the input file
// <input> of this run", for kOutputOfRun "it is the output file <output>
// of this run, still open"), the name shown as shown() shows it.  An empty name
// (a blank answer, its trailing blanks cut) names no file whatever the
// status: "a blank file name cannot be opened".
std::string cannot_open(std::string_view path, std::string_view what, int status);

// ---------------------------------------------------------------------------
// Values written by a formatted or free-form write.
class Val {
 public:
  enum class Kind { Int, Real, Double, Text };
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                          !std::is_same_v<T, char>, int> = 0>
  Val(T v) : kind_(Kind::Int), i_(static_cast<std::int64_t>(v)) {}
  Val(float v) : kind_(Kind::Real), f_(v) {}
  Val(double v) : kind_(Kind::Double), d_(v) {}
  Val(std::string_view v) : kind_(Kind::Text), s_{v.data(), v.size()} {}
  Val(const std::string& v) : kind_(Kind::Text), s_{v.data(), v.size()} {}
  Val(const char* v) : Val(std::string_view(v)) {}
  Val(char c) = delete;  // a character is written as a text of length 1

  Kind kind() const { return kind_; }
  std::int64_t i() const { return kind_ == Kind::Int ? i_ : 0; }
  float f() const { return kind_ == Kind::Real ? f_ : 0.0f; }
  double d() const { return kind_ == Kind::Double ? d_ : 0.0; }
  std::string_view s() const {
    return kind_ == Kind::Text ? std::string_view(s_.p, s_.n) : std::string_view();
  }

 private:
  // One value of the kind given: lists of many values stay small.
  struct Text {
    const char* p;
    std::size_t n;
  };
  Kind kind_;
  union {
    std::int64_t i_;
    float f_;
    double d_;
    Text s_;
  };
};

// Variables filled by a read.  A text variable is a std::string whose
// current size is its fixed length (the caller sizes it, e.g.
// std::string name(80, ' ')); a read pads it with blanks or cuts at that
// length as Fortran character variables are filled.
class Var {
 public:
  enum class Kind { Int, Real, Double, Text };
  Var(std::int32_t& v) : kind_(Kind::Int), p_(&v) {}
  Var(float& v) : kind_(Kind::Real), p_(&v) {}
  Var(double& v) : kind_(Kind::Double), p_(&v) {}
  Var(std::string& v) : kind_(Kind::Text), p_(&v) {}

  Kind kind() const { return kind_; }
  std::int32_t& i() const { return *static_cast<std::int32_t*>(p_); }
  float& f() const { return *static_cast<float*>(p_); }
  double& d() const { return *static_cast<double*>(p_); }
  std::string& s() const { return *static_cast<std::string*>(p_); }

 private:
  Kind kind_;
  void* p_;
};

// A list of values or variables built up in a loop (an implied-do list).
using Vals = std::vector<Val>;
using Vars = std::vector<Var>;

// ---------------------------------------------------------------------------
// Output: standard output or a file opened for writing.
class Out {
 public:
  // Standard output.  Buffered; flushed before every read of standard input
  // and at exit.
  static Out& std_out();

  Out();  // a closed file
  ~Out();
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;

  // Opens `path` for writing, creating it or replacing an existing file.
  // Returns 0, or a non-zero status when the file cannot be opened (also
  // for a name that holds a NUL byte, kInputOfRun for a file that is an
  // input of the run, and kOutputOfRun, within a run, for the file of
  // another output still open: two outputs open at once, by whatever names,
  // would leave the file with the contents of the one closed last).
  //
  // The file named takes its new contents only at close(), all at once: a
  // reader, a second run and any signal find it old or new, never a mix.
  // The new contents go to a hidden file beside it, open to its owner
  // alone, which the close renames over the old file with that file's
  // permissions, owner, ACL and attributes; the old file is only removed,
  // so whoever holds it open keeps its old contents.  Where a rename would
  // lose something (a second name, an owner or attribute this user may not
  // give), and in a folder where no new file may be made, the old file is
  // written over in place at the close instead.  When a write, the close or
  // the replacing fails, or the Out goes out of scope while an error
  // unwinds, the new contents are dropped and the old file stays as it was.
  // A symbolic link stays a link and the file it leads to takes the new
  // contents; a file this process already holds open for writing (standard
  // output's log or pipe, by whatever name) is written into that
  // descriptor, in order with standard output; another device or FIFO is
  // written as it is.  See detail::Replacement.
  int open_s(const std::string& path);
  // The same; a failure is an unhandled error.
  void open(const std::string& path);
  void close();
  bool is_open() const;
  const std::string& name() const;

  // Formatted write of one or more records.  A "$" in the format leaves the
  // record open (a prompt: the next write or read continues after it).
  //
  // A number too large for its field, or one that is not finite (no output
  // shows "NaN" or "Infinity"), fills the field with asterisks.  A file
  // notes the first such field, and the first number that fills its field
  // and so runs into the number before it (the record can no longer be read
  // back value by value); its close then writes one warning line naming the
  // file (shown as shown() shows it) and the record and column where that
  // field begins:
  //   " warning ... r.tab: values too large for their fields are written as
  //   asterisks, first in record 12, column 31"
  // ("... or not finite numbers are written as asterisks ..." when one was
  // not finite; "values that fill their fields run together, first in ..."
  // for the other kind; both, joined by "; ", when the file has both).
  void write(std::string_view format, std::span<const Val> items);
  void write(std::string_view format, std::initializer_list<Val> items) {
    write(format, std::span<const Val>(items.begin(), items.size()));
  }
  void write(std::string_view format) { write(format, std::span<const Val>()); }

  // Free-form write: one record beginning with a blank; no values writes an
  // empty record.
  void list(std::span<const Val> items);
  void list(std::initializer_list<Val> items) {
    list(std::span<const Val>(items.begin(), items.size()));
  }
  void list() { list(std::span<const Val>()); }

  void flush();

  struct Impl;

 private:
  friend class HeldOutput;
  static Out& process_std_out();  // std_out() when no HeldOutput lives
  std::unique_ptr<Impl> impl_;
};

// Standard output held back: while a HeldOutput lives on a thread, what
// that thread writes to Out::std_out() is kept in memory.  Work done on
// several threads takes its text and releases it on the main thread in the
// order the work would have had on one.
class HeldOutput {
 public:
  HeldOutput();
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;
  // The records written so far (whole records), and no longer held.
  std::string take();
  // Writes records taken from a HeldOutput to this thread's standard output.
  static void release(std::string_view text);

 private:
  std::unique_ptr<Out> out_;
  Out* outer_;
};

// The longest record a read takes, in bytes without the line end; a longer
// one is a read error.
constexpr std::size_t kMaxRecord = std::size_t{1} << 20;

// Input: standard input or an existing file opened for reading.
class In {
 public:
  static In& std_in();

  In();
  ~In();
  In(const In&) = delete;
  In& operator=(const In&) = delete;

  // Opens an existing file for reading; never creates it.  Returns 0 or a
  // non-zero status (for example when the file does not exist, or its name
  // holds a NUL byte).
  int open_s(const std::string& path);
  void open(const std::string& path);
  // Which names open_if_present takes for a missing file.
  enum class Missing {
    // The last part of the name does not exist in a folder that does (see
    // rio::missing).  The rule of every input that is read as empty, or
    // told apart, when it is missing.
    kInFolder,
    // The name leads to no file at all: a part of it does not exist (a
    // folder on the way, the file itself, or where a link leads), a part
    // before the last is a plain file, or it is too long for the system.
    // For a list of names where each one that names no file is only
    // passed over with a message.
    kAnywhere,
  };
  // Opens an existing file as open does; false, opening nothing, when the
  // file is missing by the rule given.  Any other failure (a loop of links,
  // a folder the user may not enter, a folder named as the file, a NUL byte,
  // a blank name; under kInFolder also a folder that does not exist or a
  // path through a plain file) is an unhandled error naming the file and
  // the reason.
  bool open_if_present(const std::string& path, Missing rule = Missing::kInFolder);
  // Opens an in-memory text for reading as if it were a file called `name`
  // (the name only appears in diagnostics): its records are the lines of
  // `text`, separated by line ends.  Every read works on it as on a file;
  // rewind goes back to its first record; close forgets it.  Where the
  // diagnostics name record n of it ("<name>, record <n>"), they give
  // locate(n) in its place when `locate` is given (n may be one past the
  // last record, at the end of the text): for a text gathered from the
  // records of a larger file, named as that file's own.
  using Locate = std::function<std::string(long record)>;
  void open_text(const std::string& name, std::string text, Locate locate = {});
  void close();
  void rewind();
  bool is_open() const;
  const std::string& name() const;
  // The number of records taken since the open or the last rewind: the
  // number of the record last read, 0 before the first.
  long record() const;

  // Formatted read of one or more records.  The _s forms return the status;
  // the others throw IoError on an error or the end of the file.
  int read_s(std::string_view format, std::span<const Var> items);
  int read_s(std::string_view format, std::initializer_list<Var> items) {
    return read_s(format, std::span<const Var>(items.begin(), items.size()));
  }
  void read(std::string_view format, std::span<const Var> items);
  void read(std::string_view format, std::initializer_list<Var> items) {
    read(format, std::span<const Var>(items.begin(), items.size()));
  }
  // A formatted read where the end of the file is an expected outcome:
  // false there; any other error throws IoError as read does.
  bool read_or_end(std::string_view format, std::span<const Var> items);
  bool read_or_end(std::string_view format, std::initializer_list<Var> items) {
    return read_or_end(format, std::span<const Var>(items.begin(), items.size()));
  }
  // Reads the next record whole, without its line end, into `rec` (a
  // record of any length up to kMaxRecord, where a fixed-length text would
  // cut it); false at the end of the file.
  bool record_or_end(std::string& rec);

  // Free-form read: takes as many records as its values need and skips the
  // rest of its last record; no variables skips one record; a slash leaves
  // the remaining variables unchanged; an error consumes the record it
  // occurred in.
  int list_s(std::span<const Var> items);
  int list_s(std::initializer_list<Var> items) {
    return list_s(std::span<const Var>(items.begin(), items.size()));
  }
  void list(std::span<const Var> items);
  void list(std::initializer_list<Var> items) {
    list(std::span<const Var>(items.begin(), items.size()));
  }
  // The same for n variables that `item` hands out one by one, for long
  // lists (all points of a network) without building the list first.
  int list_s(std::size_t n, const std::function<Var(std::size_t)>& item);
  void list(std::size_t n, const std::function<Var(std::size_t)>& item);
  // A free-form read where the end of the file is an expected outcome:
  // false at the end of the file (variables read before it keep their new
  // values); any other error throws IoError as list does.
  bool list_or_end(std::span<const Var> items);
  bool list_or_end(std::initializer_list<Var> items) {
    return list_or_end(std::span<const Var>(items.begin(), items.size()));
  }

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// True when the file `path` is missing: the last part of its name does not
// exist in a folder that does exist (and may be entered).  A symbolic link
// that leads nowhere is not missing: its name exists.
bool missing(const std::string& path);

// ---------------------------------------------------------------------------
// The inputs of a run.  Within run_main, every plain file that an In opens
// is an input of the run, and so is standard input when it is a plain file
// (a deck or a file of answers): the file itself, by its device and inode,
// whatever name, link or second hard link leads to it.  No output replaces
// an input of its own run: Out::open refuses such a file, and so does the
// close that would put new contents in its place, so that a run never
// destroys what it read.  A batch program checks every output it is about
// to write first (refuse_outputs_over_inputs), so that it stops before it
// has written anything.

// The input of this run that writing `path` would replace, named as it was
// opened ("standard input" for that), or "" when there is none (no file at
// `path`, or a file this run has not read).  The files named in
// `inputs_to_come`, which the run is still to read, count as inputs.
std::string input_at(const std::string& path, std::span<const std::string> inputs_to_come = {});

// The refusal of an output that is the input `input` of the run:
//   " error: the output file <output> is the input file <input> of this
//   run; nothing is written"
// (" ... is this run's standard input; ..." for that), the names shown as
// shown() shows them.
std::string over_input(std::string_view output, std::string_view input);

// The first two of `outputs`, in their order, that are one file: the same
// plain file on the disk (the same device and inode, whatever the names,
// links or second hard links), or, for names that lead to no file yet (a
// dangling symbolic link followed to the name it would make), the same
// last name in the same folder (a.net, ./a.net and sub/../a.net).  Writing
// both would leave the file holding the later one alone.  {"", ""} when
// every output is a file of its own; a name that leads to a device, a FIFO
// or a folder, or holds a NUL byte, is nobody's partner.
std::pair<std::string, std::string> one_file_among(std::span<const std::string> outputs);

// The refusal of two outputs of a run that are one file:
//   " error: the output files <first> and <second> are one file; nothing is
//   written"
// every NUL byte shown as shown() shows it.
std::string one_file(std::string_view first, std::string_view second);

// A batch program's check before its first output: when one of `outputs`
// is an input of the run (see input_at), or two of them are one file (see
// one_file_among), standard output says so (over_input, one_file) and the
// run stops (Stop) with nothing written.
void refuse_outputs_over_inputs(std::span<const std::string> outputs,
                                std::span<const std::string> inputs_to_come = {});
inline void refuse_outputs_over_inputs(std::initializer_list<std::string> outputs,
                                       std::initializer_list<std::string> inputs_to_come = {}) {
  refuse_outputs_over_inputs(std::span<const std::string>(outputs.begin(), outputs.size()),
                             std::span<const std::string>(inputs_to_come.begin(),
                                                          inputs_to_come.size()));
}

// For an editor, whose output over the file it read is how an edit is
// saved: from this call on, no file is an input of the run.
void outputs_may_replace_inputs();

// Internal files: formatted write into a text, formatted read from a text
// (a text read is one record, padded with blanks as needed).
std::string write_text(std::string_view format, std::span<const Val> items);
inline std::string write_text(std::string_view format, std::initializer_list<Val> items) {
  return write_text(format, std::span<const Val>(items.begin(), items.size()));
}
int read_text_s(std::string_view text, std::string_view format, std::span<const Var> items);
inline int read_text_s(std::string_view text, std::string_view format,
                       std::initializer_list<Var> items) {
  return read_text_s(text, format, std::span<const Var>(items.begin(), items.size()));
}
// Free-form read from a text, one record: kEnd when the text ends before
// every variable has its value (and no slash ended the read), > 0 on a
// malformed value, whose reason (the value as it stands and the kind it
// could not be read as) then goes to `reason` when it is given.
int list_text_s(std::string_view text, std::span<const Var> items, std::string* reason = nullptr);
inline int list_text_s(std::string_view text, std::initializer_list<Var> items,
                       std::string* reason = nullptr) {
  return list_text_s(text, std::span<const Var>(items.begin(), items.size()), reason);
}


// Where the values of a free-form read stand in its records, for a program
// that rewrites one of them in place.  One value, or the r values of a
// repeat count: `count` values from value number `value` on (from 0), all
// alike; its text stands in columns [start, last) (0-based) of record `rec`,
// the value's own text in columns [first, last) (for r*v those of v, after
// the "r*" that begins at `start`; first == last for a null value: nothing
// between two commas, or r* alone).
struct ListValue {
  std::size_t rec;
  std::size_t start, first, last;
  std::int64_t value;
  std::int64_t count;

  bool null() const { return first == last; }
};
// The values of `records` as a free-form read counts them: blanks, tabs,
// commas and record ends separate them; a comma right after a value is its
// separator, any other comma gives a null value; r*v stands for r values v
// and r* for r null values.  A slash (which ends a read), a quote (a quoted
// text may hold separators and go on in the next record) and a repeat count
// of zero end the values found: those beyond are not located.
std::vector<ListValue> list_values(std::span<const std::string_view> records);
// The run of `values` that gives value k, or null when none does (k beyond
// the values found, or negative).
const ListValue* list_value_at(const std::vector<ListValue>& values, std::int64_t k);

}  // namespace rio
