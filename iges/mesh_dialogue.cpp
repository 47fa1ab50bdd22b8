// The mesh dialogue of options 4 and 5.  Every question begins
// with an empty line; an answer that cannot be read asks it again.
#include "mesh_dialogue.h"

#include <string>

#include "dialogue.h"
#include "rio.h"
#include "text.h"

namespace pk {

// Each kind holds the entity type, the heading ask_mesh_settings says, the prompt specified_meshes
// asks with, and the text mesh.cpp writes before a relative number it cannot find.
const EntityKind kSurfaces{
    128, " output specified 128 entities to new mesh file",
    " enter relative iges 128 entity number: ", " stopping ... iges 128 entity #"};
const EntityKind kTrimmed{
    144, " output specified 144 entities to new mesh file",
    " enter relative iges 144 entity number: ", " stopping ... iges 144 entity #"};

namespace {

rio::Out& out() { return rio::Out::std_out(); }

// An empty line and the prompt.
Question asking(const char* text) {
  // The lambda keeps the pointer, not a copy of the text, so the text must outlive the Question;
  // each caller here passes a string literal.
  return [text] {
    blank();
    prompt(text);
  };
}

// A text answer: one record into a text of `len` characters, cut after
// them or padded with blanks.
std::string ask_text(const char* text, std::size_t len) {
  asking(text)();
  std::string answer(len, ' ');
  rio::In::std_in().read("(a)", {answer});
  return answer;
}

// A point count n in 2..max and its spacing; slopes and curvatures come back
// divided by n - 1 and (n - 1) squared.
void ask_direction(const char* text, const char* error, std::int32_t& n, std::int32_t& ndeg,
                   float& d1a, float& d1b, float& d2a, float& d2b) {
  for (;;) {
    ask_values(asking(text), std::vector<rio::Var>{n, ndeg, d1a, d1b, d2a, d2b});
    // Only the point count is checked; when it is out of range, the error is written and all six
    // values are asked for again.
    if (n >= 2 && n <= kMaxPts) break;
    out().write("(a,i5)", {error, kMaxPts});
  }
  // For example, n = 11 gives h = 10 and h2 = 100, so an answered slope of 2 becomes 0.2 and a
  // curvature of 5 becomes 0.05; n is at least 2 here, so neither divisor is 0.
  const float h = static_cast<float>(n - 1);
  const float h2 = static_cast<float>((n - 1) * (n - 1));
  d1a = d1a / h;
  d1b = d1b / h;
  d2a = d2a / h2;
  d2b = d2b / h2;
}

// One more row; past the capacity the stop message.
MeshRow& next_row(MeshSettings& sp) {
  // iout is raised before the check, so the stop message shows the first count past kMaxMeshes,
  // and rio::Stop leaves the whole dialogue.
  ++sp.iout;
  if (sp.iout > kMaxMeshes) {
    out().write("(a,i5,a,i5)", {" stopping ... iout=", sp.iout, " > ioutmx=", kMaxMeshes});
    throw rio::Stop{};
  }
  return sp.at(sp.iout);
}

void all_meshes(const Deinfo& de, const EntityKind& kind, MeshSettings& sp) {
  for (;;) {
    ask_ints(asking(" enter # of u and # of v points to define mesh: "), {&sp.ipts, &sp.jpts});
    if (sp.ipts >= 2 && sp.ipts <= kMaxAllPts && sp.jpts >= 2 && sp.jpts <= kMaxAllPts) break;
    out().write("(a,i5,a,i5)",
                {"error: ipts<2 or ipts>", kMaxAllPts, " or jpts<2 or jpts>", kMaxAllPts});
  }
  for (std::int32_t n = 1; n <= de.ient; ++n) {
    const DirEntry& e = de.at(n);
    if (e.type != kind.type) continue;
    MeshRow& r = next_row(sp);
    // The row is reset first, so the fields this mode does not set take MeshRow's defaults rather
    // than values kept from an earlier run.
    r = MeshRow{};
    // irel counts only the entries of this type in table order, so row k names the k-th entity of
    // the type.
    r.irel = sp.iout;
    r.title = e.label;
    r.title.resize(kTitleLen, ' ');
    r.inum = sp.ipts;
    r.jnum = sp.jpts;
    r.ndegi = r.ndegj = 1;
    // This is uniform spacing: with ipts = 5 both end slopes are 0.25, the value ask_direction
    // makes from an answered slope of 1.
    r.d1i1 = r.d1i2 = 1.0f / static_cast<float>(sp.ipts - 1);
    r.d1j1 = r.d1j2 = 1.0f / static_cast<float>(sp.jpts - 1);
    r.d2i1 = r.d2i2 = r.d2j1 = r.d2j2 = 0.0f;
  }
}

void specified_meshes(const EntityKind& kind, std::int32_t count, MeshSettings& sp) {
  for (;;) {
    std::int32_t irel = 0;
    for (;;) {
      ask_ints(asking(kind.number_prompt), {&irel});
      // An answer of 0 ends the list; an answer outside 0..count is asked again without a message.
      if (irel >= 0 && irel <= count) break;
    }
    if (irel == 0) return;
    MeshRow& r = next_row(sp);
    r.irel = irel;
    // The title goes into the mesh file: one holding a NUL byte is refused
    // and asked again.
    do {
      r.title = ask_text(" enter mesh title: ", kTitleLen);
    } while (rio::refused_for_nul("mesh title", r.title));
    ask_ints(asking(" enter iflip,jflip,ijflip: "), {&r.iflip, &r.jflip, &r.ijflip});
    ask_direction(" enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: ", "error: inum<2 or inum>", r.inum,
                  r.ndegi, r.d1i1, r.d1i2, r.d2i1, r.d2i2);
    ask_direction(" enter jnum,ndegj,d1j1,d1j2,d2j1,d2j2: ", "error: jnum<2 or jnum>", r.jnum,
                  r.ndegj, r.d1j1, r.d1j2, r.d2j1, r.d2j2);
    ask_ints(asking(" enter irefit,jrefit: "), {&r.irefit, &r.jrefit});
    ask_ints(asking(" enter i1clos,i2clos,j1clos,j2clos: "),
             {&r.i1clos, &r.i2clos, &r.j1clos, &r.j2clos});
  }
}

}  // namespace

bool ask_mesh_settings(const Deinfo& de, const EntityKind& kind, MeshSettings& sp, MeshFile& file) {
  blank();
  say(kind.heading);
  const std::int32_t count = count_of_type(de, kind.type);
  // With no entity of the type, the option ends after its heading and before any question, and no
  // file is opened.
  if (count == 0) return false;

  ask_ints(asking(" enter iyzflp (0/1): "), {&sp.iyzflp});
  // Any answer other than 1 is stored as 0.
  if (sp.iyzflp != 1) sp.iyzflp = 0;
  ask_values(asking(" enter xscale,yscale,zscale: "),
             std::vector<rio::Var>{sp.xscale, sp.yscale, sp.zscale});
  for (;;) {
    ask_ints(
        [] {
          blank();
          say(" all meshes or specified meshes option:");
          blank();
          say("    (0) all meshes");
          say("    (1) specified meshes and mesh parameters");
          blank();
          prompt(" enter option: ");
        },
        {&sp.mopt});
    if (sp.mopt == 0 || sp.mopt == 1) break;
  }
  // The settings outlive one run of the option, so the row count restarts here and next_row
  // numbers rows from 1 again.
  sp.iout = 0;
  if (sp.mopt == 0) {
    all_meshes(de, kind, sp);
  } else {
    specified_meshes(kind, count, sp);
  }

  std::int32_t format = 0;
  for (;;) {
    ask_ints(
        [] {
          blank();
          say(" new mesh file formats:");
          blank();
          say("    (1) plot3d");
          say("    (2) tecplot");
          say("    (3) korvan network");
          say("    (4) gridgen mesh");
          blank();
          prompt(" enter new mesh file format: ");
        },
        {&format});
    if (format >= 1 && format <= 4) break;
  }
  // The cast only sees 1 to 4, the values the loop above accepts.
  sp.format = static_cast<MeshFormat>(format);
  asking(" enter new mesh filename: ")();
  sp.file = read_name();
  // An input file's name ends the option before file.open.
  if (refused_as_input(sp.file)) return false;
  file.open(sp.file, sp.format);
  if (sp.format == MeshFormat::plot3d) {
    for (;;) {
      ask_ints(
          [] {
            blank();
            say(" plot3d format options: ");
            blank();
            say("    (1) single grid");
            say("    (2) multiple grid");
            blank();
            prompt(" enter plot3d format: ");
          },
          {&sp.plot3d});
      // Any number from 1 up is accepted and passed on as read.
      if (sp.plot3d >= 1) break;
    }
    file.set_plot3d_option(sp.plot3d);
  }
  return true;
}

}  // namespace pk
