// Runs fairgen up to the new bulb grid on the deck from standard input and
// writes what the grid generator starts from to the file named by its
// argument: sizes, deck values, the input bulb and, for each half, the
// grid-index coordinates after its boundary lines are placed.  The
// gfortran peer builds the same grid from this file.
#include <string>

#include "boundary.h"
#include "rio.h"
#include "run.h"

namespace {

void dump_uv(rio::Out& out, const fair::Run& run) {
  for (int j = 1; j <= run.deck.jmo; ++j)
    for (int i = 1; i <= run.deck.imo; ++i)
      out.write("(1p2e17.9)", {run.grid.u(i, j), run.grid.v(i, j)});
}

}  // namespace

int main(int argc, char** argv) {
  return rio::run_main([&] {
    if (argc < 2) throw rio::IoError("usage: bench_fairgen_dump <dump file> < deck");
    auto run = fair::make_run();
    fair::prepare(*run);
    const fair::Deck& d = run->deck;
    rio::Out out;
    out.open(argv[1]);
    out.list({run->bulbnet.im, run->bulbnet.jm, d.imo, d.jmo, d.nit1, d.nit2, run->wing ? 1 : 0});
    out.write("(1p4e17.9)", {d.omg1, d.omg2, d.relx, d.rlim});
    out.list({d.mod[0], d.mod[1], d.mod[2], d.mod[3]});
    rio::Vals decay(d.dcy, d.dcy + 4);
    decay.insert(decay.end(), d.dec, d.dec + 8);
    out.write("(1p12e17.9)", decay);
    out.list(rio::Vals(d.ipw, d.ipw + 8));
    out.write("(a)", {run->bulbnet.title});
    for (int j = 1; j <= run->bulbnet.jm; ++j)
      for (int i = 1; i <= run->bulbnet.im; ++i)
        out.write("(1p3e17.9)", {run->bulbnet.x(i, j), run->bulbnet.y(i, j), run->bulbnet.z(i, j)});
    fair::upper_boundaries(*run);
    dump_uv(out, *run);
    fair::lower_boundaries(*run);
    dump_uv(out, *run);
    out.close();
  });
}
