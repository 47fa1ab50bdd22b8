#include "block.h"

#include <span>

#include "rio.h"

namespace visc {

namespace {

void skip_comment(rio::In& in) { in.list(std::span<const rio::Var>()); }

void component(rio::In& in, std::int32_t& iopt, std::string& name) {
  skip_comment(in);
  in.read("(i5,5x,a)", {iopt, name});
}

}  // namespace

void read_block(rio::In& in, Vrec& v) {
  skip_comment(in);
  in.read("(a)", {v.vchr.geodir});
  component(in, v.vint.ihull, v.vchr.hullgeo);
  component(in, v.vint.ikeel, v.vchr.keelgeo);
  component(in, v.vint.ibulb, v.vchr.bulbgeo);
  component(in, v.vint.iwing, v.vchr.winggeo);
  component(in, v.vint.irudr, v.vchr.rudrgeo);

  // The front rudder is optional: the end of the input at its comment or
  // its record leaves it off.  An unreadable record is a read error naming
  // it, as for the other components.
  v.vint.ifrud = 0;
  v.vchr.frudgeo.assign(kNameLen, ' ');
  v.vchr.frudgeo.replace(0, 4, "none");
  if (!in.list_or_end(std::span<const rio::Var>())) return;
  std::int32_t iopt = 0;
  std::string name(kNameLen, ' ');
  if (!in.read_or_end("(i5,5x,a)", {iopt, name})) return;
  v.vint.ifrud = iopt;
  v.vchr.frudgeo = name;
}

void check_options(const Vrec& v) {
  for (Comp c : {Comp::hull, Comp::keel, Comp::bulb, Comp::wing, Comp::rudr, Comp::frud}) {
    const std::int32_t iopt = option(v, c);
    const int maxopt = info(c).maxopt;
    if (iopt != 0 && (iopt < 1 || iopt > maxopt)) {
      rio::stop(rio::write_text("(3a,i5,a,i1)", {" error ... ", info(c).word,
                                            " stripping, option", iopt, " is not 1 to ", maxopt}));
    }
  }
}

}  // namespace visc
