/*
 * Loads a component's network file into a Net at full size and prints the component's option line.
 * read_geometry builds the path from geodir and the file name, keeps it in geopath, reads the
 * points straight into net's arrays, then scales them by xlam.
 */
#include "geometry.h"

#include <string>

#include "dirfil.h"
#include "network.h"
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

  // The plain network read with the short header "(2i5)"; the size message
  // is the component's own.
  netio::Header h;
  std::string reason;
  int open_status = 0;
  const netio::Grid grid{net.xs.data(), net.ys.data(), net.zs.data(), kMaxNet, kMaxNet};
  // Each failure has its own exit: an open failure names the path and status, a size over kMaxNet
  // writes the component's size message, anything else throws netio's reason.
  switch (netio::read_network(v.vchr.geopath, netio::HeaderForm::counts, h, grid, &reason,
                              &open_status)) {
    case netio::Status::ok:
      break;
    case netio::Status::cannot_open:
      throw rio::IoError(
          rio::cannot_open(v.vchr.geopath, "the " + word + " geometry file", open_status));
    case netio::Status::bad_size:
      rio::stop("error ... " + word + " array size exceeds maximum(s)");
    default:
      throw rio::IoError(reason);
  }
  const int imax = h.imax;
  const int jmax = h.jmax;
  net.imax = imax;
  net.jmax = jmax;

  // Only the imax by jmax points read are scaled; the rest of the 201 by 201 arrays keeps its old
  // values.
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
