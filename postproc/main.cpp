/*
 * Allocates the one Zeltro record and runs the whole sequence through rio::run_main.
 */
#include "rio.h"
#include "sequence.h"

int main() {
  return rio::run_main([] {
    auto z = zel::make_zeltro();
    zel::run(*z);
  });
}
