// Option 1: one pass over an IGES file, record by record, splitting it into
// its five sections and parsing the Directory section into the table.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue.h"
#include "menu.h"
#include "rio.h"

namespace pk {

namespace {

constexpr std::size_t kSectionColumn = 73;

// What the next record should be, told from what has been read so far: the
// record in words, for the messages, and the section letters that would do.
struct Expected {
  std::string what;     // e.g. "the terminate section"
  std::string letters;  // e.g. "T", "D or P"
  bool clause = false;  // `what` ends in a clause, closed by a comma in a sentence
};

// The IGES file being read, one 80-column record at a time.
class Reader {
 public:
  // `expected` tells what the next record should be; it is asked only when
  // the reader stops or fails there.
  Reader(rio::In& in, std::function<Expected()> expected)
      : in_(in), expected_(std::move(expected)) {}
  // Reads the next record into rec(); an unhandled read error at the end
  // of the file, which says what the missing record should have been.
  void next() {
    if (!next_s()) {
      throw rio::IoError(in_.name() + ", record " + std::to_string(count_ + 1) + ": " +
                         at_end(expected_().what));
    }
  }
  // The same; false at the end of the file.
  bool next_s() {
    if (!in_.record_or_end(raw_)) return false;
    ++count_;
    // Every record is taken as 80 columns: a shorter one padded with blanks,
    // a longer one cut.
    length_ = raw_.size();
    rec_.assign(raw_, 0, kRecLen);
    rec_.resize(kRecLen, ' ');
    // The records go on unchanged into the exported file, and their labels
    // into the listing and the mesh titles; a record's fixed columns leave
    // no room to show a NUL byte as \0, so a record holding one is refused.
    rio::require_no_nul(in_.name() + ", record " + std::to_string(count_), "record", rec_);
    return true;
  }
  const std::string& rec() const { return rec_; }
  char letter() const { return rec_[kSectionColumn - 1]; }
  long count() const { return count_; }
  const std::string& name() const { return in_.name(); }
  // Why the current record will not do: what it should have been, then that
  // it is cut short before its section letter or holds another letter.  A
  // first record that is no IGES record at all says the file is none.
  std::string unexpected() const {
    const Expected e = expected_();
    std::string why = e.what + (e.clause ? "," : "") + " was expected (" + e.letters +
                      " in column 73), but ";
    if (length_ < kSectionColumn) {
      why += "the record is cut short after " + std::to_string(length_) +
             " characters (an IGES record holds 80)";
    } else if (letter() == ' ') {
      why += "column 73 is blank";
    } else {
      why += "column 73 holds \"" + std::string(1, letter()) + "\"";
    }
    if (count_ == 1) why += "; the file is not an IGES file";
    return why;
  }

 private:
  // The end of the file where `what` should have come.
  std::string at_end(const std::string& what) const {
    if (count_ == 0) return "end of file before " + what + ": the file is empty";
    return "end of file before " + what;
  }

