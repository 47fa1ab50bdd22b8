// ZELTRO's global records: the control values of the deck, the texts, the
// run-presence and component flags, the scratch arrays and the six run
// tables.  One Zeltro record is allocated once for the whole run (its four
// large run tables about 55 MB, never on the stack) and every step works on
// it in place.  Indices in the accessors are 1-based as the file layouts and
// tables number them: point i (1..51), case l (1..100), heel k (1..9),
// quantity j.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pages.h"

namespace zel {

constexpr int kPts = 51;    // points (speeds) per run
constexpr int kCases = 100; // case codes per heel
constexpr int kHeels = 9;   // heel codes
constexpr int kNq = 107;    // quantities of R, K and KU
constexpr int kNqw = 44;    // quantities of W, N and NU

// Heel codes, two characters per heel index.
constexpr const char* kHeelCodes = "000510152025273035";

// Quantity numbers of R, K and KU.  Groups of six follow the member order
// cfx, cfy, cfz, cmx, cmy, cmz; the constant names the group's first member.
namespace q {
constexpr int speed = 1, heel = 2, yaw = 3, dkeel = 4, drudr = 5, sink = 6, trim = 7;
constexpr int swethl = 8, swetkl = 9, swetbl = 10, swetbb = 11, swetrd = 12, swetwg = 13,
              swetfr = 14, xwethl = 15, spare16 = 16, spare17 = 17, wcrew = 18, xcrew = 19,
              wxcrew = 20;
constexpr int sl = 21, st = 27, cf = 33, dy = 39, t = 45;
constexpr int vclr = 51, lclr = 52;
constexpr int adv_hll = 53, adv_app = 54, adv_fin = 55, adv_blb = 56, adv_wng = 57,
              adv_rud = 58, adv_frd = 59;
constexpr int vhl = 60, vkl = 66, vbl = 72, vwg = 78, vrd = 84, vfr = 90, vap = 96, wl = 102;
// Member offsets within a group of six.
constexpr int cfx = 0, cfy = 1, cfz = 2, cmx = 3, cmy = 4, cmz = 5;
}  // namespace q

// Quantity numbers of W, N and NU: 1 to 32 as above, then dy and wl.
namespace qw {
constexpr int dy = 33, wl = 39;
}  // namespace qw

struct Comint {
  std::int32_t ncase, nheel, istat, ivisc, ileak, irest, isurf, ntitle, iday, imonth, iyear;
};

struct Comscl {
  float vfac, vunit, visc, rho, xlam;
  float fsl, lsl, lxsl, qsl;
  float fst, lst, lxst, qst;
  float fcf, lcf, lxcf, qcf;
  float vmin;
  float fdy, ldy, lxdy, qdy;
  float sref, lref, lxref, qout;
  float bcos, bsin, espan;
};

// Fixed-length texts, blank-filled.
struct Comchr {
  std::string title = std::string(80, ' ');
  std::string fname = std::string(80, ' ');
  std::string zname = std::string(80, ' ');
  std::string hdrr = std::string(120, ' ');
  std::string hdrk = std::string(120, ' ');
  std::string hdrku = std::string(120, ' ');
};

// Run-presence flags, indexed (case l, heel k), 1-based.
struct Flags {
  bool v[kHeels][kCases];
  bool& operator()(int l, int k) { return v[k - 1][l - 1]; }
  bool operator()(int l, int k) const { return v[k - 1][l - 1]; }
};

struct Comlog {
  bool anyr;
  Flags hasr;
  bool anyk;
  Flags hask;
  Flags hasw;
  Flags hasn;
  bool hasku;
  bool hasnu;
};

// A run table of R, K, W or N: nrec per run and NQ quantity arrays of
// (51 points, 100 cases, 9 heels), point fastest.
template <int NQ>
struct RunTable {
  std::int32_t nrec_[kHeels][kCases];
  float q_[NQ][kHeels][kCases][kPts];

  std::int32_t& nrec(int l, int k) { return nrec_[k - 1][l - 1]; }
  std::int32_t nrec(int l, int k) const { return nrec_[k - 1][l - 1]; }
  // Quantity j of point i of run (l, k).
  float& at(int j, int i, int l, int k) { return q_[j - 1][k - 1][l - 1][i - 1]; }
  float at(int j, int i, int l, int k) const { return q_[j - 1][k - 1][l - 1][i - 1]; }
  // The 51 points of quantity j of run (l, k); element 0 is point 1.
  float* run(int j, int l, int k) { return q_[j - 1][k - 1][l - 1]; }
  const float* run(int j, int l, int k) const { return q_[j - 1][k - 1][l - 1]; }
};

// An upright run table (KU or NU): one run of up to 51 points.
template <int NQ>
struct UpTable {
  std::int32_t nrec;
  float q_[NQ][kPts];

  float& at(int j, int i) { return q_[j - 1][i - 1]; }
  float at(int j, int i) const { return q_[j - 1][i - 1]; }
  float* run(int j) { return q_[j - 1]; }
  const float* run(int j) const { return q_[j - 1]; }
};

// Scratch: 92 arrays of 51 reals, used inside single steps only.
struct Scrtch {
  float a[92][kPts];
  float* operator()(int n) { return a[n - 1]; }  // array n, 1-based
};

// The run tables of R, K, W and N: 55 MB in all.
struct RunTables {
  RunTable<kNq> comr;
  RunTable<kNq> comk;
  RunTable<kNqw> comw;
  RunTable<kNqw> comn;
};

struct Zeltro {
  Comint comint;
  Comscl comscl;
  Comchr comchr;
  Comlog comlog;
  std::int32_t ivcmps[3];  // component groups usable in the base runs of R, K, KU
  Scrtch scrtch;
  // The run tables start as zero pages that the system sets up only where a
  // run first touches them: a run of a few files does not pay for 55 MB,
  // and a full matrix has them set up by the threads that read its files.
  platform::ZeroedPtr<RunTables> tables = platform::make_zeroed<RunTables>();
  RunTable<kNq>& comr = tables->comr;
  RunTable<kNq>& comk = tables->comk;
  RunTable<kNqw>& comw = tables->comw;
  RunTable<kNqw>& comn = tables->comn;
  UpTable<kNq> comku;
  UpTable<kNqw> comnu;

  Zeltro() = default;
  Zeltro(const Zeltro&) = delete;
  Zeltro& operator=(const Zeltro&) = delete;
};

// The one record of a run, every member zero and every flag false.
inline std::unique_ptr<Zeltro> make_zeltro() { return std::make_unique<Zeltro>(); }

}  // namespace zel
