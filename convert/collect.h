// collect: gathers one point of each of many force-moment files into one
// new force-moment file.
//
// Deck on standard input (each of the first three items after one comment
// record, the run names after one more):
//   comment / output base name / comment / run directory / comment /
//   point index (free-form) / comment / run names, one per record, up to
//   the end of standard input.
// The whole deck is read first; the output "<base>.fm" is refused when it
// is the deck or an existing run file (by any name or link), else created
// before any run is read.  For each run,
// "<dirfil(run directory, run name)>.fm" is read when it exists; its point
// number `point index` (the last complete point when the index is 0 or
// negative, or larger than the file's count) is appended to the output,
// after the header (title and label records) for the first run that gives
// a point.  A run that gives no point (a name that leads to no file: the
// file, or a folder on its way, does not exist, or a plain file stands
// where a folder should, or the name is too long for the system; an empty
// file, a file that ends before its first point is complete, the output
// file that did not exist before the run) prints
// " error reading file <name>", the name whole, and adds nothing.  A run
// file that exists but cannot be opened (a directory, a loop of links, no
// permission, a NUL byte in its name) is an unhandled open error.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dirfil.h"
#include "fmpoint.h"
#include "rio.h"

namespace cvt {

// The state of one collect run: the deck's values, the open output and the
// points of the run file being read.
struct Collection {
  std::string rundir;        // run directory word
  std::int32_t ipoint = 0;   // point index; 0 or negative: the last point
  visc::DirEnv env;          // environment values for the run paths
  rio::Out out;              // the collected force-moment file
  std::string out_path;
  bool header = true;        // the output's header is still to be written
  zel::FmPoint cur{};        // point being read
  zel::FmPoint kept{};       // last complete point of the current run file
  std::string rec = std::string(80, ' ');  // record buffer
};

// The output file's name, `<base>.fm` (base without trailing blanks); a
// blank base name is an unhandled open error.
std::string output_name(std::string_view base);

// The file read for run `run`: `<dirfil(run directory, run)>.fm`.
std::string run_file(const Collection& c, std::string_view run);

// Creates the output file c.out_path, after refusing it (stop, nothing
// written) when it is the deck on standard input or one of `run_files`
// that exists, by whatever name or link.
void open_output(Collection& c, std::span<const std::string> run_files);

// Collects the run file `file`: appends its point to the output, or writes
// the error line on standard output.  Returns whether the run gave a point.
bool collect_run(Collection& c, const std::string& file);

// The whole program: banner, deck, runs.
void collect();

}  // namespace cvt
