// Option 1: one pass over an IGES file, record by record, splitting it into
// its five sections and parsing the Directory section into the table.
#include <string>

#include "dialogue.h"
#include "menu.h"
#include "rio.h"

namespace pk {

namespace {

// The IGES file being read, one 80-column record at a time.
class Reader {
 public:
  Reader(rio::In& in) : in_(in) {}
  // Reads the next record into rec(); an unhandled read error at the end
  // of the file.
  void next() {
    if (!next_s()) {
      throw rio::IoError(in_.name() + ", record " + std::to_string(count_ + 1) +
                         ": end of file before the terminate section");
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
  // Why the current record is not one of the section `letter`, to follow
  // what was expected: the record is cut short before its section letter,
  // or holds another letter.
  std::string not_of(char letter) const {
    const std::string want = "(" + std::string(1, letter) + " in column 73), but ";
    if (length_ < kSectionColumn) {
      return want + "the record is cut short after " + std::to_string(length_) +
             " characters (an IGES record holds 80)";
    }
    if (this->letter() == ' ') return want + "column 73 is blank";
    return want + "column 73 holds \"" + std::string(1, this->letter()) + "\"";
  }

 private:
  static constexpr std::size_t kSectionColumn = 73;

  rio::In& in_;
  std::string raw_;
  std::string rec_;
  std::size_t length_ = 0;
  long count_ = 0;
};

// A stop on one of the reader's own messages: the message on standard
// output, and standard error names the file, the record and the reason.
[[noreturn]] void stop_at(const Reader& r, std::string_view message, const std::string& why) {
  rio::Out::std_out().write("(a)", {message});
  rio::diagnose(r.name() + ", record " + std::to_string(r.count()) + ": " + why);
  throw rio::Stop{};
}

// Copies the section of `letter` that starts at the current record into
// `records`, printing its heading line before its first record and its
// count line after it.
void copy_section(Reader& r, char letter, std::string_view heading, std::string_view count_label,
                  std::vector<std::string>& records) {
  std::int32_t count = 0;
  while (r.letter() == letter) {
    if (count == 0) say(heading);
    ++count;
    records.push_back(r.rec());
    r.next();
  }
  rio::Out::std_out().write("(a,i8)", {count_label, count});
}

// Fields of the entry's first and second D records; an unreadable field is
// an unhandled read error naming the file and record.
void parse_first(const Reader& r, DirEntry& e) {
  int st = rio::read_text_s(r.rec(), "(9i8,1x,i7)",
                            {e.type, e.psq1, e.strc, e.lfnt, e.levl, e.view, e.mtrx, e.ldsp,
                             e.stat, e.dsq1});
  if (st != rio::kOk) {
    throw rio::IoError(r.name() + ", record " + std::to_string(r.count()) +
                       ": directory entry field is not an integer");
  }
}

void parse_second(const Reader& r, DirEntry& e) {
  std::int32_t type2 = 0, seq2 = 0;
  e.label.assign(8, ' ');
  int st = rio::read_text_s(r.rec(), "(5i8,16x,a8,i8,1x,i7)",
                            {type2, e.lwgt, e.colr, e.pcnt, e.form, e.label, e.subs, seq2});
  if (st != rio::kOk) {
    throw rio::IoError(r.name() + ", record " + std::to_string(r.count()) +
                       ": directory entry field is not an integer");
  }
}

void split(Reader& r, Patchkit& p) {
  rio::Out& out = rio::Out::std_out();
  p.sec.clear();
  p.sec.source = r.name();
  r.next();
  blank();
  copy_section(r, 'S', " reading start section", " is  =", p.sec.start);
  copy_section(r, 'G', " reading global section", " ig  =", p.sec.global);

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
    parse_first(r, e);
    r.next();
    if (r.letter() != 'D') {
      stop_at(r, " error reading directory section",
              "the second D record of directory entry " + std::to_string(de.ient) +
                  " was expected " + r.not_of('D'));
    }
    p.sec.directory.push_back(r.rec());
    parse_second(r, e);
    r.next();
  }
  out.write("(a,i8)", {" ient=", de.ient});

  copy_section(r, 'P', " reading parameter section", " ip  =", p.sec.parameter);

  std::int32_t count = 0;
  while (r.letter() == 'T') {
    if (count == 0) say(" reading terminate section");
    ++count;
    p.sec.terminate.push_back(r.rec());
    if (!r.next_s()) {
      out.write("(a,i8)", {" it  =", count});
      return;
    }
  }
  // Nothing but T records may follow the parameter section, up to the end
  // of the file.
  stop_at(r, " error reading file",
          (count == 0 ? "the terminate section was expected "
                      : "another T record or the end of the file was expected ") +
              r.not_of('T'));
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
}

void split_iges(rio::In& in, Patchkit& p) {
  Reader r(in);
  split(r, p);
}

}  // namespace pk
