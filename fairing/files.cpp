#include "files.h"

#include <cmath>
#include <limits>

#include "network.h"
#include "rio.h"
#include "text.h"

namespace fair {

std::string trimmed(std::string_view name) {
  return std::string(name.substr(0, static_cast<std::size_t>(lenchr(name))));
}

void missing_file(std::string_view name) {
  rio::stop(std::string(" error ... file \"") + rio::shown(name) + "\" does not exist");
}

template <int I, int J>
void read_network(std::string_view name, Network<I, J>& net, int min_i, int min_j,
                  std::string_view too_big, std::string_view too_small) {
  const std::string file = trimmed(name);
  rio::In in;
  if (!in.open_if_present(file)) missing_file(file);
  in.read("(2i5,10x,a)", {net.im, net.jm, net.title});
  if (net.im > I || net.jm > J) rio::stop(too_big);
  if (net.im < min_i || net.jm < min_j) rio::stop(too_small);
  // The title is written back into the output network.
  rio::require_no_nul(file + ", record 1", "title", net.title);
  const std::size_t np = static_cast<std::size_t>(net.im) * static_cast<std::size_t>(net.jm);
  // A value that a slash or a null value leaves unread keeps a mark that
  // the check below names.
  netio::mark_unset(netio::Grid{net.x.a, net.y.a, net.z.a, I, J}, 1, net.im, 1, net.jm);
  in.list(3 * np, [&](std::size_t k) {
    std::size_t p = k / 3;
    int i = 1 + static_cast<int>(p % static_cast<std::size_t>(net.im));
    int j = 1 + static_cast<int>(p / static_cast<std::size_t>(net.im));
    Array2<I, J>& a = k % 3 == 0 ? net.x : (k % 3 == 1 ? net.y : net.z);
    return rio::Var(a(i, j));
  });
  in.close();
  // A value that is not a finite number would reach every grid routine.
  std::string why;
  if (netio::check_points(file, netio::ConstGrid{net.x.a, net.y.a, net.z.a, I, J}, 1, net.im, 1,
                          net.jm, &why) != netio::Status::ok) {
    throw rio::IoError(why);
  }
}

template void read_network(std::string_view, Network<kKeelI, kKeelJ>&, int, int,
                           std::string_view, std::string_view);
template void read_network(std::string_view, Network<kWingI, kWingJ>&, int, int,
                           std::string_view, std::string_view);
template void read_network(std::string_view, Network<kBulbI, kBulbJ>&, int, int,
                           std::string_view, std::string_view);

void open_network(rio::Out& out, std::string_view name) { out.open(trimmed(name)); }

void write_header(rio::Out& out, int ni, int nj, const std::string& title) {
  out.write("(2i5,10x,a)", {ni, nj, std::string_view(title).substr(0, static_cast<std::size_t>(lenchr(title)))});
}

void read_table(std::string_view name, int n, Table& t) {
  rio::In in;
  if (!in.open_if_present(std::string(name))) missing_file(name);
  in.list({});
  t.n = n;
  constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < n; ++i) {
    // A value that a slash or a null value leaves unread keeps this mark.
    t.xint[i] = t.yint[i] = t.zint[i] = t.xsis[i] = t.etas[i] = t.xsit[i] = t.etat[i] = kUnset;
    in.list({t.iint[i], t.xint[i], t.yint[i], t.zint[i], t.xsis[i], t.etas[i], t.xsit[i],
             t.etat[i]});
    // A value that is not a finite number would reach the trimming and the
    // grid routines.
    for (float v : {t.xint[i], t.yint[i], t.zint[i], t.xsis[i], t.etas[i], t.xsit[i], t.etat[i]}) {
      if (!std::isfinite(v)) {
        throw rio::IoError(std::string(name) + ", record " + std::to_string(i + 2) +
                           ": a value that is not a finite number, or none (a slash or a null "
                           "value left it unread)");
      }
    }
  }
  in.close();
}

void print_table(const Table& t) {
  rio::Out& out = rio::Out::std_out();
  for (int i = 0; i < t.n; ++i)
    out.write("(1x,i5,7f10.5)", {i + 1, t.xint[i], t.yint[i], t.zint[i], t.xsis[i], t.etas[i],
                                 t.xsit[i], t.etat[i]});
}

}  // namespace fair
