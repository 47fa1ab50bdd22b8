#include "deck.h"

#include <cstdlib>
#include <string>

#include "text.h"

namespace zel {

void read_deck(rio::In& in, Zeltro& z) {
  Comscl& s = z.comscl;
  Comint& c = z.comint;
  in.list({});  // each data record follows one comment record
  std::string title(80, ' ');
  in.read("(a)", {title});
  z.comchr.title = title;
  c.ntitle = lenchr(title);
  in.list({});
  in.list({s.vfac, s.vunit, s.visc, s.rho, s.xlam});
  in.list({});
  in.list({s.fsl, s.lsl, s.lxsl, s.qsl});
  in.list({});
  in.list({s.fst, s.lst, s.lxst, s.qst});
  in.list({});
  in.list({s.fcf, s.lcf, s.lxcf, s.qcf});
  in.list({});
  in.list({s.fdy, s.ldy, s.lxdy, s.qdy});
  in.list({});
  in.list({s.sref, s.lref, s.lxref, s.qout});
  in.list({});
  in.list({c.istat, c.ivisc, c.ileak, c.irest, c.isurf});
  if (std::abs(c.ivisc) == 2) {
    in.list({});
    in.list({s.bcos, s.bsin, s.espan});
  } else {
    s.bcos = 1.0f;
    s.bsin = 0.0f;
    s.espan = 1.0f;
  }
  if (s.bcos < 1.0e-6f) s.bcos = 1.0f;
  if (s.espan < 1.0e-6f) s.espan = 1.0f;
  c.nheel = kHeels;
  c.ncase = kCases;
}

bool check_deck(const Zeltro& z) {
  const Comscl& s = z.comscl;
  bool ok = true;
  auto fail = [&](const char* text) {
    rio::Out::std_out().write("(a)", {text});
    ok = false;
  };
  if (s.vunit == 0.0f) fail(" error: vunit (record 4) must not be 0");
  if (s.rho == 0.0f) fail(" error: rho (record 4) must not be 0");
  if (!(s.xlam > 0.0f)) fail(" error: xlam (record 4) must be greater than 0");
  if (!(s.sref > 0.0f)) fail(" error: sref (record 14) must be greater than 0");
  if (s.lref == 0.0f) fail(" error: lref (record 14) must not be 0");
  if (s.lxref == 0.0f) fail(" error: lxref (record 14) must not be 0");
  return ok;
}

}  // namespace zel
