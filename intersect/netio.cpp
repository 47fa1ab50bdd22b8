#include "netio.h"

#include <string>

#include "network.h"
#include "spec.h"

namespace intersect {

std::string trimmed(std::string_view name) {
  const auto first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  const auto last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

namespace {

std::string points(std::int64_t imax, std::int64_t jmax) {
  return std::to_string(imax) + " by " + std::to_string(jmax) + " points";
}

// Where a stop on the header says why on standard error: the file and the
// header's record.
std::string header_at(const rio::In& unit) {
  return unit.name() + ", record " + std::to_string(unit.record()) + ": ";
}

// The message's numbers are wider than their fields and show as asterisks;
// standard error gives them.
[[noreturn]] void too_large(const rio::In& unit, std::int32_t imax, std::int32_t jmax,
                            std::int64_t nw, std::int64_t need) {
  rio::Out::std_out().write("(a,/,a,i5,/,a,i5)",
                            {" message from mnread:", " network nw=", need,
                             " greater than work array size mw=", kMw});
  std::string why = header_at(unit) + "the network of " + points(imax, jmax) + " takes " +
                    std::to_string(need - nw) + " values";
  if (nw > 0) {
    why += "; with the " + std::to_string(nw) + " already in the work array that is " +
           std::to_string(need);
  }
  rio::diagnose(why + ", more than the " + std::to_string(kMw) + " the work array holds");
  throw rio::Stop{};
}

// A header whose counts are negative: the counts as read.
[[noreturn]] void negative_counts(const rio::In& unit, std::int32_t imax, std::int32_t jmax) {
  rio::Out::std_out().write("(a,/,a,i5,a,i5,/,a)",
                            {" message from mnread:", " network imax=", imax, " jmax=", jmax,
                             " counts of points must not be negative"});
  rio::diagnose(header_at(unit) + "the header gives " + points(imax, jmax) +
                "; a count of points cannot be negative");
  throw rio::Stop{};
}

}  // namespace

Stored mnread(rio::In& unit, std::string_view name, std::string& title, UnitOps ops, Work& work,
              std::string_view xsi_spec, std::string_view eta_spec) {
  Stored st;
  if (ops.open) {
    const std::string path = trimmed(name);
    // Only a name absent from an existing folder is a missing network: it
    // reads as empty and is not created, and standard error says so.  Any
    // other failure to open (a blank name, a folder that does not exist, a
    // link loop, a directory, ...) is an error.
    if (!unit.open_if_present(path)) {
      rio::read_as_empty(path);
      return st;
    }
  }
  if (ops.rewind) unit.rewind();

  std::int32_t imax = 0, jmax = 0;
  title.assign(kTitleLen, ' ');
  const int hs = unit.read_s("(2i5,10x,a)", {imax, jmax, title});
  if (hs == rio::kEnd) return st;
  if (hs != rio::kOk) throw rio::IoError(unit.name() + ", record 1: cannot read the network header");

  if (imax < 0 || jmax < 0) negative_counts(unit, imax, jmax);
  const std::int64_t npts = static_cast<std::int64_t>(imax) * jmax;
  const std::int64_t need = work.nw + 3 * npts;
  if (need > kMw) too_large(unit, imax, jmax, work.nw, need);

  st.imax = imax;
  st.jmax = jmax;
  st.ix = work.nw + 1;
  st.iy = work.nw + 1 + npts;
  st.iz = work.nw + 1 + 2 * npts;
  work.nw = need + 1;

  const Orient o = orient(xsi_spec, eta_spec);
  if (!o.same_letter) {
    st.m = o.swap ? jmax : imax;
    st.n = o.swap ? imax : jmax;
    float* x = work.at(st.ix);
    float* y = work.at(st.iy);
    float* z = work.at(st.iz);
    std::string why;
    for (std::int32_t j = 1; j <= jmax; ++j) {
      for (std::int32_t i = 1; i <= imax; ++i) {
        const Pos p = stored_pos(o, i, j, imax, jmax);
        const std::int64_t at = (p.p - 1) + (p.q - 1) * st.m;
        // A value that is not a finite float, or one that a slash or a null
        // value leaves unread, would silently change the table.
        netio::mark_unset(x[at], y[at], z[at]);
        unit.list({x[at], y[at], z[at]});
        if (netio::check_point(unit.name(), i, j, x[at], y[at], z[at], &why) != netio::Status::ok)
          throw rio::IoError(why);
      }
    }
  }
  if (ops.close) unit.close();
  return st;
}

void mnwrit(rio::Out& unit, std::string_view name, std::string_view title, UnitOps ops,
            const float* x, const float* y, const float* z, std::int32_t m, std::int32_t n,
            std::string_view xsi_spec, std::string_view eta_spec) {
  if (ops.open) unit.open(trimmed(name));
  if (ops.rewind) unit.open(unit.name());  // start the file over
  const Orient o = orient(xsi_spec, eta_spec);
  const std::int32_t imax = o.swap ? n : m;
  const std::int32_t jmax = o.swap ? m : n;
  unit.write("(2i5,10x,a)", {imax, jmax, title});
  if (!o.same_letter && m > 0 && n > 0) {
    rio::Vals vals;
    vals.reserve(static_cast<std::size_t>(3 * static_cast<std::int64_t>(m) * n));
    for (std::int64_t j = 1; j <= jmax; ++j) {
      for (std::int64_t i = 1; i <= imax; ++i) {
        const Pos p = stored_pos(o, i, j, imax, jmax);
        const std::int64_t at = (p.p - 1) + (p.q - 1) * m;
        vals.emplace_back(x[at]);
        vals.emplace_back(y[at]);
        vals.emplace_back(z[at]);
      }
    }
    unit.write("(3e16.8)", vals);
  }
  if (ops.close) unit.close();
}

}  // namespace intersect
