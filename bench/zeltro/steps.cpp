// Runs zeltro's main sequence step by step on a deck without a viscous block
// and prints the time of each step on standard error: where the benchmark's
// whole run spends its time.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "deck.h"
#include "rio.h"
#include "steps.h"

int main() {
  return rio::run_main([] {
    auto z = zel::make_zeltro();
    zel::read_deck(rio::In::std_in(), *z);
    auto t = std::chrono::steady_clock::now();
    auto lap = [&](const char* step) {
      const auto now = std::chrono::steady_clock::now();
      std::fprintf(stderr, "  %-7s %6.3f s\n", step,
                   std::chrono::duration<double>(now - t).count());
      t = now;
    };
    zel::stfmin(*z);
    lap("stfmin");
    zel::correc(*z);
    lap("correc");
    zel::tabout(*z);
    lap("tabout");
    if (std::fabs(z->comscl.sref - 1.0f) < 1.0e-6f && std::fabs(z->comscl.qout) < 1.0e-6f) {
      zel::tabplt(*z);
      lap("tabplt");
      zel::tabvpp(*z);
      lap("tabvpp");
    }
    zel::teczon(*z);
    lap("teczon");
  });
}
