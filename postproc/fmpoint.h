// The records of a force-moment file (".fm") as they stand, unscaled: the
// title record's run type, the label records, and per point its point record
// and group records.  Shared by zeltro's reader and by collect.
//
// Layout: a title record (run type in columns 71-78), one label record per
// group of the file, then per point a point record "(7f10.0,i8)" (speed,
// heel, yaw, dkeel, drudr, sink, trim, run type) and one free-form record of
// six values per group: swet, length/crew, sl, st; vhl, vkl, vbl, vwg, vrd,
// vfr when the run type is 3, 4, 103 or 104; cf, dy; wl when the run type
// lies between 101 and 199.
#pragma once

#include <cstdint>
#include <string_view>

#include "rio.h"

namespace zel {

// Group records of a point, in file order.
enum FmGroup { kSwet, kLen, kSl, kSt, kVhl, kVkl, kVbl, kVwg, kVrd, kVfr, kCf, kDy, kWl, kFmGroups };

// One point as the file holds it.
struct FmPoint {
  float f[7];  // speed, heel, yaw, dkeel, drudr, sink, trim
  std::int32_t type;
  float g[kFmGroups][6];
};

// Run types whose points carry the component groups, and the wl group.
inline bool has_components(std::int32_t type) {
  return type == 3 || type == 4 || type == 103 || type == 104;
}
inline bool has_wl(std::int32_t type) { return type >= 101 && type <= 199; }

// Whether a point (or a file) of run type `type` holds group g.
inline bool has_group(std::int32_t type, int g) {
  if (g >= kVhl && g <= kVfr) return has_components(type);
  if (g == kWl) return has_wl(type);
  return true;
}

// The number of label records of a file whose title gives run type `type`.
inline int label_count(std::int32_t type) {
  return 6 + (has_components(type) ? 6 : 0) + (has_wl(type) ? 1 : 0);
}

// Reads the point record's fields from `rec` with "(7f10.0,i8)" into p.f and
// p.type.
enum class PointRecord { kOk, kNotNumeric, kNotFinite };
PointRecord read_point_record(std::string_view rec, FmPoint& p);

// Reads the group records of p (those of run type p.type) from `in`; the
// groups the type lacks are set to 0.  Returns kGroupsRead, kGroupsEnd when
// the file ends inside them, or the group (FmGroup) whose record holds a
// value that is not a finite number.  A malformed value throws rio::IoError
// naming the file, the record and `point`, the number of the point (from 1).
constexpr int kGroupsRead = -1;
constexpr int kGroupsEnd = -2;
int read_groups(rio::In& in, FmPoint& p, int point);

// The diagnostics of a force-moment file, naming the record where the
// reading stopped (one past the last record at the end of the file):
// "<file>, record <n>: <reason>", and for the records of a point
// "<file>, record <n>: point <p>: <reason>".
rio::IoError fm_error(const rio::In& in, long record, std::string_view reason);
rio::IoError point_error(const rio::In& in, long record, int point, std::string_view reason);

// The reasons shared by the readers of the file.
inline constexpr std::string_view kTitleUnreadable = "the title record cannot be read";
inline constexpr std::string_view kTitleType =
    "the run type in columns 71-78 of the title record is not an integer";
inline constexpr std::string_view kPointUnreadable = "the point record cannot be read";
inline constexpr std::string_view kPointNotNumeric =
    "the point record is not numeric in its fixed fields";
inline constexpr std::string_view kPointNotFinite =
    "the point record holds a value that is not a finite number";
// "the <group> record holds a value that is not a finite number".
std::string group_not_finite(int g);

}  // namespace zel
