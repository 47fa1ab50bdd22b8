/*
 * Maps each component to its fixed facts, its stripping option field and its geometry file name,
 * each lookup keyed by the Comp enumerator.
 */
#include "vrec.h"

#include "records.h"

namespace visc {

namespace q = zel::q;

const CompInfo& info(Comp c) {
  static const CompInfo table[] = {
      {"hull", q::swethl, q::adv_hll, 4}, {"keel", q::swetkl, q::adv_fin, 7},
      {"bulb", q::swetbl, q::adv_blb, 4}, {"wing", q::swetwg, q::adv_wng, 7},
      {"rudr", q::swetrd, q::adv_rud, 7}, {"frud", q::swetfr, q::adv_frd, 7},
  };
  // The rows must stay in enum order, hull, keel, bulb, wing, rudr, frud, since the enumerator's
  // value is the index.
  return table[static_cast<int>(c)];
}

std::int32_t& option(Vrec& v, Comp c) {
  switch (c) {
    case Comp::hull: return v.vint.ihull;
    case Comp::keel: return v.vint.ikeel;
    case Comp::bulb: return v.vint.ibulb;
    case Comp::wing: return v.vint.iwing;
    case Comp::rudr: return v.vint.irudr;
    case Comp::frud: break;
  }
  return v.vint.ifrud;
}

// Returns the writable overload's value by copy, so the record itself is not written.
std::int32_t option(const Vrec& v, Comp c) { return option(const_cast<Vrec&>(v), c); }

const std::string& geofile(const Vrec& v, Comp c) {
  switch (c) {
    case Comp::hull: return v.vchr.hullgeo;
    case Comp::keel: return v.vchr.keelgeo;
    case Comp::bulb: return v.vchr.bulbgeo;
    case Comp::wing: return v.vchr.winggeo;
    case Comp::rudr: return v.vchr.rudrgeo;
    case Comp::frud: break;
  }
  return v.vchr.frudgeo;
}

}  // namespace visc
