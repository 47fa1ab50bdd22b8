#include "geometry.h"

#include <cstdint>
#include <string>

#include "dirfil.h"
#include "rio.h"
#include "rio.h"
#include "text.h"

namespace visc {

void read_geometry(Comp c, Vrec& v, float xlam, Net& net) {
  const std::string word = info(c).word;
  const std::string& file = geofile(v, c);
  if (lenchr(file) >= kNameLen || lenchr(v.vchr.geodir) >= kNameLen) {
    rio::stop(" error ... " + word + " geometry file name is too long");
  }
  v.vchr.geopath = dirfil(v.vchr.geodir, file, dir_env());

  rio::In in;
  if (in.open_s(v.vchr.geopath) != rio::kOk) {
    throw rio::IoError(v.vchr.geopath + ": cannot open the " + word + " geometry file");
  }
  std::int32_t imax = 0, jmax = 0;
  in.read("(2i5)", {imax, jmax});
  if (imax > kMaxNet || jmax > kMaxNet || imax < 0 || jmax < 0) {
    rio::stop("error ... " + word + " array size exceeds maximum(s)");
  }
  net.imax = imax;
  net.jmax = jmax;

  const std::int64_t npts = static_cast<std::int64_t>(imax) * static_cast<std::int64_t>(jmax);
  if (npts > 0) {
    rio::Vars vars;
    vars.reserve(static_cast<size_t>(3 * npts));
    for (int j = 1; j <= jmax; ++j) {
      for (int i = 1; i <= imax; ++i) {
        vars.emplace_back(net.x(i, j));
        vars.emplace_back(net.y(i, j));
        vars.emplace_back(net.z(i, j));
      }
    }
    in.list(vars);
  }
  in.close();

  for (int j = 1; j <= jmax; ++j) {
    for (int i = 1; i <= imax; ++i) {
      net.x(i, j) = net.x(i, j) * xlam;
      net.y(i, j) = net.y(i, j) * xlam;
      net.z(i, j) = net.z(i, j) * xlam;
    }
  }
}

void option_line(Comp c, int iopt) {
  rio::Out::std_out().write("(a,i5)", {std::string(info(c).word) + " stripping, option", iopt});
}

}  // namespace visc
