/*
 * Writes Tecplot ASCII zone files through a shared heading writer. zone1 reads run quantities
 * through a per-quantity accessor, and zone2 reads six parallel fit arrays. Each opens the trimmed
 * file name, writes the TITLE, VARIABLES and ZONE records, writes n rows, then closes the file.
 */
#include "tec_zone.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "records.h"
#include "rio.h"
#include "text.h"

namespace zel {

namespace {

// Keeps the first lenchr(s) characters, so the blank padding of fixed-width buffers stays out of
// file names and quoted texts.
std::string trimmed(const std::string& s) { return s.substr(0, static_cast<size_t>(lenchr(s))); }

// Heading records: TITLE, VARIABLES and ZONE.  A double quote inside the
// title would end the quoted text early, so it is written as a single quote.
void write_heading(rio::Out& out, const std::string& title, std::string_view variables,
                   const std::string& zname, int n) {
  std::string t = trimmed(title);
  std::replace(t.begin(), t.end(), '"', '\'');
  out.write("(3a)", {"TITLE=\"", t, "\""});
  out.write("(2a)", {"VARIABLES=", variables});
  // The I= count is n, which must equal the number of rows written after this record.
  out.write("(3a,i5)", {"ZONE T=\"", trimmed(zname), "\", I=", n});
}

}  // namespace

void zone1(const RunArrays& run, int n, const std::string& title, const std::string& fname,
           const std::string& zname, float sref) {
  // For example, sref 0.5 prints AD-INV 0.1 as "  0.100000" instead of "   0.10000".
  const char* format = std::fabs(sref - 1.0f) < 1.0e-6f
                           ? "(f5.2,4f5.1,2f10.5,2f10.4,2f10.5,f10.4,2f10.5,3f10.4)"
                           : "(f5.2,4f5.1,2f10.6,2f10.5,2f10.5,f10.6,2f10.5,3f10.4)";
  rio::Out out;
  out.open(trimmed(fname));
  write_heading(out, title,
                "vs,hl,yw,drd,dkl,cfxi,cfxt,cfy,cfz,vclr,lclr,cmz,"
                "sink,trim,hxl,hsw,swet",
                zname, n);
  for (int i = 0; i < n; ++i) {
    // Element i holds point i+1, so each quantity array must hold at least n values.
    auto v = [&](int j) { return run(j)[i]; };
    const float swet =
        v(q::swethl) + v(q::swetkl) + v(q::swetbl) + v(q::swetrd) + v(q::swetfr) + v(q::swetwg);
    out.write(format,
              {v(q::speed), v(q::heel), v(q::yaw), v(q::drudr), v(q::dkeel), v(q::dy + q::cfx),
               v(q::t + q::cfx), v(q::t + q::cfy), v(q::t + q::cfz), v(q::vclr), v(q::lclr),
               v(q::t + q::cmz), v(q::sink), v(q::trim), v(q::xwethl), v(q::swethl), swet});
  }
  out.close();
}

void zone2(const float* vs, const float* hl, const float* cdo, const float* xk, const float* clo,
           const float* tr, int n, const std::string& title, const std::string& fname,
           const std::string& zname) {
  rio::Out out;
  out.open(trimmed(fname));
  write_heading(out, title, "vs,hl,cdo,xk,clo,tr", zname, n);
  for (int i = 0; i < n; ++i) {
    // Speed and heel are fixed-point; the four fit values are scientific (1p e13.5).
    out.write("(2f10.5,1p4e13.5)", {vs[i], hl[i], cdo[i], xk[i], clo[i], tr[i]});
  }
  out.close();
}

}  // namespace zel
