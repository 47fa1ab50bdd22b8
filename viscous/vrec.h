// The records of the viscous step: the stripping options `vint` and the
// geometry directory and file names `vchr`, filled from the viscous block of
// the control deck, and the table of the six components.
#pragma once

#include <cstdint>
#include <string>

namespace visc {

// Length of the name texts.  The deck's names are read into texts this long
// so that a long name or path is never cut; a name or directory word that
// fills the whole text may have lost its end, and is refused when its
// component's geometry file is looked for.
constexpr int kNameLen = 4096;

struct Vint {
  std::int32_t ihull = 0, ikeel = 0, ibulb = 0, iwing = 0, irudr = 0, ifrud = 0;
};

// Blank-filled texts of kNameLen characters, except geopath, which holds the
// path last built, without trailing blanks.
struct Vchr {
  std::string geodir = std::string(kNameLen, ' ');
  std::string geopath;
  std::string hullgeo = std::string(kNameLen, ' ');
  std::string keelgeo = std::string(kNameLen, ' ');
  std::string bulbgeo = std::string(kNameLen, ' ');
  std::string winggeo = std::string(kNameLen, ' ');
  std::string rudrgeo = std::string(kNameLen, ' ');
  std::string frudgeo = std::string(kNameLen, ' ');
};

struct Vrec {
  Vint vint;
  Vchr vchr;
};

// The components in the order the step computes them.
enum class Comp { hull, keel, bulb, wing, rudr, frud };

// What tells the components apart: their word in messages, their option
// and file name, the wetted-area quantity they read and the drag-area
// quantity they write, and the highest stripping option they know.
struct CompInfo {
  const char* word;
  int swet;    // wetted-area quantity
  int adv;     // drag-area quantity
  int maxopt;  // options 1..maxopt select a friction line
};

const CompInfo& info(Comp c);
std::int32_t& option(Vrec& v, Comp c);
std::int32_t option(const Vrec& v, Comp c);
const std::string& geofile(const Vrec& v, Comp c);

}  // namespace visc
