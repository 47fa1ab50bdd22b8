// Format texts parsed into edit lists.  Each distinct text is parsed once and
// kept for the life of the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rio::detail {

enum class Op : std::uint8_t {
  Data,    // a data edit: letter i, f, e, d, g or a, with repeat, w, d, e
  Skip,    // nx: move n columns to the right
  Tab,     // tn: move to column n
  Slash,   // /: end the record, start the next
  Dollar,  // $: leave the record open after the write
  Scale,   // kp: scale factor for the following real edits
  Colon,   // :: stop here when no items remain
  Lit,     // a quoted text, written as it stands
  Open,    // ( with a repeat count
  Close,   // ) matching the Open at `match`
};

struct Edit {
  Op op = Op::Data;
  char letter = 0;  // data edits: 'i', 'f', 'e', 'd', 'g', 'a'
  int repeat = 1;   // data edits and groups
  int w = -1;       // field width; -1 when not given (a without width)
  int d = -1;       // digits after the point; -1 when not given
  int e = 0;        // exponent digits of ew.dEe; 0 when not given
  int n = 0;        // Skip, Tab, Slash (count), Scale (factor)
  int match = -1;   // Close: index of its Open
  std::string lit;  // Lit
};

// A format whose record is always alike: fields of fixed widths (iw, fw.d,
// ew.d, dw.d, aw) and texts at fixed columns, nx between them, kp before
// them; no tab, slash, $, colon or field of varying width.  A write of
// exactly `items` values, or of a whole number of such records where the
// format starts again at its beginning with the same scale factors, lays
// each record out from the plan alone, without walking the format.
struct RecordPlan {
  struct Piece {
    int col = 0;       // first column, 0-based
    int w = 0;         // columns
    char letter = 0;   // data fields: 'i', 'f', 'e', 'd', 'a'; 0 for a text
    int d = -1, e = 0, k = 0;
    std::string text;  // a text
    // e and f fields: the writer of a float laid out in advance, or null.
    bool (*float_field)(char* dst, float v) = nullptr;
  };
  int items = 0;         // data fields per record; 0: no plan
  bool repeats = false;  // further records of a longer list are alike
  int width = 0;         // columns up to the end of the last field or text
  std::vector<Piece> pieces;  // in the order of the format (and of columns)
};

struct Format {
  std::string text;
  std::vector<Edit> edits;  // edits[0] is the outer Open, the last the outer Close
  int reversion = 0;        // index of the Open where format reversion resumes
  bool has_data = false;
  RecordPlan plan;
};

// The parsed form of `text`, from the cache.  A malformed text throws
// rio::IoError naming the text.
const Format& get_format(std::string_view text);

// Parses without caching (for tests and the cache itself).
Format parse_format(std::string_view text);

}  // namespace rio::detail
