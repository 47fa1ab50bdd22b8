#include "run.h"

#include <string>
#include <vector>

#include "driver.h"
#include "files.h"
#include "finite.h"
#include "rio.h"
#include "text.h"
#include "trim.h"

namespace fair {

namespace {

rio::In& in() { return rio::In::std_in(); }

// A question, " ? ", the skipped comment record and the answer (80 columns).
std::string ask(const char* question) {
  rio::Out& out = rio::Out::std_out();
  out.write("(a)", {question});
  out.write("(a)", {" ? "});
  in().list({});
  std::string answer(kTitle, ' ');
  in().read("(a)", {answer});
  return answer;
}

// An answer names a file unless it reads exactly "none" up to its last
// non-blank character.
bool given(const std::string& answer) {
  return std::string_view(answer).substr(0, static_cast<std::size_t>(lenchr(answer))) != "none";
}

// One deck record after its comment record, read free-form.
void record(std::initializer_list<rio::Var> vars) {
  in().list({});
  in().list(vars);
}
void record(std::span<const rio::Var> vars) {
  in().list({});
  in().list(vars);
}

// The edge indices le < te of an appendage on a row of imo points, and every
// stretch they make at least four points long.
void check_edges(const char* what, int le, int te, int imo) {
  if (le < 1 || te <= le || te > imo)
    rio::stop(std::string(" error ... ") + what + " le and te indices must satisfy 1 <= le < te <= imo");
  if ((le > 1 && le < 4) || te - le + 1 < 4 || (te < imo && imo - te + 1 < 4))
    rio::stop(std::string(" error ... ") + what + " stretch with fewer than four points");
}

// The fill and smooth needs three intersected stations and an intersection
// curve without repeated points (its splines run over the arc length):
// checked before any file is written.  A table whose edges do not
// intersect is left to the trimming step's own message.
void check_table(const Table& t, const char* what) {
  if (t.iint[0] == 0 || t.iint[t.n - 1] == 0) return;
  if (intersected(t) < 3)
    rio::stop(std::string(" error ... ") + what + " intersects bulb at fewer than three stations");
  if (repeated_point(t))
    rio::stop(std::string(" error ... ") + what + " intersection curve repeats a point");
}

}  // namespace

void read_dialogue(Run& run) {
  run.keel_in = ask("enter keel network input filename (or \"none\")");
  run.bulb_in = ask("enter bulb network input filename (or \"none\")");
  run.wing_in = ask("enter wing network input filename (or \"none\")");
  run.keel = given(run.keel_in);
  run.bulb = given(run.bulb_in);
  run.wing = given(run.wing_in);
  if (run.keel) run.keel_out = ask("enter keel network output filename");
  if (run.bulb) run.bulb_out = ask("enter bulb network output filename");
  if (run.wing) run.wing_out = ask("enter wing network output filename");
  if (!run.bulb) return;
  Deck& d = run.deck;
  record({d.imo, d.jmo});
  record({d.nit1, d.omg1});
  record({d.nit2, d.omg2, d.relx, d.rlim});
  rio::Vars v4(d.mod, d.mod + 12);
  record(v4);
  rio::Vars v5(d.dcy, d.dcy + 4);
  v5.insert(v5.end(), d.dec, d.dec + 8);
  record(v5);
  rio::Vars v6(d.ipw, d.ipw + 8);
  record(v6);
  if (run.keel) record({d.ikle, d.ikte});
  if (run.wing) record({d.iwle, d.iwte});
  rio::require_finite({{d.omg1, "omg1 (record 2)"},
                       {d.omg2, "omg2 (record 3)"},
                       {d.relx, "relx (record 3)"},
                       {d.rlim, "rlim (record 3)"},
                       {d.dcy[0], "dcy1 (record 5)"},
                       {d.dcy[1], "dcy2 (record 5)"},
                       {d.dcy[2], "dcy3 (record 5)"},
                       {d.dcy[3], "dcy4 (record 5)"},
                       {d.dec[0], "dec1a (record 5)"},
                       {d.dec[1], "dec1b (record 5)"},
                       {d.dec[2], "dec2a (record 5)"},
                       {d.dec[3], "dec2b (record 5)"},
                       {d.dec[4], "dec3a (record 5)"},
                       {d.dec[5], "dec3b (record 5)"},
                       {d.dec[6], "dec4a (record 5)"},
                       {d.dec[7], "dec4b (record 5)"}});
}

void check_deck(const Run& run) {
  const Deck& d = run.deck;
  if (d.imo > kNewI || d.jmo > kNewJ) rio::stop(" error: output array exceeds array parameters");
  if (d.imo < 4 || d.jmo < 5) rio::stop(" error: output array needs imo >= 4 and jmo >= 5");
  if (d.jmo % 2 == 0) rio::stop(" error: jmo must be odd");
  if (run.keel) check_edges("keel", d.ikle, d.ikte, d.imo);
  if (run.wing) check_edges("wing", d.iwle, d.iwte, d.imo);
}

void prepare(Run& run) {
  read_dialogue(run);
  if (!run.bulb || !(run.keel || run.wing))
    rio::stop(" error ... must have ( bulb and ( keel and/or wing ) )");
  if (run.keel)
    read_network(run.keel_in, run.keelnet, 3, 1, " error: keel array exceeds array parameters",
                 " error: keel array needs at least 3 stations");
  read_network(run.bulb_in, run.bulbnet, 2, 2, " error: input array exceeds array parameters",
               " error: input array needs at least 2 by 2 points");
  if (run.wing)
    read_network(run.wing_in, run.wingnet, 3, 1, " error: wing array exceeds array parameters",
                 " error: wing array needs at least 3 stations");
  if (run.keel) read_table("keelseam.out", run.keelnet.im, run.keeltab);
  if (run.wing) read_table("alaseam.out", run.wingnet.im, run.wingtab);
  if (run.keel) check_table(run.keeltab, "keel");
  if (run.wing) check_table(run.wingtab, "wing");
  check_deck(run);
  // No network or table read may give way to a network written, and no two
  // networks written may be one file.
  std::vector<std::string> outputs;
  if (run.keel) outputs.push_back(trimmed(run.keel_out));
  outputs.push_back(trimmed(run.bulb_out));
  if (run.wing) outputs.push_back(trimmed(run.wing_out));
  rio::refuse_outputs_over_inputs(outputs);
  if (run.keel) trim_keel(run);
  if (run.wing) trim_wing(run);
  const Deck& d = run.deck;
  rio::Out& out = rio::Out::std_out();
  out.write("(a,3i5)", {" imi,jmi,jmih=", run.bulbnet.im, run.bulbnet.jm, (run.bulbnet.jm + 1) / 2});
  out.write("(a,3i5)", {" imo,jmo,jmoh=", d.imo, d.jmo, (d.jmo + 1) / 2});
}

void fairgen(Run& run) {
  prepare(run);
  bulb_grid(run);
  // Every check has passed: the output networks take their names' places,
  // in the order the run wrote them.
  run.keel_file.close();
  run.wing_file.close();
  run.bulb_file.close();
}

}  // namespace fair
