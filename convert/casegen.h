// casegen: turns a test-matrix text file into the fixed-form source of the
// subroutine setmat, which fills the solver's test-matrix arrays.
//
// Matrix file: three header lines, then one line per run, free-form: an
// ignored value, speed, heel, yaw, rudder angle, tab angle.  Lines are
// grouped in order: a heel that differs from the last entry's by more than
// 1e-5 starts a heel group, a speed lower than the last entry's starts a
// yaw group, anything else joins the current yaw group; a group whose
// first speed is above 1e-5 gets a zero-speed entry in front.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace rio {
class In;
class Out;
}

namespace cvt {

// One speed of one yaw group, and the matrix line it came from.
struct Entry {
  float speed = 0, heel = 0, yaw = 0, rud = 0, tab = 0;
  std::int32_t line = 0;
};

// The grouped test matrix.  Indices are 1-based as in the generated source.
struct TestMatrix {
  static constexpr int nsdim = 101;  // entries per yaw group
  static constexpr int nydim = 61;   // yaw groups per heel group
  static constexpr int nhdim = 11;   // heel groups
  std::int32_t nh = 1;
  std::array<std::int32_t, nhdim> iyaw_{};
  std::array<std::int32_t, nydim * nhdim> ivhy_{};
  std::array<Entry, nsdim * nydim * nhdim> e_{};
  std::int32_t count = 0;  // data lines read

  std::int32_t& iyaw(int ih) { return iyaw_[ih - 1]; }
  std::int32_t& ivhy(int iy, int ih) { return ivhy_[(ih - 1) * nydim + (iy - 1)]; }
  Entry& entry(int n, int iy, int ih) {
    return e_[(static_cast<std::size_t>(ih - 1) * nydim + (iy - 1)) * nsdim + (n - 1)];
  }
  int iyaw(int ih) const { return iyaw_[ih - 1]; }
  int ivhy(int iy, int ih) const { return ivhy_[(ih - 1) * nydim + (iy - 1)]; }
  const Entry& entry(int n, int iy, int ih) const {
    return e_[(static_cast<std::size_t>(ih - 1) * nydim + (iy - 1)) * nsdim + (n - 1)];
  }
};

std::unique_ptr<TestMatrix> make_matrix();

// Reads and groups the matrix file `path` (a missing file reads as empty;
// any other that cannot be opened is an unhandled open error).  Each line is
// read whole, however long.  A line of blanks and tabs only holds no values
// and is passed over.  A group count beyond its capacity, a data line with
// fewer than six values or one left out (a slash, an empty value between
// commas), and one whose speed, heel, yaw, rudder or tab angle is not a
// finite number write their "error:" message and stop.
void read_matrix(const std::string& path, TestMatrix& m);

// Stops with an "error:" message when a value or count of the matrix would
// not fit its field in the source (asterisks in Fortran code).
void check_fields(const TestMatrix& m);

// Writes the source of setmat for the matrix.
void write_setmat(rio::Out& out, const TestMatrix& m);

// The whole program: dialogue, matrix, source file.
void casegen();

}  // namespace cvt
