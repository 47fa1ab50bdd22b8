#include "collect.h"

#include <memory>

#include "answers.h"
#include "platform.h"

namespace cvt {

namespace {

// Label records of the header, one per group in file order: two texts of
// 39 characters, three labels right-aligned in 13 columns each.
constexpr const char* kLabels[zel::kFmGroups][2] = {
    {"       swethl       swetkl       swetbl", "       swetbb       swetrd       swetwg"},
    {"       xwethl       xxxxxx       xxxxxx", "        wcrew        xcrew       wxcrew"},
    {"        cfxsl        cfysl        cfzsl", "        cmxsl        cmysl        cmzsl"},
    {"        cfxst        cfyst        cfzst", "        cmxst        cmyst        cmzst"},
    {"       cfxvhl       cfyvhl       cfzvhl", "       cmxvhl       cmyvhl       cmzvhl"},
    {"       cfxvkl       cfyvkl       cfzvkl", "       cmxvkl       cmyvkl       cmzvkl"},
    {"       cfxvbl       cfyvbl       cfzvbl", "       cmxvbl       cmyvbl       cmzvbl"},
    {"       cfxvwg       cfyvwg       cfzvwg", "       cmxvwg       cmyvwg       cmzvwg"},
    {"       cfxvrd       cfyvrd       cfzvrd", "       cmxvrd       cmyvrd       cmzvrd"},
    {"       cfxvfr       cfyvfr       cfzvfr", "       cmxvfr       cmyvfr       cmzvfr"},
    {"        cfxcf        cfycf        cfzcf", "        cmxcf        cmycf        cmzcf"},
    {"        cfxdy        cfydy        cfzdy", "        cmxdy        cmydy        cmzdy"},
    {"        cfxwl        cfywl        cfzwl", "        cmxwl        cmywl        cmzwl"},
};

// A run type of 0 (or none written) stands for 2.
std::int32_t run_type(std::int32_t t) { return t == 0 ? 2 : t; }

void write_header(rio::Out& out, std::int32_t type) {
  out.write("(2a,i8)", {"     speed      heel       yaw     dkeel", "     drudr      sink      trim",
                        type});
  for (int g = 0; g < zel::kFmGroups; ++g) {
    if (zel::has_group(type, g)) out.write("(2a)", {kLabels[g][0], kLabels[g][1]});
  }
}

void write_point(rio::Out& out, const zel::FmPoint& p) {
  out.write("(7f10.5,i8)", {p.f[0], p.f[1], p.f[2], p.f[3], p.f[4], p.f[5], p.f[6], p.type});
  for (int g = 0; g < zel::kFmGroups; ++g) {
    if (!zel::has_group(p.type, g)) continue;
    const float* v = p.g[g];
    out.write("(6e13.5)", {v[0], v[1], v[2], v[3], v[4], v[5]});
  }
}

// Reads the run file `file` and leaves its chosen point in c.kept; returns
// the number of complete points read (0: the run gives no point).
int read_run(Collection& c, const std::string& file) {
  // The output itself, under whatever name, is never read back as a run
  // (nor opened, so that it never counts among the run's inputs).
  if (platform::same_file(file, c.out_path)) return 0;
  rio::In in;
  // A name that leads to no file (the file or a folder on its way does not
  // exist, a plain file stands where a folder should, the name is too long
  // for the system) gives no point; a file that exists but cannot be opened
  // is an unhandled open error.
  if (!in.open_if_present(file, rio::In::Missing::kAnywhere)) return 0;
  std::string& rec = c.rec;
  const int st = in.read_s("(a)", {rec});
  if (st == rio::kEnd) return 0;  // an empty file
  if (st != rio::kOk) throw rio::IoError(file + ": the title record cannot be read");
  std::int32_t ftype = 0;
  if (rio::read_text_s(trimmed(rec), "(70x,i8)", {ftype}) != rio::kOk) {
    throw rio::IoError(file + ": title record: the run type in columns 71-78 is not an integer");
  }
  for (int n = zel::label_count(run_type(ftype)); n > 0; --n) in.list({});

  int count = 0;
  for (;;) {
    const int pst = in.read_s("(a)", {rec});
    if (pst == rio::kEnd) break;
    const std::string point = file + ", point " + std::to_string(count + 1);
    if (pst != rio::kOk) throw rio::IoError(point + ": the point record cannot be read");
    switch (zel::read_point_record(trimmed(rec), c.cur)) {
      case zel::PointRecord::kOk:
        break;
      case zel::PointRecord::kNotNumeric:
        throw rio::IoError(point + ": the point record is not numeric in its fixed fields");
      case zel::PointRecord::kNotFinite:
        throw rio::IoError(point + ": the point record holds a value that is not a finite number");
    }
    c.cur.type = run_type(c.cur.type);
    const int g = zel::read_groups(in, c.cur);
    if (g == zel::kGroupsEnd) break;  // an incomplete last point is dropped
    if (g >= 0) {
      throw rio::IoError(point + ": a group record holds a value that is not a finite number");
    }
    ++count;
    c.kept = c.cur;
    if (count == c.ipoint) break;
  }
  return count;
}

}  // namespace

void open_output(Collection& c, std::string_view base) {
  // A blank base name names no file: refused as every blank file name is,
  // rather than writing the hidden file ".fm".
  const std::string name = trimmed(base);
  if (name.empty()) throw rio::IoError(rio::cannot_open(name, "for writing", 0));
  c.out_path = name + ".fm";
  // The deck (a file given as standard input) must not give way to the
  // output; the runs, read later, are never read from it (see read_run).
  rio::refuse_outputs_over_inputs({c.out_path});
  c.out.open(c.out_path);
}

bool collect_run(Collection& c, std::string_view run) {
  const std::string file = visc::dirfil(c.rundir, run, c.env) + ".fm";
  if (read_run(c, file) == 0) {
    rio::Out::std_out().write("(2a)", {" error reading file ", rio::shown(file)});
    return false;
  }
  if (c.header) {
    write_header(c.out, c.kept.type);
    c.header = false;
  }
  write_point(c.out, c.kept);
  return true;
}

void collect() {
  rio::Out& out = rio::Out::std_out();
  rio::In& in = rio::In::std_in();
  out.write("(a)", {""});
  out.write("(1x,a)", {"COLLECT Results from KORVAN Code"});
  out.write("(a)", {""});

  auto c = std::make_unique<Collection>();
  c->env = visc::dir_env();
  in.list({});
  open_output(*c, read_name());
  in.list({});
  c->rundir = read_name();
  in.list({});
  in.list({c->ipoint});
  in.list({});
  std::string run;
  while (read_whole_name_or_end(run)) collect_run(*c, run);
  c->out.close();
}

}  // namespace cvt
