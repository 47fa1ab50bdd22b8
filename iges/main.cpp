// PATCHKIT: IGES file translation.
#include "menu.h"
#include "rio.h"

int main() {
  return rio::run_main([] {
    pk::banner();
    auto p = pk::make_patchkit();
    pk::menu_loop(*p);
  });
}
