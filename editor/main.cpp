// FORMWELD: the interactive network editor.
#include "loop.h"
#include "rio.h"

int main() {
  return rio::run_main([] {
    // A network file is often written over the user's only copy of it.
    rio::durable_outputs();
    // Saving an edit over the network file it was read from is what an
    // editor is for.
    rio::outputs_may_replace_inputs();
    fw::banner();
    auto store = fw::make_store();
    fw::command_loop(*store);
  });
}
