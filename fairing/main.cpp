// fairgen: trims the keel and the wing at the bulb and generates the new
// bulb grid.
#include "rio.h"
#include "run.h"

int main() {
  return rio::run_main([] {
    auto run = fair::make_run();
    fair::fairgen(*run);
  });
}
