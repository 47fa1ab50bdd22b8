// fairgen's files: network files read and written, intersection tables read
// and the station table printed.
#pragma once

#include <string>
#include <string_view>

#include "rio.h"
#include "state.h"

namespace fair {

// The name up to its last non-blank character.
std::string trimmed(std::string_view name);

// Writes " error ... file \"<name>\" does not exist" and stops.
[[noreturn]] void missing_file(std::string_view name);

// Reads the network file `name`: header "(2i5,10x,a)" (columns 11 to 20
// ignored), then every point by one free-form read, i fastest.  A header
// outside min_i..I by min_j..J stops with `too_big` (above) or `too_small`
// (below) before any point is read.  A missing file stops with the file
// message.
template <int I, int J>
void read_network(std::string_view name, Network<I, J>& net, int min_i, int min_j,
                  std::string_view too_big, std::string_view too_small);

// Writes a network file: the constructor creates it and writes the header
// "(2i5,10x,a)" with the counts and the title without trailing blanks; put
// writes one point, "(3e16.8)".
class NetWriter {
 public:
  NetWriter(std::string_view name, int ni, int nj, const std::string& title);
  void put(float x, float y, float z) { out_.write("(3e16.8)", {x, y, z}); }
  void close() { out_.close(); }

 private:
  rio::Out out_;
};

// Reads the intersection table `name` (header record skipped) into rows
// 1..n, one free-form read per row.  A missing file stops with the file
// message.
void read_table(std::string_view name, int n, Table& t);

// Prints the table, "(1x,i5,7f10.5)" one record per station.
void print_table(const Table& t);

}  // namespace fair
