/*
 * Decodes the unscaled records of one force-moment point and builds the file's diagnostics.
 * read_point_record parses the fixed-column point record. The point's run type then decides which
 * groups read_groups takes by list reads, and it zeroes the others. Read errors from the record
 * layer are rewritten to name the point, matching point_error's shape.
 */
#include "fmpoint.h"

#include <cmath>
#include <string>

#include "rio.h"

namespace zel {

PointRecord read_point_record(std::string_view rec, FmPoint& p) {
  // Any status other than kOk is kNotNumeric. Only the seven reals are then checked for NaN or
  // infinity.
  if (rio::read_text_s(rec, "(7f10.0,i8)",
                       {p.f[0], p.f[1], p.f[2], p.f[3], p.f[4], p.f[5], p.f[6], p.type}) !=
      rio::kOk) {
    return PointRecord::kNotNumeric;
  }
  for (float v : p.f) {
    if (!std::isfinite(v)) return PointRecord::kNotFinite;
  }
  return PointRecord::kOk;
}

namespace {

// The group records of a point as the diagnostics name them.
constexpr const char* kGroupNames[kFmGroups] = {"swet", "length", "sl", "st", "vhl", "vkl", "vbl",
                                              "vwg",  "vrd",    "vfr", "cf", "dy", "wl"};

// A read error of the record layer ("<file>, record <n>: <reason>") with
// the point named after the record.
rio::IoError with_point(const rio::In& in, const rio::IoError& e, int point) {
  const std::string what = e.what();
  const std::string at = rio::shown(in.name()) + ", record ";
  // Only a message starting with the shown file name and ", record " is changed. The first ": "
  // after that prefix ends the record number, so "f.fm, record 9: cannot read ..." becomes "f.fm,
  // record 9: point 1: cannot read ...".
  const std::size_t colon = what.rfind(at, 0) == 0 ? what.find(": ", at.size()) : std::string::npos;
  if (colon == std::string::npos) return e;
  return rio::IoError(what.substr(0, colon + 2) + "point " + std::to_string(point) + ": " +
                      what.substr(colon + 2));
}

}  // namespace

rio::IoError fm_error(const rio::In& in, long record, std::string_view reason) {
  return rio::IoError(in.name() + ", record " + std::to_string(record) + ": " +
                      std::string(reason));
}

rio::IoError point_error(const rio::In& in, long record, int point, std::string_view reason) {
  return fm_error(in, record, "point " + std::to_string(point) + ": " + std::string(reason));
}

std::string group_not_finite(int g) {
  return std::string("the ") + kGroupNames[g] + " record holds a value that is not a finite number";
}

int read_groups(rio::In& in, FmPoint& p, int point) {
  for (int g = 0; g < kFmGroups; ++g) {
    float* v = p.g[g];
    if (!has_group(p.type, g)) {
      for (int n = 0; n < 6; ++n) v[n] = 0.0f;
      continue;
    }
    bool read = false;
    try {
      read = in.list_or_end({v[0], v[1], v[2], v[3], v[4], v[5]});
    } catch (const rio::IoError& e) {
      throw with_point(in, e, point);
    }
    if (!read) return kGroupsEnd;
    for (int n = 0; n < 6; ++n) {
      // A returned index is 0 or more, distinct from the negative kGroupsRead and kGroupsEnd.
      // Later groups are left unread.
      if (!std::isfinite(v[n])) return g;
    }
  }
  return kGroupsRead;
}

}  // namespace zel
