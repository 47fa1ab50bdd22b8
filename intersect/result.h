// The intersection table and the intersection network.
//
// Table ("alaseam.out" / "keelseam.out"): the header
// " iint      xint      yint      zint      xsis      etas      xsit      etat"
// written "(a,a)", then one row per source eta-line "(i5,7f10.5)": iint,
// the point, and its positions in the source file's own i and j and the
// target file's own i and j (1-based, fractional).  Rows follow the source
// file's index along eta in ascending order (lines ns .. 1 when the eta spec
// is "-").  A line without intersection is written like any other, from the
// zeros the search left.
//
// Network ("alaseam.net" / "keelseam.net"): header "(2i5,10x,a)" with 2 and
// ns (eta spec letter "n") or ns and 2 (letter "m") and the title, then the
// points "(3e16.8)", file i fastest: each row's point twice in a row
// (letter "n"), or all rows and all rows again (letter "m").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "work.h"

namespace intersect {

// One network's size and direction specs, as the search saw it.
struct Side {
  std::int32_t m = 0, n = 0;
  std::string xsi, eta;  // 2-character specs, letters in lower case
};

// The search's per-line values, element k at index k - 1 (iint from 1).
struct Table {
  const float* xint;
  const float* yint;
  const float* zint;
  const float* sxsi;
  const float* txsi;
  const float* teta;
  IntCells iint;
};

// File names and the network's title of one program.
struct Outputs {
  std::string table;    // "alaseam.out"
  std::string network;  // "alaseam.net"
  std::string title;    // "bulb-wing intersection"
};

void result(const Side& source, const Side& target, const Table& t, const Outputs& out);

}  // namespace intersect
