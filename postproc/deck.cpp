#include "deck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "finite.h"
#include "text.h"

namespace zel {

namespace {

// Every real of the deck must be a finite number: one " error:" line per
// value that is not, then the program stops.  Checked before the span clamps,
// which would turn a negative infinity into 1.
void refuse_non_finite(const Comscl& s) {
  rio::require_finite({
      {s.vfac, "vfac (record 4)"},
      {s.vunit, "vunit (record 4)"},
      {s.visc, "visc (record 4)"},
      {s.rho, "rho (record 4)"},
      {s.xlam, "xlam (record 4)"},
      {s.fsl, "fsl (record 6)"},
      {s.lsl, "lsl (record 6)"},
      {s.lxsl, "lxsl (record 6)"},
      {s.qsl, "qsl (record 6)"},
      {s.fst, "fst (record 8)"},
      {s.lst, "lst (record 8)"},
      {s.lxst, "lxst (record 8)"},
      {s.qst, "qst (record 8)"},
      {s.fcf, "fcf (record 10)"},
      {s.lcf, "lcf (record 10)"},
      {s.lxcf, "lxcf (record 10)"},
      {s.qcf, "qcf (record 10)"},
      {s.fdy, "fdy (record 12)"},
      {s.ldy, "ldy (record 12)"},
      {s.lxdy, "lxdy (record 12)"},
      {s.qdy, "qdy (record 12)"},
      {s.sref, "sref (record 14)"},
      {s.lref, "lref (record 14)"},
      {s.lxref, "lxref (record 14)"},
      {s.qout, "qout (record 14)"},
      {s.bcos, "bcos (record 18)"},
      {s.bsin, "bsin (record 18)"},
      {s.espan, "espan (record 18)"},
  });
}

}  // namespace

void read_deck(rio::In& in, Zeltro& z) {
  Comscl& s = z.comscl;
  Comint& c = z.comint;
  in.list({});  // each data record follows one comment record
  std::string title(80, ' ');
  in.read("(a)", {title});
  // The title goes into the header lines of every table and zone file.
  rio::require_no_nul(in.name() + ", record 2", "title", title);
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
  // The mode's sign and whether it is 2 or -2 decide what follows; a value
  // without a magnitude in 32 bits is refused before anything is done with it.
  if (c.ivisc == std::numeric_limits<std::int32_t>::min()) {
    rio::stop(" error: ivisc (record 16) must lie between -2147483647 and 2147483647");
  }
  if (c.ivisc == 2 || c.ivisc == -2) {
    in.list({});
    in.list({s.bcos, s.bsin, s.espan});
  } else {
    s.bcos = 1.0f;
    s.bsin = 0.0f;
    s.espan = 1.0f;
  }
  refuse_non_finite(s);
  if (s.bcos < 1.0e-6f) s.bcos = 1.0f;
  if (s.espan < 1.0e-6f) s.espan = 1.0f;
  c.nheel = kHeels;
  c.ncase = kCases;
}

void check_deck(const Zeltro& z) {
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
  if (!ok) throw rio::Stop{};
}

}  // namespace zel
