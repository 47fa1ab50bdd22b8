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
// (below) before any point is read; then a title holding a NUL byte, which
// the output network would take on, is an unhandled read error.  A missing
// file (a name absent from an existing folder) stops with the file message;
// any other file that cannot be opened is an open error.
template <int I, int J>
void read_network(std::string_view name, Network<I, J>& net, int min_i, int min_j,
                  std::string_view too_big, std::string_view too_small);

// Output networks.  open_network creates the file (a name that cannot be
// created is an error there); the records go to it as the run computes
// them, and the file takes its name's place only when it is closed, which
// the run does once every check has passed.
void open_network(rio::Out& out, std::string_view name);
// The header "(2i5,10x,a)": the counts and the title without trailing
// blanks.
void write_header(rio::Out& out, int ni, int nj, const std::string& title);
// One point, "(3e16.8)".
inline void write_point(rio::Out& out, float x, float y, float z) {
  out.write("(3e16.8)", {x, y, z});
}

// Reads the intersection table `name` (header record skipped) into rows
// 1..n, one free-form read per row.  A missing file stops with the file
// message, as for a network.
void read_table(std::string_view name, int n, Table& t);

// Prints the table, "(1x,i5,7f10.5)" one record per station.
void print_table(const Table& t);

}  // namespace fair