  rio::In& in_;
  std::function<Expected()> expected_;
  std::string raw_;
  std::string rec_;
  std::size_t length_ = 0;
  long count_ = 0;
};

// A stop on one of the reader's own messages: the message on standard
// output, and standard error names the file, the record and the reason.
[[noreturn]] void stop_at(const Reader& r, long record, std::string_view message,
                          const std::string& why) {
  rio::Out::std_out().write("(a)", {message});
  rio::diagnose(r.name() + ", record " + std::to_string(record) + ": " + why);
  throw rio::Stop{};
}
// The same at the current record.
[[noreturn]] void stop_at(const Reader& r, std::string_view message, const std::string& why) {
  stop_at(r, r.count(), message, why);
}

// Where the reading stands: what has been read so far, from which the
// next record is told.
struct Place {
  char section = 0;       // letter of the last record stored, 0 before any
  bool half = false;      // a directory entry's first D record stored, not its second
  std::int32_t ip = 0;    // P records stored
};

// "parameter records 1 to 27" of an entry, or "parameter record 3".
std::string parameter_records(const DirEntry& e) {
  const std::int64_t last = static_cast<std::int64_t>(e.psq1) + e.pcnt - 1;
  if (last == e.psq1) return "parameter record " + std::to_string(e.psq1);
  return "parameter records " + std::to_string(e.psq1) + " to " + std::to_string(last);
}

// What P record k of the Parameter section should be, as the first
// `entries` directory entries point to their parameter records: one of the
// first entry whose records hold k, or, where no entry's do, a record ahead
// of the nearest entry's records that lie beyond k.  "" when no entry's
// records reach k.  The text ends in a clause.
std::string parameter_record(const Deinfo& de, std::int64_t k, std::int32_t entries) {
  const DirEntry* beyond = nullptr;
  for (std::int32_t n = 1; n <= entries; ++n) {
    const DirEntry& e = de.at(n);
    if (e.psq1 < 1 || e.pcnt < 1) continue;
    const std::int64_t last = static_cast<std::int64_t>(e.psq1) + e.pcnt - 1;
    if (e.psq1 <= k && k <= last) {
      return "parameter record " + std::to_string(k) + " of the entity at D " +
             std::to_string(e.dsq1) + ", which has " + parameter_records(e);
    }
    if (e.psq1 > k && (beyond == nullptr || e.psq1 < beyond->psq1)) beyond = &e;
  }
  if (beyond == nullptr) return "";
  return "parameter record " + std::to_string(k) + ", since the entity at D " +
         std::to_string(beyond->dsq1) + " has " + parameter_records(*beyond);
}

// What the record after `at` should be.
Expected expected(const Place& at, const Deinfo& de) {
  switch (at.section) {
    case 0:
      return {"the start record of an IGES file", "S"};
    case 'S':
      return {"another start record or the global section", "S or G"};
    case 'G':
      return {"another global record or the directory section", "G or D"};
    case 'D': {
      if (at.half) {
        return {"the second D record of directory entry " + std::to_string(de.ient), "D"};
      }
      // A full table takes no further entry.
      const std::string first = parameter_record(de, 1, de.ient);
      if (de.ient >= kMaxEnt) {
        if (first.empty()) return {"the terminate section", "T"};
        return {first, "P", true};
      }
      const std::string entry = "the first D record of directory entry " +
                                std::to_string(de.ient + 1) + " or ";
      if (first.empty()) return {entry + "the terminate section", "D or T"};
      return {entry + first, "D or P", true};
    }
    case 'P': {
      std::string next = parameter_record(de, static_cast<std::int64_t>(at.ip) + 1, de.ient);
      if (next.empty()) return {"the terminate section", "T"};
      return {next, "P", true};
    }
    default:
      return {"another T record or the end of the file", "T"};
  }
}

// Copies the section of `letter` that starts at the current record into
// `records`, printing its heading line before its first record and its
// count line after it.
void copy_section(Reader& r, Place& at, char letter, std::string_view heading,
                  std::string_view count_label, std::vector<std::string>& records) {
  std::int32_t count = 0;
  while (r.letter() == letter) {
    if (count == 0) say(heading);
    ++count;
    records.push_back(r.rec());
    at.section = letter;
    if (letter == 'P') at.ip = count;
    r.next();
  }
  rio::Out::std_out().write("(a,i8)", {count_label, count});
}

// An unreadable field of a D record: an unhandled read error naming the
// file, the record, the entry's D record and the columns of the first
// field that is not an integer.  `fields` are the first column and width
// of each integer field of the record.
[[noreturn]] void bad_field(const Reader& r, const std::string& which,
                            std::initializer_list<std::pair<int, int>> fields) {
  std::string why = which + " was expected to hold integers in its fields";
  for (const auto& [first, width] : fields) {
    std::int32_t v = 0;
    const std::string format = "(" + (first > 1 ? std::to_string(first - 1) + "x," : "") +
                               "i" + std::to_string(width) + ")";
    if (rio::read_text_s(r.rec(), format, {v}) == rio::kOk) continue;
    why = which + " was expected to hold an integer in columns " + std::to_string(first) +
          "-" + std::to_string(first + width - 1) + ", but they hold \"" +
          rio::shown(r.rec().substr(static_cast<std::size_t>(first - 1),
                                    static_cast<std::size_t>(width))) +
          "\"";
    break;
  }
  throw rio::IoError(r.name() + ", record " + std::to_string(r.count()) + ": " + why);
}

// The sequence number in columns 74-80 of a record, -1 where they hold
// none.
std::int64_t sequence_of(const std::string& rec) {
  std::int32_t seq = 0;
  return rio::read_text_s(rec, "(73x,i7)", {seq}) == rio::kOk ? seq : -1;
}

// The first P record with a D in column 73 is taken for the first D record
// of directory entry n.  Where the record `rec` so taken holds P record 1's
// sequence number, not entry n's, and the entries before it have their
// parameter records from P record 1 on, it is that P record: the text says
// what it should have been (ending in a clause); "" otherwise.
std::string first_parameter_record_as_d(const Deinfo& de, std::int32_t n,
                                        const std::string& rec) {
  if (n < 2 || sequence_of(rec) != 1) return "";
  return parameter_record(de, 1, n - 1);
}

// Fields of the entry's first and second D records.
void parse_first(const Reader& r, const Deinfo& de, std::int32_t n, DirEntry& e) {
  int st = rio::read_text_s(r.rec(), "(9i8,1x,i7)",
                            {e.type, e.psq1, e.strc, e.lfnt, e.levl, e.view, e.mtrx, e.ldsp,
                             e.stat, e.dsq1});
  if (st != rio::kOk) {
    const std::string first = first_parameter_record_as_d(de, n, r.rec());
    if (!first.empty()) {
      throw rio::IoError(r.name() + ", record " + std::to_string(r.count()) + ": " + first +
                         ", was expected (P in column 73), but column 73 holds \"D\"");
    }
    bad_field(r, "the first D record of directory entry " + std::to_string(n),
              {{1, 8}, {9, 8}, {17, 8}, {25, 8}, {33, 8}, {41, 8}, {49, 8}, {57, 8}, {65, 8},
               {74, 7}});
  }
}

void parse_second(const Reader& r, std::int32_t n, DirEntry& e) {
  std::int32_t type2 = 0, seq2 = 0;
  e.label.assign(8, ' ');
  int st = rio::read_text_s(r.rec(), "(5i8,16x,a8,i8,1x,i7)",
                            {type2, e.lwgt, e.colr, e.pcnt, e.form, e.label, e.subs, seq2});
  if (st != rio::kOk) {
    bad_field(r, "the second D record of directory entry " + std::to_string(n),
              {{1, 8}, {9, 8}, {17, 8}, {25, 8}, {33, 8}, {65, 8}, {74, 7}});
  }
}

void split(Reader& r, Place& at, Patchkit& p) {
  rio::Out& out = rio::Out::std_out();
  p.sec.clear();
  p.sec.source = r.name();
  r.next();
  blank();
  copy_section(r, at, 'S', " reading start section", " is  =", p.sec.start);
  copy_section(r, at, 'G', " reading global section", " ig  =", p.sec.global);

  Deinfo& de = p.de;
  de.ient = 0;
  while (r.letter() == 'D') {
    if (de.ient == 0) say(" reading directory section");
    if (de.ient + 1 > kMaxEnt) {
      stop_at(r, " error reading directory section (ient>maxent)",
              "directory entry " + std::to_string(de.ient + 1) + " is beyond the " +
                  std::to_string(kMaxEnt) + " entries the table holds");
    }
    ++de.ient;
    DirEntry& e = de.at(de.ient);
    p.sec.directory.push_back(r.rec());
    at.section = 'D';
    at.half = true;
    parse_first(r, de, de.ient, e);
    r.next();
    if (r.letter() != 'D') {
      // The first P record with a D in column 73, taken for this entry's
      // first D record, is named, not the record after it.
      const std::string first =
          first_parameter_record_as_d(de, de.ient, p.sec.directory.back());
      if (!first.empty() && (r.letter() == 'P' || r.letter() == 'T')) {
        stop_at(r, r.count() - 1, " error reading directory section",
                first + ", was expected (P in column 73), but column 73 holds \"D\" (record " +
                    std::to_string(r.count()) + " is a " + std::string(1, r.letter()) +
                    " record)");
      }
      stop_at(r, " error reading directory section", r.unexpected());
    }
    p.sec.directory.push_back(r.rec());
    at.half = false;
    parse_second(r, de.ient, e);
    r.next();
  }
  out.write("(a,i8)", {" ient=", de.ient});

  copy_section(r, at, 'P', " reading parameter section", " ip  =", p.sec.parameter);

  std::int32_t count = 0;
  while (r.letter() == 'T') {
    if (count == 0) say(" reading terminate section");
    ++count;
    p.sec.terminate.push_back(r.rec());
    at.section = 'T';
    if (!r.next_s()) {
      out.write("(a,i8)", {" it  =", count});
      return;
    }
  }
  // Nothing but T records may follow the parameter section, up to the end
  // of the file; the stop says what the record should have been.  A D
  // record here, after a file without directory entries, shows where the
  // fault lies: the record after the start and global sections, which holds
  // a P or T where the directory section should have begun.
  const long after_directory = static_cast<long>(p.sec.start.size() + p.sec.global.size() +
                                                 p.sec.directory.size()) + 1;
  const char held = p.sec.parameter.empty() ? 'T' : 'P';
  if (r.letter() == 'D' && de.ient == 0) {
    stop_at(r, after_directory, " error reading file",
            "the directory section's start was expected (D in column 73), but column 73 "
            "holds \"" + std::string(1, held) + "\" (record " + std::to_string(r.count()) +
                " is a D record)");
  }
  // After directory entries, a D record here may show the same fault in
  // the first D record of the next entry: with a P or T in column 73 it
  // ended the directory section early.  Where the record after the
  // directory section holds that entry's sequence number, it is named, with
  // the letter it should have held.
  if (r.letter() == 'D' && de.ient < kMaxEnt) {
    const std::vector<std::string>& section = held == 'P' ? p.sec.parameter : p.sec.terminate;
    if (!section.empty() && sequence_of(section.front()) == 2 * de.ient + 1) {
      stop_at(r, after_directory, " error reading file",
              "the first D record of directory entry " + std::to_string(de.ient + 1) +
                  " was expected (D in column 73), but column 73 holds \"" +
                  std::string(1, held) + "\" (record " + std::to_string(r.count()) +
                  " is a D record)");
    }
  }
  stop_at(r, " error reading file", r.unexpected());
}

}  // namespace

void readiges(Patchkit& p) {
  rio::In in;
  while (true) {
    const std::string name = ask_name(" read new IGES file", " enter filename: ");
    const int st = in.open_s(name);
    if (st == rio::kOk) break;
    // The name is asked again with no message on the screen; standard error
    // says which name and why.
    rio::diagnose(rio::cannot_open(name, "for reading", st));
  }
  split_iges(in, p);
  in.close();
  p.read = true;
}

void split_iges(rio::In& in, Patchkit& p) {
  Place at;
  Reader r(in, [&at, &p] { return expected(at, p.de); });
  split(r, at, p);
}

}  // namespace pk
