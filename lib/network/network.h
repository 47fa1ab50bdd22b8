// Network files: one network (a header record, then one coordinate record
// per point, i fastest) per file.
//
// Two layers:
// - netio: the plain read and write of a network file, for every program of
//   the suite.  No questions, no messages: every failure is a status, with a
//   reason that names the file.
// - readnet / writnet: FORMWELD's dialogue over it (the sub-block question,
//   the size message, ierr as the editor's commands test it).
//
// A program that reads one network into arrays of its own capacity:
//   netio::Header h;
//   h.title.assign(60, ' ');                  // or leave it empty: no title kept
//   std::string why;
//   netio::Status st = netio::read_network(path, netio::HeaderForm::full, h,
//                                          netio::Grid{x, y, z, kDim, kDim}, &why);
//   // bad_size: the program's own size message; other failures: report `why`
//   // (for example throw rio::IoError(why)).
// A reader that checks the counts itself, or reads into a sub-block, uses
// Reader: open() for the header, then read_points() for the range it chose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rio.h"

namespace netio {

// The outcome of a plain read or write.
enum class Status {
  ok,
  cannot_open,  // the file cannot be opened (a missing input is never created)
  bad_header,   // the header record is missing, blank or not readable in its form
  bad_size,     // read_network: counts below 0 or beyond the arrays
  bad_points,   // a value that is no finite float, or fewer values than points
  cannot_write  // a record could not be written
};

// How the header record is read.
enum class HeaderForm {
  full,   // "(2i5,i5,5x,a)": imax, jmax, the code (blank reads 0), the title
  counts  // "(2i5)": imax and jmax; the rest of the record is ignored
};

// A network's header.  On a read the title keeps its length (the caller sizes
// it: as many characters as it holds are taken from column 21, padded with
// blanks); on a write it is written without its trailing blanks.
struct Header {
  std::int32_t imax = 0;
  std::int32_t jmax = 0;
  std::int32_t klue = 0;
  std::string title;
};

// The arrays of a network in store: point (i, j), both 1-based, is element
// (i - 1) + idim * (j - 1) of x, y and z; jdim columns.
struct Grid {
  float* x;
  float* y;
  float* z;
  int idim;
  int jdim;
};
struct ConstGrid {
  const float* x;
  const float* y;
  const float* z;
  int idim;
  int jdim;
};

// A network file opened for reading, its header read.
class Reader {
 public:
  // Opens `path` and reads the header record in the given form into `h`.
  // cannot_open (open_status() holds the open's status) or bad_header: a
  // file that ends before its header, a header whose counts (columns 1-10)
  // are blank, as in a blank record (a network of 0 by 0 points is written
  // "    0    0" and is read), or whose fields are no integers.
  // `h` changes only on ok.
  Status open(const std::string& path, HeaderForm form, Header& h);

  // One free-form read of the points i = ia..ib, j = ja..jb into g, i
  // fastest, x, y, z a point; records may hold any number of values and
  // whatever follows the last value is not read.  The range must lie in
  // the arrays (the caller checks it against its counts).  bad_points
  // when a value is no number, the file ends early, a slash or a null value
  // leaves a value unread, or a value is not a finite float; the range's
  // points are then undefined, every other element unchanged.
  Status read_points(const Grid& g, int ia, int ib, int ja, int jb);

  int open_status() const { return open_status_; }
  // The reason of the last failure, naming the file (and record or point).
  const std::string& reason() const { return reason_; }

 private:
  rio::In in_;
  std::string path_;
  std::string reason_;
  int open_status_ = 0;
};

// Marks every value of points i = ia..ib, j = ja..jb of g as not yet read,
// so that check_points tells a value that a free-form read into them left
// unset (a slash, a null value) from one that is not a finite number.
void mark_unset(const Grid& g, int ia, int ib, int ja, int jb);

// Checks that every value of points i = ia..ib, j = ja..jb of g is a finite
// float: ok, or bad_points with `reason` naming the file and the first point
// that is not (or that a read left without a value).
Status check_points(const std::string& path, const ConstGrid& g, int ia, int ib, int ja, int jb,
                    std::string* reason);

// The same rule for a reader that reads each point by a free-form read of its
// own and stores it where it chooses: mark_unset() sets the point's three
// values to a marker (a quiet NaN that no number read produces) before the
// read, and check_point() after it tells a value left unset (a slash or a
// null value) from one that is not a finite float, naming the file and the
// point (i, j) of the file.
void mark_unset(float& x, float& y, float& z);
Status check_point(const std::string& path, int i, int j, float x, float y, float z,
                   std::string* reason);

// Reads a whole network file: header, then points 1..imax, 1..jmax into g.
// bad_size when a count is negative or beyond idim or jdim (nothing read
// into g).  `reason`, when given, receives the reason of a failure, and
// `open_status` the open's status (0 when the file was opened).
Status read_network(const std::string& path, HeaderForm form, Header& h, const Grid& g,
                    std::string* reason = nullptr, int* open_status = nullptr);

// Writes a network file: the header "(2i5,i5,5x,a)" when the code is not 0,
// else "(2i5,10x,a)", with the counts of the range i = ia..ib, j = ja..jb
// (not h.imax, h.jmax), then one point per record "(1p3e16.8)", i fastest.
// The range must lie in the arrays.  cannot_open or cannot_write, with the
// reason in `reason` when given; bad_header, with nothing touched, when the
// title holds a NUL byte (it would reach the file raw).
Status write_network(const std::string& path, const Header& h, const ConstGrid& g, int ia,
                     int ib, int ja, int jb, std::string* reason = nullptr);

}  // namespace netio

// Capacity of the editor's network arrays in each direction.
constexpr int kNetDim = 481;

// Reads the network file `fname` into x, y, z (column stride idim) and sets
// ierr: 0 ok; 1 the header cannot be read, the counts do not fit the arrays
// (or are negative), or with iblock != 0 the file's size differs from the
// sub-block i1..i2, j1..j2 (with the size message); any other non-zero value
// when the file cannot be opened (a missing file is never created).  After
// ierr != 0 nothing of the caller's data has changed: the header is taken
// into locals and kept only once the file is accepted.  `title` keeps its
// length.  A header whose counts are blank (a blank record) is refused like
// an unreadable one (ierr 1).
// `nu` is the unit number of the original interface and only names the
// connection.  Points that cannot be read (a value that is no finite float,
// the end of the file or a slash before the last value) are an unhandled
// read error (rio::IoError naming the file).  `reason`, when given,
// receives the reason of ierr != 0, naming the file (and its record).
void readnet(int nu, std::string_view fname, std::string& title, int& ierr, int iblock,
             float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, int i1,
             int i2, int j1, int j2, int& klue, std::string* reason = nullptr);

// Writes the whole network (iblock == 0) or, after the user confirms it, the
// sub-block to `fname`; ierr non-zero when the file cannot be opened, and 1
// (no file touched) when the range to write lies outside the arrays or the
// title holds a NUL byte.  `reason`, when given, receives the reason of
// ierr != 0, naming the file.  The end of standard input at the sub-block
// question is an unhandled read error.
void writnet(int nu, std::string_view fname, const std::string& title, int& ierr, int iblock,
             const float* x, const float* y, const float* z, int idim, int jdim, int imax,
             int jmax, int i1, int i2, int j1, int j2, int klue, std::string* reason = nullptr);
