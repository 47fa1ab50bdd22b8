#include "plotcast.h"

#include <algorithm>
#include <memory>

#include "answers.h"
#include "rio.h"

namespace cvt {

namespace {

// A double quote inside a quoted Tecplot text would end it early; it is
// written as a single quote.
std::string quotable(std::string s) {
  std::replace(s.begin(), s.end(), '"', '\'');
  return s;
}

}  // namespace

std::string zone_name(std::string_view title) {
  std::string t = trimmed(title);
  if (t.size() >= 5 && (t.starts_with("NET ") || t.starts_with("net "))) t.erase(0, 4);
  return t;
}

void write_tecplot(rio::Out& out, const NetDb& db, std::string_view title) {
  const std::string t = quotable(trimmed(title));
  out.write("(3a)", {"TITLE = \"", t, "\""});
  out.write("(a)", {"VARIABLES = X, Y, Z"});
  for (int k = 0; k < db.npat(); ++k) {
    out.write("(3a,/,a,i3,a,i3)", {"ZONE T=\"", quotable(zone_name(db.title[k])), "\",", "I=",
                                   db.imax[k], ", J=", db.jmax[k]});
    const std::int64_t n = std::int64_t{db.imax[k]} * db.jmax[k];
    for (std::int64_t p = db.first[k]; p < db.first[k] + n; ++p) {
      out.write("(3e16.8)", {db.x[p], db.y[p], db.z[p]});
    }
  }
  out.write("(a,f5.3,a,f5.3,a,/,a,a,a)", {"TEXT X=", 0.05f, ", Y=", 0.9f, ",", "T=\"", t, "\""});
}

void plotcast() {
  rio::Out& so = rio::Out::std_out();
  so.write("(a)", {""});
  so.write("(1x,a)", {"PLOTCAST KORVAN-To-TECPLOT File Translation Software"});
  so.write("(a)", {""});
  ask(" enter name of input database network file");
  const std::string in_name = read_name();
  ask(" enter name of output TECPLOT file");
  const std::string out_name = read_name();
  // The title goes into the Tecplot file: one holding a NUL byte is refused
  // and asked again.
  std::string title;
  do {
    ask(" enter title for output TECPLOT file");
    title = read_text(80);
  } while (rio::refused_for_nul("title", title));

  auto db = std::make_unique<NetDb>();
  read_db(in_name, kPlotcastCaps, *db);
  // The network file read must not give way to the file written.
  rio::refuse_outputs_over_inputs({out_name});
  rio::Out out;
  out.open(out_name);
  write_tecplot(out, *db, title);
  out.close();
}

}  // namespace cvt
