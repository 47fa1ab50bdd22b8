// alaseam: intersects a wing network with a bulb network.
#include "rio.h"
#include "run.h"

int main() {
  return rio::run_main([] {
    auto work = intersect::make_work();
    intersect::run(intersect::alaseam(), *work);
  });
}
