/*
 * Reads a database network file into a NetDb with gridcast's capacities, writes each network's
 * dimensions and its x, y and z blocks to the Gridgen file, then reports the network and panel
 * counts on standard output. The output is opened only after the whole input is read and checked
 * against it.
 */
#include "gridcast.h"

#include <memory>

#include "answers.h"
#include "rio.h"

namespace cvt {

std::int64_t panel_count(const NetDb& db) {
  std::int64_t panels = 0;
  for (int k = 0; k < db.npat(); ++k) {
    // Without this guard a 0 by 3 network would add (0 - 1)(3 - 1) = -2 panels.
    if (db.imax[k] > 0 && db.jmax[k] > 0) {
      panels += std::int64_t{db.imax[k] - 1} * (db.jmax[k] - 1);
    }
  }
  return panels;
}

void write_gridgen(rio::Out& out, const NetDb& db) {
  rio::Vals vals;
  for (int k = 0; k < db.npat(); ++k) {
    out.write("(2i5)", {db.imax[k], db.jmax[k]});
    const std::size_t first = static_cast<std::size_t>(db.first[k]);
    const std::size_t n = static_cast<std::size_t>(std::int64_t{db.imax[k]} * db.jmax[k]);
    for (const std::vector<float>* c : {&db.x, &db.y, &db.z}) {
      vals.assign(c->begin() + first, c->begin() + first + n);
      out.write("(1p6e13.5)", vals);
    }
  }
}

void gridcast() {
  ask(" enter name of input database network file");
  const std::string in_name = read_name();
  ask(" enter name of output GRIDGEN file");
  const std::string out_name = read_name();

  auto db = std::make_unique<NetDb>();
  read_db(in_name, kGridcastCaps, *db);
  // The network file read must not give way to the file written.
  rio::refuse_outputs_over_inputs({out_name});
  rio::Out out;
  out.open(out_name);
  write_gridgen(out, *db);
  out.close();
  rio::Out& so = rio::Out::std_out();
  so.write("(a,i5)", {"number of networks=", db->npat()});
  so.write("(a,i5)", {"number of panels=  ", panel_count(*db)});
}

}  // namespace cvt
