// Network files: one network (a header record, then one coordinate record
// per point, i fastest) per file.  readnet reads the first network of any
// file, writnet writes exactly one.
#pragma once

#include <string>
#include <string_view>

// Capacity of the editor's network arrays in each direction.
constexpr int kNetDim = 481;

// Reads the network file `fname` into x, y, z (column stride idim) and sets
// ierr: 0 ok; 1 the header cannot be read, the counts do not fit the arrays
// (or are negative), or with iblock != 0 the file's size differs from the
// sub-block i1..i2, j1..j2 (with the size message); any other non-zero value
// when the file cannot be opened (a missing file is never created).  After
// ierr != 0 nothing of the caller's data has changed: the header is taken
// into locals and kept only once the file is accepted.  `title` keeps its
// length.  `nu` is the unit number of the original interface and only names
// the connection.  Points that cannot be read are an unhandled read error.
void readnet(int nu, std::string_view fname, std::string& title, int& ierr, int iblock,
             float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, int i1,
             int i2, int j1, int j2, int& klue);

// Writes the whole network (iblock == 0) or, after the user confirms it, the
// sub-block to `fname`; ierr non-zero when the file cannot be opened, and 1
// (no file touched) when the range to write lies outside the arrays.  The end
// of standard input at the sub-block question is an unhandled read error.
void writnet(int nu, std::string_view fname, const std::string& title, int& ierr, int iblock,
             const float* x, const float* y, const float* z, int idim, int jdim, int imax,
             int jmax, int i1, int i2, int j1, int j2, int klue);
