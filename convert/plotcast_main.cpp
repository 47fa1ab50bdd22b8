// plotcast: see plotcast.h.
#include "plotcast.h"
#include "rio.h"

int main() { return rio::run_main([] { cvt::plotcast(); }); }
