/*
 * Reads and writes network files made of one header record followed by x, y, z values for each
 * point, with i varying fastest. Reader::open reads the header into the caller's Header only when
 * the read succeeds. read_points then calls mark_unset on the chosen range, fills it with one
 * free-form list read, closes the file and calls check_points, which rejects any value that is
 * still the marker or is not finite. read_network and write_network wrap these steps and report a
 * Status. readnet and writnet add console messages, sub-block handling and ierr codes, and throw
 * rio::IoError when point data or writing fails.
 */
#include "network.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "rio.h"
#include "text.h"

namespace {

// The file name without its trailing blanks.
std::string file_name(std::string_view fname) {
  return std::string(fname.substr(0, static_cast<std::size_t>(lenchr(fname))));
}

// Turns 1-based (i, j) into a flat index with column stride idim. For example, i = 1, j = 2 and
// idim = 4 give 0 + 4 * 1 = 4. Every caller passes i and j of at least 1.
std::size_t at(int i, int j, int idim) {
  return static_cast<std::size_t>(i - 1) +
         static_cast<std::size_t>(idim) * static_cast<std::size_t>(j - 1);
}

// Marks a value that the free-form read left unset (a slash or a null value
// before the last point): a quiet NaN that no read number produces.
const float kUnset = std::bit_cast<float>(0x7fc0dea1u);

// Builds the point part of a reason, for example "point (4, 7)".
std::string point_name(int i, int j) {
  return "point (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

}  // namespace

namespace netio {

Status Reader::open(const std::string& path, HeaderForm form, Header& h) {
  path_ = path;
  reason_.clear();
  // The open status is kept even on success, so that readnet can use it as ierr and read_network
  // can pass it back to its caller.
  open_status_ = in_.open_s(path);
  if (open_status_ != rio::kOk) {
    reason_ = rio::cannot_open(path, "for reading", open_status_);
    return Status::cannot_open;
  }
  // The record is taken whole first, so that blank counts (a blank record)
  // can be told apart from a header of 0 by 0 points; then its fields are
  // read in the form.
  const bool full = form == HeaderForm::full;
  // The full form needs 20 columns for the counts and code plus one column per title character, so
  // a 60-character title gives an 80-character record. The counts form needs only the first 10
  // columns.
  std::string record(full ? 20 + h.title.size() : 10, ' ');
  std::int32_t inew = 0;
  std::int32_t jnew = 0;
  std::int32_t knew = 0;
  // The new title is as long as the caller's title, so the "a" field takes exactly that many
  // characters from column 21. A header that is shorter reads as blanks.
  std::string tnew(h.title.size(), ' ');
  int st = in_.read_s("(a)", {record});
  // Blank count columns fail here, before any integer read. Otherwise a blank record would read as
  // 0 by 0, the same as a header written "    0    0".
  if (st == rio::kOk && lenchr(std::string_view(record).substr(0, 10)) == 0) st = rio::kError;
  if (st == rio::kOk) {
    st = full ? rio::read_text_s(record, "(2i5,i5,5x,a)", {inew, jnew, knew, tnew})
              : rio::read_text_s(record, "(2i5)", {inew, jnew});
  }
  // The file is closed on every header failure. kEnd tells an empty file apart from a header that
  // cannot be parsed.
  if (st != rio::kOk) {
    reason_ = rio::shown(path) + ", record 1: " +
              (st == rio::kEnd ? "the file ends before the network header"
                               : "the network header cannot be read");
    in_.close();
    return Status::bad_header;
  }
  h.imax = inew;
  h.jmax = jnew;
  // In the counts form, h.klue and h.title keep whatever the caller put in them.
  if (full) {
    h.klue = knew;
    h.title = tnew;
  }
  return Status::ok;
}

Status Reader::read_points(const Grid& g, int ia, int ib, int ja, int jb) {
  reason_.clear();
  // An empty range returns ok before anything is marked or read.
  if (ib < ia || jb < ja) return Status::ok;
  // Marking comes first so that check_points can report a value the list read never stored, such
  // as one skipped by a slash or a null value.
  mark_unset(g, ia, ib, ja, jb);
  float* const arrays[3] = {g.x, g.y, g.z};
  const std::size_t ni = static_cast<std::size_t>(ib - ia + 1);
  const std::size_t nj = static_cast<std::size_t>(jb - ja + 1);
  try {
    // Asks for 3 * ni * nj values. Value k belongs to point p = k / 3 and to array k % 3, and p
    // walks i fastest. For example, with ni = 2, k = 7 gives p = 2, so i = ia, j = ja + 1, and the
    // value goes into y.
    in_.list(3 * ni * nj, [&](std::size_t k) {
      std::size_t p = k / 3;
      int i = ia + static_cast<int>(p % ni);
      int j = ja + static_cast<int>(p / ni);
      return rio::Var(arrays[k % 3][at(i, j, g.idim)]);
    });
  } catch (const rio::IoError& e) {
    reason_ = e.what();
    in_.close();
    return Status::bad_points;
  }
  in_.close();
  // A slash or a null value ends the list read without an exception, so only this check catches
  // the values it left unset.
  return check_points(path_, ConstGrid{g.x, g.y, g.z, g.idim, g.jdim}, ia, ib, ja, jb, &reason_);
}

void mark_unset(const Grid& g, int ia, int ib, int ja, int jb) {
  for (int j = ja; j <= jb; ++j) {
    for (int i = ia; i <= ib; ++i) {
      for (float* a : {g.x, g.y, g.z}) a[at(i, j, g.idim)] = kUnset;
    }
  }
}

// j runs outer and i inner, so the reported point is the first bad one in file order.
Status check_points(const std::string& path, const ConstGrid& g, int ia, int ib, int ja, int jb,
                    std::string* reason) {
  for (int j = ja; j <= jb; ++j) {
    for (int i = ia; i <= ib; ++i) {
      const std::size_t k = at(i, j, g.idim);
      const Status st = check_point(path, i, j, g.x[k], g.y[k], g.z[k], reason);
      if (st != Status::ok) return st;
    }
  }
  return Status::ok;
}

void mark_unset(float& x, float& y, float& z) { x = y = z = kUnset; }

Status check_point(const std::string& path, int i, int j, float x, float y, float z,
                   std::string* reason) {
  for (const float v : {x, y, z}) {
    // std::isfinite rejects NaN and both infinities. A value beyond the float range therefore
    // fails here as well.
    if (std::isfinite(v)) continue;
    if (reason) {
      *reason = path + ": " + point_name(i, j) +
                (std::bit_cast<std::uint32_t>(v) == std::bit_cast<std::uint32_t>(kUnset)
                     ? ": no value (a slash or a null value left it unread)"
                     : ": a value that is not a finite number");
    }
    return Status::bad_points;
  }
  return Status::ok;
}

Status read_network(const std::string& path, HeaderForm form, Header& h, const Grid& g,
                    std::string* reason, int* open_status) {
  Reader r;
  // Works on a copy, so the caller's h changes only when the whole read succeeds.
  Header got = h;
  Status st = r.open(path, form, got);
  if (open_status) *open_status = r.open_status();
  // The size is checked before any point is read, so on bad_size nothing in g has been touched.
  if (st == Status::ok && (got.imax < 0 || got.jmax < 0 || got.imax > g.idim ||
                           got.jmax > g.jdim)) {
    if (reason) {
      *reason = rio::shown(path) + ", record 1: a network of " + std::to_string(got.imax) +
                " by " + std::to_string(got.jmax) + " points does not fit the arrays";
    }
    return Status::bad_size;
  }
  if (st == Status::ok) st = r.read_points(g, 1, got.imax, 1, got.jmax);
  if (st != Status::ok) {
    if (reason) *reason = r.reason();
    return st;
  }
  h = got;
  return Status::ok;
}

Status write_network(const std::string& path, const Header& h, const ConstGrid& g, int ia,
                     int ib, int ja, int jb, std::string* reason) {
  // A NUL byte would reach the file raw: such a title is not written.
  if (const std::string why = rio::nul_in("title", h.title); !why.empty()) {
    if (reason) *reason = rio::shown(path) + ", record 1: " + why + " and is not written";
    return Status::bad_header;
  }
  rio::Out out;
  if (const int st = out.open_s(path); st != rio::kOk) {
    if (reason) *reason = rio::cannot_open(path, "for writing", st);
    return Status::cannot_open;
  }
  try {
    // The title is written without its trailing blanks.
    std::string_view t(h.title.data(), static_cast<std::size_t>(lenchr(h.title)));
    // The header counts come from the range, not from h. For example, ia = 2, ib = 3 gives 2.
    std::int32_t ni = ib - ia + 1;
    std::int32_t nj = jb - ja + 1;
    // With klue 0, the code columns stay blank, and the full-form read turns blank columns back
    // into 0.
    if (h.klue != 0)
      out.write("(2i5,i5,5x,a)", {ni, nj, h.klue, t});
    else
      out.write("(2i5,10x,a)", {ni, nj, t});
    for (int j = ja; j <= jb; ++j) {
      for (int i = ia; i <= ib; ++i) {
        std::size_t k = at(i, j, g.idim);
        // One record per point, i fastest, in the same order that read_points walks.
        out.write("(1p3e16.8)", {g.x[k], g.y[k], g.z[k]});
      }
    }
    out.close();
  } catch (const rio::IoError& e) {
    if (reason) *reason = e.what();
    return Status::cannot_write;
  }
  return Status::ok;
}

}  // namespace netio

void readnet(int nu, std::string_view fname, std::string& title, int& ierr, int iblock,
             float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, int i1,
             int i2, int j1, int j2, int& klue, std::string* reason) {
  (void)nu;  // the connection is named by the file itself
  ierr = 0;
  const std::string path = file_name(fname);
  // refuse returns void, which lets each refusal be written as `return refuse(...)`.
  const auto refuse = [&](int status, const std::string& why) {
    ierr = status;
    if (reason) *reason = why;
  };
  // The header goes into locals: nothing of the caller's changes until the
  // file is accepted.
  netio::Header h;
  h.title.assign(title.size(), ' ');
  netio::Reader in;
  netio::Status st = in.open(path, netio::HeaderForm::full, h);
  // ierr takes the open status itself, so it is non-zero but not necessarily 1.
  if (st == netio::Status::cannot_open) return refuse(in.open_status(), in.reason());
  if (st != netio::Status::ok) return refuse(1, in.reason());
  const std::int32_t inew = h.imax;
  const std::int32_t jnew = h.jmax;
  const std::string size = rio::shown(path) + ", record 1: a network of " +
                           std::to_string(inew) + " by " + std::to_string(jnew) + " points";
  const netio::Grid g{x, y, z, idim, jdim};
  rio::Out& out = rio::Out::std_out();
  // For a sub-block, the file's counts must equal i2-i1+1 by j2-j1+1. imax and jmax stay as they
  // are.
  if (iblock != 0) {
    int ni = i2 - i1 + 1;
    int nj = j2 - j1 + 1;
    if (inew != ni || jnew != nj) {
      out.write("(a,/,a,2i5,a,2i5)", {" error in readnet:", " network inew,jnew=", inew, jnew,
                                      " .gt. subblock i2-i1+1 , j2-j1+1 = ", ni, nj});
      return refuse(1, size + " is not the size of the sub-block, " + std::to_string(ni) +
                           " by " + std::to_string(nj));
    }
    // A sub-block outside the arrays would store points outside them.
    if (i1 < 1 || j1 < 1 || i2 > idim || j2 > jdim) {
      out.write("(a,/,a,2i5,a,2i5)", {" error in readnet:", " subblock i2,j2=", i2, j2,
                                      " outside arrays idim,jdim = ", idim, jdim});
      return refuse(1, rio::shown(path) + ": the sub-block reaches beyond the arrays of " +
                           std::to_string(idim) + " by " + std::to_string(jdim) + " points");
    }
    // klue and title change before the points are read. A point failure, which is thrown, leaves
    // them already changed.
    klue = h.klue;
    title = h.title;
    // A failure in the point data is not turned into ierr. The exception carries the reason that
    // names the file.
    if (in.read_points(g, i1, i2, j1, j2) != netio::Status::ok) throw rio::IoError(in.reason());
    return;
  }
  // For the whole network, negative counts and counts beyond idim or jdim are both refused before
  // anything of the caller's changes.
  if (inew < 0 || jnew < 0 || inew > idim || jnew > jdim) {
    out.write("(a,/,a,2i5,a,2i5)", {" error in readnet:", " network inew,jnew=", inew, jnew,
                                    " does not fit arrays idim,jdim = ", idim, jdim});
    return refuse(1, size + " does not fit the arrays of " + std::to_string(idim) + " by " +
                         std::to_string(jdim) + " points");
  }
  klue = h.klue;
  title = h.title;
  // imax and jmax are set before the points are read, so a thrown point failure leaves them set as
  // well.
  imax = inew;
  jmax = jnew;
  if (in.read_points(g, 1, imax, 1, jmax) != netio::Status::ok) throw rio::IoError(in.reason());
}

void writnet(int nu, std::string_view fname, const std::string& title, int& ierr, int iblock,
             const float* x, const float* y, const float* z, int idim, int jdim, int imax,
             int jmax, int i1, int i2, int j1, int j2, int klue, std::string* reason) {
  (void)nu;
  ierr = 0;
  if (iblock != 0) {
    // Asks until the answer, without its trailing blanks, is a single y or n in either case. A
    // longer or blank answer, or a failed read that is not the end of input, asks again.
    while (true) {
      rio::Out::std_out().write("(a,/,a)", {" subblock is active ... output ? (y/n)", " ? "});
      std::string ans(10, ' ');
      blank(ans, 10);
      int st = rio::In::std_in().read_s("(a)", {ans});
      // The end of input throws instead of asking forever.
      if (st == rio::kEnd)
        throw rio::IoError("standard input: end of file while asking whether to write the subblock");
      if (st != rio::kOk) continue;
      int n = lenchr(ans);
      if (n == 1 && (ans[0] == 'n' || ans[0] == 'N')) return;
      if (n == 1 && (ans[0] == 'y' || ans[0] == 'Y')) break;
    }
  }
  const std::string path = file_name(fname);
  // The default range is the whole network, 1..imax by 1..jmax.
  int ia = 1, ib = imax, ja = 1, jb = jmax;
  if (iblock != 0) {
    ia = i1;
    ib = i2;
    ja = j1;
    jb = j2;
  }
  // Points outside the arrays cannot be written: refuse before the file is
  // touched.
  if (ib >= ia && jb >= ja && (ia < 1 || ja < 1 || ib > idim || jb > jdim)) {
    ierr = 1;
    if (reason) {
      *reason = rio::shown(path) + ": points " + std::to_string(ia) + ".." + std::to_string(ib) +
                " by " + std::to_string(ja) + ".." + std::to_string(jb) +
                " reach beyond the arrays of " + std::to_string(idim) + " by " +
                std::to_string(jdim) + " points";
    }
    return;
  }
  netio::Header h;
  h.title = title;
  h.klue = klue;
  std::string why;
  const netio::Status st =
      netio::write_network(path, h, netio::ConstGrid{x, y, z, idim, jdim}, ia, ib, ja, jb, &why);
  // Both cannot_open and a refused title give ierr 1, and neither leaves a file.
  if (st == netio::Status::cannot_open || st == netio::Status::bad_header) {
    ierr = 1;
    if (reason) *reason = why;
    return;
  }
  // Errors while writing records have no error path of their own.
  if (st != netio::Status::ok) throw rio::IoError(why);
}
