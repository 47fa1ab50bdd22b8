// gridcast: see gridcast.h.
#include "gridcast.h"
#include "rio.h"

int main() { return rio::run_main([] { cvt::gridcast(); }); }
