#include "fmfile.h"

#include <cmath>

#include "rio.h"

namespace zel {

namespace {

// The slot of one run of nq quantities: column(j) gives the point array of
// quantity j.  A run of kNq quantities is wide, one of kNqw narrow.
template <int Nq, class Column>
RunSlot make_slot(Column column, std::int32_t* nrec) {
  RunSlot s;
  for (int j = 1; j <= Nq; ++j) s.col[j - 1] = column(j);
  s.nrec = nrec;
  s.wide = Nq == kNq;
  return s;
}

}  // namespace

RunSlot slot_of(RunTable<kNq>& t, int l, int k) {
  return make_slot<kNq>([&](int j) { return t.run(j, l, k); }, &t.nrec(l, k));
}

RunSlot slot_of(RunTable<kNqw>& t, int l, int k) {
  return make_slot<kNqw>([&](int j) { return t.run(j, l, k); }, &t.nrec(l, k));
}

RunSlot slot_of(UpTable<kNq>& t) {
  return make_slot<kNq>([&](int j) { return t.run(j); }, &t.nrec);
}

RunSlot slot_of(UpTable<kNqw>& t) {
  return make_slot<kNqw>([&](int j) { return t.run(j); }, &t.nrec);
}

namespace {

using Point = FmPoint;

// Scale factors of one force-and-moment group: force, roll moment and
// yaw/pitch moment factors as the deck gives them.
struct GroupScale {
  float f, l, lx, qs;
};

// Forces times the multiplier m = 1 + qs (q - 1) (sl and st groups).
void scale_mul(const float* in, float* out, const GroupScale& g, float q, float l3, float l4) {
  const float m = 1.0f + g.qs * (q - 1.0f);
  for (int n = 0; n < 3; ++n) out[n] = in[n] * m * g.f * l3;
  out[3] = in[3] * m * g.f * g.lx * l4;
  out[4] = in[4] * m * g.f * g.l * l4;
  out[5] = in[5] * m * g.f * g.l * l4;
}

// Force areas: divided by d = 1 + (1 - qs)(q - 1) (cf, component and dy
// groups).  A divisor of exactly 0 (speed 0 with a q switch of 0) stores 0.
void scale_div(const float* in, float* out, const GroupScale& g, float q, float l2, float l3) {
  const float d = 1.0f + (1.0f - g.qs) * (q - 1.0f);
  if (d == 0.0f) {
    for (int n = 0; n < 6; ++n) out[n] = 0.0f;
    return;
  }
  for (int n = 0; n < 3; ++n) out[n] = in[n] / d * g.f * l2;
  out[3] = in[3] / d * g.f * g.lx * l3;
  out[4] = in[4] / d * g.f * g.l * l3;
  out[5] = in[5] / d * g.f * g.l * l3;
}

// Scales point p and stores it as point i (1-based) of the slot.
void store(const Point& p, const Comscl& s, RunSlot& slot, int i) {
  const float lam = s.xlam;
  const float l2 = lam * lam;
  const float l3 = l2 * lam;
  const float l4 = l2 * l2;
  const float vp = s.vfac * p.f[0];
  const float q = 0.5f * s.rho * (vp * vp);
  auto put = [&](int j, float v) { slot.col[j - 1][i - 1] = v; };

  put(q::speed, vp * std::sqrt(lam));
  put(q::heel, p.f[1]);
  put(q::yaw, p.f[2]);
  put(q::dkeel, p.f[3]);
  put(q::drudr, p.f[4]);
  put(q::sink, p.f[5] * lam);
  put(q::trim, p.f[6]);
  for (int n = 0; n < 6; ++n) put(q::swethl + n, p.g[kSwet][n] * l2);
  put(q::xwethl, p.g[kLen][0] * lam);
  put(q::swetfr, p.g[kLen][1] * l2);
  put(q::spare17, p.g[kLen][2]);
  put(q::wcrew, p.g[kLen][3] * l3);
  put(q::xcrew, p.g[kLen][4] * lam);
  put(q::wxcrew, p.g[kLen][5] * l4);

  float out[6];
  auto put6 = [&](int j) {
    for (int n = 0; n < 6; ++n) put(j + n, out[n]);
  };
  scale_mul(p.g[kSl], out, {s.fsl, s.lsl, s.lxsl, s.qsl}, q, l3, l4);
  put6(q::sl);
  scale_mul(p.g[kSt], out, {s.fst, s.lst, s.lxst, s.qst}, q, l3, l4);
  put6(q::st);
  scale_div(p.g[kDy], out, {s.fdy, s.ldy, s.lxdy, s.qdy}, q, l2, l3);
  if (!slot.wide) {
    put6(qw::dy);
    for (int n = 0; n < 6; ++n) put(qw::wl + n, 0.0f);
    return;
  }
  put6(q::dy);
  const GroupScale cf{s.fcf, s.lcf, s.lxcf, s.qcf};
  scale_div(p.g[kCf], out, cf, q, l2, l3);
  put6(q::cf);
  for (int c = 0; c < 6; ++c) {
    scale_div(p.g[kVhl + c], out, cf, q, l2, l3);
    put6(q::vhl + 6 * c);
  }
  for (int n = 0; n < 6; ++n) put(q::wl + n, 0.0f);
}

// True when a record that is not blank follows in `in`.
bool more_follows(rio::In& in, std::string& rec) {
  while (in.read_s("(a)", {rec}) == rio::kOk) {
    if (rec.find_first_not_of(' ') != std::string::npos) return true;
  }
  return false;
}

}  // namespace

FmResult read_fm(const std::string& path, const Comscl& s, RunSlot& slot) {
  FmResult res;
  *slot.nrec = 0;
  rio::In in;
  if (!in.open_if_present(path)) return res;
  std::string title(80, ' ');
  const int tst = in.read_s("(a)", {title});
  if (tst == rio::kEnd) throw fm_error(in, 1, "the file is empty");
  if (tst != rio::kOk) throw fm_error(in, 1, kTitleUnreadable);
  res.present = true;
  std::int32_t ftype = 0;
  if (rio::read_text_s(title, "(70x,i8)", {ftype}) != rio::kOk) throw fm_error(in, 1, kTitleType);
  for (int n = label_count(ftype); n > 0; --n) in.list({});

  std::string rec(80, ' ');
  Point p{};
  int npts = 0;        // points read
  bool all_comp = true;
  for (;;) {
    const int st = in.read_s("(a)", {rec});
    if (st == rio::kEnd) break;
    const int point = npts + 1;
    // The point record just read, where a read of it stopped.
    const long at = in.record();
    if (st != rio::kOk) throw point_error(in, at, point, kPointUnreadable);
    if (rec.find_first_not_of(' ') == std::string::npos) {
      // A blank record ends the points; the points before it are kept, and
      // points after it are named rather than dropped silently.
      if (more_follows(in, rec)) {
        rio::Out::std_out().write(
            "(a)", {" message from stfmin: " + path + ", record " + std::to_string(at) +
                        ": the record of point " + std::to_string(point) +
                        " is blank; the records after it are not read"});
      }
      break;
    }
    switch (read_point_record(rec, p)) {
      case PointRecord::kOk:
        break;
      case PointRecord::kNotNumeric:
        throw point_error(in, at, point, kPointNotNumeric);
      case PointRecord::kNotFinite:
        throw point_error(in, at, point, kPointNotFinite);
    }
    // The wl group is read and not kept: the wl slots hold 0.
    const int g = read_groups(in, p, point);
    if (g == kGroupsEnd) {
      throw point_error(in, in.record() + 1, point, "the file ends inside its group records");
    }
    if (g >= 0) throw point_error(in, in.record(), point, group_not_finite(g));
    const bool comp = has_components(p.type);

    ++npts;
    if (npts > kPts) {
      if (npts == kPts + 1) {
        rio::Out::std_out().write(
            "(a)", {" message from stfmin: " + path + " holds more than 51 points;" +
                        " the first 51 are kept"});
      }
      continue;
    }
    if (!comp) all_comp = false;
    store(p, s, slot, npts);
  }
  *slot.nrec = npts < kPts ? npts : kPts;
  res.components = *slot.nrec > 0 && all_comp;
  in.close();
  return res;
}

}  // namespace zel
