/*
 * Loads the side-force table into two parallel vectors and interpolates it at one heel angle. The
 * reader skips two leading records, then appends heel and force pairs until the end of the file.
 * required_side_force hands both vectors straight to curves::intrp1, so they must be filled and of
 * equal length first.
 */
#include "tab_vppdata.h"

#include <cmath>
#include <span>
#include <string>

#include "curves.h"
#include "rio.h"

namespace zel {

namespace {
constexpr const char* kName = "vpp.data";
}

bool read_side_force_table(SideForceTable& t) {
  t.heel.clear();
  t.force.clear();
  rio::In in;
  if (!in.open_if_present(kName)) return false;
  // A file that ends within its two leading records holds no pair.
  const std::span<const rio::Var> none;
  // If either leading record does not read as kOk, the table is left empty and the call still
  // returns true.
  if (in.list_s(none) != rio::kOk || in.list_s(none) != rio::kOk) return true;
  for (;;) {
    float h = 0.0f, f = 0.0f;
    const int status = in.list_s({h, f});
    if (status == rio::kEnd) break;
    if (status != rio::kOk) {
      // The pair number is one more than the pairs already stored, so a bad first pair is reported
      // as pair 1.
      throw rio::IoError(std::string(kName) + ": pair " + std::to_string(t.heel.size() + 1) +
                         " cannot be read as two numbers");
    }
    if (!std::isfinite(h) || !std::isfinite(f)) {
      throw rio::IoError(std::string(kName) + ": pair " + std::to_string(t.heel.size() + 1) +
                         " is not two finite numbers");
    }
    t.heel.push_back(h);
    t.force.push_back(f);
  }
  in.close();
  return true;
}

float required_side_force(const SideForceTable& t, float heel) {
  float f = 0.0f;
  // The count is narrowed to int32_t, and one point is interpolated: it is read through &heel and
  // written into f.
  curves::intrp1(t.heel.data(), t.force.data(), static_cast<std::int32_t>(t.heel.size()), &heel, &f,
                 1);
  return f;
}

}  // namespace zel
