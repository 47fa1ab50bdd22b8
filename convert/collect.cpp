#include "collect.h"

#include <memory>
#include <span>
#include <vector>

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
  // (nor opened, so that it never counts among the run's inputs): a run
  // file that was the output before the run has already been refused, and
  // one that has come to be the output since is passed over.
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
  if (st != rio::kOk) throw zel::fm_error(in, 1, zel::kTitleUnreadable);
  std::int32_t ftype = 0;
  if (rio::read_text_s(trimmed(rec), "(70x,i8)", {ftype}) != rio::kOk) {
    throw zel::fm_error(in, 1, zel::kTitleType);
  }
  for (int n = zel::label_count(run_type(ftype)); n > 0; --n) in.list({});

  int count = 0;
  for (;;) {
    const int pst = in.read_s("(a)", {rec});
    if (pst == rio::kEnd) break;
    const int point = count + 1;
    // The point record just read, where a read of it stopped.
    const long at = in.record();
    if (pst != rio::kOk) throw zel::point_error(in, at, point, zel::kPointUnreadable);
    switch (zel::read_point_record(trimmed(rec), c.cur)) {
      case zel::PointRecord::kOk:
        break;
      case zel::PointRecord::kNotNumeric:
        throw zel::point_error(in, at, point, zel::kPointNotNumeric);
      case zel::PointRecord::kNotFinite:
        throw zel::point_error(in, at, point, zel::kPointNotFinite);
    }
    c.cur.type = run_type(c.cur.type);
    const int g = zel::read_groups(in, c.cur, point);
    if (g == zel::kGroupsEnd) break;  // an incomplete last point is dropped
    if (g >= 0) throw zel::point_error(in, in.record(), point, zel::group_not_finite(g));
    ++count;
    c.kept = c.cur;
    if (count == c.ipoint) break;
  }
  return count;
}

}  // namespace

std::string output_name(std::string_view base) {
  // A blank base name names no file: refused as every blank file name is,
  // rather than writing the hidden file ".fm".
  const std::string name = trimmed(base);
  if (name.empty()) throw rio::IoError(rio::cannot_open(name, "for writing", 0));
  return name + ".fm";
}

std::string run_file(const Collection& c, std::string_view run) {
  return visc::dirfil(c.rundir, run, c.env) + ".fm";
}

void open_output(Collection& c, std::span<const std::string> run_files) {
  // Neither the deck (a file given as standard input) nor an existing run
  // file of the deck, by whatever name or link, gives way to the output:
  // the run stops before anything is written.  A run named as the output
  // whose file does not exist yet is left to give no point (see read_run).
  rio::refuse_outputs_over_inputs({&c.out_path, 1}, run_files);
  c.out.open(c.out_path);
}

bool collect_run(Collection& c, const std::string& file) {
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
  c->out_path = output_name(read_name());
  in.list({});
  c->rundir = read_name();
  in.list({});
  in.list({c->ipoint});
  in.list({});
  // The whole deck is read before the output is opened, so that the output
  // can be checked against every run file first.
  std::vector<std::string> files;
  for (std::string run; read_whole_name_or_end(run);) files.push_back(run_file(*c, run));
  open_output(*c, files);
  for (const std::string& file : files) collect_run(*c, file);
  c->out.close();
}

}  // namespace cvt
