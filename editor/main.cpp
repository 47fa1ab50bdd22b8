// FORMWELD: the interactive network editor.
#include "loop.h"
#include "rio.h"

int main() {
  return rio::run_main([] {
    // A network file is often written over the user's only copy of it.
    rio::durable_outputs();
    fw::banner();
    auto store = fw::make_store();
    fw::command_loop(*store);
  });
}
