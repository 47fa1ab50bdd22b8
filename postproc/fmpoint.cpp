#include "fmpoint.h"

#include <cmath>

#include "rio.h"

namespace zel {

PointRecord read_point_record(std::string_view rec, FmPoint& p) {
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

int read_groups(rio::In& in, FmPoint& p) {
  for (int g = 0; g < kFmGroups; ++g) {
    float* v = p.g[g];
    if (!has_group(p.type, g)) {
      for (int n = 0; n < 6; ++n) v[n] = 0.0f;
      continue;
    }
    if (!in.list_or_end({v[0], v[1], v[2], v[3], v[4], v[5]})) return kGroupsEnd;
    for (int n = 0; n < 6; ++n) {
      if (!std::isfinite(v[n])) return g;
    }
  }
  return kGroupsRead;
}

}  // namespace zel
