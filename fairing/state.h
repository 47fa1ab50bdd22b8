// fairgen's run state: the deck, the networks, the intersection tables, the
// arrays of the new bulb grid, all of fixed capacity, and the output files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rio.h"
#include "view.h"

namespace fair {

// Capacities.
constexpr int kKeelI = 17, kKeelJ = 10;  // keel network
constexpr int kWingI = 33, kWingJ = 9;   // wing network
constexpr int kBulbI = 17, kBulbJ = 9;   // input bulb (the grid routines' working copy)
constexpr int kNewI = 30, kNewJ = 10;    // new bulb grid
constexpr int kTitle = 80;               // title and file name length
constexpr int kStations = 33;            // rows of an intersection table

template <int I, int J>
struct Network {
  Array2<I, J> x, y, z;
  std::int32_t im = 0, jm = 0;
  std::string title = std::string(kTitle, ' ');
};

// An appendage's intersection table, one row per station i = 1..n.
struct Table {
  int n = 0;
  std::int32_t iint[kStations] = {};
  float xint[kStations] = {}, yint[kStations] = {}, zint[kStations] = {};
  float xsis[kStations] = {}, etas[kStations] = {}, xsit[kStations] = {}, etat[kStations] = {};
};

// Deck values (read only when a bulb is given).
struct Deck {
  std::int32_t imo = 0, jmo = 0;
  std::int32_t nit1 = 0;
  float omg1 = 0.0f;
  std::int32_t nit2 = 0;
  float omg2 = 0.0f, relx = 0.0f, rlim = 0.0f;
  std::int32_t mod[12] = {};  // mod1..mod4 and eight that have no effect
  float dcy[4] = {};          // dcy1..dcy4
  float dec[8] = {};          // dec1a, dec1b, dec2a, ..., dec4b
  std::int32_t ipw[8] = {};   // ipw1a, ipw1b, ..., ipw4b
  std::int32_t ikle = 0, ikte = 0, iwle = 0, iwte = 0;
};

// Arrays of the new bulb grid (rows 1..jmo) and of its generator.
struct BulbGrid {
  Array2<kNewI, kNewJ> u, v, x, y, z, phi, psi, phi0, psi0;
  Array2<kNewI, 2> prow, qrow, su, angi, deli;
  Array2<kNewJ, 2> pcol, qcol, sv, angj, delj;
};

struct Run {
  bool keel = false, bulb = false, wing = false;
  std::string keel_in, bulb_in, wing_in, keel_out, bulb_out, wing_out;
  Deck deck;
  Network<kKeelI, kKeelJ> keelnet;
  Network<kWingI, kWingJ> wingnet;
  Network<kBulbI, kBulbJ> bulbnet;
  Table keeltab, wingtab;
  BulbGrid grid;
  // The output networks: each is opened and written where the run computes
  // it, and all of them take their names' places together at the end of
  // the run, once every check has passed; a stop before then leaves every
  // old file as it was.
  rio::Out keel_file, wing_file, bulb_file;
};

inline std::unique_ptr<Run> make_run() { return std::make_unique<Run>(); }

}  // namespace fair
