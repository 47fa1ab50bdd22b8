// keelseam: intersects a keel network with a bulb network.
#include "rio.h"
#include "run.h"

int main() {
  return rio::run_main([] {
    auto work = intersect::make_work();
    intersect::run(intersect::keelseam(), *work);
  });
}
