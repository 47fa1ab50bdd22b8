// PATCHKIT's store: the five sections of the IGES file last read, held in
// memory record by record, and the directory entry table parsed from its
// Directory section.  Option 1 (readiges) fills both; options 2 to 5 only
// read them.
//
// How the other options use it (meshing included):
//   - The table: `de.ient` entries, 1-based: `de.at(n)` is entry n, the n-th
//     pair of D records.  A directory pointer p (the sequence number of an
//     entry's first D record, as found in parameter data) names entry
//     (p + 1) / 2; `entry_of_pointer` gives that number, or 0 when it names
//     no entry of the table, so nothing reads outside it.
//   - `nth_of_type(de, type, irel)` finds the irel-th entry of a type in
//     table order (the relative entity numbers of the mesh dialogue).
//   - An entity's parameter data: `ParameterData data(sec, e)` holds the
//     entity's `pcnt` P records from record `psq1` of the Parameter section
//     on (found through the entry's own pointer), each cut before the first
//     ";" within columns 1-64 (or columns 1-64 when there is none; a record
//     that leaves nothing is dropped), in memory.  Read it free-form with
//     data.list(...); data.rewind() starts it again (a second read from its
//     start).  No file appears in the working directory.  A `psq1` / `pcnt`
//     that reaches outside the section, a value that cannot be read and
//     data that end early are unhandled read errors (rio::IoError) naming
//     the IGES file, the P record and the entity's D sequence number.
//   - `sec.parameter[k - 1]` is P record k, 80 columns as read; likewise
//     start, global, directory and terminate.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "mesh_settings.h"
#include "rio.h"

namespace pk {

constexpr std::int32_t kMaxEnt = 5000;  // directory entries of one IGES file
constexpr int kRecLen = 80;             // columns of an IGES record

// One directory entry: fields 1 to 10 of its first D record and fields 12
// to 15, 18 and 19 of its second.
struct DirEntry {
  std::int32_t type = 0;  // entity type number
  std::int32_t psq1 = 0;  // sequence number of the entity's first P record
  std::int32_t strc = 0;  // structure
  std::int32_t lfnt = 0;  // line font pattern
  std::int32_t levl = 0;  // level
  std::int32_t view = 0;  // view
  std::int32_t mtrx = 0;  // transformation matrix
  std::int32_t ldsp = 0;  // label display associativity
  std::int32_t stat = 0;  // status number, four two-digit parts
  std::int32_t dsq1 = 0;  // sequence number of the entry's first D record
  std::int32_t lwgt = 0;  // line weight number
  std::int32_t colr = 0;  // color number
  std::int32_t pcnt = 0;  // parameter line count
  std::int32_t form = 0;  // form number
  std::string label = std::string(8, ' ');  // entity label, 8 characters
  std::int32_t subs = 0;  // entity subscript number
};

// The directory entry table.  Entries beyond `ient` keep what an earlier
// file left there and are never used.
struct Deinfo {
  std::int32_t ient = 0;
  std::array<DirEntry, kMaxEnt> entry;

  // Entry n, 1 <= n <= ient.
  DirEntry& at(std::int32_t n) { return entry[static_cast<std::size_t>(n - 1)]; }
  const DirEntry& at(std::int32_t n) const { return entry[static_cast<std::size_t>(n - 1)]; }
};

// The five sections, each record exactly 80 columns as read (section
// letter in column 73 and sequence number in columns 74-80 included).
struct Sections {
  std::vector<std::string> start;      // S
  std::vector<std::string> global;     // G
  std::vector<std::string> directory;  // D
  std::vector<std::string> parameter;  // P
  std::vector<std::string> terminate;  // T
  std::string source;  // name of the IGES file they came from (diagnostics)

  void clear();
};

// The whole state of one PATCHKIT run: the directory entry table, the
// sections of the IGES file last read, and the mesh settings of options 4
// and 5.
struct Patchkit {
  Deinfo de;
  Sections sec;
  bool read = false;      // an IGES file has been read (option 1 ended normally)
  MeshSettings settings;  // kept from one run of option 4 or 5 to the next
};

inline std::unique_ptr<Patchkit> make_patchkit() { return std::make_unique<Patchkit>(); }

// The entry that directory pointer p names, (p + 1) / 2, or 0 when that is
// not an entry of the table (below 1 or above ient).
std::int32_t entry_of_pointer(const Deinfo& de, std::int32_t p);

// The entry number of the irel-th entry of `type` in table order, or 0 when
// the table holds fewer (irel < 1 gives 0 too).
std::int32_t nth_of_type(const Deinfo& de, std::int32_t type, std::int32_t irel);

// Number of entries of `type` in the table.
std::int32_t count_of_type(const Deinfo& de, std::int32_t type);

// P records psq1 .. psq1 + pcnt - 1 of entry e, positions in
// sec.parameter (0-based, first and one past the last); an unhandled read
// error when they do not all lie inside the section.
struct RecordSpan {
  std::size_t first, last;
};
RecordSpan parameter_span(const Sections& sec, const DirEntry& e);

// The entity's parameter data for free-form reading: its P records, each
// cut before the first ";" in columns 1-64, else columns 1-64, joined by
// line ends (a record that leaves nothing is dropped).  `records`, when
// given, receives the P record number (its position in the section, from
// 1) of every line of the text.
std::string parameter_text(const Sections& sec, const DirEntry& e,
                           std::vector<std::int32_t>* records = nullptr);

// An entity's parameter data open for free-form reading.  A read that
// fails names the IGES file, the P record where it failed and the entity's
// D sequence number, e.g.
//   "hull.igs, entity at D 3, parameter record 7: cannot read ..."
class ParameterData {
 public:
  ParameterData(const Sections& sec, const DirEntry& e);

  void list(std::initializer_list<rio::Var> vars) { in_.list(vars); }
  void list(std::size_t n, const std::function<rio::Var(std::size_t)>& item) {
    in_.list(n, item);
  }
  // Back to the first value, for a second read from the start.
  void rewind() { in_.rewind(); }

 private:
  rio::In in_;
};

}  // namespace pk
