// Tecplot ASCII zone files, one zone per file: a TITLE record, a VARIABLES
// record and a ZONE record with the row count, then one record per row.
#pragma once

#include <functional>
#include <string>

namespace zel {

// Quantity j of one run as an array over its points (element 0 is point 1).
using RunArrays = std::function<const float*(int j)>;

// Writes the run-table zone file `fname` (blanks after the name ignored)
// from the first n points of a run; zone title `zname`, file title `title`.
// The number layout of the drag, force and moment columns follows `sref`.
void zone1(const RunArrays& run, int n, const std::string& title, const std::string& fname,
           const std::string& zname, float sref);

// Writes a polar-fit zone file of n rows: speed, heel, AD0, K, AL0, TR.
void zone2(const float* vs, const float* hl, const float* cdo, const float* xk, const float* clo,
           const float* tr, int n, const std::string& title, const std::string& fname,
           const std::string& zname);

}  // namespace zel
