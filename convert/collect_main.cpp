// collect: see collect.h.
#include "collect.h"
#include "rio.h"

int main() { return rio::run_main([] { cvt::collect(); }); }
