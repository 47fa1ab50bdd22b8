// FORMWELD: the interactive network editor.
#include "loop.h"
#include "rio.h"

int main() {
  return rio::run_main([] {
    fw::banner();
    auto store = fw::make_store();
    fw::command_loop(*store);
  });
}
