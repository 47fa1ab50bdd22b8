#include "casegen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "answers.h"
#include "rio.h"
#include "text.h"

namespace cvt {

namespace {

constexpr float kTol = 1.0e-5f;  // heel comparison and zero-speed test
constexpr int kI2Max = 99;       // largest count an i2 field of the source holds

// A limit message "(a,i5,a,i5)" and the stop.
[[noreturn]] void limit(std::string_view what, int value, std::string_view dim, int cap) {
  rio::Out::std_out().write("(a,i5,a,i5)", {what, value, dim, cap});
  throw rio::Stop{};
}

// Starts a group (the current yaw group of the current heel group) with the
// line's entry, after a zero-speed entry when the line is not at rest.
void start_group(TestMatrix& m, const Entry& e) {
  const int ih = m.nh;
  const int iy = m.iyaw(ih);
  int& n = m.ivhy(iy, ih);
  n = 1;
  if (e.speed > kTol) {
    Entry rest = e;
    rest.speed = 0.0f;
    m.entry(1, iy, ih) = rest;
    n = 2;
  }
  m.entry(n, iy, ih) = e;
}

void add_line(TestMatrix& m, const Entry& e) {
  ++m.count;
  if (m.count == 1) {
    start_group(m, e);
    return;
  }
  const Entry& last = m.entry(m.ivhy(m.iyaw(m.nh), m.nh), m.iyaw(m.nh), m.nh);
  if (std::fabs(e.heel - last.heel) > kTol) {
    if (m.nh + 1 > TestMatrix::nhdim) limit("error: nh=", m.nh + 1, " > nhdim=", TestMatrix::nhdim);
    ++m.nh;
    m.iyaw(m.nh) = 1;
    start_group(m, e);
  } else if (e.speed < last.speed) {
    int& iy = m.iyaw(m.nh);
    if (iy + 1 > TestMatrix::nydim) limit("error: iyaw(nh)=", iy + 1, " > nydim=", TestMatrix::nydim);
    ++iy;
    start_group(m, e);
  } else {
    const int iy = m.iyaw(m.nh);
    int& n = m.ivhy(iy, m.nh);
    if (n + 1 > TestMatrix::nsdim) {
      limit("error: ivhy(iyaw(nh),nh)=", n + 1, " > nsdim=", TestMatrix::nsdim);
    }
    ++n;
    m.entry(n, iy, m.nh) = e;
  }
}

bool fits(std::string_view format, float v) {
  return std::isfinite(v) && rio::write_text(format, {v}).find('*') == std::string::npos;
}

[[noreturn]] void field_error(std::string_view what, int line, std::string_view field) {
  rio::Out::std_out().write("(3a,i5,2a)", {"error: ", what, " of matrix line", line,
                                           " does not fit ", field});
  throw rio::Stop{};
}

// Stops with one message for each used value of the line that is not a
// finite number: such a value would turn the heel and speed comparisons
// false and merge groups without a word.
void refuse_non_finite(const Entry& e) {
  const std::pair<float, std::string_view> values[] = {
      {e.speed, "speed"}, {e.heel, "heel"}, {e.yaw, "yaw"}, {e.rud, "rudder angle"},
      {e.tab, "tab angle"}};
  bool refused = false;
  for (const auto& [v, what] : values) {
    if (std::isfinite(v)) continue;
    rio::Out::std_out().write("(3a,i5,a)", {"error: ", what, " of matrix line", e.line,
                                            " must be a finite number"});
    refused = true;
  }
  if (refused) throw rio::Stop{};
}

// Reads the six values of a matrix line, the first of them ignored, into
// `e`.  A value the line leaves out (a slash that ends it early, an empty
// value between commas) would keep the line before's: such a line counts as
// short (kEnd), as one that ends before its sixth value does.  The line is
// read twice, over two different fillings of the six values; a value the
// line gives is the same both times, one it leaves out is not.
int read_line(std::string_view values, Entry& e, std::string& why) {
  float f[2][6];
  for (int pass = 0; pass < 2; ++pass) {
    float* v = f[pass];
    std::fill(v, v + 6, pass == 0 ? 0.0f : 1.0f);
    const int st = rio::list_text_s(values, {v[0], v[1], v[2], v[3], v[4], v[5]}, &why);
    if (st != rio::kOk) return st;
  }
  for (int k = 0; k < 6; ++k) {
    if (std::bit_cast<std::uint32_t>(f[0][k]) != std::bit_cast<std::uint32_t>(f[1][k])) {
      return rio::kEnd;
    }
  }
  e.speed = f[0][1];
  e.heel = f[0][2];
  e.yaw = f[0][3];
  e.rud = f[0][4];
  e.tab = f[0][5];
  return rio::kOk;
}

void write_values(rio::Out& out, const TestMatrix& m, int iy, int ih, std::string_view head,
                  float Entry::*value) {
  for (int n = 1; n <= m.ivhy(iy, ih); ++n) {
    out.write("(a,i2,a,f5.2)", {head, n, ",iy,ih)=", m.entry(n, iy, ih).*value});
  }
}

}  // namespace

std::unique_ptr<TestMatrix> make_matrix() {
  auto m = std::make_unique<TestMatrix>();
  m->iyaw(1) = 1;
  m->ivhy(1, 1) = 1;
  return m;
}

void read_matrix(const std::string& path, TestMatrix& m) {
  rio::In in;
  if (!in.open_if_present(path)) {
    // A missing file reads as an empty one, with a warning: its first
    // header line is the end of the file.
    rio::read_as_empty(path);
    throw rio::IoError(path + ", record 1: end of file");
  }
  for (int k = 0; k < 3; ++k) in.list({});
  std::string line;
  Entry e;
  for (int lineno = 4; in.record_or_end(line); ++lineno) {
    const std::string_view values =
        std::string_view(line).substr(0, static_cast<std::size_t>(lenchr(line)));
    // A line of blanks and tabs holds no values: the next line gives them all.
    if (values.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string why;
    const int st = read_line(values, e, why);
    if (st == rio::kEnd) {
      rio::Out::std_out().write("(a,i5,a)", {"error: matrix line", lineno,
                                             " holds fewer than six values"});
      throw rio::Stop{};
    }
    if (st != rio::kOk) {
      throw rio::IoError(path + ", record " + std::to_string(lineno) + ": " + why);
    }
    e.line = lineno;
    refuse_non_finite(e);
    add_line(m, e);
  }
}

void check_fields(const TestMatrix& m) {
  for (int ih = 1; ih <= m.nh; ++ih) {
    const Entry& h = m.entry(1, 1, ih);
    if (!fits("(f5.1)", h.heel)) field_error("heel", h.line, "f5.1");
    for (int iy = 1; iy <= m.iyaw(ih); ++iy) {
      const int n = m.ivhy(iy, ih);
      if (n > kI2Max) {
        rio::Out::std_out().write("(a,i5,a,i3,a,i3,a)",
                                  {"error: ivhy(iy,ih)=", n, " does not fit i2 (iy=", iy,
                                   ", ih=", ih, ")"});
        throw rio::Stop{};
      }
      for (int k = 1; k <= n; ++k) {
        const Entry& e = m.entry(k, iy, ih);
        if (!fits("(f5.2)", e.speed)) field_error("speed", e.line, "f5.2");
        if (!fits("(f5.2)", e.yaw)) field_error("yaw", e.line, "f5.2");
        if (!fits("(f5.2)", e.tab)) field_error("tab angle", e.line, "f5.2");
        if (!fits("(f5.2)", e.rud)) field_error("rudder angle", e.line, "f5.2");
      }
    }
  }
}

void write_setmat(rio::Out& out, const TestMatrix& m) {
  const std::string long_rule = "c" + std::string(71, '*');
  const std::string short_rule = "c" + std::string(35, '*');
  static constexpr const char* kHead[] = {
      "      subroutine setmat(",
      "     . nspd,nheel,nyaw,ivu,vu,iyaw,ivhy,heel,vhy,yaw,tab,rud)",
      "c",
      "c     set up test matrix",
      "c",
      "      dimension",
      "     . vu(nspd)",
      "      dimension",
      "     . iyaw(nheel),ivhy(nyaw,nheel)",
      "      dimension",
      "     . heel(nheel),",
      "     . vhy(nspd,nyaw,nheel),",
      "     . yaw(nspd,nyaw,nheel),",
      "     . tab(nspd,nyaw,nheel),",
      "     . rud(nspd,nyaw,nheel)",
      "c",
  };
  auto line = [&](std::string_view text) { out.write("(a)", {text}); };
  for (const char* h : kHead) line(h);
  line(long_rule);
  for (const char* t : {"c", "c     upright rudder-off half-models", "c", "      ivu=0", "c",
                        "      do n=1,nspd", "        vu(n)=0.0", "      enddo"}) {
    line(t);
  }
  for (int ih = 1; ih <= m.nh; ++ih) {
    const float heel = m.entry(1, 1, ih).heel;
    line("c");
    line(long_rule);
    line("c");
    out.write("(a,f5.1)", {"c     heel=", heel});
    line("c");
    out.write("(a,i2)", {"      ih=", ih});
    out.write("(a,f5.1)", {"      heel(ih)=", heel});
    out.write("(a,i2)", {"      iyaw(ih)=", m.iyaw(ih)});
    for (int iy = 1; iy <= m.iyaw(ih); ++iy) {
      line("c");
      line(short_rule);
      line("c");
      out.write("(a,i2)", {"      iy=", iy});
      out.write("(a,i2)", {"      ivhy(iy,ih)=", m.ivhy(iy, ih)});
      write_values(out, m, iy, ih, "      vhy(", &Entry::speed);
      write_values(out, m, iy, ih, "      yaw(", &Entry::yaw);
      write_values(out, m, iy, ih, "      tab(", &Entry::tab);
      write_values(out, m, iy, ih, "      rud(", &Entry::rud);
    }
  }
  line("c");
  line(long_rule);
  for (const char* t : {"c", "c     zero out remaining heel angle arrays", "c"}) line(t);
  out.write("(a,i2,a)", {"      do ih=", m.nh + 1, ",nheel"});
  line("        iyaw(ih)= 0");
  line("      enddo");
  line("c");
  line(long_rule);
  for (const char* t : {"c", "      return", "c", "      end"}) line(t);
}

void casegen() {
  rio::Out& out = rio::Out::std_out();
  out.write("(a)", {"enter name of INPUT *.txt matrix file"});
  const std::string in_name = read_name();
  out.write("(a)", {"enter name of OUTPUT setmat.f *.f test matrix fortran file"});
  const std::string out_name = read_name();

  auto m = make_matrix();
  read_matrix(in_name, *m);
  out.write("(a)", {""});
  out.write("(a,i5,a)", {"eof reached after reading ", m->count, " points"});
  check_fields(*m);

  // The matrix file read must not give way to the source written.
  rio::refuse_outputs_over_inputs({out_name});
  rio::Out src;
  src.open(out_name);
  write_setmat(src, *m);
  src.close();
}

}  // namespace cvt
