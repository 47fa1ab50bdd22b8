#include "result.h"

#include <vector>

#include "rio.h"
#include "spec.h"

namespace intersect {

void result(const Side& source, const Side& target, const Table& t, const Outputs& out) {
  const std::int32_t ns = source.n;
  // Line of each row, in the source file's ascending order along eta.
  std::vector<std::int64_t> rows;
  rows.reserve(static_cast<std::size_t>(ns > 0 ? ns : 0));
  for (std::int64_t r = 1; r <= ns; ++r) rows.push_back(source.eta[0] == '-' ? ns + 1 - r : r);

  // Neither network read may give way to the files written, and the table
  // and the curve may not be one file.
  rio::refuse_outputs_over_inputs({out.table, out.network});
  rio::Out f;
  f.open(out.table);
  f.write("(a,a)", {" iint      xint      yint      zint",
                    "      xsis      etas      xsit      etat"});
  for (const std::int64_t k : rows) {
    const std::int64_t e = k - 1;
    const FilePos s = file_pos(source.xsi, source.eta, source.m, source.n, t.sxsi[e],
                               static_cast<float>(k));
    const FilePos g = file_pos(target.xsi, target.eta, target.m, target.n, t.txsi[e], t.teta[e]);
    f.write("(i5,7f10.5)", {t.iint.get(k), t.xint[e], t.yint[e], t.zint[e], s.i, s.j, g.i, g.j});
  }
  f.close();

  const bool along_j = source.eta[1] == 'n';
  f.open(out.network);
  if (along_j) {
    f.write("(2i5,10x,a)", {2, ns, out.title});
  } else {
    f.write("(2i5,10x,a)", {ns, 2, out.title});
  }
  rio::Vals vals;
  vals.reserve(rows.size() * 6);
  auto put = [&](std::int64_t k) {
    vals.emplace_back(t.xint[k - 1]);
    vals.emplace_back(t.yint[k - 1]);
    vals.emplace_back(t.zint[k - 1]);
  };
  if (along_j) {
    for (const std::int64_t k : rows) {
      put(k);
      put(k);
    }
  } else {
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::int64_t k : rows) put(k);
    }
  }
  if (!vals.empty()) f.write("(3e16.8)", vals);
  f.close();
}

}  // namespace intersect
