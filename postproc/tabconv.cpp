/*
 * Converts one point of a run slot to output units in place and writes its force-table row.
 * convert_point first fills the two centre-of-lateral-resistance columns from the unconverted
 * total forces and moments. It then scales the speed and divides the listed columns by reference
 * areas, optionally multiplying by dynamic pressure. write_row reads the converted columns, so
 * each point must be converted exactly once before it is written.
 */
#include "tabconv.h"

#include <cmath>

namespace zel {

namespace {
// Quantities divided by sref, by lxref sref, and by lref sref.
constexpr int kByArea[] = {q::cf + q::cfx, q::dy + q::cfx, q::dy + q::cfy, q::dy + q::cfz,
                           q::t + q::cfx,  q::t + q::cfy,  q::t + q::cfz,  q::adv_hll,
                           q::adv_app,     q::adv_fin,     q::adv_blb,     q::adv_wng,
                           q::adv_rud,     q::adv_frd};
// Roll moments are divided by lxref sref, and the other moments by lref sref.
constexpr int kByRoll[] = {q::dy + q::cmx, q::t + q::cmx};
constexpr int kByLength[] = {q::dy + q::cmy, q::dy + q::cmz, q::t + q::cmy, q::t + q::cmz};
}  // namespace

void convert_point(const RunSlot& r, int i, const Comscl& s, bool clr) {
  // Quantity indices and point numbers are 1-based, hence the -1 on both subscripts.
  auto v = [&](int j) -> float& { return r.col[j - 1][i - 1]; };
  float vclr = 0.0f, lclr = 0.0f;
  if (clr) {
    const float pi = std::acos(-1.0f);
    const float psi = pi * v(q::yaw) / 180.0f;
    // sp = sin(yaw) cfx_t + cos(yaw) cfz_t; for example, yaw 0, cfz_t 2 and cmx_t 3 give sp 2 and
    // vclr 1.5.
    const float sp = std::sin(psi) * v(q::t + q::cfx) + std::cos(psi) * v(q::t + q::cfz);
    const float as = std::fabs(sp);
    // A centre is set only when |sp| exceeds 1e-6 and the moment is under 99.99999 |sp|, which
    // keeps the quotient under about 100; otherwise it stays 0.
    if (as > 1e-6f && 99.99999f * as > std::fabs(v(q::t + q::cmx))) vclr = v(q::t + q::cmx) / sp;
    if (as > 1e-6f && 99.99999f * as > std::fabs(v(q::t + q::cmy))) lclr = v(q::t + q::cmy) / sp;
  }
  v(q::vclr) = vclr;
  v(q::lclr) = lclr;

  // The unscaled speed is kept for q: with vunit 0.5, a speed of 4 is written as 2, but q still
  // uses 4.
  const float speed = v(q::speed);
  v(q::speed) = speed * s.vunit;
  const float roll = s.lxref * s.sref;
  const float len = s.lref * s.sref;
  for (int j : kByArea) v(j) = v(j) / s.sref;
  for (int j : kByRoll) v(j) = v(j) / roll;
  for (int j : kByLength) v(j) = v(j) / len;
  // Any nonzero qout, not only 1, switches on the multiplication by q.
  if (s.qout != 0.0f) {
    const float q = 0.5f * s.rho * (speed * speed);
    for (int j : kByArea) v(j) = v(j) * q;
    for (int j : kByRoll) v(j) = v(j) * q;
    for (int j : kByLength) v(j) = v(j) * q;
  }
}

const char* row_format(const Comscl& s) {
  // An sref within 1e-6 of 1 picks one of two layouts by qout; any other sref gets the layout with
  // more decimals.
  if (std::fabs(s.sref - 1.0f) < 1e-6f) {
    if (std::fabs(s.qout - 1.0f) < 1e-6f) return "(f5.2,4f5.1,7f10.1,5f10.5)";
    return "(f5.2,4f5.1,2f10.5,5f10.4,5f10.5)";
  }
  return "(f5.2,4f5.1,2f10.6,2f10.5,3f10.6,5f10.5)";
}

void write_row(rio::Out& out, const char* format, const RunSlot& r, int i) {
  auto v = [&](int j) { return r.col[j - 1][i - 1]; };
  // The total sums six wetted areas; q::swetbb is not among them.
  const float stotal = v(q::swethl) + v(q::swetkl) + v(q::swetbl) + v(q::swetwg) +
                       v(q::swetrd) + v(q::swetfr);
  out.write(format, {v(q::speed), v(q::heel), v(q::yaw), v(q::drudr), v(q::dkeel),
                     v(q::dy + q::cfx), v(q::t + q::cfx), v(q::t + q::cfy), v(q::t + q::cfz),
                     v(q::t + q::cmx), v(q::t + q::cmy), v(q::t + q::cmz), v(q::sink),
                     v(q::trim), v(q::xwethl), v(q::swethl), stotal});
}

}  // namespace zel
