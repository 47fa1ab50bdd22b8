/*
 * Asks for the two file names, each network's two direction specs and its integer flags, writing
 * each question only when talk is set. A name is read into a wide record, so a name longer than
 * kNameLen is detected and stops the run instead of being cut. Specs are read as two characters
 * each and are asked again until both are valid and name different letters.
 */
#include "dialogue.h"

#include <cstdint>
#include <string_view>

#include "netio.h"
#include "rio.h"
#include "spec.h"
#include "text.h"

namespace intersect {

namespace {

// A name is read into a field this long first, so that a name longer than
// its own field is seen rather than cut.
constexpr std::size_t kLongRecord = 65536;

void prompt(bool talk, std::string_view question) {
  if (talk) rio::Out::std_out().write("(a,/,a)", {question, " ? "});
}

std::string ask_name(bool talk, std::string_view question, std::string_view which) {
  prompt(talk, question);
  std::string record(kLongRecord, ' ');
  rio::In::std_in().read("(a)", {record});
  // Otherwise the first kNameLen characters are kept, blank-padded.
  if (lenchr(record) > kNameLen) {
    rio::stop(" error ... " + std::string(which) + " file name is longer than 80 characters");
  }
  return record.substr(0, kNameLen);
}

std::string ask_spec(bool talk, std::string_view question) {
  prompt(talk, question);
  // The (a) read fills only these two characters.
  std::string spec(2, ' ');
  rio::In::std_in().read("(a)", {spec});
  return spec;
}

// The xsi and eta specs of one network; `xn` and `en` name them in the
// messages ("dxs", "des").
void ask_specs(bool talk, std::string_view who, std::string_view xn, std::string_view en,
               std::string& xsi, std::string& eta) {
  const std::string xq = " enter " + std::string(who) + " xsi direction ( +/- m/n ) for intersection";
  const std::string eq = " enter " + std::string(who) + " eta direction ( +/- m/n )";
  auto& out = rio::Out::std_out();
  for (;;) {
    xsi = ask_spec(talk, xq);
    if (!valid_spec(xsi)) {
      out.write("(a,a)", {" invalid spec for " + std::string(xn) + " = ", rio::shown(xsi)});
      continue;
    }
    // Specs are lowered after they are checked, so the letters compare without regard to case. For
    // example, "+m" and "-M" both name m, and both are asked again.
    xsi = lower_spec(xsi);
    for (;;) {
      eta = ask_spec(talk, eq);
      if (valid_spec(eta)) break;
      out.write("(a,a)", {" invalid spec for " + std::string(en) + " = ", rio::shown(eta)});
    }
    eta = lower_spec(eta);
    // The second character holds the letter. When both specs name the same letter, both are asked
    // for again.
    if (xsi[1] != eta[1]) return;
    out.write("(a,a,a,a)", {" inconsistent specs for " + std::string(xn) + "=", xsi,
                            " and " + std::string(en) + "=", eta});
  }
}

}  // namespace

Answers ask_answers(bool talk) {
  if (talk) rio::Out::std_out().write("(a)", {" intersect source and target"});
  Answers a;
  a.source = ask_name(talk, " enter source input filename", "source");
  ask_specs(talk, "source", "dxs", "des", a.dxs, a.des);
  std::int32_t i1s = 0, i2s = 0;
  // Both flags come from one free-form read, and any nonzero value counts as set.
  rio::In::std_in().list({i1s, i2s});
  a.sf = SourceFlags{i1s != 0, i2s != 0};

  a.target = ask_name(talk, " enter target input filename", "target");
  ask_specs(talk, "target", "dxt", "det", a.dxt, a.det);
  std::int32_t i1t = 0, i2t = 0, i3t = 0, i4t = 0;
  rio::In::std_in().list({i1t, i2t, i3t, i4t});
  a.tf = TargetFlags{i1t != 0, i2t != 0, i3t != 0, i4t != 0};
  return a;
}

}  // namespace intersect
